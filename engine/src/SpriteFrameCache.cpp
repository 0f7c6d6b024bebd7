/*
 * Parses sprite sheet dictionaries into named frames and keeps them in one map for lookup. Loading
 * by file finds the texture, adds the frames, then records which names that file brought in so
 * they can be removed together. The map owns one reference to each frame, and every removal path
 * releases it before the entry goes. A path in m_loadedFiles is not read again, so removing a
 * file's frames also drops its load record.
 */
#include "engine/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/PlistReader.h"
#include "engine/SpriteFrame.h"
#include "engine/String.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// "{{1,2},{3,4}}" -> 1 2 3 4; missing numbers read as 0.
std::vector<float> numbersIn(const std::string& text) {
  std::vector<float> out;
  const char* p = text.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
      char* end = nullptr;
      out.push_back(parseFloat(p, &end));
      // A lone '-' or '.' may parse as nothing and leave end at p; stepping one character keeps
      // the loop from stalling.
      if (end == p) ++p;
      else p = end;
    } else {
      ++p;
    }
  }
  return out;
}

float at(const std::vector<float>& v, size_t i) { return i < v.size() ? v[i] : 0; }

// A missing key and a value of another type both give an empty string, since dynamic_cast of null
// is null.
std::string text(const Dictionary* d, const char* key) {
  const Ref* o = d->objectForKey(std::string(key));
  if (auto* s = dynamic_cast<const String*>(o)) return s->getString();
  return std::string();
}

// Accepts a real Bool or a string; as a string, anything but empty, "0" or "false" counts as true.
bool flag(const Dictionary* d, const char* key) {
  const Ref* o = d->objectForKey(std::string(key));
  if (auto* b = dynamic_cast<const Bool*>(o)) return b->getValue();
  if (auto* s = dynamic_cast<const String*>(o)) return s->boolValue();
  return false;
}

// strtof, not atof: a value past the float range saturates instead of
// being converted from a double undefined.
float number(const Dictionary* d, const char* key) { return parseFloat(text(d, key).c_str()); }

// The slash is kept so a file name can be appended directly: "ui/a.plist" gives "ui/", and a bare
// name gives an empty string.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache* cache = new SpriteFrameCache;
  return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  // A repeated path returns at once, even when it comes with a different textureFile.
  if (m_loadedFiles.count(plist)) return true;
  Dictionary* sheet = PlistReader::dictionaryFromFile(plist);
  if (!sheet) {
    logTag("SpriteFrameCache", "cannot read sprite sheet %s", plist.c_str());
    return false;
  }
  // The texture is taken from the argument, else from the metadata name relative to the sheet's
  // folder, else from the sheet's own path, so "ui/a.plist" falls back to "ui/a.png".
  std::string texturePath = textureFile;
  if (texturePath.empty()) {
    if (auto* meta = dynamic_cast<Dictionary*>(sheet->objectForKey(std::string("metadata")))) {
      std::string name = text(meta, "textureFileName");
      if (!name.empty()) texturePath = folderOf(plist) + name;
    }
  }
  if (texturePath.empty()) {
    texturePath = plist;
    size_t dot = texturePath.rfind('.');
    if (dot != std::string::npos) texturePath.erase(dot);
    texturePath += ".png";
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
  // Leaving before the load record is written lets a later call try this sheet again.
  if (!texture) return false;
  // Comparing with this copy finds the names that are new. A name already held from another sheet
  // is not credited to this file, so removing this file leaves it alone. Only the keys of the copy
  // are used.
  std::map<std::string, SpriteFrame*> before = m_frames;
  addSpriteFramesWithDictionary(sheet, texture);
  auto& names = m_framesByFile[plist];
  for (auto& kv : m_frames) {
    if (!before.count(kv.first)) names.insert(kv.first);
  }
  m_loadedFiles.insert(plist);
  return true;
}

int SpriteFrameCache::addSpriteFramesWithDictionary(const Dictionary* sheet, Texture2D* texture) {
  if (!sheet || !texture) return 0;
  auto* frames = dynamic_cast<Dictionary*>(sheet->objectForKey(std::string("frames")));
  if (!frames) return 0;
  int format = 0;
  if (auto* meta = dynamic_cast<Dictionary*>(sheet->objectForKey(std::string("metadata")))) {
    // Missing or non-numeric text becomes 0, which selects the format with separate number keys.
    format = std::atoi(text(meta, "format").c_str());
  }
  int added = 0;
  for (const DictElement& e : frames->elements()) {
    auto* f = dynamic_cast<Dictionary*>(e.object);
    // The first frame under a name wins; later sheets do not replace it.
    if (!f || m_frames.count(e.strKey)) continue;
    SpriteFrame* frame = nullptr;
    if (format == 0) {
      float x = number(f, "x"), y = number(f, "y"), w = number(f, "width"), h = number(f, "height");
      float ow = std::abs(number(f, "originalWidth")), oh = std::abs(number(f, "originalHeight"));
      if (ow == 0) ow = w;
      if (oh == 0) oh = h;
      frame = SpriteFrame::create(texture, Rect(x, y, w, h), false, Vec2(number(f, "offsetX"), number(f, "offsetY")),
                                  Size(ow, oh));
    } else if (format == 1 || format == 2) {
      auto r = numbersIn(text(f, "frame"));
      auto o = numbersIn(text(f, "offset"));
      auto s = numbersIn(text(f, "sourceSize"));
      Rect rect(at(r, 0), at(r, 1), at(r, 2), at(r, 3));
      Size original(at(s, 0), at(s, 1));
      // Without a sourceSize the picture is treated as untrimmed, with the rect's size as its
      // original size.
      if (original.width == 0) original = rect.size;
      // Rotation is honoured for format 2 only; a format 1 sheet ignores the key.
      frame = SpriteFrame::create(texture, rect, format == 2 && flag(f, "rotated"), Vec2(at(o, 0), at(o, 1)),
                                  original);
    } else if (format == 3) {
      // The rect takes its origin from textureRect but its size from spriteSize; the last two
      // numbers of textureRect are not used.
      auto size = numbersIn(text(f, "spriteSize"));
      auto o = numbersIn(text(f, "spriteOffset"));
      auto s = numbersIn(text(f, "spriteSourceSize"));
      auto r = numbersIn(text(f, "textureRect"));
      Rect rect(at(r, 0), at(r, 1), at(size, 0), at(size, 1));
      frame = SpriteFrame::create(texture, rect, flag(f, "textureRotated"), Vec2(at(o, 0), at(o, 1)),
                                  Size(at(s, 0), at(s, 1)));
    } else {
      logTag("SpriteFrameCache", "unsupported sheet format %d", format);
      return added;
    }
    // Empty or negative rects are dropped. The frame is autoreleased, so skipping it leaks
    // nothing.
    if (!frame || frame->getRect().size.width <= 0 || frame->getRect().size.height <= 0) continue;
    addSpriteFrame(frame, e.strKey);
    ++added;
  }
  return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // Retain comes before release because the same frame may be added again under its own name, and
  // releasing first could destroy it.
  frame->retain();
  auto it = m_frames.find(name);
  if (it != m_frames.end()) it->second->release();
  m_frames[name] = frame;
}

// The pointer is borrowed from the map; a caller that keeps it past a removal must retain it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = m_frames.find(name);
  return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = m_frames.find(name);
  if (it == m_frames.end()) return;
  it->second->release();
  m_frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = m_framesByFile.find(plist);
  if (it != m_framesByFile.end()) {
    // removeSpriteFrameByName changes m_frames only, so the set of names being walked stays valid.
    for (const auto& name : it->second) removeSpriteFrameByName(name);
    m_framesByFile.erase(it);
  }
  m_loadedFiles.erase(plist);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  bool removed = false;
  for (auto it = m_frames.begin(); it != m_frames.end();) {
    // A count of 1 means the map holds the last reference. Sprites copy a frame's values and hold
    // its texture, so showing a frame does not keep it here.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      // The erased iterator is no longer valid, so the walk goes on from the one erase returns.
      it = m_frames.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  // A sheet with frames gone must be read again when asked for.
  if (removed) {
    m_loadedFiles.clear();
    m_framesByFile.clear();
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  for (auto& kv : m_frames) kv.second->release();
  m_frames.clear();
  m_framesByFile.clear();
  m_loadedFiles.clear();
}

}  // namespace engine

/*
 * Keeps one shared set of characters, sheets and reusable play objects behind an instance made on
 * first use. A request for an instance goes through loading, where the file is parsed, stored
 * under its id and then built; building calls back into loadPlist on the shared manager. Atlases
 * and statuses go round in a loop: popped from a pool or made new, later reset and pushed back.
 * The set of loaded sheet names decides whether a sheet is read again, so loading and removal both
 * update it.
 */
#include "animation/ZRCharactorManager.h"

#include <strings.h>

#include "animation/ZRAnimBuildVisitor.h"
#include "animation/ZRAnimRenderVisitor.h"
#include "animation/ZRAnimaStatus.h"
#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactor.h"
#include "animation/ZRCharactorBinParser.h"
#include "animation/ZRCharactorXmlParser.h"
#include "animation/ZRLayerStatus.h"
#include "animation/ZRStack.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureAtlas.h"

namespace zr::animation {

namespace {

ZRCharactorManager* s_shared = nullptr;
constexpr size_t kNewAtlasQuads = 100;

std::string bareName(const std::string& name) {
  size_t slash = name.rfind('\\');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Refuses an empty path, an absolute one and any whole segment equal to "..". "animation/../x"
// splits into "animation", ".." and "x" and fails at the second, while "animation/a..b" passes.
bool staysInside(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  size_t start = 0;
  // After a trailing slash start equals the size, where compare still works and sees an empty
  // segment; the next step goes past the size and ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

ZRCharactorManager* ZRCharactorManager::SharedCharactorManager() {
  if (!s_shared) s_shared = new ZRCharactorManager;
  return s_shared;
}

ZRCharactorManager* ZRCharactorManager::peekCharactorManager() { return s_shared; }

void ZRCharactorManager::purgeCharactorManager() {
  ZRCharactorManager* m = s_shared;
  // Cleared before the release, so that destructors run by it which call peekCharactorManager find
  // null and not a manager being torn down.
  s_shared = nullptr;
  if (m) m->release();
}

ZRCharactorManager::ZRCharactorManager()
    : m_charactors(new engine::Dictionary),
      m_xmlParser(new ZRCharactorXmlParser),
      m_binParser(new ZRCharactorBinParser),
      m_atlasPool(new ZRStack),
      m_layerStatusPool(new ZRStack),
      m_animaStatusPool(new ZRStack),
      m_builder(new ZRAnimBuildVisitor),
      m_render(new ZRAnimRenderVisitor) {}

// The two parsers are not reference counted, so they are deleted while the rest are released.
ZRCharactorManager::~ZRCharactorManager() {
  m_charactors->release();
  delete m_xmlParser;
  delete m_binParser;
  m_atlasPool->release();
  m_layerStatusPool->release();
  m_animaStatusPool->release();
  m_builder->release();
  m_render->release();
}

// An id already cached wins, whatever the path. The extension is compared without regard to case,
// so ".XML" goes to the XML parser; any other ending, or none, goes to the binary one. A failed
// parse stores nothing, so a later call tries again.
void ZRCharactorManager::loadCharactorForId(const std::string& id, const std::string& path) {
  if (getCharactorById(id)) return;
  size_t dot = path.rfind('.');
  bool xml = dot != std::string::npos && strcasecmp(path.c_str() + dot, ".xml") == 0;
  ZRCharactor* c = xml ? m_xmlParser->parse(path) : m_binParser->parse(path);
  if (!c) return;
  m_charactors->setObject(c, id);
  // Drops the parser's reference; the dictionary's own keeps c alive for the build below.
  c->release();
  c->build();
}

ZRCharaInst* ZRCharactorManager::createInstanceOfId(const std::string& id, engine::Node* parent) {
  // The id doubles as the file path here.
  loadCharactorForId(id, id);
  ZRCharactor* c = getCharactorById(id);
  if (!c) return nullptr;
  ZRCharaInst* inst = ZRCharaInst::create(c);
  if (parent) parent->addChild(inst, 100);
  return inst;
}

ZRCharactor* ZRCharactorManager::getCharactorById(const std::string& id) const {
  return static_cast<ZRCharactor*>(m_charactors->objectForKey(id));
}

void ZRCharactorManager::removeCharactorForId(const std::string& id) { m_charactors->removeObjectForKey(id); }

void ZRCharactorManager::removeAllCharactor() { m_charactors->removeAllObjects(); }

void ZRCharactorManager::removeUnusedCharactor() {
  std::vector<std::string> unused;
  for (const engine::DictElement& e : m_charactors->elements()) {
    // A count of 1 means the dictionary is the sole holder. The ids are collected first because
    // removing entries would disturb the walk over them.
    if (e.object->getReferenceCount() == 1) unused.push_back(e.strKey);
  }
  for (const std::string& id : unused) m_charactors->removeObjectForKey(id);
}

void ZRCharactorManager::destroyCharactorForId(const std::string& id) {
  ZRCharactor* c = getCharactorById(id);
  if (!c) return;
  // The sheets go first, since removing the character may free the list being walked.
  for (engine::Ref* p : *c->getPLists()) removePlist(static_cast<engine::String*>(p));
  removeCharactorForId(id);
}

// With directory "hero" and HD on, "a.plist" gives "animation/hero@2x/a.plist"; "hero/" gives the
// same, as the mark is put in before the slash. With no directory set, HD has no effect.
std::string ZRCharactorManager::plistPath(const std::string& name) const {
  std::string file = bareName(name);
  if (!m_aniFilePath.empty()) {
    std::string dir = m_aniFilePath;
    if (dir.back() != '/') {
      dir += m_HD ? "@2x/" : "/";
    } else if (m_HD) {
      dir.insert(dir.size() - 1, "@2x");
    }
    file = dir + file;
  }
  return "animation/" + file;
}

void ZRCharactorManager::loadPlist(engine::String* name) {
  // The set holds names as given, not final paths, so a change of directory or HD does not reload
  // a name already in it.
  if (!name || m_loadedPlists.count(name->getString())) return;
  std::string path = plistPath(name->getString());
  if (!staysInside(path)) return;
  // Recorded after the path check, so a refused name is not reported as loaded.
  m_loadedPlists.insert(name->getString());
  getSpriteFrameCache()->addSpriteFramesWithFile(path);
}

// The path is worked out again from the current directory and HD setting, so these must be as they
// were at loading for it to match.
void ZRCharactorManager::removePlist(engine::String* name) {
  if (!name) return;
  m_loadedPlists.erase(name->getString());
  getSpriteFrameCache()->removeSpriteFramesFromFile(plistPath(name->getString()));
}

void ZRCharactorManager::clearCacheData() {
  m_atlasPool->clear();
  m_layerStatusPool->clear();
  m_animaStatusPool->clear();
  m_loadedPlists.clear();
  removeUnusedCharactor();
}

engine::TextureAtlas* ZRCharactorManager::allocAtlas() {
  if (engine::Ref* r = m_atlasPool->pop()) return static_cast<engine::TextureAtlas*>(r);
  return engine::TextureAtlas::createWithTexture(nullptr, kNewAtlasQuads);
}

// Null and objects of other types fail the cast and are not pooled. Quads and texture are dropped
// so that the next user starts from an empty atlas.
void ZRCharactorManager::freeAtlas(engine::Ref* atlas) {
  if (auto* a = dynamic_cast<engine::TextureAtlas*>(atlas)) {
    a->removeAllQuads();
    a->setTexture(nullptr);
    m_atlasPool->push(a);
  }
}

size_t ZRCharactorManager::getAtlasPoolCount() const { return m_atlasPool->getCount(); }

// A new status is autoreleased, so a caller that keeps it across frames has to retain it.
ZRLayerStatus* ZRCharactorManager::requestLS() {
  if (engine::Ref* r = m_layerStatusPool->pop()) return static_cast<ZRLayerStatus*>(r);
  auto* s = new ZRLayerStatus;
  s->autorelease();
  return s;
}

// A pooled layer status forgets its last keys, so its next owner's first
// visit is not mistaken for a repeat and no old character stays held.
void ZRCharactorManager::recycleLS(ZRLayerStatus* status) {
  if (!status) return;
  status->recycle();
  status->setLastGKey(nullptr);
  status->setLastCKey(nullptr);
  m_layerStatusPool->push(status);
}

ZRAnimaStatus* ZRCharactorManager::requestAS() {
  if (engine::Ref* r = m_animaStatusPool->pop()) return static_cast<ZRAnimaStatus*>(r);
  auto* s = new ZRAnimaStatus;
  s->autorelease();
  return s;
}

void ZRCharactorManager::recycleAS(ZRAnimaStatus* status) {
  if (!status) return;
  // Reset before the push, so a status popped later carries nothing over from its last use.
  status->recycle();
  m_animaStatusPool->push(status);
}

engine::SpriteFrameCache* ZRCharactorManager::getSpriteFrameCache() const {
  return engine::SpriteFrameCache::getInstance();
}

// Only detaches the instance; it lives on while something else holds a reference.
void ZRCharactorManager::destroyInstance(ZRCharaInst* instance) {
  if (instance) instance->removeFromParentAndCleanup(true);
}

}  // namespace zr::animation

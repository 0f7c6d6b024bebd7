/*
 * Builds a ZRCharactor while XML streams through SAX callbacks, with no document tree. run resets
 * the state and starts the parser, whose callbacks move the pointers to the current animation,
 * layer and key. startElement creates objects at once and marks the elements whose text matters;
 * textHandler gathers that text, and endElement has applyText write it to the current key. A
 * missing parent, an unknown key type or a malformed colour sets m_failed, after which the
 * callbacks do nothing and run returns null.
 */
#include "animation/ZRCharactorXmlParser.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "animation/ZRAnimation.h"
#include "animation/ZRCharactor.h"
#include "animation/ZRInterpHolder.h"
#include "animation/ZRKeyframe.h"
#include "animation/ZRLayer.h"
#include "animation/ZRLinearInterp.h"
#include "animation/ZRSplineInterp.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/String.h"

namespace zr::animation {

namespace {

// Key times and lengths beyond the binary format's range are clamped to it.
constexpr long long kMaxFrame = 65535;

// atts is a flat list of name, value, name, value, ended by null, hence the step of two. A missing
// attribute gives an empty string and not null, so callers can compare the result directly.
const char* attribute(const char** atts, const char* name) {
  for (const char** a = atts; a && a[0] && a[1]; a += 2) {
    if (std::strcmp(a[0], name) == 0) return a[1];
  }
  return "";
}

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Numbers in the C locale; unreadable text reads as 0, as the engine's reading does.
float number(const std::string& text) {
  std::string t = trimmed(text);
  float v = 0;
  const char* p = t.c_str();
  // from_chars does not accept a leading plus sign.
  if (*p == '+') ++p;
  std::from_chars(p, t.c_str() + t.size(), v);
  // from_chars also reads "inf" and "nan"; both become 0 here.
  return std::isfinite(v) ? v : 0;
}

// Reading stops at the first character that is not a digit, so "12.7" gives 12; "-5" gives 0 and
// "70000" gives 65535.
int frameNumber(const std::string& text) {
  std::string t = trimmed(text);
  long long v = 0;
  const char* p = t.c_str();
  if (*p == '+') ++p;
  auto r = std::from_chars(p, t.c_str() + t.size(), v);
  // On overflow from_chars leaves v at 0, so the sign in the text decides which end of the range
  // applies.
  if (r.ec == std::errc::result_out_of_range) v = (*p == '-') ? 0 : kMaxFrame;
  return static_cast<int>(v < 0 ? 0 : (v > kMaxFrame ? kMaxFrame : v));
}

// "3,4" gives (3, 4). Without a comma the second value is 0, so "2" gives (2, 0) even for a scale.
engine::Vec2 pair(const std::string& text) {
  size_t comma = text.find(',');
  if (comma == std::string::npos) return engine::Vec2(number(text), 0);
  return engine::Vec2(number(text.substr(0, comma)), number(text.substr(comma + 1)));
}

}  // namespace

ZRCharactor* ZRCharactorXmlParser::parse(const std::string& path) {
  std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
  // An empty path has to stop here, because run takes it to mean parsing from memory.
  if (full.empty()) return nullptr;
  return run(nullptr, 0, full);
}

ZRCharactor* ZRCharactorXmlParser::parseData(const char* xml, size_t length) { return run(xml, length, std::string()); }

// Releases a character left over from a failed parse. The animation, layer and key pointers lead
// into that character, so they are cleared with it.
void ZRCharactorXmlParser::reset() {
  engine::safeRelease(m_charactor);
  m_animation = nullptr;
  m_layer = nullptr;
  m_key = nullptr;
  m_textKind = kNone;
  m_skipText = true;
  m_inInterps = false;
  m_failed = false;
  m_depth = 0;
  m_element.clear();
  m_text.clear();
}

ZRCharactor* ZRCharactorXmlParser::run(const char* xml, size_t length, const std::string& path) {
  // The parser's state belongs to one parse: a parse started from inside
  // another (never done by the game) gets a parser of its own.
  if (m_depth != 0) {
    ZRCharactorXmlParser inner;
    return inner.run(xml, length, path);
  }
  reset();
  // Set after reset, which puts the depth back to 0.
  m_depth = 1;
  engine::SAXParser sax;
  bool ok = sax.init("UTF-8");
  sax.setDelegator(this);
  ok = ok && (path.empty() ? sax.parse(xml, length) : sax.parse(path));
  // A document without a Charactor element also ends in null, as nothing was created.
  ZRCharactor* result = (ok && !m_failed) ? m_charactor : nullptr;
  // Ownership passes to the caller; without this the reset below would release the result.
  if (result) m_charactor = nullptr;
  reset();
  return result;
}

void ZRCharactorXmlParser::startElement(void*, const char* name, const char** atts) {
  if (m_failed) return;
  m_element = name;
  // Any opening tag discards the text gathered so far, so a text element with a child element
  // inside it loses its value.
  m_text.clear();
  m_skipText = true;
  m_textKind = kNone;
  if (m_element == "Charactor") {
    // A second Charactor would overwrite the pointer to the first and leak it.
    if (m_charactor) return fail();
    m_charactor = new ZRCharactor;
    return;
  }
  if (m_element == "plist") {
    if (!m_charactor) return fail();
    m_charactor->getPLists()->addObject(engine::String::create(attribute(atts, "file")));
  } else if (m_element == "Animation") {
    if (!m_charactor) return fail();
    m_animation = ZRAnimation::create(frameNumber(attribute(atts, "length")));
    m_charactor->getAnimas()->setObject(m_animation, attribute(atts, "name"));
    // Forgetting the old layer and key makes a Key that comes before the next Node fail, where it
    // would otherwise land in the previous animation.
    m_layer = nullptr;
    m_key = nullptr;
  } else if (m_element == "Node") {
    if (!m_animation) return fail();
    m_layer = ZRLayer::create(attribute(atts, "name"));
    m_animation->getLayers()->addObject(m_layer);
    m_key = nullptr;
  } else if (m_element == "Key") {
    if (!m_layer) return fail();
    const char* type = attribute(atts, "type");
    ZRContentType t;
    if (std::strcmp(type, "NullKey") == 0) {
      t = kContentNone;
    } else if (std::strcmp(type, "ImageKey") == 0) {
      t = kContentImage;
    } else if (std::strcmp(type, "AnimaKey") == 0) {
      t = kContentAnima;
    } else {
      return fail();
    }
    auto* k = new ZRKeyframe;
    k->setContentType(t);
    // Counted before the key is added, so the first key gets index 0.
    k->setArrayIndex(static_cast<unsigned>(m_layer->getKeys()->count()));
    m_layer->getKeys()->addObject(k);
    // The layer's list holds the key from here on, and m_key merely borrows it.
    k->release();
    m_key = k;
    m_inInterps = false;
  } else if (m_element == "Interps") {
    if (!m_key) return fail();
    auto* h = new ZRInterpHolder;
    m_key->setInterps(h);
    h->release();
    m_inInterps = true;
  } else if (m_element == "Interp") {
    // An Interp needs an open Interps element belonging to the current key.
    if (!m_key || !m_inInterps || !m_key->getInterps()) return fail();
    std::string type = attribute(atts, "type");
    ZRInterp* interp = nullptr;
    if (type == "linear") interp = ZRLinearInterp::Interp();
    if (type == "spline") interp = ZRSplineInterp::interp(std::string(attribute(atts, "ctrlpts")));
    // An unknown type is passed over and its channel stays unset; the parse goes on.
    if (!interp) return;
    ZRInterpHolder* h = m_key->getInterps();
    std::string target = attribute(atts, "target");
    if (target == "Center") h->setCenterInterp(interp);
    if (target == "Scale") h->setScaleInterp(interp);
    if (target == "Skew") h->setSkewInterp(interp);
    if (target == "Rot") h->setRotInterp(interp);
    if (target == "Trans") h->setTransInterp(interp);
    if (target == "Color") h->setColorInterp(interp);
  } else {
    // Elements whose text belongs to the current key. Image and Anima share a kind, as both name
    // the key's content; a name not listed here is ignored along with its text.
    static const struct {
      const char* name;
      TextKind kind;
    } kTexts[] = {{"Image", kContent}, {"Anima", kContent}, {"Time", kTime},   {"TimeInher", kTimeInher},
                  {"Center", kCenter}, {"Trans", kTrans},   {"Scale", kScale}, {"Skew", kSkew},
                  {"Rot", kRot},       {"Color", kColor},   {"Event", kEvent}};
    for (const auto& t : kTexts) {
      if (m_element == t.name) {
        if (!m_key) return fail();
        m_textKind = t.kind;
        m_skipText = false;
      }
    }
  }
}

// Text may arrive in several pieces (expat splits at line ends and
// entities): the pieces of one element are joined and read at its end.
void ZRCharactorXmlParser::textHandler(void*, const char* s, int len) {
  if (m_failed || m_skipText || len <= 0) return;
  m_text.append(s, static_cast<size_t>(len));
}

void ZRCharactorXmlParser::endElement(void*, const char* name) {
  if (m_failed) return;
  if (std::strcmp(name, "Interps") == 0) m_inInterps = false;
  // Runs before the lines below clear the kind and text it reads.
  if (!m_skipText) applyText();
  m_skipText = true;
  m_textKind = kNone;
  m_text.clear();
}

void ZRCharactorXmlParser::applyText() {
  if (!m_key) return;
  switch (m_textKind) {
    case kContent:
      m_key->setContent(engine::String::create(trimmed(m_text)));
      break;
    case kTime:
      m_key->setTime(frameNumber(m_text));
      break;
    case kTimeInher:
      m_key->setIsTimeInherited(engine::String::create(trimmed(m_text))->boolValue());
      break;
    case kCenter:
      m_key->setCenter(pair(m_text));
      break;
    case kTrans:
      m_key->setTrans(pair(m_text));
      break;
    case kScale:
      m_key->setScale(pair(m_text));
      break;
    case kSkew:
      m_key->setSkew(pair(m_text));
      break;
    case kRot:
      m_key->setRot(number(m_text));
      break;
    case kColor: {
      // A leading mark, then AARRGGBB.
      std::string t = trimmed(m_text);
      unsigned long v = 0;
      // One mark and eight digits make nine characters; anything after them is ignored.
      if (t.size() < 9) return fail();
      auto r = std::from_chars(t.c_str() + 1, t.c_str() + 9, v, 16);
      // from_chars succeeds on a partial number, so the end pointer must show that all eight
      // digits were read.
      if (r.ec != std::errc() || r.ptr != t.c_str() + 9) return fail();
      auto unit = [&](int shift) { return ((v >> shift) & 0xFF) / 255.0f; };
      // "#80FF0000" gives red 1, green 0, blue 0 and alpha 128/255, about 0.502.
      m_key->setColor(engine::Color4F(unit(16), unit(8), unit(0), unit(24)));
      break;
    }
    case kEvent: {
      std::string t = trimmed(m_text);
      // Blank text clears the event, so no empty event name is stored.
      m_key->setEvent(t.empty() ? nullptr : engine::String::create(t));
      break;
    }
    case kNone:
      break;
  }
}

}  // namespace zr::animation

/*
 * Turns the bytes of a "CHR" file into a ZRCharactor by reading them strictly in file order. parse
 * fetches the file; parseData checks the mark, reads the version and sheet names, then lets
 * BinParse descend from each animation through its layers to the keys. They share one
 * ZRBinaryReader, so each read sets the position of the next and none can be dropped or reordered.
 * A false result climbs back to parseData, which releases the half-built character and returns
 * null.
 */
#include "animation/ZRCharactorBinParser.h"

#include <strings.h>

#include <string>

#include "animation/ZRAnimation.h"
#include "animation/ZRBinaryReader.h"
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

constexpr size_t kStringBuffer = 128;
// About 1/255: a byte of 255 becomes 1 and 128 about 0.502.
constexpr float kByteToUnit = 0.003921569f;

struct BinParse {
  ZRBinaryReader& in;
  bool narrow;      // versions 2 and 3
  bool floatCurves;  // version 2

  bool text(std::string& out) {
    char buffer[kStringBuffer];
    if (!in.ReadString(buffer, sizeof buffer)) return false;
    out = buffer;
    return true;
  }

  // A wrong width here would shift every field that follows in the stream.
  unsigned narrowOrWide() { return narrow ? in.ReadByte() : in.ReadUInt16(); }

  // Two separate statements because C++ does not fix the order in which arguments are evaluated,
  // and x comes first in the stream.
  engine::Vec2 point() {
    float x = in.ReadSingle();
    float y = in.ReadSingle();
    return engine::Vec2(x, y);
  }

  // Version 2 stores the four curve values as floats, the others as single bytes scaled to 0..1.
  ZRInterp* spline() {
    if (floatCurves) {
      float v[4];
      for (float& f : v) f = in.ReadSingle();
      auto* s = new ZRSplineInterp(v[0], v[1], v[2], v[3]);
      s->autorelease();
      return s;
    }
    float v[4];
    for (float& f : v) f = in.ReadByte() * kByteToUnit;
    return ZRSplineInterp::interp(v[0], v[1], v[2], v[3]);
  }

  // False for an unknown content type or interpolation mode, or a short read.
  bool key(ZRLayer* layer, unsigned index) {
    unsigned type = in.ReadByte();
    // Tested before the cast, so no number above kContentAnima becomes a ZRContentType.
    if (type > kContentAnima) return false;
    auto* k = new ZRKeyframe;
    k->autorelease();
    k->setContentType(static_cast<ZRContentType>(type));
    k->setArrayIndex(index);
    std::string s;
    // An empty key has just its type and time in the stream; content, transform, colour, event and
    // interpolation are absent.
    if (type != kContentNone) {
      if (!text(s)) return false;
      k->setContent(engine::String::create(s));
    }
    k->setTime(static_cast<int>(narrowOrWide()));
    if (type == kContentAnima) k->setIsTimeInherited(in.ReadByte() != 0);
    if (type != kContentNone) {
      k->setCenter(point());
      k->setScale(point());
      k->setSkew(point());
      k->setRot(in.ReadSingle());
      k->setTrans(point());
      float r = in.ReadByte() * kByteToUnit, g = in.ReadByte() * kByteToUnit;
      float b = in.ReadByte() * kByteToUnit, a = in.ReadByte() * kByteToUnit;
      k->setColor(engine::Color4F(r, g, b, a));
      if (!text(s)) return false;
      if (!s.empty()) k->setEvent(engine::String::create(s));
      // Mode 0 leaves the key without a holder, 1 gives all six channels the linear interpolation,
      // 2 reads one spline and shares it, and 3 reads six splines in the order center, scale,
      // skew, rot, trans, color.
      unsigned mode = in.ReadByte();
      if (mode > 3) return false;
      if (mode != 0) {
        auto* h = new ZRInterpHolder;
        k->setInterps(h);
        h->release();
        if (mode == 1 || mode == 2) {
          ZRInterp* i = mode == 1 ? static_cast<ZRInterp*>(ZRLinearInterp::Interp()) : spline();
          h->setCenterInterp(i);
          h->setScaleInterp(i);
          h->setSkewInterp(i);
          h->setRotInterp(i);
          h->setTransInterp(i);
          h->setColorInterp(i);
        } else {
          h->setCenterInterp(spline());
          h->setScaleInterp(spline());
          h->setSkewInterp(spline());
          h->setRotInterp(spline());
          h->setTransInterp(spline());
          h->setColorInterp(spline());
        }
      }
    }
    // The numeric reads above are not checked one by one; this catches their failure before the
    // key joins the layer.
    if (in.failed()) return false;
    layer->getKeys()->addObject(k);
    return true;
  }

  bool animation(ZRCharactor* c) {
    std::string name;
    if (!text(name)) return false;
    int length = static_cast<int>(narrowOrWide());
    unsigned layers = in.ReadByte();
    // Checked before the length and layer count are used, as a failed read makes both meaningless.
    if (in.failed()) return false;
    ZRAnimation* a = ZRAnimation::create(length);
    for (unsigned l = 0; l < layers; ++l) {
      std::string layerName;
      if (!text(layerName)) return false;
      ZRLayer* layer = ZRLayer::create(layerName);
      unsigned keys = in.ReadUInt16();
      if (in.failed()) return false;
      for (unsigned k = 0; k < keys; ++k) {
        if (!key(layer, k)) return false;
      }
      a->getLayers()->addObject(layer);
    }
    c->getAnimas()->setObject(a, name);
    return true;
  }
};

}  // namespace

ZRCharactor* ZRCharactorBinParser::parse(const std::string& path) {
  engine::FileUtils::Bytes data;
  if (!engine::FileUtils::getInstance()->getFileData(path, data) || data.empty()) return nullptr;
  return parseData(data.data(), data.size());
}

ZRCharactor* ZRCharactorBinParser::parseData(const unsigned char* data, size_t length) const {
  // Four bytes are the least that can hold the three-letter mark and the version. The mark is
  // matched without regard to case, so "chr" passes too.
  if (!data || length < 4 || strncasecmp(reinterpret_cast<const char*>(data), "CHR", 3) != 0) return nullptr;
  ZRBinaryReader in(data + 3, length - 3);
  unsigned version = in.ReadByte();
  // Any version other than 2 or 3 is read in the wide layout with byte curves.
  BinParse p{in, version == 2 || version == 3, version == 2};
  auto* c = new ZRCharactor;
  unsigned plists = in.ReadByte();
  bool ok = !in.failed();
  for (unsigned i = 0; ok && i < plists; ++i) {
    std::string name;
    ok = p.text(name);
    // Keeps what follows the last backslash: "art\hero.plist" becomes "hero.plist".
    size_t slash = name.rfind('\\');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (ok) c->getPLists()->addObject(engine::String::create(name));
  }
  unsigned animations = ok ? in.ReadUInt16() : 0;
  ok = ok && !in.failed();
  for (unsigned i = 0; ok && i < animations; ++i) ok = p.animation(c);
  if (!ok || in.failed()) {
    c->release();
    return nullptr;
  }
  return c;
}

}  // namespace zr::animation

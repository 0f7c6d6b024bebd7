/*
 * Turns one Character into the bytes of a binary file or the text of an XML file. Both encoders
 * walk plists, animations, layers and keys in the same nested order and keep no state between
 * calls. The binary path appends to an Out, and the version decides how wide times and curves are.
 * The XML path passes its curves through the binary rounding first.
 */
#include "CharacterWriter.h"

#include <cstdio>
#include <cstring>

namespace zrtools {

namespace {

struct Out {
  std::vector<uint8_t> bytes;
  void u8(unsigned v) { bytes.push_back(static_cast<uint8_t>(v)); }
  // Low byte first: 300 becomes 2C 01.
  void u16(unsigned v) {
    u8(v & 0xFF);
    u8((v >> 8) & 0xFF);
  }
  // Copies the bit pattern and shifts it out low byte first, so the result does not depend on the
  // host's byte order; 1.0f gives 00 00 80 3F.
  void f32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) u8((bits >> (8 * i)) & 0xFF);
  }
  // The length takes one byte, so a string may hold at most 255 bytes; no terminator follows.
  void str(const std::string& s) {
    u8(static_cast<unsigned>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
};

// Clamps to 0..1 before scaling, then rounds to nearest: 0.42 gives 107.6, cut to 107.
uint8_t unitByte(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : (v >= 1 ? 255 : v * 255 + 0.5f)); }

void curve(Out& o, const Curve& c, int version) {
  if (version == 2) {
    o.f32(c.x1), o.f32(c.y1), o.f32(c.x2), o.f32(c.y2);
  } else {
    o.u8(unitByte(c.x1)), o.u8(unitByte(c.y1)), o.u8(unitByte(c.x2)), o.u8(unitByte(c.y2));
  }
}

std::string fmt(const char* f, double a, double b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, f, a, b);
  return buf;
}

std::string fmt(const char* f, double a) {
  char buf[48];
  std::snprintf(buf, sizeof buf, f, a);
  return buf;
}

// The curve as the binary file of that version stores it, so both files
// describe the same numbers.
Curve stored(const Curve& c, int version) {
  if (version == 2) return c;
  // 0.42 comes back as 107 / 255, about 0.4196.
  return {unitByte(c.x1) / 255.0f, unitByte(c.y1) / 255.0f, unitByte(c.x2) / 255.0f, unitByte(c.y2) / 255.0f};
}

}  // namespace

std::vector<uint8_t> encodeBinary(const Character& c) {
  Out o;
  // Versions 2 and 3 keep lengths and times in one byte, so those must stay within 255; other
  // versions use two.
  bool narrow = c.version == 2 || c.version == 3;
  o.bytes = {'C', 'H', 'R'};
  o.u8(c.version);
  o.u8(static_cast<unsigned>(c.plists.size()));
  for (const auto& p : c.plists) o.str(p);
  o.u16(static_cast<unsigned>(c.animations.size()));
  for (const Animation& a : c.animations) {
    o.str(a.name);
    narrow ? o.u8(a.length) : o.u16(a.length);
    o.u8(static_cast<unsigned>(a.layers.size()));
    for (const Layer& l : a.layers) {
      o.str(l.name);
      o.u16(static_cast<unsigned>(l.keys.size()));
      for (const Key& k : l.keys) {
        o.u8(k.type);
        if (k.type != 0) o.str(k.content);
        narrow ? o.u8(k.time) : o.u16(k.time);
        if (k.type == 2) o.u8(k.inherit ? 1 : 0);
        // An empty key ends after its type and time, two bytes in a narrow file.
        if (k.type == 0) continue;
        o.f32(k.cx), o.f32(k.cy), o.f32(k.sx), o.f32(k.sy), o.f32(k.kx), o.f32(k.ky);
        o.f32(k.rot), o.f32(k.tx), o.f32(k.ty);
        o.u8(k.r), o.u8(k.g), o.u8(k.b), o.u8(k.a);
        o.str(k.event);
        o.u8(k.mode);
        // Modes 0 and 1 store no curve, so a reader must take the count from the mode byte.
        if (k.mode == 2) curve(o, k.curves[0], c.version);
        if (k.mode == 3) {
          for (const Curve& cv : k.curves) curve(o, cv, c.version);
        }
      }
    }
  }
  return o.bytes;
}

std::string encodeXml(const Character& c) {
  // Same order as Key::curves, since one index picks both the name and the curve.
  static const char* kTargets[6] = {"Center", "Scale", "Skew", "Rot", "Trans", "Color"};
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Charactor>\n";
  for (const auto& p : c.plists) x += "  <plist file=\"" + p + "\"/>\n";
  for (const Animation& a : c.animations) {
    x += "  <Animation name=\"" + a.name + "\" length=\"" + std::to_string(a.length) + "\">\n";
    for (const Layer& l : a.layers) {
      x += "    <Node name=\"" + l.name + "\">\n";
      for (const Key& k : l.keys) {
        static const char* kTypes[3] = {"NullKey", "ImageKey", "AnimaKey"};
        x += std::string("      <Key type=\"") + kTypes[k.type] + "\">";
        x += "<Time>" + std::to_string(k.time) + "</Time>";
        if (k.type != 0) {
          x += std::string(k.type == 1 ? "<Image>" : "<Anima>") + k.content + (k.type == 1 ? "</Image>" : "</Anima>");
          if (k.type == 2) x += std::string("<TimeInher>") + (k.inherit ? "1" : "0") + "</TimeInher>";
          // Nine significant digits are enough to read back the exact float.
          x += "<Center>" + fmt("%.9g,%.9g", k.cx, k.cy) + "</Center>";
          x += "<Scale>" + fmt("%.9g,%.9g", k.sx, k.sy) + "</Scale>";
          x += "<Skew>" + fmt("%.9g,%.9g", k.kx, k.ky) + "</Skew>";
          x += "<Rot>" + fmt("%.9g", k.rot) + "</Rot>";
          x += "<Trans>" + fmt("%.9g,%.9g", k.tx, k.ty) + "</Trans>";
          char colour[16];
          // Alpha comes first here but last in the binary: opaque red is #FFFF0000.
          std::snprintf(colour, sizeof colour, "#%02X%02X%02X%02X", k.a, k.r, k.g, k.b);
          x += std::string("<Color>") + colour + "</Color>";
          if (!k.event.empty()) x += "<Event>" + k.event + "</Event>";
          if (k.mode != 0) {
            x += "<Interps>";
            for (int i = 0; i < 6; ++i) {
              if (k.mode == 1) {
                x += std::string("<Interp type=\"linear\" target=\"") + kTargets[i] + "\"/>";
                continue;
              }
              // Mode 2 repeats its single curve for all six targets; mode 3 gives each its own.
              Curve cv = stored(k.curves[k.mode == 2 ? 0 : i], c.version);
              x += "<Interp type=\"spline\" ctrlpts=\"" + fmt("{%.6f,%.6f}", cv.x1, cv.y1) + " " +
                   fmt("{%.6f,%.6f}", cv.x2, cv.y2) + "\" target=\"" + kTargets[i] + "\"/>";
            }
            x += "</Interps>";
          }
        }
        x += "</Key>\n";
      }
      x += "    </Node>\n";
    }
    x += "  </Animation>\n";
  }
  return x + "</Charactor>\n";
}

}  // namespace zrtools

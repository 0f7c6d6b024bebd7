// PlistWriter: writes engine objects as an XML property list. Dictionary,
// Array, String, Integer, Double and Bool are written; anything else, or text
// that XML cannot carry, makes the whole write fail rather than produce a file
// that would not read back.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {

class PlistWriter {
 public:
  // Matches the reader's bound, so whatever is written reads back.
  static constexpr int kMaxDepth = 128;

  // The complete document; false (out untouched) when something cannot be written.
  static bool toXml(const Ref* root, std::string& out);
  // Atomic: the file is either the old one or the complete new one.
  static bool writeToFile(const Ref* root, const std::string& path);
  // Whether a text can be carried by a plist (well-formed UTF-8, no control
  // characters but tab, line feed and carriage return).
  static bool isWritableText(const std::string& text);
};

}  // namespace engine

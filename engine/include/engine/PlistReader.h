// PlistReader: turns an XML property list into engine objects: dict into
// Dictionary (text keys), array into Array, string, integer, real, date and
// data into String (numbers keep their text, data keeps its Base64 text),
// true/false into Bool. Each call has its own parser, so any thread may parse.
#pragma once
#include <cstddef>
#include <string>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Ref.h"

namespace engine {

class PlistReader {
 public:
  // Deeper nesting is refused: no real plist comes close, and a bound keeps a
  // hostile file from exhausting the stack of whoever walks the result.
  static constexpr int kMaxDepth = 128;

  // The root value with one reference owned by the caller (no autorelease
  // pool involved, so worker threads may call it); null when the buffer is not
  // a well-formed plist.
  static Ref* newObjectFromBuffer(const void* data, size_t length);
  // The same read through the general XML parser alone. newObjectFromBuffer
  // walks plain documents itself and hands anything unusual to this; kept
  // callable so the two can be held to the same results.
  static Ref* newObjectFromXmlParser(const void* data, size_t length);
  // The same, null also when the root is not of the asked kind.
  static Dictionary* newDictionaryFromBuffer(const void* data, size_t length);
  static Array* newArrayFromBuffer(const void* data, size_t length);

  // Main-thread conveniences: the result is autoreleased.
  static Dictionary* dictionaryFromBuffer(const void* data, size_t length);
  static Array* arrayFromBuffer(const void* data, size_t length);
  // Read whole through FileUtils (search paths, no hooks); null when missing
  // or malformed.
  static Dictionary* dictionaryFromFile(const std::string& name);
};

}  // namespace engine

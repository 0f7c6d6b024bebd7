// XML character files come with downloaded resource packages: any text gives
// a character or null, and a character plays without a crash.
#include <cstddef>
#include <cstdint>

#include "CharacterFuzzDriver.h"
#include "animation/ZRCharactorXmlParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogEnabled(false);
  zr::animation::ZRCharactorXmlParser parser;
  playCharacter(parser.parseData(reinterpret_cast<const char*>(data), size));
  return 0;
}

// Binary character files come with downloaded resource packages: any bytes
// give a character or null, and a character plays without a crash.
#include <cstddef>
#include <cstdint>

#include "CharacterFuzzDriver.h"
#include "animation/ZRCharactorBinParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogEnabled(false);
  playCharacter(zr::animation::ZRCharactorBinParser().parseData(data, size));
  return 0;
}

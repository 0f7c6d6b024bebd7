/*
 * Supplies the XOR step for scrambled texts and registers it with the shared file utilities.
 */
#include "app/util/TextScramble.h"

#include "engine/FileUtils.h"

#ifndef ZR_TEXT_MASK
#error "ZR_TEXT_MASK must come from the build (assets/loc.cmake), so files and code agree"
#endif

unsigned char TextScramble::mask() { return static_cast<unsigned char>(ZR_TEXT_MASK); }

void TextScramble::apply(std::vector<unsigned char>& bytes) {
  const unsigned char m = mask();
  // A five-byte buffer changes at offsets 0, 2 and 4.
  for (size_t i = 0; i < bytes.size(); i += 2) bytes[i] ^= m;
}

void TextScramble::installHook() { engine::FileUtils::getInstance()->setDescrambleHook(&TextScramble::apply); }

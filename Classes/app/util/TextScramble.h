// TextScramble: the reversible step that hides the shipped text files
// (localisation, scene plists): every byte at an even offset is XORed with one
// mask byte. The build's scramble script uses the same mask (ZR_TEXT_MASK).
#pragma once
#include <vector>

class TextScramble {
 public:
  static unsigned char mask();
  // Scrambles or descrambles in place (the step is its own inverse).
  static void apply(std::vector<unsigned char>& bytes);
  // Makes the file utilities descramble every text file read through their
  // descramble hook; launch calls this before the first such read.
  static void installHook();
};

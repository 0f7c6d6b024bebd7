// EmojiSequences: where a text's emoji sequences begin and end, so a label
// draws each as one picture: a flag (two regional indicators), a keycap, an
// emoji with its presentation selector, skin tone or tags, and emoji joined
// by zero-width joiners. Every other character stands alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class EmojiSequences {
 public:
  // The number of code points, at least one, of the character or sequence
  // that starts at `at` (which must lie inside the text).
  static size_t length(const std::vector<uint32_t>& text, size_t at);
  // The number of code points of the text's last character or sequence (0
  // for an empty text): what one press of a delete key removes.
  static size_t lastLength(const std::vector<uint32_t>& text);
  // The longest start of the text of at most `count` code points that ends
  // between characters or sequences, so a length limit never keeps half a sequence.
  static size_t wholePrefix(const std::vector<uint32_t>& text, size_t count);
  // Whether the code point may begin an emoji sequence.
  static bool isEmojiBase(uint32_t cp);
  static bool isRegionalIndicator(uint32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }
  static bool isSkinTone(uint32_t cp) { return cp >= 0x1F3FB && cp <= 0x1F3FF; }

  static constexpr uint32_t kJoiner = 0x200D;
  static constexpr uint32_t kEmojiSelector = 0xFE0F;
  static constexpr uint32_t kKeycap = 0x20E3;
};

}  // namespace engine

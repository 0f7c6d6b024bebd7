#include "engine/EmojiSequences.h"

namespace engine {

namespace {
bool isTag(uint32_t cp) { return cp >= 0xE0020 && cp <= 0xE007E; }
constexpr uint32_t kCancelTag = 0xE007F;
constexpr int kMaxJoined = 8;
bool isKeycapBase(uint32_t cp) { return (cp >= '0' && cp <= '9') || cp == '#' || cp == '*'; }

// One emoji with what may follow it: its selector, a skin tone, a keycap
// mark, tags ended by the cancel tag. Returns the index after it.
size_t element(const std::vector<uint32_t>& t, size_t i) {
  const size_t n = t.size();
  ++i;
  if (i < n && t[i] == EmojiSequences::kEmojiSelector) ++i;
  if (i < n && EmojiSequences::isSkinTone(t[i])) ++i;
  if (i < n && t[i] == EmojiSequences::kKeycap) ++i;
  size_t tags = i;
  while (tags < n && isTag(t[tags])) ++tags;
  if (tags > i && tags < n && t[tags] == kCancelTag) i = tags + 1;
  return i;
}
}  // namespace

bool EmojiSequences::isEmojiBase(uint32_t cp) {
  // The blocks emoji are drawn from: pictographs, symbols and dingbats,
  // arrows, technical and geometric shapes, and the few letterlike ones.
  return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2190 && cp <= 0x21FF) || (cp >= 0x2300 && cp <= 0x23FF) ||
         (cp >= 0x25A0 && cp <= 0x27BF) || (cp >= 0x2900 && cp <= 0x297F) || (cp >= 0x2B00 && cp <= 0x2BFF) ||
         cp == 0x00A9 || cp == 0x00AE || cp == 0x203C || cp == 0x2049 || cp == 0x2122 || cp == 0x2139 ||
         cp == 0x24C2 || cp == 0x3030 || cp == 0x303D || cp == 0x3297 || cp == 0x3299;
}

size_t EmojiSequences::length(const std::vector<uint32_t>& t, size_t at) {
  const size_t n = t.size();
  if (at >= n) return 1;
  const uint32_t cp = t[at];
  if (isRegionalIndicator(cp)) return at + 1 < n && isRegionalIndicator(t[at + 1]) ? 2 : 1;
  if (isKeycapBase(cp)) {
    // A digit is a keycap only with its mark; otherwise plain text.
    size_t i = at + 1;
    if (i < n && t[i] == kEmojiSelector) ++i;
    return i < n && t[i] == kKeycap ? i + 1 - at : 1;
  }
  if (!isEmojiBase(cp)) return 1;
  size_t end = element(t, at);
  // A joiner binds only another emoji: one before a letter or at the end
  // stays a lone invisible mark outside the sequence.
  // The longest joined emoji has four; a longer chain from outside is cut
  // into sequences of eight so no text turns into a single picture.
  int elements = 1;
  while (elements < kMaxJoined && end + 1 < n && t[end] == kJoiner && isEmojiBase(t[end + 1])) {
    end = element(t, end + 1);
    ++elements;
  }
  return end - at;
}

size_t EmojiSequences::lastLength(const std::vector<uint32_t>& t) {
  // Sequences are found from their start, so the walk begins at the text's.
  size_t at = 0, last = 0;
  while (at < t.size()) {
    last = length(t, at);
    at += last;
  }
  return last;
}

size_t EmojiSequences::wholePrefix(const std::vector<uint32_t>& t, size_t count) {
  if (count >= t.size()) return t.size();
  size_t at = 0;
  while (at < count) {
    const size_t next = at + length(t, at);
    if (next > count) break;
    at = next;
  }
  return at;
}

}  // namespace engine

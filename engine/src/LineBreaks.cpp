#include "engine/LineBreaks.h"

#include "engine/EmojiSequences.h"

namespace engine {

namespace {
bool isBlank(uint32_t cp) { return cp == ' ' || cp == '\t'; }
constexpr uint32_t kZeroWidthSpace = 0x200B;

// Ideographs, kana, hangul, CJK punctuation, full-width forms and pictographs
// may break on either side, as the game's Chinese texts and chat need.
bool breaksAnywhere(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE10 && cp <= 0xFE1F) || (cp >= 0xFE30 && cp <= 0xFE6F) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool isClosing(uint32_t cp) {
  switch (cp) {
    case '!': case ')': case ',': case '.': case ':': case ';': case '?': case ']': case '}': case '%':
    case 0x00B7:                                          // ·
    case 0x2019: case 0x201D:                             // ’ ”
    case 0x2025: case 0x2026:                             // ‥ …
    case 0x2030: case 0x2032: case 0x2033: case 0x2103:   // ‰ ′ ″ ℃
    case 0x3001: case 0x3002:                             // 、 。
    case 0x3005: case 0x303B:                             // 々 〻
    case 0x3009: case 0x300B: case 0x300D: case 0x300F:   // 〉 》 」 』
    case 0x3011: case 0x3015: case 0x3017: case 0x3019:   // 】 〕 〗 〙
    case 0x301B: case 0x301E: case 0x301F:                // 〛 〞 〟
    case 0x30FB: case 0x30FC:                             // ・ ー
    case 0xFF01: case 0xFF05: case 0xFF09: case 0xFF0C:   // ！ ％ ） ，
    case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F:   // ． ： ； ？
    case 0xFF3D: case 0xFF5D: case 0xFF5E: case 0xFF60:   // ］ ｝ ～ ｠
    case 0xFF61: case 0xFF63: case 0xFF64:                // ｡ ｣ ､
    case 0xFE5A: case 0xFE5C: case 0xFE5E:                // small ） ｝ 〕
      return true;
    default:
      // Vertical and small forms of the commas, stops and colons.
      return (cp >= 0xFE10 && cp <= 0xFE19) || (cp >= 0xFE50 && cp <= 0xFE57);
  }
}

bool isOpening(uint32_t cp) {
  switch (cp) {
    case '(': case '[': case '{':
    case 0x2018: case 0x201C:                                          // ‘ “
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010:   // 〈 《 「 『 【
    case 0x3014: case 0x3016: case 0x3018: case 0x301A: case 0x301D:   // 〔 〖 〘 〚 〝
    case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF5F: case 0xFF62:   // （ ［ ｛ ｟ ｢
    case 0xFF04: case 0xFFE1: case 0xFFE5:                             // ＄ ￡ ￥ before an amount
    case 0xFE59: case 0xFE5B: case 0xFE5D:                             // small （ ｛ 〔
      return true;
    default:
      return false;
  }
}

// A doubled dash or ellipsis ("——", "……") is one mark.
bool isDoubled(uint32_t cp) { return cp == 0x2014 || cp == 0x2025 || cp == 0x2026; }
}  // namespace

bool LineBreaks::mayStartLine(uint32_t cp) { return !isClosing(cp); }

bool LineBreaks::mayEndLine(uint32_t cp) { return !isOpening(cp); }

bool LineBreaks::between(uint32_t before, uint32_t after) {
  // Blanks stay at the end of the line they follow (and are dropped there).
  if (isBlank(after) || !mayStartLine(after) || !mayEndLine(before)) return false;
  if (before == after && isDoubled(before)) return false;
  if (isBlank(before) || before == kZeroWidthSpace) return true;
  return breaksAnywhere(before) || breaksAnywhere(after);
}

size_t LineBreaks::cut(const std::vector<uint32_t>& line, uint32_t next) {
  // Where each character or sequence begins: a cut never splits one.
  std::vector<size_t> starts;
  for (size_t i = 0; i < line.size(); i += EmojiSequences::length(line, i)) starts.push_back(i);
  size_t forced = 0;
  uint32_t after = next;
  for (size_t k = starts.size(); k > 0; --k) {
    const size_t at = k == starts.size() ? line.size() : starts[k];
    const uint32_t before = line[starts[k - 1]];
    if (between(before, after)) return at;
    if (forced == 0 && mayEndLine(before) && mayStartLine(after)) forced = at;
    after = before;
  }
  return forced != 0 ? forced : line.size();
}

}  // namespace engine

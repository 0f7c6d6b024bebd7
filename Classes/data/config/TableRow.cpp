#include "data/config/TableRow.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/NumberText.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
namespace {

// The blanks of the C locale.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Set bits, without the library call a compiler makes where the machine has no instruction for it.
int countBits(std::uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0f0f0f0fu;
  return static_cast<int>((x * 0x01010101u) >> 24);
}

// One bit per byte of an eight-byte word that equals c, byte 0 (the first in memory) lowest.
std::uint32_t byteMask(std::uint64_t bytes, char c) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  bytes = __builtin_bswap64(bytes);
#endif
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
  const std::uint64_t x = bytes ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
  // The high bit of each byte that was zero, exactly (no borrow between bytes).
  const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
  // Gathers the eight high bits into the top byte.
  return static_cast<std::uint32_t>(((zero >> 7) * 0x0102040810204080ULL) >> 56);
}

// Reads one atoi-style number at pos; false when none can be read there.
bool readInt(std::string_view text, std::size_t& pos, int& value) {
  const char* at = text.data() + pos;
  const char* const end = text.data() + text.size();
  bool negative = false;
  if (at != end && !isDigit(*at)) {
    while (at != end && isBlank(*at)) ++at;
    if (at != end && (*at == '+' || *at == '-')) {
      negative = *at == '-';
      ++at;
    }
    if (at == end || !isDigit(*at)) return false;
  } else if (at == end) {
    return false;
  }
  long long magnitude = 0;
  for (; at != end && isDigit(*at); ++at) {
    if (magnitude <= static_cast<long long>(INT_MAX) + 1) magnitude = magnitude * 10 + (*at - '0');
  }
  const std::size_t i = static_cast<std::size_t>(at - text.data());
  if (negative) {
    value = magnitude > static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-magnitude);
  } else {
    value = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
  }
  pos = i;
  return true;
}

// TableRow::charMask32, here so that the row reader gets it inlined.
inline std::uint32_t charMask(const char* block, char c, bool portable) {
#if defined(__SSE2__)
  if (!portable) {
    const __m128i wanted = _mm_set1_epi8(c);
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16));
    const auto lowBits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, wanted)));
    const auto highBits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, wanted)));
    return lowBits | highBits << 16;
  }
#endif
  (void)portable;
  std::uint64_t words[4];
  std::memcpy(words, block, sizeof(words));
  return byteMask(words[0], c) | byteMask(words[1], c) << 8 | byteMask(words[2], c) << 16 | byteMask(words[3], c) << 24;
}

}  // namespace

std::uint32_t TableRow::charMask32(const char* block, char c, bool portable) { return charMask(block, c, portable); }

int TableRow::toInt(std::string_view text) {
  std::size_t pos = 0;
  int value = 0;
  return readInt(text, pos, value) ? value : 0;
}

double TableRow::toDouble(std::string_view text) {
  // The reader needs a terminated text; columns are short, so a stack copy serves nearly always.
  char small[64];
  std::string large;
  const char* start;
  if (text.size() < sizeof(small)) {
    text.copy(small, text.size());
    small[text.size()] = '\0';
    start = small;
  } else {
    large.assign(text);
    start = large.c_str();
  }
  return engine::parseDouble(start);
}

void TableRow::readIntList(std::string_view text, std::vector<int>& values) {
  std::size_t pos = 0;
  int value = 0;
  while (readInt(text, pos, value)) {
    values.push_back(value);
    if (pos < text.size() && text[pos] == ';') ++pos;
  }
}

std::vector<int> TableRow::toIntList(std::string_view text) {
  std::vector<int> values;
  readIntList(text, values);
  return values;
}

std::vector<std::string> TableRow::toStringList(std::string_view text) {
  std::vector<std::string_view> pieces;
  split(text, ';', pieces);
  return std::vector<std::string>(pieces.begin(), pieces.end());
}

void TableRow::split(std::string_view text, char separator, std::vector<std::string_view>& out) {
  out.clear();
  const char* start = text.data();
  const char* const end = start + text.size();
  for (const char* at = start; at != end; ++at) {
    if (*at == separator) {
      out.emplace_back(start, static_cast<std::size_t>(at - start));
      start = at + 1;
    }
  }
  out.emplace_back(start, static_cast<std::size_t>(end - start));
}

const std::vector<int>& TableRow::intsAt(std::size_t index) const {
  if (m_ints.size() < m_count) m_ints.resize(m_count);
  static const std::vector<int> kNone;
  if (index >= m_ints.size()) return kNone;
  std::vector<int>& values = m_ints[index];
  values.clear();
  readIntList(column(index), values);
  return values;
}

const std::vector<std::string>& TableRow::textsAt(std::size_t index) const {
  if (m_texts.size() < m_count) m_texts.resize(m_count);
  static const std::vector<std::string> kNone;
  if (index >= m_texts.size()) return kNone;
  return toStringListInto(column(index), m_texts[index]);
}

const std::vector<std::string>& TableRow::toStringListInto(std::string_view text, std::vector<std::string>& pieces) {
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(';', start);
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (count == pieces.size()) pieces.emplace_back();
    pieces[count++].assign(piece);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  pieces.resize(count);
  return pieces;
}

void TableRow::assign(std::string_view line) {
  m_line = line.data();
  m_length = scan(line.size(), false);
}

std::size_t TableRow::assignLine(std::string_view text, std::size_t start) {
  m_line = text.data() + start;
  m_length = scan(text.size() - start, true);
  return start + m_length + 1;
}

std::size_t TableRow::scan(std::size_t size, bool stopAtBreak) {
  // Thirty-two characters a step: one bit per ',' (and per "\n"), then the column ends are
  // written eight at a time without a test each, slots past the real ones overwritten later.
  // No branch depends on the text's characters except the one per step that finds the line's end.
  const char* const begin = m_line;
  std::size_t count = 0;
  for (std::size_t at = 0; at < size; at += 32) {
    if (m_ends.size() < count + 34) m_ends.resize(count + 64);
    const char* block = begin + at;
    char tail[32];
    if (size - at < 32) {
      std::memset(tail, 0, sizeof(tail));
      std::memcpy(tail, block, size - at);
      block = tail;
    }
    std::uint32_t commas = charMask(block, ',', false);
    const std::uint32_t breaks = stopAtBreak ? charMask(block, '\n', false) : 0;
    if (breaks) commas &= (breaks & (0 - breaks)) - 1;
    std::uint32_t* ends = m_ends.data() + count;
    const std::uint32_t base = static_cast<std::uint32_t>(at);
    const int found = countBits(commas);
    std::uint32_t rest = commas;
    for (int i = 0; i < 8; ++i) {
      ends[i] = base + static_cast<std::uint32_t>(__builtin_ctzll(rest | (std::uint64_t(1) << 63)));
      rest &= rest - 1;
    }
    for (int i = 8; i < found; ++i) {
      ends[i] = base + static_cast<std::uint32_t>(__builtin_ctz(rest));
      rest &= rest - 1;
    }
    count += static_cast<std::size_t>(found);
    if (breaks) {
      const std::size_t length = at + static_cast<std::size_t>(__builtin_ctz(breaks));
      m_ends[count] = static_cast<std::uint32_t>(length);
      m_count = count + 1;
      return length;
    }
  }
  if (m_ends.size() < count + 1) m_ends.resize(count + 1);
  m_ends[count] = static_cast<std::uint32_t>(size);
  m_count = count + 1;
  return size;
}

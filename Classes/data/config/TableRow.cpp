#include "data/config/TableRow.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/NumberText.h"
namespace {

// The blanks of the C locale.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A word loaded from memory as if the machine were little-endian: byte 0 lowest.
std::uint64_t littleEndian(std::uint64_t word) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_bswap64(word);
#else
  return word;
#endif
}

int countTrailingZeros(std::uint64_t word) { return __builtin_ctzll(word); }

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

}  // namespace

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
  // Eight characters at a time: a word's separators are found with bit arithmetic, so a
  // column costs a few instructions whatever its length.
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
  const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(separator);
  const char* const begin = text.data();
  const std::size_t size = text.size();
  std::size_t start = 0;
  for (std::size_t at = 0; at < size; at += 8) {
    std::uint64_t word = 0;
    const std::size_t left = size - at;
    if (left >= 8) {
      std::memcpy(&word, begin + at, 8);
    } else {
      std::memcpy(&word, begin + at, left);
    }
    word = littleEndian(word) ^ pattern;
    // The high bit of every byte that was the separator, exactly (no borrow between bytes).
    std::uint64_t hits = ~(((word & kLow7) + kLow7) | word | kLow7);
    // Bytes past the text were zero, not the separator, unless the separator is NUL.
    if (left < 8) hits &= (std::uint64_t(1) << (left * 8)) - 1;
    while (hits) {
      const std::size_t end = at + static_cast<std::size_t>(countTrailingZeros(hits) >> 3);
      out.emplace_back(begin + start, end - start);
      start = end + 1;
      hits &= hits - 1;
    }
  }
  out.emplace_back(begin + start, size - start);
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
  std::vector<std::string>& pieces = m_texts[index];
  const std::string_view text = column(index);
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
  // Eight characters at a time, as in split; a word rarely holds more than four column ends,
  // so four are written without a test each and the rest in a loop.
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
  constexpr std::uint64_t kCommas = 0x0101010101010101ULL * ',';
  constexpr std::uint64_t kBreaks = 0x0101010101010101ULL * '\n';
  const char* const begin = m_line;
  std::size_t count = 0;
  for (std::size_t at = 0; at < size; at += 8) {
    if (m_ends.size() < count + 9) m_ends.resize(count + 64);
    std::uint64_t word = 0;
    const std::size_t left = size - at;
    if (left >= 8) {
      std::memcpy(&word, begin + at, 8);
    } else {
      std::memcpy(&word, begin + at, left);
    }
    word = littleEndian(word);
    const std::uint64_t commas = word ^ kCommas;
    std::uint64_t hits = ~(((commas & kLow7) + kLow7) | commas | kLow7);
    std::uint64_t breaks = 0;
    if (stopAtBreak) {
      const std::uint64_t b = word ^ kBreaks;
      breaks = ~(((b & kLow7) + kLow7) | b | kLow7);
    }
    if (left < 8) {
      const std::uint64_t inside = (std::uint64_t(1) << (left * 8)) - 1;
      hits &= inside;
      breaks &= inside;
    }
    // Only the ends before the line's break count.
    if (breaks) hits &= (breaks & (0 - breaks)) - 1;
    std::uint32_t* ends = m_ends.data() + count;
    const std::uint32_t base = static_cast<std::uint32_t>(at);
    const int found = __builtin_popcountll(hits);
    // Unused slots get positions from the sentinel bit; count moves past only the real ones.
    std::uint64_t rest = hits;
    for (int i = 0; i < 4; ++i) {
      ends[i] = base + static_cast<std::uint32_t>(countTrailingZeros(rest | (std::uint64_t(1) << 63)) >> 3);
      rest &= rest - 1;
    }
    for (int i = 4; i < found; ++i) {
      ends[i] = base + static_cast<std::uint32_t>(countTrailingZeros(rest) >> 3);
      rest &= rest - 1;
    }
    count += static_cast<std::size_t>(found);
    if (breaks) {
      const std::size_t length = at + static_cast<std::size_t>(countTrailingZeros(breaks) >> 3);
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

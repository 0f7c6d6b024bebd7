#include "data/config/TableCursor.h"

#include <cstdint>

const std::vector<int>& TableCursor::nextInts() {
  m_ints.clear();
  if (!m_more) return m_ints;
  const std::string_view text = next();
  // One plain number, the common case, without the general reader.
  if (!text.empty() && text.size() <= 9) {
    int value = 0;
    std::size_t i = 0;
    for (; i < text.size() && static_cast<unsigned>(text[i] - '0') <= 9u; ++i) value = value * 10 + (text[i] - '0');
    if (i == text.size()) {
      m_ints.push_back(value);
      return m_ints;
    }
  }
  const std::vector<int>& values = TableRow::toIntListInto(text, m_ints);
  return values;
}

const std::vector<std::string>& TableCursor::nextTexts() {
  if (!m_more) {
    m_texts.clear();
    return m_texts;
  }
  return TableRow::toStringListInto(next(), m_texts);
}

double TableCursor::nextDouble() {
  if (!m_more) return 0.0;
  // An optional "-", digits and an optional "." with more digits, fifteen digits at most, up to
  // the column's end: the digits as an integer over a power of ten, both exact in a double, so
  // the one rounding of the division gives the nearest double as the general reader does.
  static const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* at = m_at;
  const bool negative = at != m_end && *at == '-';
  if (negative) ++at;
  const char* const digits = at;
  std::uint64_t mantissa = 0;
  int count = 0;
  int fraction = -1;
  for (; at != m_end && count <= 15; ++at) {
    const unsigned digit = static_cast<unsigned>(*at - '0');
    if (digit <= 9u) {
      mantissa = mantissa * 10 + digit;
      ++count;
      if (fraction >= 0) ++fraction;
    } else if (*at == '.' && fraction < 0) {
      fraction = 0;
    } else {
      break;
    }
  }
  if (count == 0 || count > 15 || at == digits || *digits == '.' || (at != m_end && *at != ',')) {
    return TableRow::toDouble(next());
  }
  if (at == m_end) {
    finish();
  } else {
    m_at = at + 1;
    ++m_columns;
  }
  const double value = static_cast<double>(mantissa) / kPowers[fraction > 0 ? fraction : 0];
  return negative ? -value : value;
}

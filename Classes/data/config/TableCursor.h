// TableCursor: reads the columns of one data line in order, converting each
// as it is reached, so a line is looked at once: a number is read up to the
// comma that ends it, a text or list column is found with one search for its
// comma. Columns past the line's last read as empty, as TableRow's do.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/TableRow.h"

class TableCursor {
 public:
  // The lists read by ints and texts live in buffers the cursor keeps, valid until the next read of that kind.
  TableCursor() = default;
  TableCursor(const TableCursor&) = delete;
  TableCursor& operator=(const TableCursor&) = delete;

  // Starts on a line (without its break) that must have at least minColumns columns to count.
  void start(const char* line, const char* end, std::size_t minColumns) {
    m_at = line;
    m_end = end;
    m_line = line;
    m_more = true;
    m_columns = 0;
    m_minColumns = minColumns;
  }

  // The next column as TableRow::toInt reads it; plain numbers of up to nine digits are read in place.
  // Inlined into every table's reader: a call per column would cost as much as the read.
  [[gnu::always_inline]] int nextInt() {
    if (!m_more) return 0;
    const char* const from = m_at;
    // One digit and its comma, over half of all numbers, costs less than the word read.
    if (m_end - from > 1) {
      const unsigned first = static_cast<unsigned>(from[0] - '0');
      if (first <= 9u && from[1] == ',') {
        m_at = from + 2;
        ++m_columns;
        return static_cast<int>(first);
      }
    }
    if (kLittleEndian && m_end - from > 8) {
      // Up to eight digits and the comma after them, read as one word.
      const int digits = leadingDigits8(from);
      if (digits != 0 && from[digits] == ',') {
        m_at = from + digits + 1;
        ++m_columns;
        return static_cast<int>(digitsValue8(from, digits));
      }
    }
    const char* at = from;
    const char* const stop = m_end - from > 9 ? from + 9 : m_end;
    int value = 0;
    while (at != stop && static_cast<unsigned>(*at - '0') <= 9u) value = value * 10 + (*at++ - '0');
    if (at != from) {
      if (at == m_end) {
        finish();
        return value;
      }
      if (*at == ',') {
        m_at = at + 1;
        ++m_columns;
        return value;
      }
    }
    return TableRow::toInt(next());
  }
  // The next column as TableRow::toDouble reads it; short plain decimals are read in place.
  double nextDouble();
  float nextFloat() { return static_cast<float>(nextDouble()); }
  // The next column's text, a view into the line.
  std::string_view nextText() { return next(); }
  // The next column as TableRow::toIntList reads it.
  const std::vector<int>& nextInts();
  // The next column split at every ";", empty pieces kept.
  const std::vector<std::string>& nextTexts();
  // Passes over count columns.
  void skip(std::size_t count = 1) {
    for (std::size_t i = 0; i < count; ++i) next();
  }

  // Whether the line has the columns it needs (those after the last one read are counted only when needed).
  bool complete() {
    while (m_more && m_columns < m_minColumns) next();
    return m_columns >= m_minColumns;
  }
  // Every column of the line, those not read included.
  std::size_t columns() {
    while (m_more) next();
    return m_columns;
  }
  std::string_view line() const { return std::string_view(m_line, static_cast<std::size_t>(m_end - m_line)); }

 private:
  // The word reads below take the first character as the lowest byte.
  static constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
  // How many of the eight characters at text are digits before the first that is not (8 when all are).
  // Adding 6 carries out of a byte only from a byte past the first non-digit, so the count is exact.
  [[gnu::always_inline]] static int leadingDigits8(const char* text) {
    std::uint64_t word;
    std::memcpy(&word, text, sizeof(word));
    const std::uint64_t high = word & 0xF0F0F0F0F0F0F0F0ull;
    const std::uint64_t raised = (word + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull;
    const std::uint64_t other = (high ^ 0x3030303030303030ull) | (raised ^ 0x3030303030303030ull);
    return other == 0 ? 8 : __builtin_ctzll(other) >> 3;
  }
  // The value of the first count (1 to 8) characters at text, all digits: they are moved to the
  // word's top so that the rest reads as leading zeros, then combined in pairs, fours and eights.
  [[gnu::always_inline]] static std::uint32_t digitsValue8(const char* text, int count) {
    std::uint64_t word;
    std::memcpy(&word, text, sizeof(word));
    word -= 0x3030303030303030ull;
    if (count < 8) word <<= 8 * (8 - count);
    word = word * 10 + (word >> 8);
    word = ((word & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
            ((word >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >> 32;
    return static_cast<std::uint32_t>(word);
  }

  // The next column, the cursor moved past it; empty past the last.
  std::string_view next() {
    if (!m_more) return std::string_view();
    const char* const from = m_at;
    const auto* comma = static_cast<const char*>(std::memchr(from, ',', static_cast<std::size_t>(m_end - from)));
    if (!comma) {
      finish();
      return std::string_view(from, static_cast<std::size_t>(m_end - from));
    }
    m_at = comma + 1;
    ++m_columns;
    return std::string_view(from, static_cast<std::size_t>(comma - from));
  }
  void finish() {
    m_at = m_end;
    m_more = false;
    ++m_columns;
  }

  const char* m_at = nullptr;
  const char* m_end = nullptr;
  const char* m_line = nullptr;
  bool m_more = false;
  std::size_t m_columns = 0;
  std::size_t m_minColumns = 0;
  std::vector<int> m_ints;
  std::vector<std::string> m_texts;
};

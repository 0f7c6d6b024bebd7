// TableRow: the columns of one data line of a table file, with the column
// conversions of the format (atoi-like integers, strtod-like reals, verbatim
// texts, ";"-separated lists). Views point into the table text being parsed.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TableRow {
 public:
  std::size_t size() const { return m_columns.size(); }
  // An empty view past the last column, so a caller can never read beyond the row.
  std::string_view column(std::size_t index) const {
    return index < m_columns.size() ? m_columns[index] : std::string_view();
  }

  int intAt(std::size_t index) const { return toInt(column(index)); }
  double doubleAt(std::size_t index) const { return toDouble(column(index)); }
  float floatAt(std::size_t index) const { return static_cast<float>(toDouble(column(index))); }
  std::string stringAt(std::size_t index) const { return std::string(column(index)); }
  std::vector<int> intListAt(std::size_t index) const { return toIntList(column(index)); }
  std::vector<std::string> stringListAt(std::size_t index) const { return toStringList(column(index)); }
  // The same lists read into buffers the row keeps, one per column, so that
  // parsing a table allocates nothing per line once they have grown. Valid
  // until the next line is assigned.
  const std::vector<int>& intsAt(std::size_t index) const;
  const std::vector<std::string>& textsAt(std::size_t index) const;

  // Leading blanks, a sign, digits up to the first other character; 0 when no number leads.
  // Out-of-range values saturate instead of overflowing.
  static int toInt(std::string_view text);
  static double toDouble(std::string_view text);
  // Reads numbers separated by single ";" and stops at the first place no number can be read.
  static std::vector<int> toIntList(std::string_view text);
  // Splits at every ";", empty pieces kept.
  static std::vector<std::string> toStringList(std::string_view text);

  // Splits at every separator, empty pieces kept (an empty text is one empty piece).
  static void split(std::string_view text, char separator, std::vector<std::string_view>& out);

  void assign(std::string_view line) { split(line, ',', m_columns); }

 private:
  // Appends the numbers toIntList reads to values.
  static void readIntList(std::string_view text, std::vector<int>& values);

  std::vector<std::string_view> m_columns;
  mutable std::vector<std::vector<int>> m_ints;
  mutable std::vector<std::vector<std::string>> m_texts;
};

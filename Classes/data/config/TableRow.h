// TableRow: the columns of one data line of a table file, with the column
// conversions of the format (atoi-like integers, strtod-like reals, verbatim
// texts, ";"-separated lists). Views point into the table text being parsed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TableRow {
 public:
  std::size_t size() const { return m_count; }
  // An empty view past the last column, so a caller can never read beyond the row.
  std::string_view column(std::size_t index) const {
    if (index >= m_count) return std::string_view();
    const std::size_t begin = index == 0 ? 0 : m_ends[index - 1] + 1;
    return std::string_view(m_line + begin, m_ends[index] - begin);
  }

  int intAt(std::size_t index) const {
    const std::string_view text = column(index);
    // Most columns are plain numbers short enough not to overflow: read them here.
    if (!text.empty() && text.size() <= 9) {
      int value = 0;
      std::size_t i = 0;
      for (; i < text.size() && static_cast<unsigned>(text[i] - '0') <= 9u; ++i) value = value * 10 + (text[i] - '0');
      if (i == text.size()) return value;
    }
    return toInt(text);
  }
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
  // The same into values (emptied first), so a caller's buffer serves every line.
  static const std::vector<int>& toIntListInto(std::string_view text, std::vector<int>& values) {
    values.clear();
    readIntList(text, values);
    return values;
  }
  // Splits at every ";", empty pieces kept.
  static std::vector<std::string> toStringList(std::string_view text);
  // The same into pieces, reusing the texts already there, so a caller's buffer serves every line.
  static const std::vector<std::string>& toStringListInto(std::string_view text, std::vector<std::string>& pieces);

  // Splits at every separator, empty pieces kept (an empty text is one empty piece).
  static void split(std::string_view text, char separator, std::vector<std::string_view>& out);

  // One bit per character of the 32 at block that equals c, bit 0 for the first. The vector
  // compare where the machine has one; portable asks for the word arithmetic used elsewhere.
  static std::uint32_t charMask32(const char* block, char c, bool portable);

  void assign(std::string_view line);
  // Takes the line of text that starts at start, up to its "\n" or the end of the text, as the row
  // (the line and its columns found in one pass); returns where the next line starts.
  std::size_t assignLine(std::string_view text, std::size_t start);
  std::string_view line() const { return std::string_view(m_line, m_length); }

 private:
  // Scans from m_line on for ',' (and "\n" when stopAtBreak), recording each column's end;
  // returns the length scanned up to the break or the end.
  std::size_t scan(std::size_t size, bool stopAtBreak);
  // Appends the numbers toIntList reads to values.
  static void readIntList(std::string_view text, std::vector<int>& values);

  const char* m_line = "";
  std::size_t m_length = 0;
  // The end of each column, from the line's start; grown, never shrunk, so rows reuse it.
  std::vector<std::uint32_t> m_ends;
  std::size_t m_count = 0;
  mutable std::vector<std::vector<int>> m_ints;
  mutable std::vector<std::vector<std::string>> m_texts;
};

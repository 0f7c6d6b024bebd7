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
  // One store per character and no branch on its kind: every position is written as a
  // column end and kept only when it is a ','.
  if (m_ends.size() < 64) m_ends.resize(64);
  const char* const begin = m_line;
  std::uint32_t* ends = m_ends.data();
  std::size_t capacity = m_ends.size() - 1;
  std::size_t count = 0;
  std::size_t at = 0;
  for (; at < size; ++at) {
    const char c = begin[at];
    if (stopAtBreak && c == '\n') break;
    ends[count] = static_cast<std::uint32_t>(at);
    count += c == ',';
    if (count == capacity) {
      m_ends.resize(m_ends.size() * 2);
      ends = m_ends.data();
      capacity = m_ends.size() - 1;
    }
  }
  ends[count] = static_cast<std::uint32_t>(at);
  m_count = count + 1;
  return at;
}

#include "data/config/TableRow.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "engine/NumberText.h"
namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one atoi-style number at pos; false when none can be read there.
bool readInt(std::string_view text, std::size_t& pos, int& value) {
  std::size_t i = pos;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || !isDigit(text[i])) return false;
  long long magnitude = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    if (magnitude <= static_cast<long long>(INT_MAX) + 1) magnitude = magnitude * 10 + (text[i] - '0');
  }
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

std::vector<int> TableRow::toIntList(std::string_view text) {
  std::vector<int> values;
  std::size_t pos = 0;
  int value = 0;
  while (readInt(text, pos, value)) {
    values.push_back(value);
    if (pos < text.size() && text[pos] == ';') ++pos;
  }
  return values;
}

std::vector<std::string> TableRow::toStringList(std::string_view text) {
  std::vector<std::string_view> pieces;
  split(text, ';', pieces);
  return std::vector<std::string>(pieces.begin(), pieces.end());
}

void TableRow::split(std::string_view text, char separator, std::vector<std::string_view>& out) {
  out.clear();
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      out.push_back(text.substr(start));
      return;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

#include "data/config/TableParser.h"

#include "engine/Log.h"

void TableParser::splitLines(std::string_view text, std::vector<std::string_view>& out) {
  out.clear();
  const bool crlf = text.find('\r') != std::string_view::npos;
  const std::string_view separator = crlf ? std::string_view("\r\n") : std::string_view("\n");
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(separator, start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty()) out.push_back(line);
    if (end == std::string_view::npos) return;
    start = end + separator.size();
  }
}

int TableParser::forEachRow(std::string_view text, std::size_t minColumns, const char* table,
                            const RowHandler& handler) {
  std::vector<std::string_view> lines;
  splitLines(text, lines);
  TableRow row;
  int handled = 0;
  int skipped = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    row.assign(lines[i]);
    if (row.size() < minColumns) {
      if (skipped == 0) {
        engine::logTag("config", "%s: data line %zu has %zu columns, %zu needed; skipped", table, i + 1, row.size(),
                       minColumns);
      }
      ++skipped;
      continue;
    }
    handler(row);
    ++handled;
  }
  if (skipped > 1) engine::logTag("config", "%s: %d short lines skipped in all", table, skipped);
  return handled;
}

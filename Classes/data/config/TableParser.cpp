/*
 * Collects the lines of a text as views into it, so the text must outlive the list, and logs short
 * lines.
 */
#include "data/config/TableParser.h"

#include "engine/Log.h"

void TableParser::splitLines(std::string_view text, std::vector<std::string_view>& out) {
  out.clear();
  const bool crlf = std::memchr(text.data(), '\r', text.size()) != nullptr;
  std::size_t start = 0;
  std::string_view line;
  while (nextLine(text, crlf, start, line)) out.push_back(line);
}

void TableParser::logShortLine(const char* table, std::size_t line, std::size_t columns, std::size_t needed) {
  engine::logTag("config", "%s: data line %zu has %zu columns, %zu needed; skipped", table, line, columns, needed);
}

// Called after the walk when at least two lines were skipped; a single one already has its own log
// line.
void TableParser::logSkipped(const char* table, int skipped) {
  engine::logTag("config", "%s: %d short lines skipped in all", table, skipped);
}

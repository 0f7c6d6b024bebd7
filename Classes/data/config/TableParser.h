// TableParser: splits a table text into data lines and hands each line to a
// callback, as a row of columns (forEachRow, lines with enough columns only)
// or as a column cursor (forEachLine). Short lines are logged and skipped so
// that no table keeps a row read past the end of its line.
#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "data/config/TableCursor.h"
#include "data/config/TableRow.h"

class TableParser {
 public:
  // Returns the number of lines handed to handler(const TableRow&). table names the file in log lines.
  // The lines are found as the text is walked, so nothing is kept per line.
  template <class Handler>
  static int forEachRow(std::string_view text, std::size_t minColumns, const char* table, Handler&& handler) {
    const bool crlf = std::memchr(text.data(), '\r', text.size()) != nullptr;
    TableRow row;
    int handled = 0;
    int skipped = 0;
    std::size_t number = 0;
    std::size_t start = 0;
    std::string_view line;
    for (;;) {
      if (crlf) {
        if (!nextLine(text, crlf, start, line)) break;
        row.assign(line);
      } else {
        // Lines and columns found in one pass; empty lines dropped.
        if (start >= text.size()) break;
        start = row.assignLine(text, start);
        if (row.line().empty()) continue;
      }
      ++number;
      if (row.size() < minColumns) {
        if (skipped++ == 0) logShortLine(table, number, row.size(), minColumns);
        continue;
      }
      handler(static_cast<const TableRow&>(row));
      ++handled;
    }
    if (skipped > 1) logSkipped(table, skipped);
    return handled;
  }

  // The same lines handed to handler(TableCursor&) to be read column by column as they are
  // scanned. The handler reads what it needs; a line found short then (TableCursor::complete)
  // is logged and counted as forEachRow's are, and the handler must have dropped it.
  template <class Handler>
  static int forEachLine(std::string_view text, std::size_t minColumns, const char* table, Handler&& handler) {
    const bool crlf = std::memchr(text.data(), '\r', text.size()) != nullptr;
    TableCursor cursor;
    int handled = 0;
    int skipped = 0;
    std::size_t number = 0;
    std::size_t start = 0;
    std::string_view line;
    while (nextLine(text, crlf, start, line)) {
      ++number;
      cursor.start(line.data(), line.data() + line.size(), minColumns);
      handler(cursor);
      if (!cursor.complete()) {
        if (skipped++ == 0) logShortLine(table, number, cursor.columns(), minColumns);
        continue;
      }
      ++handled;
    }
    if (skipped > 1) logSkipped(table, skipped);
    return handled;
  }

  // A text holding any "\r" is split at "\r\n" only, any other at "\n"; empty lines dropped.
  static void splitLines(std::string_view text, std::vector<std::string_view>& out);

 private:
  // The next non-empty line from start on, start moved past it; false at the end of the text.
  static bool nextLine(std::string_view text, bool crlf, std::size_t& start, std::string_view& line) {
    const char* const begin = text.data();
    const std::size_t size = text.size();
    while (start < size) {
      const char* from = begin + start;
      const char* at = static_cast<const char*>(std::memchr(from, '\n', size - start));
      if (crlf) {
        // A lone "\n" belongs to the line.
        while (at && (at == begin || at[-1] != '\r')) {
          const std::size_t next = static_cast<std::size_t>(at - begin) + 1;
          at = static_cast<const char*>(std::memchr(at + 1, '\n', size - next));
        }
      }
      if (!at) {
        line = std::string_view(from, size - start);
        start = size;
      } else {
        const std::size_t end = static_cast<std::size_t>(at - begin) - (crlf ? 1 : 0);
        line = std::string_view(from, end - start);
        start = static_cast<std::size_t>(at - begin) + 1;
      }
      if (!line.empty()) return true;
    }
    return false;
  }
  static void logShortLine(const char* table, std::size_t line, std::size_t columns, std::size_t needed);
  static void logSkipped(const char* table, int skipped);
};

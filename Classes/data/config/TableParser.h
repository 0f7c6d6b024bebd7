// TableParser: splits a table text into data lines and hands each line with
// enough columns to a callback. Short lines are logged and skipped so that no
// table reads past the end of a row.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "data/config/TableRow.h"

class TableParser {
 public:
  using RowHandler = std::function<void(const TableRow& row)>;

  // Returns the number of lines handed to the handler. table names the file in log lines.
  static int forEachRow(std::string_view text, std::size_t minColumns, const char* table,
                        const RowHandler& handler);

  // A text holding any "\r" is split at "\r\n" only, any other at "\n"; empty lines dropped.
  static void splitLines(std::string_view text, std::vector<std::string_view>& out);
};

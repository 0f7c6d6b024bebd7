// Helpers for feeding table texts straight to a table, bypassing files and the cipher.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "data/config/DataBaseReader.h"

namespace zr::test {

// Empties the table, then parses and indexes text as a load would.
void loadText(DataBaseReader& table, const std::string& text);

// Makes FileUtils read table files from <dir>/dat/ as plain text (the decipher step passes bytes through).
void usePlainTablesIn(const std::string& dir);
void writeTable(const std::string& dir, const std::string& name, const std::string& text);

}  // namespace zr::test

namespace zr::test {

// A data line of count columns, every column "0" except the given (position, text) pairs.
std::string line(int count, std::initializer_list<std::pair<int, std::string>> columns);

}  // namespace zr::test

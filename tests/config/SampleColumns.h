// SampleColumns: the columns of a few sample tables as their rows expose
// them, checked against the plain sources under assets/tables/ row by row,
// so a misread or shifted column shows even when the row count holds.
// Localised text columns are left out: a load replaces them by design.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/config/CfgType.h"
#include "data/config/DataBase.h"

namespace zr::test {

// One column of a table: its position in the source line and the parsed value as text.
struct Column {
  int index;
  std::function<std::string(DataBase*)> read;
  bool real = false;  // compared as numbers: the source may write 1.0 where the value prints 1
};

struct SampleTable {
  const char* name;  // the source's stem under assets/tables/
  CfgType slot;
  std::vector<Column> columns;
};

// card, skill, effect, monster, vip, evolution and mapstar.
std::vector<SampleTable> sampleTables();

// The non-empty lines of a table's plain source, cut into columns.
std::vector<std::vector<std::string>> sourceRows(const std::string& name);

// Where the table loaded in ConfigManager differs from its source (empty when it holds exactly the source's rows).
std::vector<std::string> differencesFromSource(const SampleTable& table);

}  // namespace zr::test

/*
 * Feeds table text to a reader as a string or through plain files in a dat folder, and builds the
 * comma-separated rows such texts consist of.
 */
#include "config/TableTestUtil.h"

#include <fstream>
#include <vector>

#include "engine/FileUtils.h"

namespace zr::test {

void loadText(DataBaseReader& table, const std::string& text) {
  table.reset();
  table.initWithString(text);
  table.loadDBFromLocal();
}

void usePlainTablesIn(const std::string& dir) {
  auto* files = engine::FileUtils::getInstance();
  // Both settings are made on the shared FileUtils instance, so they outlast this call.
  files->setSearchPaths({dir});
  files->setDecipherHook([](const engine::FileUtils::Bytes& in, engine::FileUtils::Bytes& out) {
    out = in;
    return true;
  });
}

void writeTable(const std::string& dir, const std::string& name, const std::string& text) {
  engine::FileUtils::getInstance()->createDirectory(dir + "/dat");
  std::ofstream(dir + "/dat/" + name, std::ios::binary) << text;
}

}  // namespace zr::test

namespace zr::test {

std::string line(int count, std::initializer_list<std::pair<int, std::string>> columns) {
  std::vector<std::string> values(static_cast<size_t>(count), "0");
  // A position outside 0 to count - 1 throws, and a repeated one keeps the last text. line(3, {{1,
  // "7"}}) gives "0,7,0" and a newline.
  for (const auto& column : columns) values.at(static_cast<size_t>(column.first)) = column.second;
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + values[i];
  return text + "\n";
}

}  // namespace zr::test

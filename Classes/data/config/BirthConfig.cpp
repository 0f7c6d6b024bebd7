#include "data/config/BirthConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

BirthConfig::BirthConfig() = default;

BirthConfig::~BirthConfig() = default;

void BirthConfig::reset() { DataBaseReader::reset(); }

void BirthConfig::parse(std::string_view text) {
  // Only the first line with all ten columns counts; shorter lines before it are passed over.
  std::vector<std::string_view> lines;
  TableParser::splitLines(text, lines);
  TableRow row;
  for (std::string_view line : lines) {
    row.assign(line);
    if (row.size() < 10) continue;
    setInitCoin(row.intAt(3));
    setInitGem(row.intAt(4));
    setInitDrawCardLucky(row.intAt(9));
    return;
  }
}

void BirthConfig::loadDBFromLocal() {}

BirthConfig* GetBirthConfig() { return static_cast<BirthConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeBirth)); }

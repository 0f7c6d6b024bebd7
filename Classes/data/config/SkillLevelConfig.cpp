/*
 * Turns the lines of skilllevel.dat into level rows and finds them by level, once loadDBFromLocal
 * has indexed what parse created.
 */
#include "data/config/SkillLevelConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

SkillLevelConfig::SkillLevelConfig() = default;

SkillLevelConfig::~SkillLevelConfig() { SkillLevelConfig::reset(); }

void SkillLevelConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void SkillLevelConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 3, "skilllevel.dat", [this](TableCursor& c) {
    auto* dat = newRow<SkillLevelDat>();
    dat->setLevel(c.nextInt());
    // This value and the total below are both taken from the file; neither is worked out from the
    // other, so the table has to keep them in step.
    dat->setNeedExp(c.nextInt());
    dat->setTotalExp(c.nextInt());
    keepRow(dat, c);
  });
}

void SkillLevelConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    // The cast is unchecked and relies on parse creating rows of this type alone.
    auto* dat = static_cast<SkillLevelDat*>(base);
    m_index.emplace(dat->getLevel(), dat);
  }
}

SkillLevelDat* SkillLevelConfig::getDatByLevel(int level) {
  auto it = m_index.find(level);
  // A level without a row, such as one past the end of the table, gives null, so callers have to
  // test the result.
  return it == m_index.end() ? nullptr : it->second;
}

SkillLevelConfig* GetSkillLevelConfig() { return static_cast<SkillLevelConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeSkillLevel)); }

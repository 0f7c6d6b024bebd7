/*
 * Reads the campaign monsters from monster.dat and finds them by id. parse() builds a row from
 * seven integer columns, and loadDBFromLocal() enters the rows in m_index, so lookups find nothing
 * before it has run.
 */
#include "data/config/EnemyInfoConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

EnemyInfoConfig::EnemyInfoConfig() = default;

EnemyInfoConfig::~EnemyInfoConfig() { EnemyInfoConfig::reset(); }

void EnemyInfoConfig::reset() {
  // The index only borrows its rows, so the pointers go before the base lets go of the rows.
  m_index.clear();
  DataBaseReader::reset();
}

void EnemyInfoConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 7, "monster.dat", [this](TableCursor& c) {
    auto* dat = newRow<EnemyInfoDat>();
    dat->setMonsterId(c.nextInt());
    dat->setCardId(c.nextInt());
    dat->setCardLv(c.nextInt());
    dat->setSpecialSkillLv(c.nextInt());
    dat->setPassiveSkillLv(c.nextInt());
    dat->setTimes(c.nextInt());
    dat->setDropId(c.nextInt());
    keepRow(dat, c);
  });
}

void EnemyInfoConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<EnemyInfoDat*>(base);
    m_index.emplace(dat->getMonsterId(), dat);
  }
}

EnemyInfoDat* EnemyInfoConfig::getDatByID(int monsterId) {
  auto it = m_index.find(monsterId);
  return it == m_index.end() ? nullptr : it->second;
}

EnemyInfoConfig* GetEnemyInfoConfig() { return static_cast<EnemyInfoConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeEnemyInfo)); }

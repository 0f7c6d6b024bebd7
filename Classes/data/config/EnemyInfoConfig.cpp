#include "data/config/EnemyInfoConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

EnemyInfoConfig::EnemyInfoConfig() = default;

EnemyInfoConfig::~EnemyInfoConfig() { EnemyInfoConfig::reset(); }

void EnemyInfoConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void EnemyInfoConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 7, "monster.dat", [this](const TableRow& r) {
    auto* dat = newRow<EnemyInfoDat>();
    dat->setMonsterId(r.intAt(0));
    dat->setCardId(r.intAt(1));
    dat->setCardLv(r.intAt(2));
    dat->setSpecialSkillLv(r.intAt(3));
    dat->setPassiveSkillLv(r.intAt(4));
    dat->setTimes(r.intAt(5));
    dat->setDropId(r.intAt(6));
    addRow(dat);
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

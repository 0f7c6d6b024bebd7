#include "data/config/MonsterRandomConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

MonsterRandomConfig::MonsterRandomConfig() = default;

MonsterRandomConfig::~MonsterRandomConfig() { MonsterRandomConfig::reset(); }

void MonsterRandomConfig::reset() {
  m_index.recycle();
  DataBaseReader::reset();
}

void MonsterRandomConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 7, "monsterrd.dat", [this](const TableRow& r) {
    auto* dat = newRow<MonsterRandomDat>();
    dat->setId(r.intAt(0));
    dat->setCardType(r.intAt(1));
    dat->setCardLv(r.intAt(2));
    dat->setSSkillLv(r.intAt(3));
    dat->setPSkillLv(r.intAt(4));
    dat->setFactor(r.intAt(5));
    dat->setDropId(r.intAt(6));
    addRow(dat);
  });
}

void MonsterRandomConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<MonsterRandomDat*>(base);
    m_index[dat->getId()].push_back(dat);
  }
}

MonsterRandomDat* MonsterRandomConfig::getDatById(int id, int index) {
  auto it = m_index.find(id);
  if (it == m_index.end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
  return it->second[index];
}

MonsterRandomConfig* GetMonsterRandomConfig() { return static_cast<MonsterRandomConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeMonsterRandom)); }

#include "data/config/PlayerConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

PlayerConfig::PlayerConfig() = default;

PlayerConfig::~PlayerConfig() { PlayerConfig::reset(); }

void PlayerConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void PlayerConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 9, "player.dat", [this](const TableRow& r) {
    auto* dat = newRow<PlayerDat>();
    dat->setLevel(r.intAt(0));
    dat->setNeedExp(r.intAt(1));
    dat->setTotalExp(r.intAt(2));
    dat->setLeadership(r.intAt(3));
    dat->setCardMax(r.intAt(4));
    dat->setFriendMax(r.intAt(5));
    dat->setCardArrangeMax(r.intAt(6));
    dat->setLevelUpRecoverStrength(r.intAt(7));
    dat->setCardGroupNum(r.intAt(8));
    addRow(dat);
  });
}

void PlayerConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<PlayerDat*>(base);
    m_index.emplace(dat->getLevel(), dat);
  }
}

PlayerDat* PlayerConfig::getDatByLevel(int level) {
  auto it = m_index.find(level);
  return it == m_index.end() ? nullptr : it->second;
}

PlayerConfig* GetPlayerConfig() { return static_cast<PlayerConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypePlayer)); }

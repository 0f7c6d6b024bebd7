/*
 * Loads player.dat into one PlayerDat per level and finds them by level. parse creates the rows in
 * the base class, then loadDBFromLocal indexes them, so getDatByLevel returns null until both
 * steps are done.
 */
#include "data/config/PlayerConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

PlayerConfig::PlayerConfig() = default;

PlayerConfig::~PlayerConfig() { PlayerConfig::reset(); }

void PlayerConfig::reset() {
  // Emptied first, since its pointers refer to rows held by the base class.
  m_index.clear();
  DataBaseReader::reset();
}

void PlayerConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 9, "player.dat", [this](TableCursor& c) {
    auto* dat = newRow<PlayerDat>();
    // The cursor moves on with each read, so these calls must keep the file's column order.
    dat->setLevel(c.nextInt());
    dat->setNeedExp(c.nextInt());
    dat->setTotalExp(c.nextInt());
    dat->setLeadership(c.nextInt());
    dat->setCardMax(c.nextInt());
    dat->setFriendMax(c.nextInt());
    dat->setCardArrangeMax(c.nextInt());
    dat->setLevelUpRecoverStrength(c.nextInt());
    dat->setCardGroupNum(c.nextInt());
    keepRow(dat, c);
  });
}

void PlayerConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<PlayerDat*>(base);
    // emplace keeps the first row when a level occurs twice.
    m_index.emplace(dat->getLevel(), dat);
  }
}

PlayerDat* PlayerConfig::getDatByLevel(int level) {
  auto it = m_index.find(level);
  return it == m_index.end() ? nullptr : it->second;
}

PlayerConfig* GetPlayerConfig() { return static_cast<PlayerConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypePlayer)); }

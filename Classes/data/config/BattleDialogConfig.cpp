/*
 * Reads mapdialogue.dat and sorts its rows into four groups by the range of their turn number,
 * each group keyed by map id. parse() only builds rows; loadDBFromLocal() fills the groups, which
 * the four getters then read through groupOf().
 */
#include "data/config/BattleDialogConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

BattleDialogConfig::BattleDialogConfig() = default;

BattleDialogConfig::~BattleDialogConfig() { BattleDialogConfig::reset(); }

void BattleDialogConfig::reset() {
  // The groups hold pointers to the rows, so they go before the base resets.
  m_dialogs.recycle();
  m_finishDialogs.recycle();
  m_eventDialogs.recycle();
  m_beginDialogs.recycle();
  DataBaseReader::reset();
}

void BattleDialogConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 8, "mapdialogue.dat", [this](TableCursor& c) {
    auto* dat = newRow<BattleDialogDat>();
    dat->setMapId(c.nextInt());
    dat->setPic(parsed(c.nextText()));
    dat->setNameLocKey(parsed(c.nextText()));
    dat->setLocKey(parsed(c.nextText()));
    dat->setSide(c.nextInt());
    dat->setTurn(c.nextInt());
    dat->setDura(c.nextInt());
    dat->setFlipX(c.nextInt());
    keepRow(dat, c);
  });
}

namespace {

const std::vector<BattleDialogDat*>& groupOf(const RowIndex<std::vector<BattleDialogDat*>>& groups, int mapId) {
  // Static, so the getters can return a reference even for a map without rows.
  static const std::vector<BattleDialogDat*> kNone;
  const std::vector<BattleDialogDat*>* group = groups.lookup(mapId);
  return group ? *group : kNone;
}

}  // namespace

void BattleDialogConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<BattleDialogDat*>(base);
    const int turn = dat->getTurn();
    // Turn 12 goes here, 2005 to the finish group, 3001 to the event group and 4000 or more to the
    // begin group. The stored turn keeps its full value.
    if (turn <= 1999) {
      // The group starts on first use and keeps its rows in m_rows order.
      m_dialogs[dat->getMapId()].push_back(dat);
    } else if (turn <= 2999) {
      m_finishDialogs[dat->getMapId()].push_back(dat);
    } else if (turn <= 3999) {
      m_eventDialogs[dat->getMapId()].push_back(dat);
    } else {
      m_beginDialogs[dat->getMapId()].push_back(dat);
    }
  }
}

const std::vector<BattleDialogDat*>& BattleDialogConfig::getDialogs(int mapId) { return groupOf(m_dialogs, mapId); }

const std::vector<BattleDialogDat*>& BattleDialogConfig::getFinishDialogs(int mapId) { return groupOf(m_finishDialogs, mapId); }

const std::vector<BattleDialogDat*>& BattleDialogConfig::getEventDialogs(int mapId) { return groupOf(m_eventDialogs, mapId); }

const std::vector<BattleDialogDat*>& BattleDialogConfig::getBeginDialogs(int mapId) { return groupOf(m_beginDialogs, mapId); }

BattleDialogConfig* GetBattleDialogConfig() { return static_cast<BattleDialogConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeBattleDialog)); }

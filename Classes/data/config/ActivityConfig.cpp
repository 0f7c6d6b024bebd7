/*
 * Turns the text of activity.dat into activity rows and answers lookups by id, by map and by
 * level. parse() builds the rows, loadDBFromLocal() then indexes those in m_rows by id, and the
 * lookups read only that index, so they find nothing until it has run. updateLocalizedStrings()
 * also walks the index and replaces names and descriptions in the same rows.
 */
#include "data/config/ActivityConfig.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/config/MapIdRule.h"
#include "data/config/TableParser.h"

ActivityConfig::ActivityConfig() = default;

ActivityConfig::~ActivityConfig() { ActivityConfig::reset(); }

void ActivityConfig::reset() {
  // The index holds plain pointers to the rows, so it is emptied before the base class resets.
  m_index.clear();
  DataBaseReader::reset();
}

void ActivityConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 20, "activity.dat", [this](TableCursor& c) {
    auto* dat = newRow<ActivityDat>();
    // Each read takes the next of the 20 columns, so the order of these lines is the file layout.
    dat->setActivityId(c.nextInt());
    dat->setActivityName(parsed(c.nextText()));
    dat->setActivityDesc(parsed(c.nextText()));
    dat->setActivityImg(parsed(c.nextText()));
    dat->setLevelIds(c.nextInts());
    dat->setEntrance(c.nextInt());
    dat->setOpenLv(c.nextInt());
    dat->setOpenType(c.nextInt());
    dat->setSubType(c.nextInt());
    dat->setStartTime(parsed(c.nextText()));
    dat->setEndTime(parsed(c.nextText()));
    dat->setBuyType(c.nextInt());
    dat->setBuyMaxNum(c.nextInt());
    dat->setPlayLimitRate(c.nextFloat());
    dat->setCostStrRate(c.nextFloat());
    dat->setExpRate(c.nextFloat());
    dat->setMoneyRate(c.nextFloat());
    dat->setDropPriorityLB(c.nextInt());
    dat->setDropPriorityUB(c.nextInt());
    dat->setDropRate(c.nextFloat());
    keepRow(dat, c);
  });
}

void ActivityConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<ActivityDat*>(base);
    m_index.emplace(dat->getActivityId(), dat);
  }
}

void ActivityConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    entry.second->setActivityName(localizedText("ActivtyName_%d", entry.first));
    entry.second->setActivityDesc(localizedText("ActivtyIntro_%d", entry.first));
  }
}

ActivityDat* ActivityConfig::getDatById(int activityId) {
  auto it = m_index.find(activityId);
  return it == m_index.end() ? nullptr : it->second;
}

ActivityDat* ActivityConfig::getDatByMapId(int mapId) {
  for (auto& entry : m_index) {
    // getLevelIds() returns a copy; one local keeps begin() and end() on the same vector.
    const std::vector<int> levels = entry.second->getLevelIds();
    if (std::find(levels.begin(), levels.end(), mapId) != levels.end()) return entry.second;
  }
  return nullptr;
}

int ActivityConfig::getActIdByMapId(int mapId) {
  for (auto& entry : m_index) {
    // 0 is this method's answer for no activity, so row 0 must not match.
    if (entry.second->getActivityId() == 0) continue;
    const std::vector<int> levels = entry.second->getLevelIds();
    if (std::find(levels.begin(), levels.end(), mapId) != levels.end()) return entry.second->getActivityId();
  }
  // Maps of mode 6 belong to activity 8 even when no activity lists them.
  return MapIdRule::mapMode(mapId) == 6 ? 8 : 0;
}

std::vector<int> ActivityConfig::getUnlockAct(int oldLevel, int newLevel) {
  std::vector<int> ids;
  for (auto& entry : m_index) {
    const int openLv = entry.second->getOpenLv();
    // From level 4 to 6 this takes open levels 5 and 6 but not 4, which was reached before.
    if (oldLevel < openLv && openLv <= newLevel) ids.push_back(entry.second->getActivityId());
  }
  return ids;
}

ActivityConfig* GetActivityConfig() { return static_cast<ActivityConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeActivity)); }

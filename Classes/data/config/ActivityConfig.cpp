#include "data/config/ActivityConfig.h"

#include <algorithm>

#include "data/config/ConfigManager.h"
#include "data/config/MapIdRule.h"
#include "data/config/TableParser.h"

ActivityConfig::ActivityConfig() = default;

ActivityConfig::~ActivityConfig() { ActivityConfig::reset(); }

void ActivityConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void ActivityConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 20, "activity.dat", [this](const TableRow& r) {
    auto* dat = newRow<ActivityDat>();
    dat->setActivityId(r.intAt(0));
    dat->setActivityName(r.column(1));
    dat->setActivityDesc(r.column(2));
    dat->setActivityImg(r.column(3));
    dat->setLevelIds(r.intsAt(4));
    dat->setEntrance(r.intAt(5));
    dat->setOpenLv(r.intAt(6));
    dat->setOpenType(r.intAt(7));
    dat->setSubType(r.intAt(8));
    dat->setStartTime(r.column(9));
    dat->setEndTime(r.column(10));
    dat->setBuyType(r.intAt(11));
    dat->setBuyMaxNum(r.intAt(12));
    dat->setPlayLimitRate(r.floatAt(13));
    dat->setCostStrRate(r.floatAt(14));
    dat->setExpRate(r.floatAt(15));
    dat->setMoneyRate(r.floatAt(16));
    dat->setDropPriorityLB(r.intAt(17));
    dat->setDropPriorityUB(r.intAt(18));
    dat->setDropRate(r.floatAt(19));
    addRow(dat);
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
    const std::vector<int> levels = entry.second->getLevelIds();
    if (std::find(levels.begin(), levels.end(), mapId) != levels.end()) return entry.second;
  }
  return nullptr;
}

int ActivityConfig::getActIdByMapId(int mapId) {
  for (auto& entry : m_index) {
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
    if (oldLevel < openLv && openLv <= newLevel) ids.push_back(entry.second->getActivityId());
  }
  return ids;
}

ActivityConfig* GetActivityConfig() { return static_cast<ActivityConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeActivity)); }

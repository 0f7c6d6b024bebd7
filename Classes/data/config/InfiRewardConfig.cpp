/*
 * Loads the ranking rewards from infireward.dat and keeps them in row order, without sorting or an
 * id index. loadDBFromLocal() appends to m_list, so reset() has to come before a second load or
 * the rows would be listed twice.
 */
#include "data/config/InfiRewardConfig.h"

#include "data/config/ConfigManager.h"
#include "engine/Log.h"
#include "data/config/TableParser.h"

InfiRewardConfig::InfiRewardConfig() = default;

InfiRewardConfig::~InfiRewardConfig() { InfiRewardConfig::reset(); }

void InfiRewardConfig::reset() {
  m_list.clear();
  DataBaseReader::reset();
}

void InfiRewardConfig::parse(std::string_view text) {
  TableParser::forEachRow(text, 3, "infireward.dat", [this](const TableRow& r) {
    const std::vector<int>& reward = r.intsAt(2);
    // Checked before newRow(), so a bad row leaves nothing behind. A third cell holding 5001 and
    // 20 gives reward 5001 times 20; with 5001 alone the row is skipped.
    if (reward.size() < 2) {
      engine::logTag("config", "infireward.dat: reward pair incomplete; row skipped");
      return;
    }
    auto* dat = newRow<InfiRewardDat>();
    dat->setUpBound(r.intAt(0));
    dat->setBottomBound(r.intAt(1));
    dat->setRewardId(reward[0]);
    dat->setRewardNum(reward[1]);
    addRow(dat);
  });
}

void InfiRewardConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<InfiRewardDat*>(base);
    m_list.push_back(dat);
  }
}

InfiRewardDat* InfiRewardConfig::getHighestReward() { return m_list.empty() ? nullptr : m_list.front(); }

InfiRewardConfig* GetInfiRewardConfig() { return static_cast<InfiRewardConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeInfiReward)); }

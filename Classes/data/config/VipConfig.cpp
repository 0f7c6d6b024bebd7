#include "data/config/VipConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

VipConfig::VipConfig() = default;

VipConfig::~VipConfig() { VipConfig::reset(); }

void VipConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void VipConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 17, "vip.dat", [this](const TableRow& r) {
    auto* dat = newRow<VipDat>();
    dat->setVipLv(r.intAt(0));
    dat->setGem(r.intAt(1));
    dat->setCardBagMax(r.intAt(2));
    dat->setFriendMax(r.intAt(3));
    dat->setLeadership(r.intAt(4));
    dat->setMapCoinFactor(r.doubleAt(5));
    dat->setMapExpFactor(r.doubleAt(6));
    dat->setMapItemFactor(r.doubleAt(7));
    dat->setCardExpFactor(r.doubleAt(8));
    dat->setBuyStrengthTimes(r.intAt(9));
    dat->setBuyStrengthCost(r.intsAt(10));
    dat->setBuyLevelTimes(r.intAt(11));
    dat->setBuyActTimes(r.intAt(12));
    dat->setUseGemEvo(r.intAt(13));
    dat->setAcc(r.intAt(14));
    // The daily reward is a type and amount pair; any other shape means none.
    const std::vector<int>& reward = r.intsAt(15);
    if (reward.size() == 2) {
      dat->setPerDayRewardType(reward[0]);
      dat->setPerDayRewardNum(reward[1]);
    }
    dat->setLevelRushCount(r.intAt(16));
    addRow(dat);
  });
}

void VipConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<VipDat*>(base);
    m_index.emplace(dat->getVipLv(), dat);
  }
}

VipDat* VipConfig::getDatByVipLv(int vipLv) {
  auto it = m_index.find(vipLv);
  return it == m_index.end() ? nullptr : it->second;
}

int VipConfig::getMaxVipLv() { return static_cast<int>(m_index.size()) - 1; }

VipConfig* GetVipConfig() { return static_cast<VipConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeVip)); }

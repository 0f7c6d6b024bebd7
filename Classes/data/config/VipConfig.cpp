/*
 * Reads vip.dat into one VipDat per line and looks the rows up by VIP level. parse() fills the
 * rows, loadDBFromLocal() then enters them in m_index, and lookups find nothing until both have
 * run. The index holds plain pointers to rows, so the two must be cleared together.
 */
#include "data/config/VipConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

VipConfig::VipConfig() = default;

VipConfig::~VipConfig() { VipConfig::reset(); }

void VipConfig::reset() {
  // The index goes first, so it is never left pointing at rows the base class has dropped.
  m_index.clear();
  DataBaseReader::reset();
}

void VipConfig::parse(std::string_view text) {
  // The 17 reads below follow the column order, so a new column needs its read at the matching
  // place and a higher count.
  TableParser::forEachLine(text, 17, "vip.dat", [this](TableCursor& c) {
    auto* dat = newRow<VipDat>();
    dat->setVipLv(c.nextInt());
    dat->setGem(c.nextInt());
    dat->setCardBagMax(c.nextInt());
    dat->setFriendMax(c.nextInt());
    dat->setLeadership(c.nextInt());
    dat->setMapCoinFactor(c.nextDouble());
    dat->setMapExpFactor(c.nextDouble());
    dat->setMapItemFactor(c.nextDouble());
    dat->setCardExpFactor(c.nextDouble());
    dat->setBuyStrengthTimes(c.nextInt());
    dat->setBuyStrengthCost(c.nextInts());
    dat->setBuyLevelTimes(c.nextInt());
    dat->setBuyActTimes(c.nextInt());
    dat->setUseGemEvo(c.nextInt());
    dat->setAcc(c.nextInt());
    // The daily reward is a type and amount pair; any other shape means none.
    const std::vector<int>& reward = c.nextInts();
    if (reward.size() == 2) {
      dat->setPerDayRewardType(reward[0]);
      dat->setPerDayRewardNum(reward[1]);
    }
    dat->setLevelRushCount(c.nextInt());
    keepRow(dat, c);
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

// Equals the highest level only if levels run from 0 without gaps: rows 0 to 12 give 13 - 1 = 12.
int VipConfig::getMaxVipLv() { return static_cast<int>(m_index.size()) - 1; }

VipConfig* GetVipConfig() { return static_cast<VipConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeVip)); }

#include "data/config/LadderRewardConfig.h"

#include <cmath>

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

LadderRewardConfig::LadderRewardConfig() = default;

LadderRewardConfig::~LadderRewardConfig() { LadderRewardConfig::reset(); }

void LadderRewardConfig::reset() {
  m_list.clear();
  m_list.clear();
  DataBaseReader::reset();
}

void LadderRewardConfig::initWithString(const std::string& text) {
  TableParser::forEachRow(text, 5, "ladderreward.dat", [this](const TableRow& r) {
    auto* dat = new LadderRewardDat();
    dat->setRankLB(r.intAt(0));
    dat->setRankUB(r.intAt(1));
    dat->setHighestRankBaseGem(r.doubleAt(2));
    dat->setHighestRankIncrGem(r.doubleAt(3));
    dat->setRewardStr(r.stringAt(4));
    addRow(dat);
  });
}

void LadderRewardConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<LadderRewardDat*>(base);
    m_list.push_back(dat);
  }
}

std::string LadderRewardConfig::getReward(int rank, int& rankLB, int& rankUB) {
  for (LadderRewardDat* dat : m_list) {
    if (dat->getRankLB() <= rank && rank <= dat->getRankUB()) {
      rankLB = dat->getRankLB();
      rankUB = dat->getRankUB();
      return dat->getRewardStr();
    }
  }
  return std::string();
}

int LadderRewardConfig::getNewHighestRankGem(int oldBestRank, int newBestRank) {
  double sum = 0.0;
  for (int rank = oldBestRank - 1; rank >= newBestRank; --rank) {
    for (LadderRewardDat* dat : m_list) {
      if (dat->getRankLB() <= rank && rank <= dat->getRankUB()) {
        sum += rank == dat->getRankLB() ? dat->getHighestRankBaseGem() : dat->getHighestRankIncrGem();
        break;
      }
    }
  }
  return static_cast<int>(std::ceil(static_cast<float>(sum)));
}

LadderRewardConfig* GetLadderRewardConfig() { return static_cast<LadderRewardConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeLadderReward)); }

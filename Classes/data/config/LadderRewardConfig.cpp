#include "data/config/LadderRewardConfig.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

LadderRewardConfig::LadderRewardConfig() = default;

LadderRewardConfig::~LadderRewardConfig() { LadderRewardConfig::reset(); }

void LadderRewardConfig::reset() {
  m_list.clear();
  DataBaseReader::reset();
}

void LadderRewardConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 5, "ladderreward.dat", [this](TableCursor& c) {
    auto* dat = newRow<LadderRewardDat>();
    dat->setRankLB(c.nextInt());
    dat->setRankUB(c.nextInt());
    dat->setHighestRankBaseGem(c.nextDouble());
    dat->setHighestRankIncrGem(c.nextDouble());
    dat->setRewardStr(parsed(c.nextText()));
    keepRow(dat, c);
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
  if (m_list.empty()) return 0;
  // Ranks outside every bracket add nothing, so only the span the brackets cover is walked: a
  // server's "no rank yet" value such as INT_MAX must not become two billion steps, and a wide
  // int range must not wrap the counter.
  long long lowest = LLONG_MAX;
  long long highest = LLONG_MIN;
  for (LadderRewardDat* dat : m_list) {
    lowest = std::min<long long>(lowest, dat->getRankLB());
    highest = std::max<long long>(highest, dat->getRankUB());
  }
  const long long first = std::min(static_cast<long long>(oldBestRank) - 1, highest);
  const long long last = std::max(static_cast<long long>(newBestRank), lowest);
  double sum = 0.0;
  for (long long rank = first; rank >= last; --rank) {
    for (LadderRewardDat* dat : m_list) {
      if (dat->getRankLB() <= rank && rank <= dat->getRankUB()) {
        sum += rank == dat->getRankLB() ? dat->getHighestRankBaseGem() : dat->getHighestRankIncrGem();
        break;
      }
    }
  }
  const float gems = std::ceil(static_cast<float>(sum));
  // Saturate like the column reader does rather than convert an out-of-range value.
  if (!(gems < 2147483648.0f)) return gems > 0 ? INT_MAX : 0;
  if (gems < -2147483648.0f) return INT_MIN;
  return static_cast<int>(gems);
}

LadderRewardConfig* GetLadderRewardConfig() { return static_cast<LadderRewardConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeLadderReward)); }

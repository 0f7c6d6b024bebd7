// LadderRewardConfig: the ladder reward brackets in file order.
#pragma once
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/LadderRewardDat.h"

class LadderRewardConfig : public DataBaseReader {
 public:
  LadderRewardConfig();
  ~LadderRewardConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  const std::vector<LadderRewardDat*>& getList() const { return m_list; }
  // The first bracket holding rank: its bounds go to the out-arguments (unchanged when none).
  std::string getReward(int rank, int& rankLB, int& rankUB);
  // Gems for improving the best rank from oldBestRank to newBestRank.
  int getNewHighestRankGem(int oldBestRank, int newBestRank);

 private:
  void parse(std::string_view text) override;

  std::vector<LadderRewardDat*> m_list;
};

LadderRewardConfig* GetLadderRewardConfig();

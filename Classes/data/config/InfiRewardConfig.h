// InfiRewardConfig: the tower ranking rewards in file order.
#pragma once
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/InfiRewardDat.h"

class InfiRewardConfig : public DataBaseReader {
 public:
  InfiRewardConfig();
  ~InfiRewardConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  const std::vector<InfiRewardDat*>& getList() const { return m_list; }
  // The first row (the top of the ranking), null when empty.
  InfiRewardDat* getHighestReward();

 private:
  void parse(std::string_view text) override;

  std::vector<InfiRewardDat*> m_list;
};

InfiRewardConfig* GetInfiRewardConfig();

// GiftLadderHighestData: the reward for a new best ladder rank; read like the
// daily ladder reward, named apart.
#pragma once
#include "data/model/GiftLadderDailyData.h"

class GiftLadderHighestData : public GiftLadderDailyData {
 public:
  static GiftLadderHighestData* create();
  GiftLadderHighestData() { setType(kGiftTypeLadderHighest); }

  std::string getName() const override { return text("QuestName_9006"); }
  std::string getDesc() const override { return formatted("QuestIntro_9006", m_rank); }
};

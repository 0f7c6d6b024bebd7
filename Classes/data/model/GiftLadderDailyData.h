// GiftLadderDailyData: the daily reward for the player's ladder rank.
#pragma once
#include "data/model/GiftData.h"

class GiftLadderDailyData : public GiftData {
 public:
  static GiftLadderDailyData* create();
  GiftLadderDailyData() { setType(kGiftTypeLadderDaily); }

  // Needs "state" and "rank"; the rewards come from "params" "rewards".
  bool parse(const engine::Dictionary* data) override;
  std::string getName() const override { return text("QuestName_9005"); }
  std::string getDesc() const override { return formatted("QuestIntro_9005", m_rank); }
  int getRank() const { return m_rank; }

 protected:
  int m_rank = 0;
};

// GiftDailyInfiLevelData: the daily reward for the player's rank in the
// endless tower.
#pragma once
#include "data/model/GiftData.h"

class GiftDailyInfiLevelData : public GiftData {
 public:
  static GiftDailyInfiLevelData* create();
  GiftDailyInfiLevelData() { setType(kGiftTypeTowerDaily); }

  // Rank and rewards from "params"; without it rank 0 and no rewards.
  bool parse(const engine::Dictionary* data) override;
  std::string getName() const override { return text("QuestName_9011"); }
  std::string getDesc() const override { return formatted("QuestIntro_9011", m_rank); }
  int getRank() const { return m_rank; }

 private:
  int m_rank = 0;
};

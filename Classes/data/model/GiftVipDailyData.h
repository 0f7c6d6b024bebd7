// GiftVipDailyData: the VIP level's daily reward, as the VIP table gives it.
#pragma once
#include "data/model/GiftData.h"

class GiftVipDailyData : public GiftData {
 public:
  static GiftVipDailyData* create();
  GiftVipDailyData() { setType(kGiftTypeVipDaily); }

  // The reward is the one of the VIP level held now (none without its row).
  bool parse(const engine::Dictionary* data) override;
  std::string getName() const override { return text("QuestName_9004"); }
  std::string getDesc() const override { return text("QuestIntro_9004"); }
};

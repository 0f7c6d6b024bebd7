// GiftMapStarData: the reward for the stars gained over all big maps, paid in
// coins by the star table.
#pragma once
#include "data/model/GiftData.h"

class GiftMapStarData : public GiftData {
 public:
  static GiftMapStarData* create();
  GiftMapStarData() { setType(kGiftTypeMapStar); }

  // The coins are worked out from the stars held now.
  bool parse(const engine::Dictionary* data) override;
  std::string getName() const override { return text("QuestName_9003"); }
  std::string getDesc() const override;
};

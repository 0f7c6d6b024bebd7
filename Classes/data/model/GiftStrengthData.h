// GiftStrengthData: the timed strength gift: collectable once its countdown
// has run out.
#pragma once
#include "data/model/GiftData.h"

class GiftStrengthData : public GiftData {
 public:
  static GiftStrengthData* create();
  GiftStrengthData() { setType(kGiftTypeStrength); }

  // Needs "state" and "cd"; without "strength" it gives nothing.
  bool parse(const engine::Dictionary* data) override;
  void updateData(double dt) override;
  std::string getName() const override { return text("QuestName_9001"); }
  std::string getDesc() const override { return text("QuestIntro_9001"); }
  double getCD() const { return m_cd; }
  void setCD(double v) { m_cd = v; }

  // Object id of strength.
  static constexpr int kStrengthObjId = 3;

 private:
  double m_cd = 0;
};

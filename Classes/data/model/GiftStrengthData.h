// GiftStrengthData: the timed strength gift: collectable once its countdown
// has run out.
#pragma once
#include "data/model/GiftData.h"

class GiftStrengthData : public GiftData {
 public:
  static GiftStrengthData* create();
  GiftStrengthData() { setType(kType); }

  void parse(const engine::Dictionary* data) override;
  void updateData(double dt) override;
  double getCD() const { return m_cd; }
  void setCD(double v) { m_cd = v; }

  static constexpr int kType = 1;

 private:
  double m_cd = 0;
};

// GiftMonthCardData: the month card's daily gems, with the rewards left on
// the card; in state 0 it is the offer to buy one.
#pragma once
#include "data/model/GiftData.h"

class GiftMonthCardData : public GiftData {
 public:
  static GiftMonthCardData* create();
  GiftMonthCardData() { setType(kGiftTypeMonthCard); }

  // Needs "state" and "remainTimes".
  bool parse(const engine::Dictionary* data) override;
  std::string getName() const override;
  std::string getDesc() const override;
  int getRemainTimes() const { return m_remainTimes; }
  // The offer shown when the player has no month card.
  void makeFakeData();

  // The month card's entry in the recharge table.
  static constexpr int kMonthCardIapId = 7;
  static constexpr int kGemObjId = 1;

 private:
  void fillReward();

  int m_remainTimes = 0;
};

/*
 * Fills the month card gift either from the server's data or as a purchase offer, with both ways
 * taking the gems from the recharge table.
 */
#include "data/model/GiftMonthCardData.h"

#include "data/config/IapConfig.h"
#include "data/config/IapDat.h"
#include "data/model/WireValue.h"

GiftMonthCardData* GiftMonthCardData::create() {
  auto* gift = new GiftMonthCardData();
  gift->autorelease();
  return gift;
}

void GiftMonthCardData::fillReward() {
  const IapDat* offer = GetIapConfig()->getDatById(kMonthCardIapId);
  m_rewards.clear();
  // Without a table row the gem entry is still there, with a count of 0.
  m_rewards[kGemObjId] = offer ? offer->getPerDayGem() : 0;
}

bool GiftMonthCardData::parse(const engine::Dictionary* data) {
  if (!hasKeys(data, {"state", "remainTimes"})) return false;
  GiftData::parse(data);
  WireValue::readInt(data, "remainTimes", m_remainTimes);
  fillReward();
  return true;
}

void GiftMonthCardData::makeFakeData() {
  m_state = kStateWaiting;
  m_remainTimes = 0;
  fillReward();
}

std::string GiftMonthCardData::getName() const {
  // The state alone picks the text, so a parsed gift in state 0 also reads as the offer; getDesc
  // follows the same rule.
  return text(m_state != kStateWaiting ? "QuestName_9008" : "QuestName_9015");
}

std::string GiftMonthCardData::getDesc() const {
  return m_state != kStateWaiting ? formatted("QuestIntro_9008", m_remainTimes) : text("QuestIntro_9015");
}

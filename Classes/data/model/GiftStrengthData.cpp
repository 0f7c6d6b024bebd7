/*
 * Reads the strength gift and counts its time down until it turns ready.
 */
#include "data/model/GiftStrengthData.h"

#include <cmath>

#include "data/model/WireValue.h"

GiftStrengthData* GiftStrengthData::create() {
  auto* gift = new GiftStrengthData();
  gift->autorelease();
  return gift;
}

bool GiftStrengthData::parse(const engine::Dictionary* data) {
  if (!hasKeys(data, {"state", "cd"})) return false;
  GiftData::parse(data);
  WireValue::readDouble(data, "cd", m_cd);
  m_rewards.clear();
  int strength = 0;
  if (WireValue::readInt(data, "strength", strength)) m_rewards[kStrengthObjId] = strength;
  return true;
}

void GiftStrengthData::updateData(double dt) {
  // Once the countdown is 0 the state is left alone, so a collected gift does not turn ready
  // again. A NaN step would stop the countdown from ever ending.
  if (m_cd <= 0 || !std::isfinite(dt)) return;
  m_cd -= dt;
  if (m_cd <= 0) {
    m_cd = 0;
    setState(kStateReady);
  }
}

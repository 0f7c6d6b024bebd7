#include "data/model/GiftStrengthData.h"

#include "data/model/WireValue.h"

GiftStrengthData* GiftStrengthData::create() {
  auto* gift = new GiftStrengthData();
  gift->autorelease();
  return gift;
}

void GiftStrengthData::parse(const engine::Dictionary* data) {
  GiftData::parse(data);
  WireValue::readDouble(data, "cd", m_cd);
}

void GiftStrengthData::updateData(double dt) {
  if (m_cd <= 0) return;
  m_cd -= dt;
  if (m_cd <= 0) {
    m_cd = 0;
    setState(1);
  }
}

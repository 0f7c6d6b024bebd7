#include "data/model/GiftData.h"

#include "data/model/WireValue.h"

GiftData* GiftData::create() {
  auto* gift = new GiftData();
  gift->autorelease();
  return gift;
}

void GiftData::parse(const engine::Dictionary* data) { WireValue::readInt(data, "state", m_state); }

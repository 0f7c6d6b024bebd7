/*
 * Reads one recharge offer, refusing it as a whole if a key is missing.
 */
#include "data/model/IapItem.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

IapItem* IapItem::create() {
  auto* item = new IapItem();
  item->autorelease();
  return item;
}

bool IapItem::parse(const engine::Dictionary* data) {
  if (!data) return false;
  // The keys are tested before the first write, so a refused offer keeps its old values. Just
  // their presence is tested, not the kind of value.
  for (const char* key : {"iapId", "iapType", "iapRecommend", "iapPrice", "iapCoin", "iapExtraCoin", "iapName",
                          "iapDesc", "iapIdentifier"}) {
    if (!data->objectForKey(std::string(key))) return false;
  }
  WireValue::readInt(data, "iapId", m_iapId);
  WireValue::readInt(data, "iapType", m_iapType);
  WireValue::readInt(data, "iapRecommend", m_iapRecommend);
  WireValue::readInt(data, "iapPrice", m_iapPrice);
  // The server's "coin" keys fill the gem fields, here and in the next line.
  WireValue::readInt(data, "iapCoin", m_iapGem);
  WireValue::readInt(data, "iapExtraCoin", m_iapExtraGem);
  WireValue::readString(data, "iapName", m_iapName);
  WireValue::readString(data, "iapDesc", m_iapDesc);
  WireValue::readString(data, "iapIdentifier", m_iapIdentifier);
  return true;
}

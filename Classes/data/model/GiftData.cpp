/*
 * Supplies what the gift kinds share: the check for required keys, the reward list reader, the
 * text lookups and the reading of the state.
 */
#include "data/model/GiftData.h"

#include "app/util/LocalizationUtil.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

GiftData* GiftData::create() {
  auto* gift = new GiftData();
  gift->autorelease();
  return gift;
}

bool GiftData::hasKeys(const engine::Dictionary* data, std::initializer_list<const char*> keys) {
  if (!data) return false;
  for (const char* key : keys) {
    if (!data->objectForKey(std::string(key))) return false;
  }
  return true;
}

void GiftData::readRewardList(const engine::Array* list, std::map<int, int>& out) {
  // Cleared before the null test, so a missing list also drops the rewards of an earlier parse.
  out.clear();
  if (!list) return;
  for (engine::Ref* item : *list) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    int itemId = -1;
    int count = 0;
    WireValue::readInt(entry, "itemId", itemId);
    WireValue::readInt(entry, "count", count);
    // A repeated id overwrites: entries (5, 2) and (5, 3) leave 3 for id 5, not 5.
    if (itemId >= 0 && count > 0) out[itemId] = count;
  }
}

std::string GiftData::text(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

std::string GiftData::formatted(const char* key, int value) {
  return LocalizationUtil::getInstance()->getFormattedDataByKey(key, value);
}

bool GiftData::parse(const engine::Dictionary* data) {
  // Checked before the write, so a failed parse keeps the old state.
  if (!hasKeys(data, {"state"})) return false;
  WireValue::readInt(data, "state", m_state);
  return true;
}

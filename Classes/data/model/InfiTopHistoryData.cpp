/*
 * Reads and clears the record climb, leaving a field as it was when its key is missing.
 */
#include "data/model/InfiTopHistoryData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

InfiTopHistoryData* InfiTopHistoryData::create() {
  auto* history = new InfiTopHistoryData();
  history->autorelease();
  return history;
}

void InfiTopHistoryData::parse(const engine::Dictionary* data) {
  if (!data) return;
  std::string nick;
  int v = 0;
  if (WireValue::readString(data, "nick", nick)) setNick(nick);
  // Server level 0 becomes 1; the sum is made in long long so it cannot overflow before the clamp.
  if (WireValue::readInt(data, "level", v)) setLevel(WireValue::clampToInt(v + 1LL));
  if (WireValue::readInt(data, "subLevel", v)) setSubLevel(WireValue::clampToInt(v + 1LL));
}

void InfiTopHistoryData::reset() {
  m_nick.clear();
  m_level = m_subLevel = 0;
}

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
  if (WireValue::readInt(data, "level", v)) setLevel(v + 1);
  if (WireValue::readInt(data, "subLevel", v)) setSubLevel(v + 1);
}

void InfiTopHistoryData::reset() {
  m_nick.clear();
  m_level = m_subLevel = 0;
}

/*
 * Fills one ranking row from a reply; LadderData creates these rows and sorts them by the rank
 * read here.
 */
#include "data/model/LadderRankData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

LadderRankData* LadderRankData::create() {
  auto* row = new LadderRankData();
  row->autorelease();
  return row;
}

void LadderRankData::parse(const engine::Dictionary* data) {
  if (!data) return;
  // Clearing comes before reading because a missing key writes nothing, and a missing leader card
  // must leave both card fields at 0.
  m_rank = m_userId = m_level = m_combatValue = m_cardLv = m_cardType = 0;
  m_nick.clear();
  WireValue::readInt(data, "rank", m_rank);
  WireValue::readInt(data, "userId", m_userId);
  WireValue::readInt(data, "level", m_level);
  WireValue::readInt(data, "combatValue", m_combatValue);
  WireValue::readString(data, "nick", m_nick);
  const engine::Dictionary* card = WireValue::dictForKey(data, "leaderCard");
  WireValue::readInt(card, "level", m_cardLv);
  WireValue::readInt(card, "type", m_cardType);
}

/*
 * Fills one offered opponent from a reply, clearing the fields first so that a reused object keeps
 * nothing of the previous opponent.
 */
#include "data/model/LadderEnemy.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

LadderEnemy* LadderEnemy::create() {
  auto* enemy = new LadderEnemy();
  enemy->autorelease();
  return enemy;
}

void LadderEnemy::parse(const engine::Dictionary* data) {
  if (!data) return;
  m_userId = m_lv = m_combatValue = m_rank = m_cardLv = m_cardType = 0;
  m_nick.clear();
  WireValue::readInt(data, "userId", m_userId);
  WireValue::readInt(data, "level", m_lv);
  WireValue::readInt(data, "combatValue", m_combatValue);
  WireValue::readInt(data, "rank", m_rank);
  WireValue::readString(data, "nick", m_nick);
  // The card has its own "level" key, separate from the player's, so it is read from the nested
  // dictionary.
  const engine::Dictionary* card = WireValue::dictForKey(data, "leaderCard");
  WireValue::readInt(card, "level", m_cardLv);
  WireValue::readInt(card, "type", m_cardType);
}

/*
 * Builds one side of a replay: parse clears the plain fields, reads them again, and refills the
 * card and position dictionaries, which are created once and held until destruction.
 */
#include "data/model/LadderBattlePlayer.h"

#include "data/model/CardData.h"
#include "data/model/RecordCards.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

LadderBattlePlayer* LadderBattlePlayer::create() {
  auto* player = new LadderBattlePlayer();
  player->autorelease();
  return player;
}

LadderBattlePlayer::LadderBattlePlayer() : m_cards(engine::Dictionary::create()), m_cardPosIds(engine::Dictionary::create()) {
  m_cards->retain();
  m_cardPosIds->retain();
}

LadderBattlePlayer::~LadderBattlePlayer() {
  engine::safeRelease(m_cards);
  engine::safeRelease(m_cardPosIds);
}

CardData* LadderBattlePlayer::getCaptainCard() const {
  return static_cast<CardData*>(m_cards->objectForKey(static_cast<intptr_t>(m_captainCardUid)));
}

void LadderBattlePlayer::parse(const engine::Dictionary* data) {
  if (!data) return;
  // A key absent from the reply leaves its target untouched, so without this clearing a reused
  // object would keep the previous player's values.
  m_userId = m_level = m_captainCardUid = 0;
  m_nick.clear();
  WireValue::readInt(data, "userId", m_userId);
  WireValue::readInt(data, "level", m_level);
  WireValue::readString(data, "nick", m_nick);
  RecordCards::fillCards(m_cards, WireValue::arrayForKey(data, "cards"));
  const engine::Dictionary* group = WireValue::dictForKey(data, "group");
  // The captain's uid sits in the same dictionary as the positions, so it is read here by name.
  WireValue::readInt(group, "leaderCardUid", m_captainCardUid);
  RecordCards::fillPositions(m_cardPosIds, group);
}

/*
 * Reads one clear of a map: the player, the cards used, their positions and the assist card. The
 * dictionaries are created once and refilled by each parse, so a record can be parsed repeatedly.
 * The captain and the combat value are worked out from the held cards on request.
 */
#include "data/model/NormalRecordData.h"

#include <climits>

#include "data/model/CardData.h"
#include "data/model/RecordCards.h"
#include "data/model/WireCard.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

NormalRecordData* NormalRecordData::create() {
  auto* record = new NormalRecordData();
  record->autorelease();
  return record;
}

NormalRecordData::NormalRecordData() : m_cardPosIds(engine::Dictionary::create()), m_cards(engine::Dictionary::create()) {
  m_cardPosIds->retain();
  m_cards->retain();
}

NormalRecordData::~NormalRecordData() {
  engine::safeRelease(m_cardPosIds);
  engine::safeRelease(m_cards);
  engine::safeRelease(m_assistCard);
}

bool NormalRecordData::parse(const engine::Dictionary* data) {
  if (!data) return false;
  const engine::Dictionary* source = WireValue::dictForKey(data, "recordInfo");
  // Accepts both layouts: fields wrapped in "recordInfo" or lying directly in the dictionary.
  if (!source) source = data;
  // Cleared before reading, so a reused record does not carry the previous clear's values into
  // fields this one lacks.
  m_level = m_userId = m_mapId = m_captainCardUid = m_friendPos = 0;
  m_nick.clear();
  WireValue::readInt(source, "level", m_level);
  WireValue::readInt(source, "userId", m_userId);
  WireValue::readString(source, "nick", m_nick);
  WireValue::readInt(source, "mapId", m_mapId);
  RecordCards::fillCards(m_cards, WireValue::arrayForKey(source, "myCards"));
  const engine::Dictionary* group = WireValue::dictForKey(source, "myGroup");
  WireValue::readInt(group, "leaderCardUid", m_captainCardUid);
  WireValue::readInt(group, "friendPos", m_friendPos);
  RecordCards::fillPositions(m_cardPosIds, group);
  engine::safeAssign(m_assistCard, WireCard::parse(source->objectForKey(std::string("assistCard"))));
  parseCommon(source);
  return true;
}

CardData* NormalRecordData::getCaptainCard() const {
  return static_cast<CardData*>(m_cards->objectForKey(static_cast<intptr_t>(m_captainCardUid)));
}

int NormalRecordData::getCombatValue() const {
  // Summed in 64 bits and then clamped: two cards of 2000000000 give 2147483647 instead of
  // overflowing int.
  long long sum = 0;
  for (const engine::DictElement& e : m_cards->elements()) sum += static_cast<CardData*>(e.object)->getCombatValue();
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

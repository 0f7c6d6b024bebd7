/*
 * Maps card uids to positions for the ladder and converts that map to and from its flat save form.
 * Edits go through updateCards and removeCards, which report refusals as result codes. The friend
 * position is put back to -1 after construction, reset and parse.
 */
#include "data/model/LadderCardGroupData.h"

#include <string>

#include "data/model/CardBagData.h"
#include "data/model/GameData.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

LadderCardGroupData* LadderCardGroupData::create() {
  auto* group = new LadderCardGroupData();
  group->autorelease();
  return group;
}

LadderCardGroupData::LadderCardGroupData() { m_friendPosId = -1; }

void LadderCardGroupData::reset() {
  CardGroupData::reset();
  m_friendPosId = -1;
}

void LadderCardGroupData::parse(const engine::Dictionary* data) {
  if (!data) return;
  CardGroupData::parse(data);
  // Set after the base parse, so that whatever friend position it left is discarded.
  m_friendPosId = -1;
}

int LadderCardGroupData::updateCards(int uid, int posId) {
  if (uid < 1 || !GetGameData()->getCardBagData()->getCardByUid(uid)) return kCardGroupResultNoCard;
  if (posId < 0 || posId > kMaxPosId) return kCardGroupResultBadPos;
  return placeOwnedCard(uid, posId);
}

int LadderCardGroupData::removeCards(int uid) {
  // Captain id 0 means no captain is set; without the first test, uid 0 would be reported as the
  // captain.
  if (m_captainId != 0 && uid == m_captainId) return kCardGroupResultCaptain;
  if (!containCard(uid)) return kCardGroupResultNoCard;
  m_cards->removeObjectForKey(static_cast<intptr_t>(uid));
  m_isDirty = true;
  return kCardGroupResultOk;
}

engine::Dictionary* LadderCardGroupData::getSaveCardGroupJSON() const {
  engine::Dictionary* out = engine::Dictionary::create();
  out->setObject(engine::Integer::create(m_captainId), std::string("leaderCardUid"));
  for (const engine::DictElement& e : m_cards->elements()) {
    // Uids become decimal string keys beside the captain's named key: card 1203 at position 7 is
    // saved as "1203": 7.
    out->setObject(engine::Integer::create(WireValue::toInt(e.object)), std::to_string(e.intKey));
  }
  return out;
}

void LadderCardGroupData::parseClientCardGroupJSON(const engine::Dictionary* data) {
  if (!data) return;
  m_cards->removeAllObjects();
  for (const engine::DictElement& e : data->elements()) {
    if (e.strKey == "leaderCardUid") {
      setCaptainId(WireValue::toInt(e.object));
      continue;
    }
    int uid = 0;
    // Keys that do not parse as a decimal uid are skipped.
    if (WireValue::parseDecimalKey(e.strKey, uid)) setCardPos(uid, WireValue::toInt(e.object));
  }
}

bool LadderCardGroupData::isAllRowHasCard() const {
  bool lanes[5] = {false, false, false, false, false};
  for (const engine::DictElement& e : m_cards->elements()) {
    const int pos = WireValue::toInt(e.object);
    // The remainder is the lane, so positions 2, 7, 12 and 17 all fill lane 2. Negative positions
    // are excluded because their remainder could be a negative index.
    if (pos >= 0) lanes[pos % 5] = true;
  }
  for (bool lane : lanes) {
    if (!lane) return false;
  }
  return true;
}

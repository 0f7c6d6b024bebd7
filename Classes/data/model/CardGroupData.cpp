/*
 * Keeps one battle formation as a map from card uid to position, with the captain and the friend's
 * place held in separate fields. updateCards settles who is moving and whether the position is in
 * range, handles moves that touch the friend's place itself, and passes the others to
 * placeOwnedCard for the leadership and captain rules. Moves made through them set the dirty flag;
 * parse and reset clear it. Leadership and combat totals are worked out from the card bag on each
 * call, so they follow changes to the cards without a refresh here.
 */
#include "data/model/CardGroupData.h"

#include <string>

#include "data/config/CardInfoConfig.h"
#include "data/model/AssistantData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

namespace {
// The uid of the assisting card chosen for the next battle, 0 when none.
int assistantCardUid() {
  AssistantData* assistant = GetGameData()->getFriendsData()->getCurrAssistData();
  CardData* card = assistant ? assistant->getCard() : nullptr;
  return card ? card->getUid() : 0;
}
bool hasAssistant() {
  AssistantData* assistant = GetGameData()->getFriendsData()->getCurrAssistData();
  return assistant && assistant->getCard();
}
CardData* ownedCard(int uid) { return GetGameData()->getCardBagData()->getCardByUid(uid); }
}  // namespace

CardGroupData* CardGroupData::create() {
  auto* group = new CardGroupData();
  group->autorelease();
  return group;
}

// The dictionary comes back autoreleased, so the group retains it here and gives that reference up
// in the destructor.
CardGroupData::CardGroupData() : m_cards(engine::Dictionary::create()) { m_cards->retain(); }

CardGroupData::~CardGroupData() { engine::safeRelease(m_cards); }

void CardGroupData::reset() {
  m_cards->removeAllObjects();
  m_captainId = 0;
  m_friendPosId = 0;
  m_isDirty = false;
}

void CardGroupData::parse(const engine::Dictionary* data) {
  if (!data) return;
  m_cards->removeAllObjects();
  for (const engine::DictElement& e : data->elements()) {
    if (e.strKey == "leaderCardUid") {
      m_captainId = WireValue::toInt(e.object);
    } else if (e.strKey == "friendPos") {
      m_friendPosId = WireValue::toInt(e.object);
    } else {
      int uid = 0;
      // Keys that are not decimal uids cannot name a card; they are skipped.
      if (WireValue::parseDecimalKey(e.strKey, uid)) setCardPos(uid, WireValue::toInt(e.object));
    }
  }
  m_isDirty = false;
}

void CardGroupData::parseClientCardGroupJSON(const engine::Dictionary* data) {
  if (!data) return;
  m_cards->removeAllObjects();
  WireValue::readInt(data, "friendPos", m_friendPosId);
  WireValue::readInt(data, "leaderCardUid", m_captainId);
  if (engine::Dictionary* cardPos = WireValue::dictForKey(data, "cardPos")) {
    for (const engine::DictElement& e : cardPos->elements()) {
      int uid = 0;
      if (WireValue::parseDecimalKey(e.strKey, uid)) setCardPos(uid, WireValue::toInt(e.object));
    }
  }
}

engine::Dictionary* CardGroupData::getSaveCardGroupJSON() const {
  engine::Dictionary* cardPos = engine::Dictionary::create();
  for (const engine::DictElement& e : m_cards->elements()) {
    // Integer uids become text keys, since JSON object keys must be strings: card 101 on position
    // 7 is written as "101": 7, which parseClientCardGroupJSON turns back into an integer key.
    cardPos->setObject(engine::Integer::create(WireValue::toInt(e.object)), std::to_string(e.intKey));
  }
  engine::Dictionary* out = engine::Dictionary::create();
  out->setObject(cardPos, std::string("cardPos"));
  out->setObject(engine::Integer::create(m_captainId), std::string("leaderCardUid"));
  out->setObject(engine::Integer::create(m_friendPosId), std::string("friendPos"));
  return out;
}

// Scans the entries because the map is keyed by uid, not by position; 0 can stand for an empty
// place since updateCards refuses uids below 1.
int CardGroupData::cardAtPos(int posId) const {
  for (const engine::DictElement& e : m_cards->elements()) {
    if (WireValue::toInt(e.object) == posId) return static_cast<int>(e.intKey);
  }
  return 0;
}

int CardGroupData::getPosOf(int uid) const {
  engine::Ref* pos = m_cards->objectForKey(static_cast<intptr_t>(uid));
  return pos ? WireValue::toInt(pos) : -1;
}

// Storing under an existing uid replaces its old position, so a card never stands in two places.
// Occupancy and the dirty flag are left to the callers.
void CardGroupData::setCardPos(int uid, int posId) {
  m_cards->setObject(engine::Integer::create(posId), static_cast<intptr_t>(uid));
}

int CardGroupData::leadOf(int uid) {
  CardData* card = ownedCard(uid);
  const CardInfoDat* row = card ? GetCardInfoConfig()->getDatByID(card->getType()) : nullptr;
  return row ? row->getLead() : 0;
}

int CardGroupData::placeOwnedCard(int uid, int posId) {
  const int leadership = GetGameData()->getPlayerData()->getLeadership();
  const bool inGroup = containCard(uid);
  const int occupant = cardAtPos(posId);
  if (occupant != 0) {
    if (inGroup) {
      // Both cards stay in the group, so leadership is not checked. The occupant must get the
      // mover's old position before the mover is rewritten below: with A on 3 and B on 7, moving A
      // to 7 puts B on 3, then A on 7.
      setCardPos(occupant, getPosOf(uid));
    } else {
      if (occupant == m_captainId) return kCardGroupResultCaptain;
      // The occupant's cost is taken off because it leaves: with 20 leadership, 18 in use, a
      // newcomer of 6 and an occupant of 5, the need is 6 + 18 - 5 = 19 and the card fits.
      if (static_cast<long long>(leadership) <
          static_cast<long long>(leadOf(uid)) + getCurrentNeedLeadership() - leadOf(occupant)) {
        return kCardGroupResultLeadership;
      }
      m_cards->removeObjectForKey(static_cast<intptr_t>(occupant));
    }
  } else if (!inGroup) {
    if (static_cast<long long>(leadership) < static_cast<long long>(leadOf(uid)) + getCurrentNeedLeadership()) {
      return kCardGroupResultLeadership;
    }
    // The first card placed becomes captain; this must run before setCardPos, while the count
    // still shows an empty group.
    if (m_cards->count() == 0) m_captainId = uid;
  }
  setCardPos(uid, posId);
  m_isDirty = true;
  return kCardGroupResultOk;
}

int CardGroupData::updateCards(int uid, int posId) {
  if (uid < 1) return kCardGroupResultNoCard;
  const int assistantUid = hasAssistant() ? assistantCardUid() : 0;
  // Ownership is tested first, so a uid that matches both an owned card and the assistant's is
  // treated as the owned card.
  const bool cardMove = ownedCard(uid) != nullptr;
  const bool friendMove = !cardMove && assistantUid != 0 && uid == assistantUid;
  if (!cardMove && !friendMove) return kCardGroupResultNoCard;
  if (posId < 0 || posId > GetGameData()->getPlayerData()->getCardPosMax()) return kCardGroupResultBadPos;

  if (friendMove) {
    if (posId == m_friendPosId) return kCardGroupResultOk;  // already there
    const int occupant = cardAtPos(posId);
    if (occupant != 0) setCardPos(occupant, m_friendPosId);
    m_friendPosId = posId;
    m_isDirty = true;
    return kCardGroupResultOk;
  }

  if (posId == m_friendPosId) {
    if (!containCard(uid)) return assistantUid != 0 ? kCardGroupResultFriendCard : kCardGroupResultFriendPos;
    // The card's old position has to be read before setCardPos overwrites it, or the friend would
    // end up on the same place as the card.
    m_friendPosId = getPosOf(uid);
    setCardPos(uid, posId);
    m_isDirty = true;
    return kCardGroupResultOk;
  }
  return placeOwnedCard(uid, posId);
}

int CardGroupData::removeCards(int uid) {
  if (m_captainId != 0 && uid == m_captainId) return kCardGroupResultCaptain;
  const int assistantUid = hasAssistant() ? assistantCardUid() : 0;
  if (assistantUid != 0 && uid == assistantUid) return kCardGroupResultFriendCard;
  if (!containCard(uid)) return kCardGroupResultNoCard;
  m_cards->removeObjectForKey(static_cast<intptr_t>(uid));
  m_isDirty = true;
  return kCardGroupResultOk;
}

int CardGroupData::moveFriend(int posId) {
  if (posId == m_friendPosId || posId < 0 || posId > GetGameData()->getPlayerData()->getCardPosMax()) {
    return kCardGroupResultBadPos;
  }
  const int occupant = cardAtPos(posId);
  if (occupant != 0) setCardPos(occupant, m_friendPosId);
  m_friendPosId = posId;
  m_isDirty = true;
  return kCardGroupResultOk;
}

void CardGroupData::setCaptainId(int uid) {
  // Setting the same captain again must not mark the formation as changed.
  if (uid == m_captainId) return;
  m_captainId = uid;
  m_isDirty = true;
}

int CardGroupData::getCaptainPosId() const {
  const int pos = getPosOf(m_captainId);
  return pos < 0 ? 0 : pos;
}

bool CardGroupData::containCard(int uid) const {
  return m_cards->objectForKey(static_cast<intptr_t>(uid)) != nullptr;
}

bool CardGroupData::hasCardInPosId(int posId) const { return cardAtPos(posId) != 0; }

bool CardGroupData::hasLimitCard(int mask) const {
  const unsigned int bits = static_cast<unsigned int>(mask);
  for (const engine::DictElement& e : m_cards->elements()) {
    CardData* card = ownedCard(static_cast<int>(e.intKey));
    if (!card) continue;
    const int c = card->getCardClass();
    // Class n is bit n - 1, so a mask of 5 accepts classes 1 and 3. The range test keeps the shift
    // inside 32 bits, as a negative or larger shift is undefined.
    if (c >= 1 && c <= 32 && (bits & (1u << (c - 1)))) return true;
  }
  return false;
}

// Fills free places only and never swaps: a place held by a card gives false with nothing changed.
// Leadership is not checked and the dirty flag is not set.
bool CardGroupData::setCardPosInAutoEmbattle(int posId, int uid, bool isFriend) {
  if (hasCardInPosId(posId)) return false;
  if (isFriend) {
    m_friendPosId = posId;
    return true;
  }
  if (posId == m_friendPosId) return false;
  setCardPos(uid, posId);
  return true;
}

int CardGroupData::getCurrentNeedLeadership() const {
  long long sum = 0;
  for (const engine::DictElement& e : m_cards->elements()) sum += leadOf(static_cast<int>(e.intKey));
  return sum > 2147483647 ? 2147483647 : static_cast<int>(sum);
}

int CardGroupData::getCombatValue() const {
  long long sum = 0;
  for (const engine::DictElement& e : m_cards->elements()) {
    if (CardData* card = ownedCard(static_cast<int>(e.intKey))) sum += card->getCombatValue();
  }
  // The sum is multiplied by the number of entries, so cards worth 100, 200 and 300 give 600 x 3 =
  // 1800. An entry whose card is not in the bag adds nothing to the sum but still counts in the
  // factor.
  const long long value = sum * static_cast<long long>(m_cards->count());
  return value > 2147483647 ? 2147483647 : static_cast<int>(value);
}

namespace {
CardData* firstOwnedOfType(int type) {
  for (const engine::DictElement& e : GetGameData()->getCardBagData()->getCards()->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card->getType() == type) return card;
  }
  return nullptr;
}
}  // namespace

// Takes the first card of the type in the bag's order and writes its position directly, without
// the checks of updateCards; with no such card nothing changes.
void CardGroupData::makeSureTutorialGroup(int type, int posId) {
  if (CardData* card = firstOwnedOfType(type)) {
    setCardPos(card->getUid(), posId);
    m_isDirty = true;
  }
}

void CardGroupData::makeSureTutorialNotInGroup(int type) {
  CardData* card = firstOwnedOfType(type);
  if (card && containCard(card->getUid())) {
    m_cards->removeObjectForKey(static_cast<intptr_t>(card->getUid()));
    m_isDirty = true;
  }
}

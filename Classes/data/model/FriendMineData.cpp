/*
 * Parses the player's own friend card and keeps it current between replies. While the card is
 * valid, FriendsData advances the collection counter, zeroes it on collection and adds completed
 * map groups. The combat value is passed on to the account, so GameData must already have its user
 * data when parse runs.
 */
#include "data/model/FriendMineData.h"

#include <algorithm>

#include "data/model/CardData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/UserData.h"
#include "data/model/WireCard.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

FriendMineData* FriendMineData::create() {
  auto* mine = new FriendMineData();
  mine->autorelease();
  return mine;
}

FriendMineData::FriendMineData() : m_completeMapGroupIds(engine::Array::create()) { m_completeMapGroupIds->retain(); }

FriendMineData::~FriendMineData() {
  engine::safeRelease(m_leadCard);
  engine::safeRelease(m_completeMapGroupIds);
}

void FriendMineData::setLeadCard(CardData* card) { engine::safeAssign(m_leadCard, card); }

// Clearing the open id and level makes isValid false, which stops FriendsData from advancing the
// counter until the next parse.
void FriendMineData::reset() {
  engine::safeRelease(m_leadCard);
  m_produceMoney = m_highestCombatValue = m_level = 0;
  m_openId.clear();
  m_nick.clear();
  m_snsNick.clear();
  m_gainProduceMoneyCD = 0;
  m_completeMapGroupIds->removeAllObjects();
  m_closeFriendRank = FriendData::kUnranked;
}

void FriendMineData::parse(const engine::Dictionary* data) {
  if (!data) return;
  // An absent or incomplete card keeps the one shown.
  if (CardData* card = WireCard::parse(data->objectForKey(std::string("leaderCard")))) setLeadCard(card);
  int v = 0;
  m_produceMoney = WireValue::readInt(data, "produceMoney", v) ? v : 0;
  // With 5000 stored, a reply of 4800 keeps 5000 and one of 5200 raises it. The account is then
  // set even when the key is absent.
  if (WireValue::readInt(data, "highestCombatValue", v)) m_highestCombatValue = std::max(m_highestCombatValue, v);
  GetGameData()->getUserData()->setHighestCombatVal(m_highestCombatValue);
  m_level = WireValue::readInt(data, "level", v) ? v : 0;
  m_openId.clear();
  WireValue::readString(data, "openid", m_openId);
  std::string encoded;
  WireValue::readString(data, "lumoNick", encoded);
  m_snsNick = friend_base64_decode_str(encoded);
  m_nick.clear();
  WireValue::readString(data, "nick", m_nick);
  m_gainProduceMoneyCD = static_cast<double>(WireValue::toInt64(data->objectForKey(std::string("gainProduceMoneyCD"))));
  // The reply replaces the whole list, so groups added through addCompleteMap stay only if the
  // server names them too.
  m_completeMapGroupIds->removeAllObjects();
  if (engine::Array* ids = WireValue::arrayForKey(data, "completeGroupIds")) {
    for (engine::Ref* id : *ids) m_completeMapGroupIds->addObject(engine::Integer::create(WireValue::toInt(id)));
  }
}

// The codes follow FriendData::getChallengeCheckError, which is why 2 is skipped. A counter of
// exactly 21600 is allowed.
int FriendMineData::getGainProduceMoneyCheckError() const {
  if (!GetGameData()->getPlayerData()->isPVPUnlock()) return 1;
  if (m_gainProduceMoneyCD < FriendData::kChallengeCooldown) return 3;
  return 0;
}

bool FriendMineData::hasCompleteMap(int groupId) const {
  for (engine::Ref* id : *m_completeMapGroupIds) {
    if (static_cast<engine::Integer*>(id)->getValue() == groupId) return true;
  }
  return false;
}

void FriendMineData::addCompleteMap(int groupId) {
  if (!hasCompleteMap(groupId)) m_completeMapGroupIds->addObject(engine::Integer::create(groupId));
}

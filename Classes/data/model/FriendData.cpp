/*
 * Fills one friend entry from a server dictionary and answers the gift, free super skill and
 * challenge questions from it. A parse overwrites the counters, update lets them grow until the
 * next one, and the checks compare them with the limits in the header. The object holds one
 * reference to its card, which may be null, and one to its group id array, which never is.
 */
#include "data/model/FriendData.h"

#include "data/model/CardData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/ModelServices.h"
#include "data/model/PlayerData.h"
#include "data/model/WireCard.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "platform/NativeUIManager.h"

namespace {
// The default is set before the read, so a key that yields nothing gives 0.
int intOr0(const engine::Dictionary* d, const char* key) {
  int v = 0;
  WireValue::readInt(d, key, v);
  return v;
}

// Counters arrive as whole seconds, read the long way so large ones survive.
double secondsOf(const engine::Dictionary* d, const char* key) {
  return static_cast<double>(WireValue::toInt64(d->objectForKey(std::string(key))));
}

bool flagOf(const engine::Dictionary* d, const char* key) {
  bool v = false;
  WireValue::readBool(d, key, v);
  return v;
}

std::string textOf(const engine::Dictionary* d, const char* key) {
  std::string v;
  WireValue::readString(d, key, v);
  return v;
}
}  // namespace

FriendData* FriendData::create() {
  auto* friendData = new FriendData();
  friendData->autorelease();
  return friendData;
}

// The array comes autoreleased, so it needs the retain to outlive the current pool.
FriendData::FriendData() : m_completeMapGroupIds(engine::Array::create()) { m_completeMapGroupIds->retain(); }

FriendData::~FriendData() {
  engine::safeRelease(m_card);
  engine::safeRelease(m_completeMapGroupIds);
}

void FriendData::setCard(CardData* card) { engine::safeAssign(m_card, card); }

// Null becomes a new empty array, because parsing, reset and hasCompleteMap use the member without
// a null check.
void FriendData::setCompleteMapGroupIds(engine::Array* ids) {
  engine::safeAssign(m_completeMapGroupIds, ids ? ids : engine::Array::create());
}

void FriendData::update(double dt) {
  if (m_userId <= 0) return;
  m_sendTime += dt;
  m_recvTime += dt;
  m_assistCD += dt;
  m_lastLoginCD += dt;
  m_freeSuperCD += dt;
  m_challengeCD += dt;
}

std::string FriendData::getSNSNick() const {
  if (!m_openId.empty()) {
    std::string known = ModelServices::snsNick(m_openId);
    if (!known.empty()) return known;
  }
  return m_snsNick;
}

void FriendData::parseFriendData(const engine::Dictionary* data) {
  if (!data) return;
  // The fallback type 1 is neither of the two friend types, so isRealFriend is false and such an
  // entry can neither be sent strength nor be mirrored.
  m_type = data->objectForKey(std::string("type")) ? intOr0(data, "type") : 1;
  m_userId = intOr0(data, "userId");
  m_openId = textOf(data, "openid");
  m_level = intOr0(data, "level");
  // This nickname travels as base64; text that does not decode becomes empty.
  m_snsNick = friend_base64_decode_str(textOf(data, "lumoNick"));
  m_nickName = textOf(data, "nick");
  // Without a usable card the old one is dropped, so getCard can return null after a parse.
  setCard(WireCard::parse(data->objectForKey(std::string("leaderCard"))));
  m_hasSentStrength = flagOf(data, "hasSent");
  m_hasRecvStrength = flagOf(data, "hasRecv");
  m_hasLoginedToday = flagOf(data, "hasLoginedToday");
  m_canGetFP = flagOf(data, "canGetFP");
  m_sendStrength = intOr0(data, "sendStrength");
  m_recvStrength = intOr0(data, "recvStrength");
  m_sendTime = secondsOf(data, "sendTimeCD");
  m_recvTime = secondsOf(data, "recvTimeCD");
  m_assistCD = secondsOf(data, "assistCD");
  m_lastLoginCD = secondsOf(data, "lastLoginCD");
  m_freeSuperCD = secondsOf(data, "freeSuperSkillCD");
  m_challengeCD = secondsOf(data, "challengeCD");
  m_challengeCount = intOr0(data, "challengeCount");
  m_produceMoney = intOr0(data, "produceMoney");
  m_highestCombatValue = intOr0(data, "highestCombatValue");
  // Refilled in place, with every id converted to an engine Integer, which the unchecked cast in
  // hasCompleteMap relies on.
  m_completeMapGroupIds->removeAllObjects();
  if (engine::Array* ids = WireValue::arrayForKey(data, "completeGroupIds")) {
    for (engine::Ref* id : *ids) m_completeMapGroupIds->addObject(engine::Integer::create(WireValue::toInt(id)));
  }
}

void FriendData::reset() {
  m_type = kFriendTypeFriend;
  m_userId = m_level = 0;
  m_openId.clear();
  m_snsNick.clear();
  m_nickName.clear();
  // A parse leaves the rank alone, since it is computed by FriendsData::getSortedCombatDataByMask
  // and not sent.
  m_closeFriendRank = kUnranked;
  engine::safeRelease(m_card);
  m_hasSentStrength = m_hasRecvStrength = m_hasLoginedToday = m_canGetFP = false;
  m_sendStrength = m_recvStrength = m_challengeCount = m_produceMoney = m_highestCombatValue = 0;
  m_sendTime = m_recvTime = m_assistCD = m_lastLoginCD = m_freeSuperCD = m_challengeCD = 0;
  m_completeMapGroupIds->removeAllObjects();
}

bool FriendData::canSendStrength() const { return !m_hasSentStrength && isRealFriend(); }

// Both limits are inclusive. A friend last seen 172800 seconds ago, within the three days,
// qualifies when the skill was used 90000 seconds ago but not at 80000, which is under one day.
bool FriendData::canUseFreeSuper() const {
  return m_lastLoginCD >= 0 && m_lastLoginCD <= kFreeSuperLoginWindow && isCloseFriend() &&
         m_freeSuperCD >= kFreeSuperCooldown;
}

bool FriendData::hasCompleteMap(int groupId) const {
  for (engine::Ref* id : *m_completeMapGroupIds) {
    if (static_cast<engine::Integer*>(id)->getValue() == groupId) return true;
  }
  return false;
}

// The first failing check decides: a level 10 friend challenged an hour ago gives 2, not 3. A
// counter of exactly 21600 passes.
int FriendData::getChallengeCheckError() const {
  if (!GetGameData()->getPlayerData()->isPVPUnlock()) return 1;
  if (m_level < kChallengeMinLevel) return 2;
  if (m_challengeCD < kChallengeCooldown) return 3;
  if (!m_hasLoginedToday) return 4;
  return 0;
}

void FriendData::syncToUI() const {
  if (isRealFriend()) NativeUIManager::getInstance()->syncFriendList(m_userId, m_nickName);
}

/*
 * Keeps the friend list, the pending requests and the assistants the player can borrow, all keyed
 * by user id. An assistants reply refills three caches (friends, close friends, strangers), and
 * assistantList moves random entries from each cache into a pool of limited size, which is what
 * callers get to see. Friend assistants are built from the stored friend list, so that list must
 * be parsed before the assistants reply. Using a friend's assistant restarts a counter in
 * FriendData, which keeps the friend out of later rebuilds until the cooldown has passed.
 */
#include "data/model/FriendsData.h"

#include <algorithm>
#include <random>

#include "data/model/AssistantData.h"
#include "data/model/CardData.h"
#include "data/model/FriendBattleData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/GameData.h"
#include "data/model/ModelServices.h"
#include "data/model/PlayerData.h"
#include "data/model/UserData.h"
#include "engine/Array.h"
#include "engine/Base64.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "platform/NativeUIManager.h"

namespace {
// The dictionary comes autoreleased; the reference taken here is given back in the destructor.
engine::Dictionary* retainedDictionary() {
  engine::Dictionary* d = engine::Dictionary::create();
  d->retain();
  return d;
}

// Maps a friend type to its mask bit: request 0 gives 1, friend 2 gives 4, close friend 7 gives
// 128. A negative type gives 0 and so matches no mask, and types from 31 up share the top bit,
// because a shift by 32 or more is undefined.
unsigned typeBit(int type) {
  if (type < 0) return 0;
  return type >= 31 ? 1u << 31 : 1u << type;
}

// The generator is seeded once, on first use, and then shared by later calls, so it must not be
// used from two threads at once.
void uniformShuffle(std::vector<int>& ids) {
  static std::mt19937 engine{std::random_device{}()};
  std::shuffle(ids.begin(), ids.end(), engine);
}

// The class a ranged-only player may still take.
constexpr int kRangedClass = 3;
}  // namespace

// Anything the decoder may have written before failing is discarded, so callers get the full text
// or an empty string.
std::string friend_base64_decode_str(const std::string& text) {
  std::string out;
  if (!engine::Base64::decode(text, out)) return std::string();
  return out;
}

std::string friend_base64_encode_str(const std::string& text) { return engine::Base64::encode(text); }

FriendsData::FriendsData()
    : m_lastSearchUser(FriendData::create()),
      m_friends(retainedDictionary()),
      m_tempFriends(retainedDictionary()),
      m_closeFriendAssistants(retainedDictionary()),
      m_closeFriendAssistantsCache(retainedDictionary()),
      m_friendAssistants(retainedDictionary()),
      m_strangerAssistants(retainedDictionary()),
      m_friendAssistantsCache(retainedDictionary()),
      m_strangerAssistantsCache(retainedDictionary()),
      m_friendBattleData(FriendBattleData::create()),
      m_mine(FriendMineData::create()),
      m_shuffler(uniformShuffle) {
  // These three come autoreleased from their create functions; the dictionaries were already
  // retained by retainedDictionary.
  m_lastSearchUser->retain();
  m_friendBattleData->retain();
  m_mine->retain();
}

FriendsData::~FriendsData() {
  engine::safeRelease(m_lastSearchUser);
  engine::safeRelease(m_friends);
  engine::safeRelease(m_tempFriends);
  engine::safeRelease(m_closeFriendAssistants);
  engine::safeRelease(m_closeFriendAssistantsCache);
  engine::safeRelease(m_friendAssistants);
  engine::safeRelease(m_strangerAssistants);
  engine::safeRelease(m_friendAssistantsCache);
  engine::safeRelease(m_strangerAssistantsCache);
  engine::safeRelease(m_currAssist);
  engine::safeRelease(m_currChallengeFriend);
  engine::safeRelease(m_friendBattleData);
  engine::safeRelease(m_mine);
}

// The containers are emptied rather than replaced, so later calls can go on using them without
// null checks. An installed shuffler survives the reset.
void FriendsData::reset() {
  m_lastSearchUser->reset();
  m_friends->removeAllObjects();
  m_tempFriends->removeAllObjects();
  m_closeFriendAssistants->removeAllObjects();
  m_closeFriendAssistantsCache->removeAllObjects();
  m_friendAssistants->removeAllObjects();
  m_strangerAssistants->removeAllObjects();
  m_friendAssistantsCache->removeAllObjects();
  m_strangerAssistantsCache->removeAllObjects();
  engine::safeRelease(m_currAssist);
  engine::safeRelease(m_currChallengeFriend);
  m_friendBattleData->reset();
  m_mine->reset();
}

// Pending requests do not age here. A friend whose assist cooldown runs out is not offered at once
// either, but only after the next loadAssistFromFriendList.
void FriendsData::updateData(float dt) {
  for (const engine::DictElement& e : m_friends->elements()) static_cast<FriendData*>(e.object)->update(dt);
  if (m_mine->isValid()) m_mine->setGainProduceMoneyCD(m_mine->getGainProduceMoneyCD() + dt);
}

void FriendsData::setCurrAssistData(AssistantData* assistant) { engine::safeAssign(m_currAssist, assistant); }

void FriendsData::setCurrChallengeFriendData(FriendData* friendData) {
  engine::safeAssign(m_currChallengeFriend, friendData);
}

// Builds new FriendData objects each time, so a pointer kept from before, such as the current
// challenge friend, refers to an object that no longer ages with the list. Of two entries with the
// same user id the later one wins, and an entry without an id lands under key 0. The list must not
// be null; both callers check it.
void FriendsData::refill(engine::Dictionary* target, const engine::Array* list, bool mirror) {
  target->removeAllObjects();
  for (engine::Ref* item : *list) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    if (!entry) continue;
    FriendData* friendData = FriendData::create();
    friendData->parseFriendData(entry);
    target->setObject(friendData, static_cast<intptr_t>(friendData->getUserId()));
    if (mirror) friendData->syncToUI();
  }
}

void FriendsData::parseFriendsData(const engine::Array* list) {
  if (!list) return;
  // The native side is reset before refill, because refill sends it the new friends one by one as
  // it goes.
  NativeUIManager::getInstance()->resetFriendData();
  refill(m_friends, list, true);
}

// Requests are not mirrored to the native list; that happens once acceptFriend has moved them
// over.
void FriendsData::parseTempFriendsData(const engine::Array* list) {
  if (list) refill(m_tempFriends, list, false);
}

void FriendsData::parseFriendMineData(const engine::Dictionary* data) { m_mine->parse(data); }

void FriendsData::parseBattle(const engine::Dictionary* data) { m_friendBattleData->parseBattle(data); }

void FriendsData::parseAssistantData(const engine::Dictionary* data) {
  if (!data) return;
  // The reply supplies only strangers; the friend assistants are rebuilt from the stored list. The
  // ranged-only rule below applies to strangers alone.
  loadAssistFromFriendList();
  m_strangerAssistantsCache->removeAllObjects();
  const bool rangedOnly = GetGameData()->getPlayerData()->onlyGetRangeAssist();
  if (engine::Array* strangers = dynamic_cast<engine::Array*>(data->objectForKey(std::string("strangers")))) {
    for (engine::Ref* item : *strangers) {
      auto* entry = dynamic_cast<engine::Dictionary*>(item);
      if (!entry) continue;
      AssistantData* stranger = AssistantData::create();
      stranger->parseAssistantData(entry);
      // A stranger without a usable card cannot assist.
      if (!stranger->getCard()) continue;
      // Strangers have no FriendData to hold a counter, so their cooldown is asked from
      // ModelServices.
      if (ModelServices::isStrangerAssistInCD(stranger->getUserId())) continue;
      if (rangedOnly && stranger->getCard()->getCardClass() != kRangedClass) continue;
      m_strangerAssistantsCache->setObject(stranger, static_cast<intptr_t>(stranger->getUserId()));
    }
  }
  // Strangers already on offer are dropped as well, and assistantList draws new ones from the
  // cache. A reply without "strangers" therefore leaves none.
  m_strangerAssistants->removeAllObjects();
}

// Updates the stored entries directly, so canSendStrength turns false for everyone without waiting
// for a new friend list.
void FriendsData::sendAllFriendStrengthSuccess() {
  for (const engine::DictElement& e : m_friends->elements()) {
    auto* friendData = static_cast<FriendData*>(e.object);
    friendData->setHasSentStrength(true);
    friendData->setSendTime(0);
  }
}

void FriendsData::sendFriendStrengthSuccess(int userId) {
  if (FriendData* friendData = getFriendById(userId)) {
    friendData->setHasSentStrength(true);
    friendData->setSendTime(0);
  }
}

// Both the set flag and the zero amount make canRecvStrength false; the flag also feeds
// getTotalRecvStrengthCount.
void FriendsData::recvFriendStrengthSuccess(int userId) {
  if (FriendData* friendData = getFriendById(userId)) {
    friendData->setHasRecvStrength(true);
    friendData->setRecvStrength(0);
    friendData->setRecvTime(0);
  }
}

// Both lists are tried, so the caller need not know whether the id is a friend or still a request.
void FriendsData::deleteFriend(int userId) {
  m_tempFriends->removeObjectForKey(static_cast<intptr_t>(userId));
  m_friends->removeObjectForKey(static_cast<intptr_t>(userId));
}

void FriendsData::acceptFriend(int userId) {
  auto* pending = static_cast<FriendData*>(m_tempFriends->objectForKey(static_cast<intptr_t>(userId)));
  if (!pending) return;
  // The pending list may hold the only reference, so without this one the removal could free the
  // entry before it is stored again.
  pending->retain();
  m_tempFriends->removeObjectForKey(static_cast<intptr_t>(userId));
  // Must come before syncToUI, which ignores anything that is not a real friend.
  pending->setType(kFriendTypeFriend);
  m_friends->setObject(pending, static_cast<intptr_t>(userId));
  pending->syncToUI();
  pending->release();
}

// Restarting the counter makes canGainProduceMoney false until it has counted up to 21600 seconds
// again.
void FriendsData::gainMyProduceMoney() {
  if (m_mine->isValid()) m_mine->setGainProduceMoneyCD(0);
}

// Looks only among accepted friends, so a pending request gives null. The caller gets no reference
// of its own.
FriendData* FriendsData::getFriendById(int userId) const {
  return static_cast<FriendData*>(m_friends->objectForKey(static_cast<intptr_t>(userId)));
}

int FriendsData::getFriendRequestNum() const {
  int n = 0;
  for (const engine::DictElement& e : m_tempFriends->elements()) {
    if (static_cast<FriendData*>(e.object)->getType() == kFriendTypeRequest) ++n;
  }
  return n;
}

// Collects from friends and requests alike, highest level first; equal levels keep their list
// order. A mask of 132 (4 + 128) picks friends and close friends, and 1 picks the requests.
engine::Array* FriendsData::getSortedDataByMask(int mask) const {
  std::vector<FriendData*> picked;
  for (const engine::Dictionary* list : {m_friends, m_tempFriends}) {
    for (const engine::DictElement& e : list->elements()) {
      auto* friendData = static_cast<FriendData*>(e.object);
      if (typeBit(friendData->getType()) & static_cast<unsigned>(mask)) picked.push_back(friendData);
    }
  }
  std::stable_sort(picked.begin(), picked.end(),
                   [](const FriendData* a, const FriendData* b) { return a->getLevel() > b->getLevel(); });
  engine::Array* out = engine::Array::createWithCapacity(picked.size());
  for (FriendData* friendData : picked) out->addObject(friendData);
  return out;
}

int FriendsData::getFriendsNum() const { return static_cast<int>(getSortedDataByMask(kFriendMask)->count()); }

int FriendsData::getCloseFriendNum(int minLevel) const {
  int n = 0;
  for (const engine::DictElement& e : m_friends->elements()) {
    auto* friendData = static_cast<FriendData*>(e.object);
    if (friendData->isCloseFriend() && friendData->getLevel() >= minLevel) ++n;
  }
  return n;
}

// More than a query: it rewrites the rank of each picked friend, of the player's own card and of
// the account. The ranks are thus relative to the mask of the latest call, and friends it did not
// pick keep their earlier rank.
engine::Array* FriendsData::getSortedCombatDataByMask(int mask) {
  std::vector<FriendData*> picked;
  for (const engine::DictElement& e : m_friends->elements()) {
    auto* friendData = static_cast<FriendData*>(e.object);
    if (typeBit(friendData->getType()) & static_cast<unsigned>(mask)) picked.push_back(friendData);
  }
  std::stable_sort(picked.begin(), picked.end(), [](const FriendData* a, const FriendData* b) {
    return a->getHighestCombatValue() > b->getHighestCombatValue();
  });
  // The player takes the place of the first friend below them; that friend
  // and everyone after move down one, so no two share a rank.
  const int mine = m_mine->getHighestCombatValue();
  // With friends at 900, 700 and 500 and the player at 700, the friends get 1, 2 and 4 and the
  // player 3: a friend with an equal value stays ahead.
  int rank = 1;
  int playerRank = 0;
  engine::Array* out = engine::Array::createWithCapacity(picked.size());
  for (FriendData* friendData : picked) {
    if (playerRank == 0 && friendData->getHighestCombatValue() < mine) playerRank = rank++;
    friendData->setCloseFriendRank(rank++);
    out->addObject(friendData);
  }
  // Nobody was below the player, who takes the place after the last friend, or 1 when no friend
  // was picked.
  if (playerRank == 0) playerRank = rank;
  m_mine->setCloseFriendRank(playerRank);
  GetGameData()->getUserData()->setCurrentRank(playerRank);
  return out;
}

int FriendsData::getTotalRecvStrengthCount() const {
  int n = 0;
  for (const engine::DictElement& e : m_friends->elements()) {
    if (static_cast<FriendData*>(e.object)->getHasRecvStrength()) ++n;
  }
  return n;
}

int FriendsData::getTotalChallengeCount() const {
  // Summed in 64 bits and capped at the end: two counts of 2000000000 would overflow an int but
  // return 2147483647 here.
  long long sum = 0;
  for (const engine::DictElement& e : m_friends->elements()) {
    auto* friendData = static_cast<FriendData*>(e.object);
    if (friendData->isCloseFriend()) sum += friendData->getChallengeCount();
  }
  return sum > 2147483647 ? 2147483647 : static_cast<int>(sum);
}

engine::Array* FriendsData::getFriendsNotCompleteMap(int groupId) const {
  engine::Array* out = engine::Array::create();
  for (const engine::DictElement& e : m_friends->elements()) {
    auto* friendData = static_cast<FriendData*>(e.object);
    if (friendData->isCloseFriend() && !friendData->hasCompleteMap(groupId)) out->addObject(friendData);
  }
  return out;
}

void FriendsData::perfectCompleteMap(int groupId) {
  if (m_mine->isValid()) m_mine->addCompleteMap(groupId);
}

// Pools and caches are emptied together, so nobody is offered twice or kept after going on
// cooldown. New assistants enter only the caches; assistantList moves them on. The counter must be
// above 3600, so a friend at exactly 3600 seconds is still left out.
void FriendsData::loadAssistFromFriendList() {
  m_friendAssistants->removeAllObjects();
  m_friendAssistantsCache->removeAllObjects();
  m_closeFriendAssistants->removeAllObjects();
  m_closeFriendAssistantsCache->removeAllObjects();
  for (const engine::DictElement& e : m_friends->elements()) {
    auto* friendData = static_cast<FriendData*>(e.object);
    // A friend without a usable leader card has nothing to lend.
    if (!friendData->canAssist() || !friendData->getCard()) continue;
    AssistantData* assistant = AssistantData::create();
    assistant->initWithFriendData(friendData);
    // Close friends have their own cache and pool, so they do not compete with ordinary friends
    // for places.
    engine::Dictionary* cache = friendData->isCloseFriend() ? m_closeFriendAssistantsCache : m_friendAssistantsCache;
    cache->setObject(assistant, static_cast<intptr_t>(assistant->getUserId()));
  }
}

// Moves random entries from the cache until the pool holds kPoolSize or the cache runs out. The
// early return also protects the unsigned subtraction below, which would wrap to a huge number for
// an overfull pool.
void FriendsData::topUp(engine::Dictionary* pool, engine::Dictionary* cache) {
  if (pool->count() >= static_cast<size_t>(kPoolSize)) return;
  std::vector<int> ids;
  ids.reserve(cache->count());
  // The ids are copied out first, because the loop below removes entries from the cache and must
  // not do so while iterating over it.
  for (const engine::DictElement& e : cache->elements()) ids.push_back(static_cast<int>(e.intKey));
  m_shuffler(ids);
  // Computed after the shuffle, so the index stays within the vector even if an installed shuffler
  // changes its length.
  const size_t take = std::min(static_cast<size_t>(kPoolSize) - pool->count(), ids.size());
  for (size_t i = 0; i < take; ++i) {
    engine::Ref* assistant = cache->objectForKey(static_cast<intptr_t>(ids[i]));
    // A shuffler that invents or repeats ids moves nothing for them.
    if (!assistant) continue;
    // Keeps the assistant alive between leaving the cache and entering the pool.
    assistant->retain();
    cache->removeObjectForKey(static_cast<intptr_t>(ids[i]));
    pool->setObject(assistant, static_cast<intptr_t>(ids[i]));
    assistant->release();
  }
}

// The pools are filled before the class filter is applied, so excluded assistants still occupy
// places and the result can be shorter than the pools. Since the pools persist, a second call with
// other exclusions filters the same assistants and draws new ones only for free places.
engine::Array* FriendsData::assistantList(const std::vector<int>& excludedClasses) {
  topUp(m_friendAssistants, m_friendAssistantsCache);
  topUp(m_closeFriendAssistants, m_closeFriendAssistantsCache);
  topUp(m_strangerAssistants, m_strangerAssistantsCache);
  engine::Array* out = engine::Array::create();
  for (const engine::Dictionary* pool : {m_friendAssistants, m_closeFriendAssistants, m_strangerAssistants}) {
    for (const engine::DictElement& e : pool->elements()) {
      auto* assistant = static_cast<AssistantData*>(e.object);
      // An assistant without a card counts as class 0 and is left out only if the caller excludes
      // 0.
      const int cardClass = assistant->getCard() ? assistant->getCard()->getCardClass() : 0;
      if (std::find(excludedClasses.begin(), excludedClasses.end(), cardClass) != excludedClasses.end()) continue;
      out->addObject(assistant);
    }
  }
  return out;
}

// The limit applies to all sources together, pools and caches alike, so enough strangers alone
// make a new request unnecessary.
bool FriendsData::isNeedToRequestAssist() const {
  size_t total = 0;
  for (const engine::Dictionary* d : {m_closeFriendAssistants, m_closeFriendAssistantsCache, m_friendAssistants,
                                      m_strangerAssistants, m_friendAssistantsCache, m_strangerAssistantsCache}) {
    total += d->count();
  }
  return total < static_cast<size_t>(kPoolSize);
}

// True when no assistant from either kind of friend is left; strangers do not count. It does not
// tell whether some friend is off cooldown by now.
bool FriendsData::isNeedToRecheckFriendCache() const {
  return m_closeFriendAssistants->count() == 0 && m_closeFriendAssistantsCache->count() == 0 &&
         m_friendAssistants->count() == 0 && m_friendAssistantsCache->count() == 0;
}

// The counter is restarted as well as the entry removed, otherwise the next rebuild would offer
// the friend again. For a stranger useAssist finds no friend and only the removal applies. All six
// dictionaries are cleared because the id may be waiting in a cache or already be in a pool.
void FriendsData::removeAssistantByUserId(int userId) {
  useAssist(userId);
  for (engine::Dictionary* d : {m_closeFriendAssistants, m_closeFriendAssistantsCache, m_friendAssistants,
                                m_strangerAssistants, m_friendAssistantsCache, m_strangerAssistantsCache}) {
    d->removeObjectForKey(static_cast<intptr_t>(userId));
  }
}

void FriendsData::useAssist(int userId) {
  if (FriendData* friendData = getFriendById(userId)) friendData->setAssistCD(0);
}

void FriendsData::useFreeSuper(int userId) {
  if (FriendData* friendData = getFriendById(userId)) friendData->setFreeSuperCD(0);
}

void FriendsData::useFriendToGetFp(int userId) {
  if (FriendData* friendData = getFriendById(userId)) friendData->setCanGetFP(false);
}

// An empty shuffler restores the default, so topUp can call m_shuffler without testing it.
void FriendsData::setShuffler(Shuffler shuffler) { m_shuffler = shuffler ? std::move(shuffler) : Shuffler(uniformShuffle); }

// Nothing is put between the two parts, so the writable path has to end with a separator. The
// folder is only named here, not created.
std::string FriendsData::getPath() { return engine::FileUtils::getInstance()->getWritablePath() + "friends_data/"; }

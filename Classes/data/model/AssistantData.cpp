/*
 * Holds one battle helper and answers, at the moment of asking, what taking the helper earns and
 * which names to show. An object is filled either from a friend entry or from a server reply, and
 * both routes set or clear all its fields, so it can be filled again. The nickname and point
 * getters look the friend up in the game data each time instead of relying on what was copied.
 */
#include "data/model/AssistantData.h"

#include "data/model/CardData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/ModelServices.h"
#include "data/model/WireCard.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

AssistantData* AssistantData::create() {
  auto* assistant = new AssistantData();
  assistant->autorelease();
  return assistant;
}

AssistantData::~AssistantData() { engine::safeRelease(m_card); }

void AssistantData::setCard(CardData* card) { engine::safeAssign(m_card, card); }

void AssistantData::reset() {
  m_kind = kAssistantKindStranger;
  m_userId = m_level = m_freeSuper = 0;
  m_openId.clear();
  m_snsNick.clear();
  m_nickName.clear();
  engine::safeRelease(m_card);
}

void AssistantData::initWithFriendData(const FriendData* friendData) {
  if (!friendData) return;
  m_userId = friendData->getUserId();
  m_level = friendData->getLevel();
  m_snsNick = friendData->getSNSNick();
  m_nickName = friendData->getNickName();
  setCard(friendData->getCard());
  m_openId = friendData->getOpenId();
  m_freeSuper = friendData->canUseFreeSuper() ? 1 : 0;
  m_kind = friendData->isCloseFriend() ? kAssistantKindCloseFriend : kAssistantKindFriend;
}

void AssistantData::parseAssistantData(const engine::Dictionary* data) {
  if (!data) return;
  // Clearing comes first because the reply supplies only id, level, nickname and card. A leftover
  // m_openId would let getSNSNick show the name of the helper held before.
  reset();
  WireValue::readInt(data, "userId", m_userId);
  WireValue::readInt(data, "level", m_level);
  WireValue::readString(data, "nick", m_nickName);
  setCard(WireCard::parse(data->objectForKey(std::string("leaderCard"))));
}

bool AssistantData::canUseFreeSuperSkill() const { return m_freeSuper == 1 && m_card && m_card->getSuperSkillId() != 0; }

// Only a friend entry that is found can refuse the points: with getCanGetFP false the result is 0,
// while a friend no longer listed still brings the full 20 or 10.
int AssistantData::getRealtimeGetFriendPoint() const {
  const FriendData* friendData = GetGameData()->getFriendsData()->getFriendById(m_userId);
  switch (m_kind) {
    case kAssistantKindCloseFriend:
      return friendData && !friendData->getCanGetFP() ? 0 : kCloseFriendPoints;
    case kAssistantKindFriend:
      return friendData && !friendData->getCanGetFP() ? 0 : kFriendPoints;
    case kAssistantKindStranger:
      return kStrangerPoints;
    default:
      return 0;
  }
}

std::string AssistantData::getNickName() const {
  if (m_kind != kAssistantKindStranger) {
    if (const FriendData* friendData = GetGameData()->getFriendsData()->getFriendById(m_userId)) {
      return friendData->getNickName();
    }
  }
  return m_nickName;
}

std::string AssistantData::getSNSNick() const {
  if (!m_openId.empty()) {
    // The name looked up by open id wins over the stored m_snsNick, which serves when the lookup
    // gives an empty string.
    std::string known = ModelServices::snsNick(m_openId);
    if (!known.empty()) return known;
  }
  return m_snsNick;
}

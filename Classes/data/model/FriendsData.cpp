#include "data/model/FriendsData.h"

#include "data/model/AssistantData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "engine/Dictionary.h"

FriendsData::FriendsData()
    : m_friends(engine::Dictionary::create()), m_tempFriends(engine::Dictionary::create()), m_mine(FriendMineData::create()) {
  m_friends->retain();
  m_tempFriends->retain();
  m_mine->retain();
}

FriendsData::~FriendsData() {
  engine::safeRelease(m_friends);
  engine::safeRelease(m_tempFriends);
  engine::safeRelease(m_mine);
  engine::safeRelease(m_currAssist);
}

void FriendsData::reset() {
  m_friends->removeAllObjects();
  m_tempFriends->removeAllObjects();
  m_mine->reset();
  engine::safeRelease(m_currAssist);
}

void FriendsData::updateData(float dt) {
  for (const engine::DictElement& e : m_friends->elements()) static_cast<FriendData*>(e.object)->update(dt);
  if (m_mine->isValid()) m_mine->setGainProduceMoneyCD(m_mine->getGainProduceMoneyCD() + dt);
}

FriendData* FriendsData::getFriendById(int userId) const {
  return static_cast<FriendData*>(m_friends->objectForKey(static_cast<intptr_t>(userId)));
}

void FriendsData::setCurrAssistData(AssistantData* assistant) { engine::safeAssign(m_currAssist, assistant); }

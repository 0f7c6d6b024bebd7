#include "data/model/FriendData.h"

FriendData* FriendData::create() {
  auto* friendData = new FriendData();
  friendData->autorelease();
  return friendData;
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

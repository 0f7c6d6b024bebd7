#include "data/model/FriendMineData.h"

FriendMineData* FriendMineData::create() {
  auto* mine = new FriendMineData();
  mine->autorelease();
  return mine;
}

void FriendMineData::reset() {
  m_openId.clear();
  m_level = 0;
  m_gainProduceMoneyCD = 0;
}

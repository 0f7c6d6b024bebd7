/*
 * Turns the challenge reply into an outcome that stays until the next reply or a reset. The reward
 * figure is not read from the reply, so it has to be set separately.
 */
#include "data/model/FriendBattleData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

FriendBattleData* FriendBattleData::create() {
  auto* battle = new FriendBattleData();
  battle->autorelease();
  return battle;
}

FriendBattleData::~FriendBattleData() { engine::safeRelease(m_enemyInfo); }

void FriendBattleData::setEnemyInfo(engine::Dictionary* info) { engine::safeAssign(m_enemyInfo, info); }

void FriendBattleData::parseBattle(const engine::Dictionary* data) {
  if (!data) return;
  // A fresh dictionary holds just these two parts; one missing from the reply is left out, so
  // readers must expect null for it.
  engine::Dictionary* info = engine::Dictionary::create();
  for (const char* key : {"defendCards", "defendGroup"}) {
    if (engine::Ref* part = data->objectForKey(std::string(key))) info->setObject(part, std::string(key));
  }
  setEnemyInfo(info);
  m_isDirty = true;
  int result = 0;
  WireValue::readInt(WireValue::dictForKey(data, "battle"), "result", result);
  // Only exactly 1 is a win; a result of 2 counts as a loss.
  m_isWin = result == 1;
  m_enemyUserId = 0;
  WireValue::readInt(WireValue::dictForKey(data, "request"), "friendId", m_enemyUserId);
}

void FriendBattleData::reset() {
  m_enemyUserId = 0;
  engine::safeRelease(m_enemyInfo);
  m_isDirty = m_isWin = false;
  m_rewardMoney = 0;
}

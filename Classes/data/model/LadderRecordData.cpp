/*
 * Turns a stored fight into a replay record. The record id comes from the outer dictionary and the
 * rest from the nested "info"; the result is then derived by comparing the attacker with the local
 * user.
 */
#include "data/model/LadderRecordData.h"

#include "data/model/GameData.h"
#include "data/model/LadderBattlePlayer.h"
#include "data/model/RecordBattleData.h"
#include "data/model/UserData.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

LadderRecordData* LadderRecordData::create() {
  auto* record = new LadderRecordData();
  record->autorelease();
  return record;
}

LadderRecordData::LadderRecordData() : m_attacker(LadderBattlePlayer::create()), m_defender(LadderBattlePlayer::create()) {
  m_attacker->retain();
  m_defender->retain();
}

LadderRecordData::~LadderRecordData() {
  engine::safeRelease(m_attacker);
  engine::safeRelease(m_defender);
}

bool LadderRecordData::parse(const engine::Dictionary* data) {
  const engine::Dictionary* info = WireValue::dictForKey(data, "info");
  if (!info) return false;
  m_ladderRecordId = 0;
  WireValue::readInt(data, "id", m_ladderRecordId);
  parseCommon(info);
  m_defender->parse(WireValue::dictForKey(info, "defender"));
  m_attacker->parse(WireValue::dictForKey(info, "attacker"));
  m_newRank = m_oldRank = 0;
  WireValue::readInt(info, "newRank", m_newRank);
  WireValue::readInt(info, "oldRank", m_oldRank);
  // This needs the attacker parsed above. A fight the local user did not start counts as defended.
  const bool defended = m_attacker->getUserId() != GetGameData()->getUserData()->getUserId();
  const bool attackerLost = m_recordBattleData->getResult() != 1;
  // Another player attacking and losing gives 2 + 1 = 3; the local user attacking and winning
  // gives 0.
  m_result = (defended ? 2 : 0) + (attackerLost ? 1 : 0);
  return true;
}

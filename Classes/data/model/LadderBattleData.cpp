/*
 * Owns one counted reference to the opponent dictionary, which setEnemyInfo swaps and both reset
 * and the destructor release.
 */
#include "data/model/LadderBattleData.h"

#include "engine/Dictionary.h"

LadderBattleData::~LadderBattleData() { engine::safeRelease(m_enemyInfo); }

void LadderBattleData::setEnemyInfo(engine::Dictionary* info) { engine::safeAssign(m_enemyInfo, info); }

void LadderBattleData::reset() {
  m_newRank = m_newHighestRank = m_oldRank = m_oldHighestRank = 0;
  m_isWin = m_isDirty = false;
  engine::safeRelease(m_enemyInfo);
}

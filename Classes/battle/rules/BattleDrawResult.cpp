/*
 * Marks a draw slot as drawn with its contents, or restores its undrawn defaults.
 */
#include "battle/rules/BattleDrawResult.h"

void BattleDrawResult::set(int dropId, int dropCount, int cardId) {
  m_dropId = dropId;
  m_dropCount = dropCount;
  m_cardId = cardId;
  m_drawn = true;
}

void BattleDrawResult::clear() { *this = BattleDrawResult(); }

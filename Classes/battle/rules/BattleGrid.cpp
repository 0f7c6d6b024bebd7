/*
 * Keeps the cards of one cell and mirrors its state into the field's bit sets. Each change of the
 * card list goes on to updateCamp or updateMarks, so that BattleMap can trust the bits instead of
 * looking at the cells. The cell holds plain pointers and never deletes a card.
 */
#include "battle/rules/BattleGrid.h"

#include <algorithm>

#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"

BattleGrid::BattleGrid(int pos) : m_pos(pos) {}

int BattleGrid::getLiveCardNum() const {
  int count = 0;
  for (BattleCard* card : m_cards)
    if (!card->isDead()) ++count;
  return count;
}

bool BattleGrid::isCardClear(int camp) const {
  for (BattleCard* card : m_cards)
    if (card->getCamp() == camp && !card->isRealDead()) return false;
  return true;
}

BattleCard* BattleGrid::getFirstLiveCard() const {
  for (BattleCard* card : m_cards)
    if (!card->isDead()) return card;
  return nullptr;
}

bool BattleGrid::enterGrid(BattleCard* card) {
  if (!m_cards.empty()) {
    int type = GetGameLogic()->getBattleType();
    bool stackable = (type == kBattleTypeNormal || type == kBattleTypeManual) && m_camp == kCampEnemy &&
                     card->getCamp() == kCampEnemy;
    if (!stackable) return false;
  }
  // Leaving does not lower this count, so a later card never gets the number of an earlier one in
  // the same battle, and the entered bit stays set until clear.
  ++m_entryCount;
  card->setPosId(m_pos);
  card->setGridCount(m_entryCount);
  m_cards.push_back(card);
  updateCamp();
  return true;
}

bool BattleGrid::leaveGrid(BattleCard* card) {
  auto it = std::find(m_cards.begin(), m_cards.end(), card);
  if (it == m_cards.end()) return false;
  m_cards.erase(it);
  updateCamp();
  return true;
}

// A cell whose cards have all left still has its entered bit, so the entry count is checked as
// well as the cards before the marks are skipped.
void BattleGrid::clear() {
  const bool hadCards = !m_cards.empty();
  const bool hadEntries = m_entryCount > 0;
  m_cards.clear();
  m_initMoveCd = 0;
  m_entryCount = 0;
  m_camp = kCampPlayer;
  if (hadCards || hadEntries) updateMarks();
}

// Touches the cell's own bit alone, as the words are shared: position 70 is bit 6 of word 1.
// Without attached sets it does nothing.
void BattleGrid::updateMarks() {
  if (!m_occupancy || m_pos < 0) return;
  const int word = m_pos / 64;
  const uint64_t bit = uint64_t{1} << (m_pos % 64);
  const bool occupied = !m_cards.empty();
  auto mark = [&](uint64_t* words, bool on) {
    if (on)
      words[word] |= bit;
    else
      words[word] &= ~bit;
  };
  mark(m_occupancy, occupied);
  mark(m_entered, m_entryCount > 0);
  mark(m_campCells[kEnemyBits], occupied && m_camp == kCampEnemy);
  mark(m_campCells[kPlayerBits], occupied && m_camp == kCampPlayer);
}

// The front card decides. If a card changes camp while it stands here, the cell keeps its old camp
// until this runs again.
void BattleGrid::updateCamp() {
  m_camp = m_cards.empty() ? kCampPlayer : m_cards.front()->getCamp();
  updateMarks();
}

void BattleGrid::preBattleRun() {
  if (!m_cards.empty() && m_camp == kCampEnemy && GetGameLogic()->getBattleType() != kBattleTypePvp) {
    // Gives 0 to 29 and uses up one number of the stream; cells taking the other branch draw none.
    m_initMoveCd = GetGameLogic()->getRandomNum() % 30;
  } else {
    m_initMoveCd = 0;
  }
}

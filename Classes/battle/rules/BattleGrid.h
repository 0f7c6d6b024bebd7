// BattleGrid: one cell of the battle field: the cards standing in it in order
// of entry (not owned; dead cards stay until they are removed), how many have
// ever entered, and its camp (that of its first card, 1 when empty).
#pragma once
#include <cstdint>
#include <vector>

class BattleCard;

class BattleGrid {
 public:
  explicit BattleGrid(int pos);

  int getPosId() const { return m_pos; }
  const std::vector<BattleCard*>& getCards() const { return m_cards; }
  int getGridCamp() const { return m_camp; }
  int getRandomInitMoveCD() const { return m_initMoveCd; }
  int getEntryCount() const { return m_entryCount; }
  bool isEmpty() const { return m_cards.empty(); }

  int getLiveCardNum() const;
  // False while the cell holds a card of that camp that is not really dead.
  bool isCardClear(int camp) const;
  // The first card whose isDead() is false, or null.
  BattleCard* getFirstLiveCard() const;

  // Refused when the cell is taken, unless both it and the card are of the
  // enemy camp in a normal or manual battle (monsters of a formation stack).
  bool enterGrid(BattleCard* card);
  bool leaveGrid(BattleCard* card);
  void updateCamp();
  // Empties the cell for a new battle (its cards are not touched).
  void clear();
  // The field's bit set of non-empty cells, kept by the cell as cards come
  // and go so that the field visits only the occupied cells.
  void attachOccupancy(uint64_t* words) { m_occupancy = words; }
  // Draws the random initial move cooldown of an enemy cell.
  void preBattleRun();

 private:
  int m_pos;
  int m_initMoveCd = 0;
  int m_entryCount = 0;
  int m_camp = 1;
  std::vector<BattleCard*> m_cards;
  uint64_t* m_occupancy = nullptr;

  void markOccupied(bool occupied);
};

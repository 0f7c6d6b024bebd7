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
  // The field's bit sets of non-empty cells and of the non-empty cells of
  // each camp, kept by the cell as cards come and go so that the field
  // visits only the occupied cells and a shape tells at once whether it
  // covers a cell of a camp; and the set of cells entered since they were
  // last emptied for a battle (the others have nothing to empty).
  void attachOccupancy(uint64_t* occupied, uint64_t* enemyCells, uint64_t* playerCells, uint64_t* entered) {
    m_occupancy = occupied;
    m_entered = entered;
    m_campCells[kEnemyBits] = enemyCells;
    m_campCells[kPlayerBits] = playerCells;
  }
  // Draws the random initial move cooldown of an enemy cell.
  void preBattleRun();

 private:
  int m_pos;
  int m_initMoveCd = 0;
  int m_entryCount = 0;
  int m_camp = 1;
  std::vector<BattleCard*> m_cards;
  static constexpr int kEnemyBits = 0;
  static constexpr int kPlayerBits = 1;
  uint64_t* m_occupancy = nullptr;
  uint64_t* m_entered = nullptr;
  uint64_t* m_campCells[2] = {nullptr, nullptr};

  // Brings the field's bits in line with the cell's cards and camp.
  void updateMarks();
};

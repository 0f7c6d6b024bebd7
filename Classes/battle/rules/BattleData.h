// BattleData: what the server says about the battle being fought: the
// announced outcome, the 100 random numbers drawn from its seed (the only
// source of chance for the rules), the drops, the settlement record and the
// placed monsters of a manual battle. Owned by the game-data object.
#pragma once
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine
class RecordBattleData;

struct SettleResult {
  int levelBefore = 0;
  int levelAfter = 0;
  int expBefore = 0;
  int expAfter = 0;
  int coins = 0;
  int friendshipPoints = 0;
  bool vip = false;
};

class BattleData : public engine::Ref {
 public:
  static constexpr int kRandomCount = 100;

  static BattleData* create();
  BattleData();
  ~BattleData() override;

  virtual bool getIsWin() const { return m_isWin; }
  virtual void setIsWin(bool win) { m_isWin = win; }

  void reset();
  // Ladder and friend-challenge start replies; null changes nothing.
  void parse(const engine::Dictionary* data);
  void parseNormalBattleStart(const engine::Dictionary* data);
  // A recorded battle's result and seed; null changes nothing.
  void parseRecord(const RecordBattleData* record);
  void parseRecordValues(int result, int seed);
  void parseNormalBattleEnd(const engine::Dictionary* data);
  void parseLevelRushData(const engine::Array* data);
  void parseManualBattle(const engine::Dictionary* data);
  // Seeds the stream directly (what every seeded parse does).
  void fillRandomNumbers(unsigned int seed);

  // The next number 0..99999: the seeded numbers in order, wrapping after the
  // hundredth; the fixed table when no seed was given.
  int getRandomNum();
  void clearRandomData() { m_randomNumbers.clear(); }
  // Tools and tests: a stream of chosen numbers (read index back to 0).
  void setRandomNumbers(const std::vector<int>& numbers) {
    m_randomNumbers = numbers;
    m_readIndex = 0;
  }
  int getReadIndex() const { return static_cast<int>(m_readIndex); }
  void setReadIndex(int index) { m_readIndex = static_cast<unsigned int>(index); }
  const std::vector<int>& getRandomNumbers() const { return m_randomNumbers; }

  engine::Array* getDrops() const { return m_drops; }
  // Battle uid (integer key) to object id (engine Integer).
  engine::Dictionary* getDropCardsWithBattleUid() const { return m_dropsByUid; }
  // The object id dropped by the card of that battle uid, 0 for none.
  int getDropOfBattleUid(int battleUid) const;
  const SettleResult& getSettleResult() const { return m_settle; }
  void setSettleResult(int expBefore, int levelBefore, int expAfter, int levelAfter, int coins,
                       int friendshipPoints, bool vip);
  engine::Array* getMonsters() const { return m_monsters; }

  static const int kFixedRandomTable[kRandomCount];

 private:
  void parseDrops(const engine::Dictionary* data);

  bool m_isWin = false;
  std::vector<int> m_randomNumbers;
  // Unsigned so that a very long battle wraps instead of overflowing.
  unsigned int m_readIndex = 0;
  engine::Array* m_drops;
  engine::Dictionary* m_dropsByUid;
  SettleResult m_settle;
  engine::Array* m_monsters;
};

// RecordBattleData: what a replay needs to run a recorded battle again: the
// result, the seed of the battle's random stream, the free super skill's turn
// and the recorded super-skill timings.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class RecordBattleData : public engine::Ref {
 public:
  static RecordBattleData* create();
  RecordBattleData();
  ~RecordBattleData() override;

  // 1 when the attacker won.
  virtual int getResult() const { return m_result; }
  virtual int getSeed() const { return m_seed; }
  virtual int getFreeSuperTurn() const { return m_freeSuperTurn; }
  // Kept empty: replays draw no loot.
  virtual engine::Array* getDrops() const { return m_drops; }
  // Engine integers, as the battle rules record them.
  virtual engine::Array* getSuperSkillData() const { return m_superSkillData; }

  // Null changes nothing.
  void parse(const engine::Dictionary* data);

 private:
  int m_result = 0;
  int m_seed = 0;
  int m_freeSuperTurn = 0;
  engine::Array* m_drops;
  engine::Array* m_superSkillData;
};

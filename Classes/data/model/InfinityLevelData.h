// InfinityLevelData: the endless tower: the layer and battle the player has
// reached, today's resets, the enemies of the next battle, the ranking and
// the best climb on record.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class InfiTopHistoryData;

class InfinityLevelData : public engine::Ref {
 public:
  InfinityLevelData();
  ~InfinityLevelData() override;

  virtual std::string getPlayTime() const { return m_playTime; }
  virtual void setPlayTime(std::string v) { m_playTime = std::move(v); }
  virtual int getCurLayer() const { return m_curLayer; }
  virtual void setCurLayer(int v) { m_curLayer = v; }
  virtual int getCurLevel() const { return m_curLevel; }
  virtual void setCurLevel(int v) { m_curLevel = v; }
  virtual int getState() const { return m_state; }
  virtual void setState(int v) { m_state = v; }
  virtual int getResetCount() const { return m_resetCount; }
  virtual void setResetCount(int v) { m_resetCount = v; }
  virtual int getCurMapId() const { return m_curMapId; }
  virtual void setCurMapId(int v) { m_curMapId = v; }
  // BattleMonsterData of the current battle.
  virtual engine::Array* getEnemies() const { return m_enemies; }
  virtual int getMyRank() const { return m_myRank; }
  virtual void setMyRank(int v) { m_myRank = v; }
  // InfiRankData by rank, ascending.
  virtual engine::Array* getRanks() const { return m_ranks; }
  virtual InfiTopHistoryData* getTopHistoryData() const { return m_topHistory; }

  // The tower reply {"info": {...}, "rank"}; without "info" nothing changes.
  void parse(const engine::Dictionary* data);
  void parseRanks(const engine::Dictionary* data);
  virtual void reset();

  bool isFirstData() const { return m_isFirstData; }
  int getTodayCanResetCount() const;
  bool isCurLayerFinish() const { return m_state == 1; }
  // Whether the quest that opens the next layer is done; a chain that loops
  // back on itself in the quest table ends the walk.
  bool isPromoteQuestFinish() const;

 private:
  std::string m_playTime;
  int m_curLayer = 0;
  int m_curLevel = 0;
  int m_state = 0;
  int m_resetCount = 0;
  int m_curMapId = 0;
  engine::Array* m_enemies;
  int m_myRank = 0;
  engine::Array* m_ranks;
  InfiTopHistoryData* m_topHistory;
  bool m_isFirstData = true;
};

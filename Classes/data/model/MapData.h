// MapData: campaign progress: every level of the 13 big maps in their three
// modes (difficulties), the stars and star rewards of each big map, and the
// level the player has selected. Map id = mode x 10000 + big map x 100 + level.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class LevelData;

class MapData : public engine::Ref {
 public:
  MapData();
  ~MapData() override;

  virtual int getCurrentMapBigId() const { return m_currentMapBigId; }
  // Choosing another big map drops a hand-picked level.
  virtual void setCurrentMapBigId(int v) {
    m_currentMapBigId = v;
    m_hasSelectLevel = false;
  }
  virtual int getCurrentLevelId() const { return m_currentLevelId; }
  virtual void setCurrentLevelId(int v) { m_currentLevelId = v; }
  virtual int getCurrentModeId() const { return m_currentModeId; }
  virtual void setCurrentModeId(int v) { m_currentModeId = v; }
  virtual engine::Dictionary* getBigMapData() const { return m_bigMapData; }
  virtual engine::Dictionary* getDetailMapData() const { return m_detailMapData; }
  virtual engine::Dictionary* getStarRewardData() const { return m_starRewardData; }
  virtual engine::Dictionary* getStarRewardValData() const { return m_starRewardValData; }
  virtual int getTotalStars() const { return m_totalStars; }
  virtual void setTotalStars(int v) { m_totalStars = v; }
  virtual int getCurrentActMapId() const { return m_currentActMapId; }
  virtual void setCurrentActMapId(int v) { m_currentActMapId = v; }
  virtual bool getIsActMap() const { return m_isActMap; }
  virtual void setIsActMap(bool v) { m_isActMap = v; }
  virtual bool getHasSelectLevel() const { return m_hasSelectLevel; }
  virtual void setHasSelectLevel(bool v) { m_hasSelectLevel = v; }

  // Rebuilds every level, locked but the first, from the map table.
  void initDetailData();
  void initBigMapData();
  virtual void reset();

  // The big-map list (big map id -> stars). False when it is null or had to
  // be mended: the first big map, one below the highest named, or one whose
  // first level is open, missing.
  bool parseBigMapData(const engine::Dictionary* data);
  void parseDetailMapData(const engine::Dictionary* data);
  // Needs "starReward"; without it nothing changes. bigMapId -1: the current one.
  void praseRewardStar(const engine::Dictionary* data, int bigMapId);

  int getCurrentMapId() const;
  LevelData* getLevelDetailData(int mapId) const;
  int getLevelNum(int bigMapId) const;
  int getTotalStar(int bigMapId) const;
  int getGainedStar(int bigMapId) const;
  int getLevelStar(int bigMapId, int level) const;
  int getTotalGainedStar() const;
  int getTotalOpenStar() const;
  int getRewardIndex(int bigMapId) const;
  bool bReward(int bigMapId) const;

  void manualSelectLevelId(int level);
  void checkIsLastMap();
  int getLastMapId(int bigMapId) const;
  int getFirstOpenMapId(int bigMapId) const;
  int getLastAvailbleMapId(int bigMapId) const;
  void tryGoToNearestLevel(int mapId, int bigMapId);

  void buyLevelCount(int mapId);
  void openBigMap(int bigMapId, int stars);
  void openMap(int mapId);
  void completeMap(int mapId);
  void setTutorialMapStar(int) {}

  static int makeMapId(int mode, int bigMapId, int level) { return mode * 10000 + bigMapId * 100 + level; }
  static int mapModeOf(int mapId) { return mapId / 10000; }
  static int bigMapIdOf(int mapId) { return (mapId / 100) % 100; }
  static int levelIdOf(int mapId) { return mapId % 100; }

  static constexpr int kBigMapCount = 13;
  static constexpr int kModeCount = 3;
  static constexpr int kFirstMapId = 10101;

 private:
  // The level list of one big map and mode, null when not held.
  engine::Array* levelsOf(int bigMapId, int mode) const;
  LevelData* levelAt(int bigMapId, int mode, int level) const;
  int firstOrLastOpenMapId(int bigMapId, bool fromLast) const;
  // Every big map from the first to `highest` open; false when one was not.
  bool keepOpenUpTo(int highest, const engine::Dictionary* heldStars);

  int m_currentMapBigId = 1;
  int m_currentLevelId = 1;
  int m_currentModeId = 1;
  engine::Dictionary* m_bigMapData;
  engine::Dictionary* m_detailMapData;
  engine::Dictionary* m_starRewardData;
  engine::Dictionary* m_starRewardValData;
  int m_totalStars = 0;
  // Bit b: big map b's stars were counted from its levels, not given by a
  // big-map list.
  unsigned m_countedBigMaps = 0;
  int m_currentActMapId = 0;
  bool m_isActMap = false;
  bool m_hasSelectLevel = false;
};

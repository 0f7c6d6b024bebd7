// LevelData: the player's progress on one campaign level: its state, best
// stars and how often it can still be played today.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

enum LevelState {
  kLevelStateLocked = 0,
  kLevelStateOpen = 1,
  kLevelStateComplete = 2,
  kLevelStateClosed = 3,
};

class LevelData : public engine::Ref {
 public:
  static LevelData* create();

  virtual int getMapId() const { return m_mapId; }
  virtual void setMapId(int v) { m_mapId = v; }
  virtual int getState() const { return m_state; }
  virtual void setState(int v) { m_state = v; }
  virtual int getMaxStar() const { return m_maxStar; }
  virtual void setMaxStar(int v) { m_maxStar = v; }
  virtual int getPlayCount() const { return m_playCount; }
  virtual void setPlayCount(int v) { m_playCount = v; }
  virtual int getbuyCount() const { return m_buyCount; }
  virtual void setbuyCount(int v) { m_buyCount = v; }
  virtual int getCanBuyCount() const { return m_canBuyCount; }
  virtual void setCanBuyCount(int v) { m_canBuyCount = v; }
  virtual int getCanPlayCount() const { return m_canPlayCount; }
  virtual void setCanPlayCount(int v) { m_canPlayCount = v; }
  virtual std::string getLastPlayTime() const { return m_lastPlayTime; }
  virtual void setLastPlayTime(std::string v) { m_lastPlayTime = std::move(v); }

  // Clears every field, then takes the keys present. Null does nothing.
  void parse(const engine::Dictionary* data);
  bool isLevelEnable() const { return m_state != kLevelStateLocked; }
  bool isLevelComplete() const { return m_state == kLevelStateComplete || m_state == kLevelStateClosed; }
  bool isLevelClose() const { return m_state == kLevelStateClosed; }
  // Not yet cleared and its map opens with a story battle.
  bool isStoryMode() const;

 private:
  int m_mapId = 0;
  int m_state = 0;
  int m_maxStar = 0;
  int m_playCount = 0;
  int m_buyCount = 0;
  int m_canBuyCount = 0;
  int m_canPlayCount = 0;
  std::string m_lastPlayTime;
};

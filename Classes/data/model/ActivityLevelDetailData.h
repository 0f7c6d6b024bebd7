// ActivityLevelDetailData: the player's counters on one level of an activity.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

// One entry in the map of ActivityDetailData, created there for each map in a reply.
// ActivityList::buyLevelCount() later adjusts the counters locally after a purchase.
class ActivityLevelDetailData : public engine::Ref {
 public:
  static ActivityLevelDetailData* create();

  virtual int getMapId() const { return m_mapId; }
  // Set it before the object is stored: the id is used as the dictionary key, and a later change
  // does not move the entry.
  virtual void setMapId(int v) { m_mapId = v; }
  virtual int getCanBuyCount() const { return m_canBuyCount; }
  virtual void setCanBuyCount(int v) { m_canBuyCount = v; }
  virtual int getMaxStar() const { return m_maxStar; }
  virtual void setMaxStar(int v) { m_maxStar = v; }
  virtual int getPlayCount() const { return m_playCount; }
  virtual void setPlayCount(int v) { m_playCount = v; }
  virtual int getState() const { return m_state; }
  virtual void setState(int v) { m_state = v; }
  virtual int getBuyCount() const { return m_buyCount; }
  virtual void setBuyCount(int v) { m_buyCount = v; }
  virtual int getCostStrength() const { return m_costStrength; }
  virtual void setCostStrength(int v) { m_costStrength = v; }
  virtual int getCanPlayCount() const { return m_canPlayCount; }
  virtual void setCanPlayCount(int v) { m_canPlayCount = v; }
  // Not part of the reply: parse() leaves it alone, so it is false unless a caller sets it.
  virtual bool getIsDummy() const { return m_isDummy; }
  virtual void setIsDummy(bool v) { m_isDummy = v; }

  void parse(const engine::Dictionary* data);

 private:
  int m_mapId = 0;
  // Purchases left; a purchase lowers it, but not below 0.
  int m_canBuyCount = 0;
  int m_maxStar = 0;
  int m_playCount = 0;
  int m_state = 0;
  int m_buyCount = 0;
  int m_costStrength = 0;
  // Plays left, the figure summed by getTotalCanPlayCount().
  int m_canPlayCount = 0;
  bool m_isDummy = false;
};

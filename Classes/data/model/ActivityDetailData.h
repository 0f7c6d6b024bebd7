// ActivityDetailData: the levels of one activity with the player's counters.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class ActivityDetailData : public engine::Ref {
 public:
  static ActivityDetailData* create();
  ActivityDetailData();
  ~ActivityDetailData() override;

  virtual int getActId() const { return m_actId; }
  virtual void setActId(int v) { m_actId = v; }
  // map id (integer key) to ActivityLevelDetailData.
  virtual engine::Dictionary* getActMaps() const { return m_actMaps; }

  void parse(const engine::Dictionary* data);
  // Plays left over the n levels of highest map id; 0 or n past the end: all.
  int getTotalCanPlayCount(int n) const;

 private:
  int m_actId = 0;
  engine::Dictionary* m_actMaps;
};

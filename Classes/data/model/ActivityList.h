// ActivityList: the timed activities by id and the level details of those
// the player has opened.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class ActivityData;

class ActivityList : public engine::Ref {
 public:
  ActivityList();
  ~ActivityList() override;

  // activity id (integer key) to ActivityData.
  virtual engine::Dictionary* getActivities() const { return m_activities; }
  // activity id (integer key) to ActivityDetailData.
  virtual engine::Dictionary* getActDetails() const { return m_actDetails; }

  virtual void reset();
  void parse(const engine::Array* list);
  void parseDetail(const engine::Dictionary* data);
  virtual void updateData(double dt);
  ActivityData* getActById(int actId) const;
  bool isActOpen(int actId) const;
  void buyLevelCount(int mapId);

 private:
  engine::Dictionary* m_activities;
  engine::Dictionary* m_actDetails;
};

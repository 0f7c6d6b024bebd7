// OSAActData: one opening-server activity (a goal offered in a new server's
// first days) and the player's state on it: 0 open, 1 reached and
// collectable, 2 collected, with the progress shown.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class OSAActData : public engine::Ref {
 public:
  static OSAActData* create();
  ~OSAActData() override;

  virtual int getActId() const { return m_actId; }
  virtual void setActId(int v) { m_actId = v; }
  virtual int getActType() const { return m_actType; }
  virtual void setActType(int v) { m_actType = v; }
  virtual int getState() const { return m_state; }
  virtual void setState(int v) { m_state = v; }
  virtual int getCurrentVal() const { return m_currentVal; }
  virtual void setCurrentVal(int v) { m_currentVal = v; }
  virtual engine::Dictionary* getParam() const { return m_param; }
  virtual void setParam(engine::Dictionary* param);

  // The type comes from the activity table (0 without a row); the progress
  // from "star" or "count" by type. Null changes nothing.
  void parse(const engine::Dictionary* data);

  enum State { kStateOpen = 0, kStateReached = 1, kStateCollected = 2 };

 private:
  int m_actId = 0;
  int m_actType = 0;
  int m_state = 0;
  int m_currentVal = 0;
  engine::Dictionary* m_param = nullptr;
};

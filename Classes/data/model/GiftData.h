// GiftData: one entry of the reward centre. This base reads the state and
// keeps no clock; the kinds with a countdown override updateData. The kinds,
// their rewards and texts come with the gift replies.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class GiftData : public engine::Ref {
 public:
  static GiftData* create();

  virtual void parse(const engine::Dictionary* data);
  virtual void updateData(double dt) {}
  // Ready or waiting, not yet collected.
  virtual bool canShowInRewardCenter() const { return m_state != 2; }

  int getType() const { return m_type; }
  void setType(int v) { m_type = v; }
  int getState() const { return m_state; }
  void setState(int v) { m_state = v; }

 private:
  int m_type = 0;
  int m_state = 0;
};

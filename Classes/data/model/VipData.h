// VipData: the player's VIP level and VIP experience.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class VipData : public engine::Ref {
 public:
  VipData() { reset(); }

  // Needs both "level" and "exp"; a reply lacking one changes nothing.
  bool parse(const engine::Dictionary* data);
  virtual void reset() { m_vipLv = m_vipExp = 0; }
  // The VIP row of the level lets gems stand in for missing evolution items.
  bool canUseGemReplaceEvoItem() const;

  int getVipLv() const { return m_vipLv; }
  void setVipLv(int v) { m_vipLv = v; }
  int getVipExp() const { return m_vipExp; }
  void setVipExp(int v) { m_vipExp = v; }

 private:
  int m_vipLv = 0;
  int m_vipExp = 0;
};

// LuckyData: the battle lucky meter (full at 200) and the draw-card lucky
// counter (full at 9: the tenth draw is the lucky one).
#pragma once
#include <climits>

#include "engine/Ref.h"

class LuckyData : public engine::Ref {
 public:
  LuckyData() { reset(); }

  virtual void reset() { m_battleLucky = m_drawCardLucky = 0; }
  bool isBattleLuckyFull() const { return m_battleLucky >= kBattleLuckyFull; }
  bool isDrawCardLuckyFull() const { return m_drawCardLucky >= kDrawCardLuckyFull; }
  int getRemainTimesToFull() const {
    const long long left = kDrawCardLuckyFull + 1LL - m_drawCardLucky;
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
  }

  int getBattleLucky() const { return m_battleLucky; }
  void setBattleLucky(int v) { m_battleLucky = v; }
  int getDrawCardLucky() const { return m_drawCardLucky; }
  void setDrawCardLucky(int v) { m_drawCardLucky = v; }

  static constexpr int kBattleLuckyFull = 200;
  static constexpr int kDrawCardLuckyFull = 9;

 private:
  int m_battleLucky = 0;
  int m_drawCardLucky = 0;
};

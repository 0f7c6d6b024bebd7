// ActivityData: one timed activity as the list reply gives it: whether it can
// be played and the countdowns to its opening and its closing.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class ActivityData : public engine::Ref {
 public:
  static ActivityData* create();

  virtual int getActId() const { return m_actId; }
  virtual void setActId(int v) { m_actId = v; }
  virtual double getOpenCD() const { return m_openCD; }
  virtual void setOpenCD(double v) { m_openCD = v; }
  virtual double getCloseCD() const { return m_closeCD; }
  virtual void setCloseCD(double v) { m_closeCD = v; }
  virtual bool getCanPlay() const { return m_canPlay; }
  virtual void setCanPlay(bool v) { m_canPlay = v; }

  void parse(const engine::Dictionary* data);
  // Both countdowns run down and stop at 0.
  void updateData(double dt);
  bool isActivityOpen() const { return m_canPlay && m_openCD <= 0; }
  // Closing more than 100 days ahead counts as never closing.
  bool isAlwaysOpen() const;
  bool shouldHideInfo() const { return m_openCD <= 0 && m_closeCD <= 0; }
  // The countdown to closing while open, else to opening, as a time text.
  std::string getTimerText() const;
  // 0 while open; 1 for an activity opened by date; else the map id whose
  // clearing unlocks it.
  int getTitleKey() const;

 private:
  int m_actId = 0;
  double m_openCD = 0;
  double m_closeCD = 0;
  bool m_canPlay = false;
};

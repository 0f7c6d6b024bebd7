// SignInData: the daily sign-in: the month, the days signed in it, the days
// signed late for gems, and whether today is still open. It gives nothing by
// itself (the sign-in table does) and never shows in the reward centre.
#pragma once
#include "data/model/GiftData.h"

class SignInData : public GiftData {
 public:
  static SignInData* create();
  SignInData() { setType(kGiftTypeSignIn); }

  // Needs "state", "month" and "params" with "times" and "useCoinTimes".
  bool parse(const engine::Dictionary* data) override;
  bool canShowInRewardCenter() const override { return false; }

  virtual int getTimes() const { return m_times; }
  virtual void setTimes(int v) { m_times = v; }
  virtual int getResignTimes() const { return m_resignTimes; }
  virtual void setResignTimes(int v) { m_resignTimes = v; }
  virtual int getMonth() const { return m_month; }
  virtual void setMonth(int v) { m_month = v; }

  // Today is not signed yet.
  bool canSign() const { return m_state != kStateCollected; }
  int getResignPrice() const { return kResignPrice; }
  // The days of this month (by the server's date) missed so far, at most 25.
  int getCanResignTimes() const;
  bool canResign() const { return getCanResignTimes() > 0; }

  static constexpr int kResignPrice = 50;
  static constexpr int kMaxResignTimes = 25;

 private:
  int m_times = 0;
  int m_resignTimes = 0;
  int m_month = 0;
};

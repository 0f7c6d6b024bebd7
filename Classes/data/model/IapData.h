// IapData: the recharge offers, highest id first, and the month card's
// remaining days and reward times.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class IapData : public engine::Ref {
 public:
  IapData();
  ~IapData() override;

  // Logout: the offers and the month card of the account that leaves.
  virtual void reset();
  // The recharge list: one offer per value of the dictionary (the keys are
  // not used); offers lacking a key are left out. Null changes nothing.
  void parse(const engine::Dictionary* data);
  // IapItem, highest iap id first.
  engine::Array* getIapList() const { return m_list; }
  bool isEmpty() const;
  void parseMonthCardRemainTime(int days) { m_monthCardRemainDays = days; }
  void parseMonthCardRemainTimes(int times) { m_monthCardRemainTimes = times; }
  int getMonthCardRemainDays() const { return m_monthCardRemainDays; }
  int getMonthCardRemainTimes() const { return m_monthCardRemainTimes; }
  bool hasMonthCard() const { return m_monthCardRemainTimes > 0; }

 private:
  engine::Array* m_list;
  int m_monthCardRemainDays = 0;
  int m_monthCardRemainTimes = 0;
};

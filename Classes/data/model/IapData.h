// IapData: the recharge offers and the month card's remaining days and
// reward times. The offer records come with the recharge list reply.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
}

class IapData : public engine::Ref {
 public:
  IapData();
  ~IapData() override;

  // Empties the offers; the month card's counters stay.
  virtual void reset();
  engine::Array* getIapList() const { return m_list; }
  bool isEmpty() const;
  void parseMonthCardRemainTime(int days) { m_monthCardRemainDays = days; }
  void parseMonthCardRemainTimes(int times) { m_monthCardRemainTimes = times; }
  int getMonthCardRemainTime() const { return m_monthCardRemainDays; }
  int getMonthCardRemainTimes() const { return m_monthCardRemainTimes; }
  bool hasMonthCard() const { return m_monthCardRemainTimes > 0; }

 private:
  engine::Array* m_list;
  int m_monthCardRemainDays = 0;
  int m_monthCardRemainTimes = 0;
};

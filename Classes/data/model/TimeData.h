// TimeData: the server's clock: the date and time the server last reported,
// advanced by frame time, with the fraction of a second not yet added.
#pragma once
#include "app/util/DateTime.h"
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class TimeData : public engine::Ref {
 public:
  TimeData() { reset(); }

  // Needs "year", "month", "monthDay" and "secondsTo24OClock"; a reply
  // lacking one changes nothing (returns false).
  bool parse(const engine::Dictionary* data);
  virtual void updateData(double dt);
  // The device's time until the server says otherwise.
  virtual void reset();
  DateTime getDate() const { return m_date; }
  double getAccumulator() const { return m_accumulator; }

 private:
  DateTime m_date;
  double m_accumulator = 0;
};

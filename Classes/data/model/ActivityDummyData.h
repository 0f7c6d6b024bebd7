// ActivityDummyData: an activity that exists only on the client (an entry the
// list shows before the server names it): both countdowns 0, not playable.
#pragma once
#include "data/model/ActivityData.h"

class ActivityDummyData : public ActivityData {
 public:
  static ActivityDummyData* create(int actId);
};

// SyncUIData: how long ago each list screen last fetched its list; a screen
// that finds its timer past the threshold re-requests on entering.
#pragma once
#include "engine/Ref.h"

enum SyncUIDataType {
  kSyncUIDataTypeBag = 0,
  kSyncUIDataTypeCards = 1,
  kSyncUIDataTypeHelper = 2,
  kSyncUIDataTypeMonthCard = 3,
  kSyncUIDataTypeHireFriend = 4,
  kSyncUIDataTypeFriends = 5,
  kSyncUIDataTypeMails = 6,
  kSyncUIDataTypeCount = 7,
};

class SyncUIData : public engine::Ref {
 public:
  SyncUIData() { reset(); }

  // Every timer starts at its threshold, so the first visit fetches.
  virtual void reset();
  virtual void updateData(float dt);
  bool isNeedSync(int type) const;
  void synced(int type);
  float getTimer(int type) const;
  static float getThreshold(int type);

 private:
  float m_timers[kSyncUIDataTypeCount] = {};
};

/*
 * Counts time up per list type and reports a type as due once its timer reaches its threshold;
 * updateData advances all timers, synced zeroes one.
 */
#include "data/model/SyncUIData.h"

namespace {
constexpr float kThresholds[kSyncUIDataTypeCount] = {300, 300, 300, 3600, 3600, 60, 300};
bool validType(int type) { return type >= 0 && type < kSyncUIDataTypeCount; }
}  // namespace

float SyncUIData::getThreshold(int type) { return validType(type) ? kThresholds[type] : 0; }

void SyncUIData::reset() {
  for (int i = 0; i < kSyncUIDataTypeCount; ++i) m_timers[i] = kThresholds[i];
}

void SyncUIData::updateData(float dt) {
  for (float& t : m_timers) t += dt;
}

// An unknown type never needs a sync; type 5, once synced, is due again after 60.
bool SyncUIData::isNeedSync(int type) const { return validType(type) && m_timers[type] >= kThresholds[type]; }

void SyncUIData::synced(int type) {
  if (validType(type)) m_timers[type] = 0;
}

float SyncUIData::getTimer(int type) const { return validType(type) ? m_timers[type] : 0; }

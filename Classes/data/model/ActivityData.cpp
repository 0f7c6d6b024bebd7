/*
 * Reads one activity from a server reply, runs its two countdowns down in seconds and derives the
 * timer text and title key from them. Whether the activity is open decides which countdown is
 * shown.
 */
#include "data/model/ActivityData.h"

#include <climits>
#include <cmath>
#include <vector>

#include "data/config/ActivityConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/model/ModelServices.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

ActivityData* ActivityData::create() {
  auto* act = new ActivityData();
  act->autorelease();
  return act;
}

void ActivityData::parse(const engine::Dictionary* data) {
  if (!data) return;
  int id = getActId();
  double cd = 0;
  bool canPlay = false;
  if (WireValue::readInt(data, "actId", id)) setActId(id);
  if (WireValue::readDouble(data, "openCD", cd)) setOpenCD(cd);
  if (WireValue::readDouble(data, "closeCD", cd)) setCloseCD(cd);
  // Starts from false, so a reply without canPlay closes the activity, while a missing id or
  // countdown keeps its old value.
  WireValue::readBool(data, "canPlay", canPlay);
  setCanPlay(canPlay);
}

void ActivityData::updateData(double dt) {
  // A NaN would pass every comparison below and stay in the countdown for good.
  if (!std::isfinite(dt)) return;
  if (m_openCD > 0) m_openCD -= dt;
  if (m_closeCD > 0) m_closeCD -= dt;
  if (m_openCD < 0) m_openCD = 0;
  if (m_closeCD < 0) m_closeCD = 0;
}

std::string ActivityData::getTimerText() const {
  const double left = isActivityOpen() ? m_closeCD : m_openCD;
  // A countdown never shows less than 0, nor more than the int range holds.
  const int seconds = !(left > 0) ? 0 : left >= INT_MAX ? INT_MAX : static_cast<int>(left);
  return ModelServices::timeString(seconds);
}

// Whole days are compared, so 100.5 days is cut to 100 and does not count; 101 days does.
bool ActivityData::isAlwaysOpen() const { return std::trunc(m_closeCD / 86400) > 100; }

// Only the first level's map is consulted. A missing row, level or map also gives 0.
int ActivityData::getTitleKey() const {
  if (isActivityOpen()) return 0;
  const ActivityDat* row = GetActivityConfig()->getDatById(getActId());
  if (!row) return 0;
  if (row->getOpenType() != 0) return 1;
  const std::vector<int> levels = row->getLevelIds();
  if (levels.empty()) return 0;
  const MapInfoDat* map = GetMapInfoConfig()->getDatByID(levels.front());
  return map ? map->getPreMapId() : 0;
}

/*
 * Keeps two dictionaries under the same activity ids: the activities, replaced as a whole by
 * parse(), and their level details, added or refreshed one at a time by parseDetail().
 * updateData() runs the countdowns of the first, and buyLevelCount() changes counters in the
 * second.
 */
#include "data/model/ActivityList.h"

#include <algorithm>

#include "data/model/ActivityData.h"
#include "data/model/ActivityDetailData.h"
#include "data/model/ActivityLevelDetailData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

ActivityList::ActivityList() : m_activities(engine::Dictionary::create()), m_actDetails(engine::Dictionary::create()) {
  m_activities->retain();
  m_actDetails->retain();
}

ActivityList::~ActivityList() {
  engine::safeRelease(m_activities);
  engine::safeRelease(m_actDetails);
}

void ActivityList::reset() {
  m_activities->removeAllObjects();
  m_actDetails->removeAllObjects();
}

void ActivityList::parse(const engine::Array* list) {
  if (!list) return;
  // Old activities are dropped and new objects made, so a pointer from getActById() should not be
  // held across a parse without a retain. A null list keeps everything; an empty one clears the
  // activities.
  m_activities->removeAllObjects();
  for (engine::Ref* element : *list) {
    auto* item = dynamic_cast<engine::Dictionary*>(element);
    if (!item) continue;
    ActivityData* act = ActivityData::create();
    act->parse(item);
    m_activities->setObject(act, static_cast<intptr_t>(act->getActId()));
  }
}

void ActivityList::parseDetail(const engine::Dictionary* data) {
  int actId = 0;
  if (!data || !WireValue::readInt(data, "actId", actId)) return;
  // A known detail is refreshed in place, so pointers to it stay good although its levels are
  // rebuilt.
  auto* detail = static_cast<ActivityDetailData*>(m_actDetails->objectForKey(static_cast<intptr_t>(actId)));
  if (!detail) {
    detail = ActivityDetailData::create();
    m_actDetails->setObject(detail, static_cast<intptr_t>(actId));
  }
  detail->parse(data);
}

void ActivityList::updateData(double dt) {
  for (const engine::DictElement& e : m_activities->elements()) static_cast<ActivityData*>(e.object)->updateData(dt);
}

ActivityData* ActivityList::getActById(int actId) const {
  return static_cast<ActivityData*>(m_activities->objectForKey(static_cast<intptr_t>(actId)));
}

// An unknown id counts as closed.
bool ActivityList::isActOpen(int actId) const {
  ActivityData* act = getActById(actId);
  return act && act->isActivityOpen();
}

// Books one purchase locally: counters of 1 bought, 2 buyable and 0 playable become 2, 1 and 1.
// Only the first detail containing the map is changed, and an unknown map changes nothing.
void ActivityList::buyLevelCount(int mapId) {
  for (const engine::DictElement& e : m_actDetails->elements()) {
    auto* detail = static_cast<ActivityDetailData*>(e.object);
    auto* level =
        static_cast<ActivityLevelDetailData*>(detail->getActMaps()->objectForKey(static_cast<intptr_t>(mapId)));
    if (!level) continue;
    level->setBuyCount(level->getBuyCount() + 1);
    level->setCanBuyCount(std::max(0, level->getCanBuyCount() - 1));
    level->setCanPlayCount(level->getCanPlayCount() + 1);
    return;
  }
}

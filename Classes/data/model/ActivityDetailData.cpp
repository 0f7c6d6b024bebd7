/*
 * Holds the levels of one activity by map id and adds up the plays left on them. Each parse()
 * rebuilds the level objects, so pointers to earlier ones should not be kept without a retain.
 */
#include "data/model/ActivityDetailData.h"

#include <algorithm>
#include <vector>

#include "data/model/ActivityLevelDetailData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

ActivityDetailData* ActivityDetailData::create() {
  auto* detail = new ActivityDetailData();
  detail->autorelease();
  return detail;
}

// create() returns an autoreleased dictionary; the retain keeps it until the destructor releases
// it.
ActivityDetailData::ActivityDetailData() : m_actMaps(engine::Dictionary::create()) { m_actMaps->retain(); }

ActivityDetailData::~ActivityDetailData() { engine::safeRelease(m_actMaps); }

void ActivityDetailData::parse(const engine::Dictionary* data) {
  if (!data) return;
  WireValue::readInt(data, "actId", m_actId);
  // Cleared before the maps are looked up, so a reply without them leaves no levels.
  m_actMaps->removeAllObjects();
  engine::Array* maps = WireValue::arrayForKey(data, "maps");
  if (!maps) return;
  for (engine::Ref* element : *maps) {
    auto* map = dynamic_cast<engine::Dictionary*>(element);
    if (!map) continue;
    ActivityLevelDetailData* level = ActivityLevelDetailData::create();
    level->parse(map);
    m_actMaps->setObject(level, static_cast<intptr_t>(level->getMapId()));
  }
}

int ActivityDetailData::getTotalCanPlayCount(int n) const {
  std::vector<ActivityLevelDetailData*> levels;
  for (const engine::DictElement& e : m_actMaps->elements()) {
    levels.push_back(static_cast<ActivityLevelDetailData*>(e.object));
  }
  // The dictionary gives no order by map id, so sorting is what places the highest ids at the end.
  std::sort(levels.begin(), levels.end(),
            [](const ActivityLevelDetailData* a, const ActivityLevelDetailData* b) { return a->getMapId() < b->getMapId(); });
  // With maps 1, 2 and 3, n = 2 starts at index 1 and adds maps 2 and 3. A negative n takes all
  // levels.
  size_t take = levels.size();
  if (n > 0 && static_cast<size_t>(n) < levels.size()) take = static_cast<size_t>(n);
  // The wide sum cannot overflow while adding; only the result is capped to int.
  long long sum = 0;
  for (size_t i = levels.size() - take; i < levels.size(); ++i) sum += levels[i]->getCanPlayCount();
  return sum > 2147483647 ? 2147483647 : static_cast<int>(sum);
}

#include "data/model/MapData.h"

#include <algorithm>
#include <vector>

#include "data/config/LevelStarConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/model/LevelData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/Log.h"

namespace {
engine::Dictionary* retainedDictionary() {
  engine::Dictionary* d = engine::Dictionary::create();
  d->retain();
  return d;
}
}  // namespace

MapData::MapData()
    : m_bigMapData(retainedDictionary()),
      m_detailMapData(retainedDictionary()),
      m_starRewardData(retainedDictionary()),
      m_starRewardValData(retainedDictionary()) {
  MapData::reset();
}

MapData::~MapData() {
  engine::safeRelease(m_bigMapData);
  engine::safeRelease(m_detailMapData);
  engine::safeRelease(m_starRewardData);
  engine::safeRelease(m_starRewardValData);
}

void MapData::reset() {
  m_bigMapData->removeAllObjects();
  m_detailMapData->removeAllObjects();
  m_starRewardData->removeAllObjects();
  m_starRewardValData->removeAllObjects();
  m_currentMapBigId = 1;
  m_currentModeId = 1;
  m_currentLevelId = 1;
  m_totalStars = 0;
  m_currentActMapId = 0;
  m_isActMap = false;
  m_hasSelectLevel = false;
  initDetailData();
  initBigMapData();
}

void MapData::initDetailData() {
  m_detailMapData->removeAllObjects();
  for (int big = 1; big <= kBigMapCount; ++big) {
    engine::Dictionary* modes = engine::Dictionary::create();
    for (int mode = 1; mode <= kModeCount; ++mode) modes->setObject(engine::Array::create(), static_cast<intptr_t>(mode));
    m_detailMapData->setObject(modes, static_cast<intptr_t>(big));
  }
  // The table is ordered by map id, so every list is filed in ascending order.
  for (const auto& entry : GetMapInfoConfig()->getMapInfoDat()) {
    const int mapId = entry.first;
    const int mode = mapModeOf(mapId);
    if (mode < 1 || mode > kModeCount) continue;
    engine::Array* levels = levelsOf(bigMapIdOf(mapId), mode);
    if (!levels) continue;
    LevelData* level = LevelData::create();
    level->setMapId(mapId);
    level->setState(mapId == kFirstMapId ? kLevelStateOpen : kLevelStateLocked);
    levels->addObject(level);
    ++m_totalStars;
  }
}

// Big map 1 is open from the start; its 0 is a count of levels, not a figure
// of the server's.
void MapData::initBigMapData() {
  m_bigMapData->setObject(engine::Integer::create(0), static_cast<intptr_t>(1));
  m_countedBigMaps = 1u << 1;
}

bool MapData::parseBigMapData(const engine::Dictionary* data) {
  if (!data) return false;
  // Big maps open one after another from the first, which is open from the
  // start: a list naming big map 5 without 3 has lost a key on the way, and
  // taking it as closed would leave a dead flag on a map the player reached.
  // So has a list without a big map whose first level the level lists
  // showed open. Such a big map keeps the stars held for it before, or else
  // counts its cleared levels.
  engine::Dictionary* before = engine::Dictionary::create();
  for (const engine::DictElement& e : m_bigMapData->elements()) before->setObject(e.object, e.intKey);
  m_bigMapData->removeAllObjects();
  int highest = 1;
  for (const engine::DictElement& e : data->elements()) {
    int big = 0;
    if (!WireValue::parseDecimalKey(e.strKey, big)) continue;
    m_bigMapData->setObject(engine::Integer::create(WireValue::toInt(e.object)), static_cast<intptr_t>(big));
    if (big >= 0 && big <= kBigMapCount) {
      highest = std::max(highest, big);
      m_countedBigMaps &= ~(1u << big);
    }
  }
  for (int big = highest + 1; big <= kBigMapCount; ++big) {
    LevelData* first = levelAt(big, 1, 1);
    if (first && first->isLevelEnable()) highest = big;
  }
  return keepOpenUpTo(highest, before);
}

// One the list lacks keeps the stars held for it, or else counts its
// cleared levels.
bool MapData::keepOpenUpTo(int highest, const engine::Dictionary* heldStars) {
  bool whole = true;
  for (int big = 1; big <= highest; ++big) {
    const auto key = static_cast<intptr_t>(big);
    if (m_bigMapData->objectForKey(key)) continue;
    engine::Ref* held = heldStars ? heldStars->objectForKey(key) : nullptr;
    m_bigMapData->setObject(engine::Integer::create(held ? WireValue::toInt(held) : getGainedStar(big)), key);
    if (!held) m_countedBigMaps |= 1u << big;
    engine::log("MapData: big-map list lacks open big map %d; kept open", big);
    whole = false;
  }
  return whole;
}

void MapData::parseDetailMapData(const engine::Dictionary* data) {
  engine::Dictionary* info = WireValue::dictForKey(data, "info");
  if (!info) return;
  int big = -1;
  WireValue::readInt(data, "groupId", big);
  praseRewardStar(data, big);
  if (big < 0 || !m_detailMapData->objectForKey(static_cast<intptr_t>(big))) return;
  for (int mode = 1; mode <= kModeCount; ++mode) {
    if (engine::Array* levels = levelsOf(big, mode)) {
      for (engine::Ref* level : *levels) static_cast<LevelData*>(level)->setState(kLevelStateLocked);
    }
  }
  for (const engine::DictElement& e : info->elements()) {
    int mapId = 0;
    auto* value = dynamic_cast<engine::Dictionary*>(e.object);
    if (!value || !WireValue::parseDecimalKey(e.strKey, mapId)) continue;
    // Entries of another big map cannot land in this one's lists.
    if (bigMapIdOf(mapId) != big) continue;
    if (LevelData* level = levelAt(big, mapModeOf(mapId), levelIdOf(mapId))) {
      level->parse(value);
      // The slot is this map's whatever the entry says; lookups by id rely on it.
      level->setMapId(mapId);
    }
  }
  // A list showing its first level open says the player reached this big map
  // (and so every one before it), even when the big-map list was lost on the
  // way and never mended.
  LevelData* first = levelAt(big, 1, 1);
  if (first && first->isLevelEnable() && big <= kBigMapCount) keepOpenUpTo(big, nullptr);
  // Stars no big-map list gave are counted again from the levels just read.
  const auto key = static_cast<intptr_t>(big);
  if (big <= kBigMapCount && (m_countedBigMaps & (1u << big)) && m_bigMapData->objectForKey(key)) {
    m_bigMapData->setObject(engine::Integer::create(getGainedStar(big)), key);
  }
}

void MapData::praseRewardStar(const engine::Dictionary* data, int bigMapId) {
  engine::Dictionary* reward = WireValue::dictForKey(data, "starReward");
  if (!reward) return;
  const int big = bigMapId == -1 ? m_currentMapBigId : bigMapId;
  int star = 0;
  bool rewarded = false;
  WireValue::readInt(reward, "star", star);
  WireValue::readBool(reward, "isRewarded", rewarded);
  m_starRewardData->setObject(engine::Integer::create(star), static_cast<intptr_t>(big));
  m_starRewardValData->setObject(engine::Bool::create(rewarded), static_cast<intptr_t>(big));
}

int MapData::getCurrentMapId() const { return makeMapId(m_currentModeId, m_currentMapBigId, m_currentLevelId); }

engine::Array* MapData::levelsOf(int bigMapId, int mode) const {
  auto* modes = static_cast<engine::Dictionary*>(m_detailMapData->objectForKey(static_cast<intptr_t>(bigMapId)));
  return modes ? static_cast<engine::Array*>(modes->objectForKey(static_cast<intptr_t>(mode))) : nullptr;
}

LevelData* MapData::levelAt(int bigMapId, int mode, int level) const {
  engine::Array* levels = levelsOf(bigMapId, mode);
  if (!levels || level < 1) return nullptr;
  return static_cast<LevelData*>(levels->objectAtIndex(static_cast<size_t>(level - 1)));
}

LevelData* MapData::getLevelDetailData(int mapId) const {
  return levelAt(bigMapIdOf(mapId), mapModeOf(mapId), levelIdOf(mapId));
}

int MapData::getLevelNum(int bigMapId) const {
  engine::Array* levels = levelsOf(bigMapId, 1);
  return levels ? static_cast<int>(levels->count()) : 0;
}

int MapData::getTotalStar(int bigMapId) const {
  int n = 0;
  for (int mode = 1; mode <= kModeCount; ++mode) {
    if (engine::Array* levels = levelsOf(bigMapId, mode)) n += static_cast<int>(levels->count());
  }
  return n;
}

int MapData::getGainedStar(int bigMapId) const {
  int n = 0;
  for (int mode = 1; mode <= kModeCount; ++mode) {
    if (engine::Array* levels = levelsOf(bigMapId, mode)) {
      for (engine::Ref* level : *levels) n += static_cast<LevelData*>(level)->isLevelComplete() ? 1 : 0;
    }
  }
  return n;
}

int MapData::getLevelStar(int bigMapId, int level) const {
  int n = 0;
  for (int mode = 1; mode <= kModeCount; ++mode) {
    LevelData* data = levelAt(bigMapId, mode, level);
    if (data && data->isLevelComplete()) ++n;
  }
  return n;
}

int MapData::getTotalGainedStar() const {
  long long sum = 0;
  for (const engine::DictElement& e : m_bigMapData->elements()) sum += WireValue::toInt(e.object);
  return sum > 2147483647 ? 2147483647 : static_cast<int>(sum);
}

int MapData::getTotalOpenStar() const {
  // A big map's level list arrives only when its level screen asks for it,
  // so until then the server's big-map list is what says it is open;
  // counting the lists alone showed the first map's levels as the total
  // even with its stars above them.
  int k = 0;
  for (const engine::DictElement& e : m_detailMapData->elements()) {
    LevelData* first = levelAt(static_cast<int>(e.intKey), 1, 1);
    if ((first && first->isLevelEnable()) || m_bigMapData->objectForKey(e.intKey)) ++k;
  }
  int n = 0;
  for (const engine::DictElement& e : m_detailMapData->elements()) {
    if (e.intKey <= k) n += getTotalStar(static_cast<int>(e.intKey));
  }
  return n;
}

int MapData::getRewardIndex(int bigMapId) const {
  engine::Ref* target = m_starRewardData->objectForKey(static_cast<intptr_t>(bigMapId));
  if (!target) return -1;
  const int star = WireValue::toInt(target);
  for (int i = 0; i < 3; ++i) {
    const LevelStarDat* row = GetLevelStarConfig()->getInfoByID(bigMapId, i);
    if (row && row->getTargetStar() == star) return i;
  }
  return -1;
}

bool MapData::bReward(int bigMapId) const {
  const int big = bigMapId == -1 ? m_currentMapBigId : bigMapId;
  engine::Ref* v = m_starRewardValData->objectForKey(static_cast<intptr_t>(big));
  return v && WireValue::toBool(v);
}

void MapData::manualSelectLevelId(int level) {
  if (level == m_currentLevelId) return;
  m_currentLevelId = level;
  m_hasSelectLevel = true;
  checkIsLastMap();
}

void MapData::checkIsLastMap() {
  LevelData* next = getLevelDetailData(getCurrentMapId() + 1);
  if (!next || !next->isLevelEnable()) m_hasSelectLevel = false;
}

int MapData::getLastMapId(int bigMapId) const { return makeMapId(3, bigMapId, getLevelNum(bigMapId)); }

int MapData::firstOrLastOpenMapId(int bigMapId, bool fromLast) const {
  const int n = getLevelNum(bigMapId);
  for (int mode = 1; mode <= kModeCount; ++mode) {
    for (int i = 1; i <= n; ++i) {
      const int level = fromLast ? n + 1 - i : i;
      LevelData* data = levelAt(bigMapId, mode, level);
      if (data && data->getState() == kLevelStateOpen) return data->getMapId();
    }
  }
  for (int level = n; level >= 1; --level) {
    LevelData* data = levelAt(bigMapId, 2, level);
    if (data && data->getCanPlayCount() > 0) return data->getMapId();
  }
  return makeMapId(1, bigMapId, n);
}

int MapData::getFirstOpenMapId(int bigMapId) const { return firstOrLastOpenMapId(bigMapId, false); }

int MapData::getLastAvailbleMapId(int bigMapId) const { return firstOrLastOpenMapId(bigMapId, true); }

void MapData::tryGoToNearestLevel(int mapId, int bigMapId) {
  setCurrentMapBigId(bigMapId);
  const int mode = mapModeOf(mapId);
  for (int level = levelIdOf(mapId); level >= 1; --level) {
    LevelData* data = levelAt(bigMapId, mode, level);
    if (data && data->getState() == kLevelStateOpen) {
      m_currentLevelId = level;
      m_currentModeId = mode;
      return;
    }
  }
}

void MapData::buyLevelCount(int mapId) {
  LevelData* level = getLevelDetailData(mapId);
  if (!level) return;
  level->setbuyCount(level->getbuyCount() + 1);
  level->setCanPlayCount(level->getCanPlayCount() + 1);
  level->setCanBuyCount(std::max(0, level->getCanBuyCount() - 1));
}

void MapData::openBigMap(int bigMapId, int stars) {
  m_bigMapData->setObject(engine::Integer::create(stars), static_cast<intptr_t>(bigMapId));
}

void MapData::openMap(int mapId) {
  if (LevelData* level = getLevelDetailData(mapId)) level->setState(kLevelStateOpen);
}

void MapData::completeMap(int mapId) {
  if (LevelData* level = getLevelDetailData(mapId)) level->setState(kLevelStateComplete);
}

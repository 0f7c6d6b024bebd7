/*
 * Keeps one record per config row and merges server updates into that fixed set, so an id the
 * table lacks is dropped. A full list goes through parse, which afterwards overwrites the progress
 * of three types from what the client holds; a single change goes through parseOne. The countdown,
 * set by parse and run down by updateData, gates the list and count queries: at 0 they give an
 * empty array or 0, whatever the records say.
 */
#include "data/model/OSAActDatas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/config/OpenServerActConfig.h"
#include "data/config/OpenServerActDat.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/VipData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "data/model/OSAActData.h"
#include "engine/Dictionary.h"

OSAActDatas::OSAActDatas() : m_datas(engine::Dictionary::create()) {
  m_datas->retain();
  OSAActDatas::reset();
}

OSAActDatas::~OSAActDatas() { engine::safeRelease(m_datas); }

void OSAActDatas::reset() {
  m_datas->removeAllObjects();
  for (const auto& entry : GetOpenServerActConfig()->getActDats()) {
    OSAActData* act = OSAActData::create();
    act->setActId(entry.second->getActId());
    act->setActType(entry.second->getActType());
    act->setState(0);
    act->setCurrentVal(0);
    m_datas->setObject(act, static_cast<intptr_t>(act->getActId()));
  }
  m_isJustInit = true;
  m_cd = 0;
}

void OSAActDatas::updateData(float dt) {
  m_cd -= dt;
  if (m_cd <= 0) m_cd = 0;
}

namespace {
// Types whose progress the client knows better than the list.
constexpr int kTypeVip = 1;
constexpr int kTypeScore = 2;
constexpr int kTypeLevel = 3;
}  // namespace

void OSAActDatas::parse(const engine::Dictionary* data) {
  // An empty set is rebuilt even when data is null, since the loop below only updates records that
  // already exist.
  if (m_datas->count() == 0) reset();
  if (!data) return;
  m_isJustInit = false;
  int scoreDigit = 0;
  if (const engine::Array* acts = WireValue::arrayForKey(data, "acts")) {
    for (engine::Ref* item : *acts) {
      auto* entry = dynamic_cast<engine::Dictionary*>(item);
      int actId = 0;
      if (!WireValue::readInt(entry, "actId", actId)) continue;
      auto* act = static_cast<OSAActData*>(m_datas->objectForKey(static_cast<intptr_t>(actId)));
      if (!act) continue;
      act->parse(entry);
      if (act->getActType() == kTypeScore && act->getState() != OSAActData::kStateOpen) {
        // Score progress is the highest last digit among score ids that are no longer open: 201
        // and 203 give 3, and none gives 0.
        scoreDigit = std::max(scoreDigit, std::abs(act->getActId() % 10));
      }
    }
  }
  GameData* g = GetGameData();
  // Runs over the whole set, not just the entries sent, and after the merge, because act->parse
  // writes the server's count into the same field.
  for (const engine::DictElement& e : m_datas->elements()) {
    auto* act = static_cast<OSAActData*>(e.object);
    if (act->getActType() == kTypeVip) act->setCurrentVal(g->getVipData()->getVipLv());
    if (act->getActType() == kTypeScore) act->setCurrentVal(scoreDigit);
    if (act->getActType() == kTypeLevel) act->setCurrentVal(g->getPlayerData()->getLevel());
  }
  // Without a cd in the data the countdown stays at 0, and the queries below then offer nothing.
  m_cd = 0;
  WireValue::readDouble(data, "cd", m_cd);
}

void OSAActDatas::parseOne(const engine::Dictionary* data) {
  int actId = 0;
  if (!WireValue::readInt(data, "actId", actId) || !m_datas->objectForKey(static_cast<intptr_t>(actId))) return;
  // A fresh record replaces the old one, so a pointer taken earlier does not see the change.
  OSAActData* act = OSAActData::create();
  act->parse(data);
  m_datas->setObject(act, static_cast<intptr_t>(actId));
}

engine::Array* OSAActDatas::getDataByType(int actType) const {
  engine::Array* out = engine::Array::create();
  if (m_cd <= 0) return out;
  std::vector<OSAActData*> picked;
  for (const engine::DictElement& e : m_datas->elements()) {
    auto* act = static_cast<OSAActData*>(e.object);
    if (act->getActType() == actType && act->getState() != OSAActData::kStateCollected) picked.push_back(act);
  }
  // Ids are unique, so the result does not depend on the dictionary's order: open 5, reached 7 and
  // open 3 come out as 7, 3, 5.
  std::sort(picked.begin(), picked.end(), [](const OSAActData* a, const OSAActData* b) {
    const bool aReady = a->getState() == OSAActData::kStateReached;
    const bool bReady = b->getState() == OSAActData::kStateReached;
    if (aReady != bReady) return aReady;
    return a->getActId() < b->getActId();
  });
  for (OSAActData* act : picked) out->addObject(act);
  return out;
}

int OSAActDatas::getCompleteDataNumByType(int actType) const {
  if (m_cd <= 0) return 0;
  int n = 0;
  for (const engine::DictElement& e : m_datas->elements()) {
    auto* act = static_cast<OSAActData*>(e.object);
    if (act->getActType() == actType && act->getState() == OSAActData::kStateReached) ++n;
  }
  return n;
}

int OSAActDatas::getCompleteDataNum() const {
  if (m_cd <= 0) return 0;
  int n = 0;
  for (const engine::DictElement& e : m_datas->elements()) {
    auto* act = static_cast<OSAActData*>(e.object);
    if (act->getActType() != kTypeScore && act->getState() == OSAActData::kStateReached) ++n;
  }
  return n;
}

#include "data/model/LadderData.h"

#include <cmath>

#include "data/model/LadderCardGroupData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

LadderData::LadderData()
    : m_enemies(engine::Array::createWithCapacity(4)),
      m_ranks(engine::Array::createWithCapacity(100)),
      m_ladderCardGroup(LadderCardGroupData::create()) {
  m_enemies->retain();
  m_ranks->retain();
  m_ladderCardGroup->retain();
  LadderData::reset();
}

LadderData::~LadderData() {
  engine::safeRelease(m_enemies);
  engine::safeRelease(m_ranks);
  engine::safeRelease(m_ladderCardGroup);
}

void LadderData::reset() {
  m_enemies->removeAllObjects();
  m_ranks->removeAllObjects();
  m_cdTime = 0;
  m_myRank = m_playCount = m_buyCount = m_highestRank = 0;
  m_ladderCardGroup->reset();
}

void LadderData::parse(const engine::Dictionary* data) {
  if (!data) return;
  int v = 0;
  double cd = 0;
  if (WireValue::readInt(data, "highestRank", v)) setHighestRank(v);
  if (WireValue::readInt(data, "buyCount", v)) setBuyCount(v);
  if (WireValue::readInt(data, "playCount", v)) setPlayCount(v);
  if (WireValue::readInt(data, "rank", v)) setMyRank(v);
  if (WireValue::readDouble(data, "cdTime", cd)) setCdTime(cd);
  if (engine::Dictionary* group = WireValue::dictForKey(data, "defendGroup")) m_ladderCardGroup->parse(group);
}

void LadderData::updateData(double dt) {
  if (!std::isfinite(dt) || m_cdTime <= 0) return;
  m_cdTime -= dt;
  if (m_cdTime < 0) m_cdTime = 0;
}

bool LadderData::isNeedToGetEnemies() const { return m_enemies->empty(); }

std::string LadderData::getRankStr() const { return m_myRank >= 10000 ? "9999+" : std::to_string(m_myRank); }

/*
 * Keeps the player's ladder standing and the lists shown with it. Replies update the standing
 * field by field, while opponents and ranking are rebuilt through one shared sorting template. The
 * frame update runs the cool-down, and parseBattle copies the current standing into the battle
 * outcome.
 */
#include "data/model/LadderData.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/model/LadderBattleData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderEnemy.h"
#include "data/model/LadderRankData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

LadderData::LadderData()
    : m_enemies(engine::Array::createWithCapacity(4)),
      m_ranks(engine::Array::createWithCapacity(100)),
      m_ladderCardGroup(LadderCardGroupData::create()),
      m_ladderBattleData(new LadderBattleData()) {
  // The objects from create need a retain to outlive their autorelease; the battle data comes from
  // new and already carries this owner's reference.
  m_enemies->retain();
  m_ranks->retain();
  m_ladderCardGroup->retain();
  // This must follow the retains and the member setup, since reset calls into the card group and
  // the battle data.
  LadderData::reset();
}

LadderData::~LadderData() {
  engine::safeRelease(m_enemies);
  engine::safeRelease(m_ranks);
  engine::safeRelease(m_ladderCardGroup);
  engine::safeRelease(m_ladderBattleData);
  engine::safeRelease(m_curEnemy);
}

void LadderData::setCurEnemy(LadderEnemy* enemy) { engine::safeAssign(m_curEnemy, enemy); }

void LadderData::reset() {
  m_enemies->removeAllObjects();
  m_ranks->removeAllObjects();
  m_cdTime = 0;
  m_myRank = m_playCount = m_buyCount = m_highestRank = 0;
  engine::safeRelease(m_curEnemy);
  m_ladderCardGroup->reset();
  m_ladderBattleData->reset();
}

void LadderData::parse(const engine::Dictionary* data) {
  if (!data) return;
  int v = 0;
  double cd = 0;
  // Each setter runs only when its key was read, so a partial reply leaves the other values as
  // they were.
  if (WireValue::readInt(data, "highestRank", v)) setHighestRank(v);
  if (WireValue::readInt(data, "buyCount", v)) setBuyCount(v);
  if (WireValue::readInt(data, "playCount", v)) setPlayCount(v);
  if (WireValue::readInt(data, "rank", v)) setMyRank(v);
  if (WireValue::readDouble(data, "cdTime", cd)) setCdTime(cd);
  if (engine::Dictionary* group = WireValue::dictForKey(data, "defendGroup")) m_ladderCardGroup->parse(group);
}

void LadderData::updateData(double dt) {
  // A NaN step would turn the timer into NaN, which the test below zero cannot catch.
  if (!std::isfinite(dt) || m_cdTime <= 0) return;
  m_cdTime -= dt;
  if (m_cdTime < 0) m_cdTime = 0;
}

// The 1LL widens the sum, so adding to the largest int cannot overflow before the clamp.
void LadderData::addLadderPlayCount() { m_buyCount = WireValue::clampToInt(m_buyCount + 1LL); }

int LadderData::getTodayRemainCount() const {
  // With 2 fights bought and 7 played, 10 + 2 - 7 leaves 5.
  return WireValue::clampToInt(static_cast<long long>(kDailyFights) + m_buyCount - m_playCount);
}

bool LadderData::isNeedToGetEnemies() const { return m_enemies->empty(); }

// Rank 9999 is still printed exactly; 10000 is the first shown as "9999+".
std::string LadderData::getRankStr() const { return m_myRank >= 10000 ? "9999+" : std::to_string(m_myRank); }

namespace {
// Both record kinds are ordered the same way; equal ranks keep the server's order.
template <class Row>
void replaceSortedByRank(engine::Array* target, const engine::Array* list) {
  // These raw pointers hold no reference: the rows live on their pending autorelease until the
  // target array takes them.
  std::vector<Row*> rows;
  for (engine::Ref* item : *list) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    if (!entry) continue;
    Row* row = Row::create();
    row->parse(entry);
    rows.push_back(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) { return a->getRank() < b->getRank(); });
  target->removeAllObjects();
  for (Row* row : rows) target->addObject(row);
}
}  // namespace

void LadderData::parseEnemy(const engine::Array* list) {
  if (list) replaceSortedByRank<LadderEnemy>(m_enemies, list);
}

void LadderData::parseRanks(const engine::Array* list) {
  if (list) replaceSortedByRank<LadderRankData>(m_ranks, list);
}

void LadderData::parseBattle(engine::Dictionary* enemyInfo, int oldRank, int oldHighestRank, bool isWin) {
  m_ladderBattleData->setEnemyInfo(enemyInfo);
  m_ladderBattleData->setOldRank(oldRank);
  m_ladderBattleData->setOldHighestRank(oldHighestRank);
  // The new ranks are taken from the current fields, so calling this before parse would record the
  // old standing as the new one.
  m_ladderBattleData->setNewRank(m_myRank);
  m_ladderBattleData->setNewHighestRank(m_highestRank);
  m_ladderBattleData->setIsDirty(true);
  m_ladderBattleData->setIsWin(isWin);
}

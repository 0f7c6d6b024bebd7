/*
 * Collects monster rows into one map per lane, keyed by card id, and condenses a lane into two
 * numbers. Both loadCard overloads copy their row into an EmbattleInfo and end in loadInfo, which
 * picks the lane and hands the entry to that lane's load. The numbers are recounted from the map
 * on every call, and counts add up across loads until reset empties the lanes.
 */
#include "battle/rules/EnemyEmbattleInfo.h"

#include "data/config/CardInfoConfig.h"
#include "data/config/EnemyInfoDat.h"
#include "data/config/MonsterRandomDat.h"

void RowEmbattleInfo::load(const EmbattleInfo& info) {
  auto it = m_cards.find(info.cardId);
  if (it != m_cards.end()) {
    // Level, skill levels, factor and column stay those of the first entry: counts 2 and 3 leave
    // one entry of 5.
    it->second.count += info.count;
    return;
  }
  m_cards.emplace(info.cardId, info);
}

void RowEmbattleInfo::countClasses(int& k13, int& kOther) const {
  k13 = 0;
  kOther = 0;
  for (const auto& entry : m_cards) {
    // An id without a config row falls into kOther.
    const CardInfoDat* row = GetCardInfoConfig()->getDatByID(entry.first);
    if (row && row->getCardClass() == 13)
      k13 += entry.second.count;
    else
      kOther += entry.second.count;
  }
}

int RowEmbattleInfo::getAutoEmbattleNumPhase1() const {
  int k13, kOther;
  countClasses(k13, kOther);
  // Each part rounds down separately: 19 and 3 give 1 + 1 = 2.
  return k13 / 10 + kOther / 2;
}

int RowEmbattleInfo::getAutoEmbattleNumPhase2() const {
  int k13, kOther;
  countClasses(k13, kOther);
  return k13 == 0 ? kOther : kOther * 500 + k13 * 100;
}

int RowEmbattleInfo::getRow() const { return m_cards.empty() ? 4 : m_cards.begin()->second.lane; }

RowEmbattleInfo* EnemyEmbattleInfo::getRowEmbattleInfo(int lane) {
  return lane >= 0 && lane < kLaneCount ? &m_rows[lane] : nullptr;
}

const RowEmbattleInfo* EnemyEmbattleInfo::getRowEmbattleInfo(int lane) const {
  return lane >= 0 && lane < kLaneCount ? &m_rows[lane] : nullptr;
}

void EnemyEmbattleInfo::reset() {
  for (RowEmbattleInfo& row : m_rows) row.reset();
}

void EnemyEmbattleInfo::loadInfo(const EmbattleInfo& info) {
  if (RowEmbattleInfo* row = getRowEmbattleInfo(info.lane)) row->load(info);
}

void EnemyEmbattleInfo::loadCard(const EnemyInfoDat* row, int column, int lane, int count) {
  if (!row) return;
  EmbattleInfo info;
  info.cardId = row->getCardId();
  info.cardLevel = row->getCardLv();
  info.specialSkillLv = row->getSpecialSkillLv();
  info.passiveSkillLv = row->getPassiveSkillLv();
  info.factor = row->getTimes();
  info.column = column;
  info.lane = lane;
  info.count = count;
  loadInfo(info);
}

void EnemyEmbattleInfo::loadCard(const MonsterRandomDat* row, int column, int lane, int count) {
  if (!row) return;
  EmbattleInfo info;
  info.cardId = row->getCardType();
  info.cardLevel = row->getCardLv();
  info.specialSkillLv = row->getSSkillLv();
  info.passiveSkillLv = row->getPSkillLv();
  info.factor = row->getFactor();
  info.column = column;
  info.lane = lane;
  info.count = count;
  loadInfo(info);
}

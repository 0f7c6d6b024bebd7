#include "battle/rules/BattleCardSkill.h"

#include <algorithm>

#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardBuff.h"
#include "battle/rules/BattleFormula.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/BattleViewDelegate.h"
#include "battle/rules/GameLogic.h"
#include "data/config/BattleAniConfig.h"
#include "data/config/SkillEffectConfig.h"
#include "data/config/SkillInfoConfig.h"
#include "engine/Log.h"

namespace {

// The rules' singletons, looked up once as the library loads: the tick asks
// for them at every step.
GameLogic* const kLogic = GetGameLogic();
BattleMap* const kMap = GetBattleMap();

std::vector<const SkillEffectDat*> effectRows(const std::pmr::vector<int>& ids, int skillId) {
  std::vector<const SkillEffectDat*> rows;
  rows.reserve(ids.size());
  for (int id : ids) {
    if (const SkillEffectDat* row = GetSkillEffectConfig()->getDatByID(id)) {
      rows.push_back(row);
    } else {
      engine::log("battle: skill %d names effect %d that the effect table lacks", skillId, id);
    }
  }
  return rows;
}

int opposingCamp(int camp) { return camp == kCampPlayer ? kCampEnemy : kCampPlayer; }

// Sets the running flag for the length of a run.
class RunningGuard {
 public:
  explicit RunningGuard(bool& flag) : m_flag(flag) { m_flag = true; }
  ~RunningGuard() { m_flag = false; }

 private:
  bool& m_flag;
};

}  // namespace

BattleCardSkill::BattleCardSkill(BattleCard* owner, int skillId, int level)
    : m_owner(owner), m_skillId(skillId), m_level(level), m_info(GetSkillInfoConfig()->getDatByID(skillId)) {
  if (!m_info) {
    engine::log("battle: skill %d is not in the skill table", skillId);
    return;
  }
  m_effects = effectRows(m_info->effectIds(), skillId);
  m_randomEffects = effectRows(m_info->randomEffectIds(), skillId);
  const SkillInfoDat& info = *m_info;
  m_row.type = info.getSkillType();
  m_row.condition = info.getSkillCondition();
  m_row.conditionPm = info.getConditionPm();
  m_row.rangeType = info.getRangeType();
  m_row.rangePm = info.getRangePm();
  m_row.lock = info.getTargeLock();
  m_row.affectRangeType = info.getAffectRangeType();
  m_row.affectRangePm = info.getAffectRangePm();
  m_row.affectCondition = info.getAffectTargetCondition();
  m_row.affectConditionPm = info.getAffectTargetConditionPm();
  m_row.repeatNum = info.getRepeatNum();
  m_row.prepareRounds = info.getPrepareRounds();
  m_row.gcd = info.getSkillGcd();
  m_row.cd = info.getSkillCd();
  m_row.costHp = info.getCostHp();
  m_row.costEnergy = info.getCostEnergy();
  m_row.aniInterval = info.getAniInterval();
  m_row.aniStopDura = info.getAniStopDura();
  m_row.targetsOpponents = info.getTargeType() == kSkillTargetsOpponents;
  m_row.affectsOpponents = info.getAffectTargetType() == kSkillTargetsOpponents;
  m_row.rageCondition = m_row.condition == kSkillConditionAttackRage || m_row.condition == kSkillConditionHitRage ||
                        m_row.condition == kSkillConditionBothRages;
  m_row.attackRageWeight = m_row.condition != kSkillConditionHitRage ? 1 : 0;
  m_row.hitRageWeight = m_row.condition != kSkillConditionAttackRage ? 1 : 0;
}

int BattleCardSkill::getSkillType() const { return m_row.type; }

int BattleCardSkill::getTargetCamp() const {
  int camp = m_owner->getCamp();
  return m_row.targetsOpponents ? opposingCamp(camp) : camp;
}

int BattleCardSkill::getAffectTargetCamp() const {
  int camp = m_owner->getCamp();
  return m_row.affectsOpponents ? opposingCamp(camp) : camp;
}

double BattleCardSkill::getDamageFactor() const {
  return getSkillType() == kSkillTypeSuper && kLogic->getBattleType() == kBattleTypePvp ? 0.5 : 1.0;
}

double BattleCardSkill::getNormalSkillFactor() const {
  return getSkillType() == kSkillTypeCommon && m_owner->getCardClass() == 4 &&
                 kLogic->getBattleType() == kBattleTypePvp
             ? 2.0
             : 1.0;
}

bool BattleCardSkill::skillCondition() const {
  if (!m_info) return false;
  // Two tests cover most skills, rather than a jump table whose one
  // indirect jump the skills of a tick keep sending elsewhere.
  const int condition = m_row.condition;
  const int pm = m_row.conditionPm;
  if (condition == kSkillConditionAlways) return true;
  if (m_row.rageCondition) {
    // In 64 bits: the two rages only ever grow by one, but a sum must not wrap.
    long long rage = static_cast<long long>(m_owner->getAttackRage()) * m_row.attackRageWeight +
                     static_cast<long long>(m_owner->getHitRage()) * m_row.hitRageWeight;
    return rage >= pm;
  }
  if (condition == kSkillConditionHpRate) {
    int limit = m_owner->getHPLimit();
    double ratio = limit > 0 ? static_cast<double>(m_owner->getHP()) / limit * kBattleRateUnit : 0.0;
    return ratio <= pm;
  }
  if (condition == kSkillConditionDeadTicks) return m_owner->isDead() && m_owner->getDeadTicks() >= pm;
  return false;
}

bool BattleCardSkill::needPrepare() const {
  return m_info && m_row.type == kSkillTypeSpecial && m_row.prepareRounds >= 1 &&
         m_owner->getSkillPrepareState() == kSkillPrepareIdle;
}

// Inline at its callers: most calls end at the range test.
[[gnu::always_inline]] inline int BattleCardSkill::getSkillTargetPosId() {
  if (!m_info) return -1;
  if (m_row.rangeType == kSkillRangeOwnCell) return m_owner->getPosId();
  const BattleMap::Shape& range = skillRange();
  int camp = getTargetCamp();
  // Most ticks the range covers no cell of the camp sought: no lock, and no
  // number drawn, as the scan below would find.
  if (!kMap->mayHoldCamp(range, camp)) return -1;
  return kMap->getPosOfSkillLock(range.points, m_row.lock, camp);
}

[[gnu::always_inline]] inline const BattleMap::Shape& BattleCardSkill::skillRange() {
  int pos = m_owner->getPosId();
  bool forward = m_owner->getCamp() != kCampEnemy;
  if (!m_range.shape || m_range.pos != pos || m_range.forward != forward) {
    m_range = RangeMemo{pos, forward, &kMap->getSkillRangeShape(pos, forward, m_row.rangeType, m_row.rangePm)};
  }
  return *m_range.shape;
}

const BattleMap::Shape& BattleCardSkill::affectShape(BattleMap& map, int lockedPos) {
  int camp = m_owner->getCamp();
  if (m_affect.field != map.getSerial() || m_affect.lockedPos != lockedPos || m_affect.camp != camp) {
    m_affect = AffectMemo{map.getSerial(), lockedPos, camp,
                          &map.getAffectShape(lockedPos, m_row.affectRangeType, m_row.affectRangePm, camp)};
  }
  return *m_affect.shape;
}

bool BattleCardSkill::checkTarget() {
  if (!m_info || !skillCondition()) return false;
  m_targetPos = getSkillTargetPosId();
  if (m_targetPos == -1) return false;
  return kMap->hasSkillAffectTarget(m_targetPos, this);
}

bool BattleCardSkill::runInPrepareMode() {
  if (!checkTarget()) return false;
  m_owner->startSkillPrepare();
  return true;
}

bool BattleCardSkill::run(bool superSkillMode) {
  if (!m_info || m_running) return false;
  if (needPrepare()) return runInPrepareMode();
  // Outside the ladder a super skill resets the owner's preparation only when
  // it fires: an attempt that fails must leave no trace, because the replay
  // of the battle never makes it (see BattleCard::useSuperSkill). Ladder
  // captains make the same attempts in a battle and in its replay.
  const bool keepPreparation = superSkillMode && kLogic->getBattleType() != kBattleTypePvp;
  if (!keepPreparation) m_owner->resetSkillPrepare();
  if (!skillCondition()) return false;
  m_showInfos.clear();
  // A row without a wave runs none. Most runs find no cell to lock on: they
  // end here.
  if (m_row.repeatNum < 0) return false;
  int pos = getSkillTargetPosId();
  if (pos == -1) return false;
  return runWaves(pos, superSkillMode, keepPreparation);
}

bool BattleCardSkill::runWaves(int firstPos, bool superSkillMode, bool keepPreparation) {
  // Nothing before the waves can start a skill, so the flag is set here:
  // the run up to the lock needs no frame of its own.
  RunningGuard guard(m_running);
  if (m_showInfos.capacity() == 0) {
    // The lists of a skill that runs get room for a usual run at once.
    m_showInfos.reserve(8);
    m_targets.reserve(4);
  }
  bool applied = false;
  BattleMap* map = kMap;
  // The wave count is table data; a bound keeps a corrupt row from holding
  // the tick forever (real rows repeat a few times).
  const int lastWave = std::min(m_row.repeatNum, kMaxRepeat);
  for (int wave = 0; wave <= lastWave; ++wave) {
    int pos = wave == 0 ? firstPos : getSkillTargetPosId();
    if (pos == -1) break;
    m_targetPos = pos;
    std::vector<BattleCard*>& targets = m_targets;
    map->collectSkillAffectTarget(pos, this, targets);
    if (targets.empty()) break;
    float delay = static_cast<float>(m_row.aniInterval) * wave / 1000.0f;
    if (affectAllTarget(targets, superSkillMode, delay)) applied = true;
  }
  if (applied) {
    if (keepPreparation) m_owner->resetSkillPrepare();
    m_owner->postSkillRun(this);
  }
  return applied;
}

bool BattleCardSkill::affectAllTarget(const std::vector<BattleCard*>& targets, bool superSkillMode, float delay) {
  int n = static_cast<int>(targets.size());
  // One effect's records go straight to the show list and take the wave's
  // delay there (the skill never runs inside its own run, so no other run
  // writes to this list meanwhile).
  auto apply = [&](const SkillEffectDat* row, BattleCard* target) {
    const size_t first = m_showInfos.size();
    affectInto(row, target, n, m_showInfos);
    for (size_t i = first; i < m_showInfos.size(); ++i) m_showInfos[i].delay = delay;
  };
  for (BattleCard* target : targets) {
    for (const SkillEffectDat* row : m_effects) apply(row, target);
    if (!m_randomEffects.empty()) {
      unsigned int r = static_cast<unsigned int>(kLogic->getRandomNum());
      apply(m_randomEffects[r % m_randomEffects.size()], target);
    }
  }
  bool applied = (!m_effects.empty() || !m_randomEffects.empty()) && !targets.empty();
  if (applied && !superSkillMode) playAllEffects();
  return applied;
}

std::vector<SkillShowInfo> BattleCardSkill::affect(const SkillEffectDat* row, BattleCard* target, int targetCount) {
  std::vector<SkillShowInfo> records;
  affectInto(row, target, targetCount, records);
  return records;
}

void BattleCardSkill::affectInto(const SkillEffectDat* row, BattleCard* target, int targetCount,
                                 std::vector<SkillShowInfo>& records) {
  GameLogic* logic = kLogic;
  BattleCard* caster = m_owner;
  const int effectId = row->getEffectId();
  SkillShowInfo base;
  base.setupNotApplied(target, effectId);

  if (logic->getRandomNum() >= row->getEffectRate()) {
    records.push_back(base);
    return;
  }
  const int type = row->getEffectType();
  switch (type) {
    case kEffectDamage: {
      // In 64 bits: hit and dodge each span the whole int range under buffs.
      long long hitChance = static_cast<long long>(caster->getHit()) - target->getDodge();
      if (logic->getRandomNum() >= hitChance) {
        base.setupMissed(target, effectId);
        break;
      }
      bool crit;
      if (getSkillType() == kSkillTypeCommon && caster->checkBuff(kEffectStealth))
        crit = true;
      else
        crit = logic->getRandomNum() < caster->getCrit();
      int damage = BattleFormula::damageResult(row, target, m_level, caster->getAttack(), targetCount, crit ? 2 : 1);
      int amount = BattleFormula::toInt(damage * (getDamageFactor() * getNormalSkillFactor()));
      int removed = target->damaged(amount, caster);
      if (getSkillType() == kSkillTypeCommon) target->addHitRage();
      base.setupNumber(target, effectId, -removed, crit);
      break;
    }
    case kEffectHeal: {
      bool crit = logic->getRandomNum() < caster->getCrit();
      int v = BattleFormula::effectResult(row, target, m_level, caster->getAttack(), 1);
      int healed = target->healed(crit ? BattleFormula::toInt(2.0 * v) : v);
      base.setupNumber(target, effectId, healed, crit);
      break;
    }
    case kEffectBlink:
      target->tryBlink(row->getEffectFormulaPm(), row->getEffectFormulaPm2());
      break;
    case kEffectNone:
      break;
    case kEffectReviveHeal: {
      int v = BattleFormula::effectResult(row, target, m_level, caster->getAttack(), 1);
      int amount = BattleFormula::toInt(v / static_cast<double>(kBattleRateUnit) * target->getHPLimit());
      int healed = target->reviveHealed(amount);
      base.setupNumber(target, effectId, healed);
      break;
    }
    case kEffectDrain: {
      int damage = BattleFormula::toInt(
          BattleFormula::damageResult(row, target, m_level, caster->getAttack(), targetCount, 1) * getDamageFactor());
      int removed = target->damaged(damage, caster);
      base.setupNumber(target, effectId, -removed);
      // The caster heals by the amount before the battle type's factor and any reflect.
      int healed = caster->healed(damage);
      SkillShowInfo drain;
      drain.setupNumber(caster, effectId, healed);
      records.push_back(drain);
      break;
    }
    case kEffectDamageByHpLimit: {
      int v = BattleFormula::effectResult(row, target, m_level, caster->getAttack(), 1);
      int byLimit = BattleFormula::toInt(v / static_cast<double>(kBattleRateUnit) * target->getHPLimit());
      int removed = target->damaged(BattleFormula::toInt(byLimit * getDamageFactor()), caster);
      base.setupNumber(target, effectId, -removed);
      break;
    }
    case kEffectHealByHpLimit: {
      int v = BattleFormula::effectResult(row, target, m_level, caster->getAttack(), 1);
      int healed = target->healed(BattleFormula::toInt(v / static_cast<double>(kBattleRateUnit) * target->getHPLimit()));
      base.setupNumber(target, effectId, healed);
      break;
    }
    default:
      if (!row->isBuff()) break;
      if (!target->canAddBuff(type)) {
        SkillShowInfo immune;
        immune.setupWord(target, effectId, kShowWordImmune);
        records.push_back(immune);
        break;
      }
      target->addBuff(new BattleCardBuff(target, row, m_level, caster->getAttack()), records);
      base.setupBuffAdded(target, effectId);
      break;
  }
  records.push_back(base);
}

void BattleCardSkill::playAllEffects() {
  if (!m_info || m_info->getSkillShowCard() == 0) return;
  if (!GetBattleAniConfig()->getDatById(m_info->getSkillShowCard())) return;
  m_owner->setCurrentSkillFromSkill(this);
  kLogic->view()->onSkillEffectsPlayed(this);
}

std::vector<BattleCard*> BattleCardSkill::getRelatedCards() const {
  std::vector<BattleCard*> cards;
  cards.reserve(m_showInfos.size() + 1);
  cards.push_back(m_owner);
  for (const SkillShowInfo& record : m_showInfos) cards.push_back(record.target);
  return cards;
}

bool BattleCardSkill::checkTargetOfSuperSkill() {
  if (!m_info || m_row.type != kSkillTypeSuper || !skillCondition()) return false;
  BattleMap* map = kMap;
  int lock;
  if (m_row.rangeType == kSkillRangeOwnCell) {
    lock = m_owner->getPosId();
  } else {
    const BattleMap::Shape& range = skillRange();
    int camp = getTargetCamp();
    lock = map->mayHoldCamp(range, camp) ? map->getLockFarPosId(range.points, camp) : -1;
  }
  if (lock == -1) return false;
  int condition = m_row.affectCondition;
  if (condition == kTargetOwner) return true;
  const BattleMap::Shape& shape = affectShape(*map, lock);
  int camp = getAffectTargetCamp();
  if (!map->mayHoldCamp(shape, camp)) return false;
  const std::vector<BattleMap::Point>& points = shape.points;
  switch (condition) {
    case kTargetMostHpLost:
    case kTargetLowestHp:
    case kTargetLowestHpRate: return map->hasNotFullHpLiveCardIn(shape, camp);
    case kTargetFirstPerCell:
    case kTargetAllLive:
    case kTargetRandom:
    case kTargetHighestHp: return map->hasLiveCardIn(shape, camp);
    case kTargetOfClass: return !map->getLiveCardsByPointsWithClass(points, camp, m_row.affectConditionPm).empty();
    default: return false;
  }
}

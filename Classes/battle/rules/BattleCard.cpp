#include "battle/rules/BattleCard.h"

#include <algorithm>

#include "battle/rules/BattleCardBuff.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleFormula.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/BattleViewDelegate.h"
#include "battle/rules/GameLogic.h"
#include "data/config/SkillEffectDat.h"
#include "data/config/SkillInfoDat.h"

namespace {

// The rules' singletons, looked up once as the library loads: the tick asks
// for them at every step.
GameLogic* const kLogic = GetGameLogic();

BattleViewDelegate* view() { return kLogic->view(); }

constexpr size_t kFirstBuffRoom = 4;

int clampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---- construction ----

BattleCard* BattleCard::create(int uid, int ownerId, int camp, int type, int level, int specialSkillLv,
                               int passiveSkillLv, int posId, int scaleFactor) {
  auto* card = new BattleCard(uid, ownerId, camp, type, level, specialSkillLv, passiveSkillLv, posId, scaleFactor);
  card->autorelease();
  return card;
}

BattleCard* BattleCard::create(CardData* card, int camp) {
  if (!card) return nullptr;
  auto* battleCard = new BattleCard(card, camp);
  battleCard->autorelease();
  return battleCard;
}

BattleCard* BattleCard::create(CardData* card) { return create(card, kCampPlayer); }

BattleCard::BattleCard(int uid, int ownerId, int camp, int type, int level, int specialSkillLv, int passiveSkillLv,
                       int posId, int scaleFactor) {
  initWithData(uid, ownerId, camp, type, level, specialSkillLv, passiveSkillLv, posId, scaleFactor);
}

BattleCard::BattleCard(CardData* card, int camp) {
  if (card) {
    initWithData(card->getUid(), card->getOwnerId(), camp, card->getType(), card->getLevel(),
                 card->getSpecialSkillLv(), card->getPassiveSkillLv(), 0, card->getScaleFactor());
  } else {
    initWithData(0, 0, camp, 0, 0, 0, 0, 0, kBattleRateUnit);
  }
}

BattleCard::BattleCard(CardData* card) : BattleCard(card, kCampPlayer) {}

BattleCard::~BattleCard() {
  for (BattleCardBuff* buff : m_buffs) delete buff;
  for (BattleCardBuff* buff : m_removingBuffs) delete buff;
  delete m_commonSkill;
  delete m_specialSkill;
  delete m_passiveSkill;
  delete m_captainSkill;
  delete m_superSkill;
}

void BattleCard::actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) {
  view()->onCardAnimationEnded(this, animation, instance);
}

void BattleCard::actionOnCustomEvent(engine::String* event, zr::animation::ZRCharaInst* instance) {
  view()->onCardAnimationEvent(this, event, instance);
}

void BattleCard::initWithData(int uid, int ownerId, int camp, int type, int level, int specialSkillLv,
                              int passiveSkillLv, int posId, int scaleFactor) {
  loadWithData(uid, ownerId, type, level, specialSkillLv, passiveSkillLv, scaleFactor);
  m_buffMask = 0;
  m_immuBuffMask = 0;
  m_camp = camp;
  if (getCommonSkillId() != 0) {
    m_commonSkill = new BattleCardSkill(this, getCommonSkillId(), 1);
    m_commonSkillCd = m_commonSkill->getSkillInfo() ? m_commonSkill->getSkillInfo()->getSkillCd() : 0;
  }
  if (getSpecialSkillId() != 0) {
    m_specialSkill = new BattleCardSkill(this, getSpecialSkillId(), getSpecialSkillLv());
    m_specialSkillCd = m_specialSkill->getSkillInfo() ? m_specialSkill->getSkillInfo()->getSkillCd() : 0;
  }
  if (getPassiveSkillId() != 0) m_passiveSkill = new BattleCardSkill(this, getPassiveSkillId(), getPassiveSkillLv());
  if (getCaptainSkillId() != 0) m_captainSkill = new BattleCardSkill(this, getCaptainSkillId(), 1);
  if (getSuperSkillId() != 0) m_superSkill = new BattleCardSkill(this, getSuperSkillId(), 1);
  std::fill(std::begin(m_additions), std::end(m_additions), 0);
  // The attack at its level, not the actual attack with passive bonuses: the
  // passive skill runs as a real skill when the fight starts.
  m_attack = getBaseAttack();
  m_hp = m_hpLimit = std::max(getBaseHP(), 1);
  m_moveCd = getBaseMoveSpeed();
  m_moveGcd = getBaseMoveSpeedGcd();
  m_damageReduce = getBaseDamageReduce();
  m_damageReduceRate = getBaseDamageImmune();
  m_hit = getBaseHit();
  m_dodge = getBaseDodge();
  m_crit = getBaseCrit();
  m_tenacity = getBaseTenacity();
  m_onlyId = 0;
  m_gridCount = 0;
  m_gcdCounter = m_moveCounter = m_commonCounter = m_specialCounter = 0;
  m_attackRage = m_hitRage = 0;
  m_deadTicks = 0;
  m_prepareState = kSkillPrepareIdle;
  m_prepareTicks = 0;
  m_superSkillStatus = kSuperSkillForceDisabled;
  m_realDead = false;
  m_useSuperNext = m_useFreeSuperNext = false;
  m_role = kCardRoleNormal;
  m_posId = posId;
}

void BattleCard::setCurrentSkillFromSkill(const BattleCardSkill* skill) {
  if (skill == m_specialSkill)
    m_currentSkill = kCurrentSkillSpecial;
  else if (skill == m_superSkill)
    m_currentSkill = kCurrentSkillSuper;
  else
    m_currentSkill = kCurrentSkillCommon;
}

// ---- state ----

void BattleCard::setGridCount(int count) {
  m_gridCount = count;
  view()->onCardOrderChanged(this);
}

void BattleCard::setPosId(int pos) {
  m_posId = pos;
  view()->onCardOrderChanged(this);
}

void BattleCard::setHP(int hp) { m_hp = std::clamp(hp, 0, m_hpLimit); }

void BattleCard::setVisable(bool visible) {
  if (m_visible == visible) return;
  m_visible = visible;
  view()->onCardVisibleChanged(this, visible);
}

bool BattleCard::canLock() const { return !isDead() && !checkBuff(kEffectStealth); }

bool BattleCard::checkBuff(int type) const { return (m_buffMask & battleTypeBit(type)) != 0; }

bool BattleCard::canAddBuff(int type) const { return (m_immuBuffMask & battleTypeBit(type)) == 0; }

BattleCardBuff* BattleCard::getBuffByType(int type) const {
  for (BattleCardBuff* buff : m_buffs)
    if (buff->getEffectType() == type) return buff;
  return nullptr;
}

int BattleCard::getAddition(int kind) const {
  return kind >= 1 && kind < kAdditionKinds ? m_additions[kind] : 0;
}

// ---- HP changes ----

int BattleCard::damaged(int amount, BattleCard* attacker) {
  if (isDead()) return 0;
  GameLogic* logic = kLogic;
  int dealt = BattleFormula::toInt(amount * logic->getDamageFactor());
  int loss = std::max(dealt, 1);
  if (attacker) {
    if (BattleCardBuff* reflect = getBuffByType(kEffectReflect)) {
      int r = BattleFormula::effectResult(reflect->getEffectInfo(), this, reflect->getSkillLv(), reflect->getAttack(),
                                          1);
      int part = BattleFormula::toInt(dealt * (r / static_cast<double>(kBattleRateUnit)));
      long long back = static_cast<long long>(part) * reflect->getEffectInfo()->getEffectFormulaPm3();
      int removed = attacker->damaged(clampToInt(std::max<long long>(back, 1)), nullptr);
      SkillShowInfo record;
      record.setupNumber(attacker, reflect->getEffectId(), -removed);
      view()->onRecordShown(record, 0);
      loss = std::max(dealt - part, 1);
    }
  }
  m_hp = clampToInt(static_cast<long long>(m_hp) - loss);
  if (m_hp < 1) {
    m_hp = 0;
    postDie();
  }
  postDamaged();
  return loss;
}

int BattleCard::healed(int amount) {
  if (isDead()) return 0;
  // A negative effect result heals nothing rather than hurting past death.
  int v = std::max(BattleFormula::toInt(amount * kLogic->getHealFactor()), 0);
  m_hp = clampToInt(std::min<long long>(static_cast<long long>(m_hp) + v, m_hpLimit));
  return v;
}

int BattleCard::reviveHealed(int amount) {
  bool wasDead = isDead();
  int v = std::max(BattleFormula::toInt(amount * kLogic->getHealFactor()), 0);
  m_hp = clampToInt(std::min<long long>(static_cast<long long>(m_hp) + v, m_hpLimit));
  // A card raised while it waits comes back at once, so that its dead ticks
  // start from 0 should it fall again.
  if (wasDead && m_hp > 0) revive();
  return v;
}

// ---- buffs ----

void BattleCard::addBuff(BattleCardBuff* buff, std::vector<SkillShowInfo>& records) {
  if (!buff) return;
  // Room for a few from the first: lists grow one by one otherwise.
  if (m_buffs.capacity() == 0) m_buffs.reserve(kFirstBuffRoom);
  m_buffs.push_back(buff);
  if (!buff->isInert()) ++m_activeBuffs;
  ++m_buffVersion;
  buff->setOnCard(true);
  buff->begin();
  postAddBuff(buff, records);
}

void BattleCard::postAddBuff(BattleCardBuff* buff, std::vector<SkillShowInfo>& records) {
  int type = buff->getEffectType();
  m_buffMask |= battleTypeBit(type);
  if (type == kEffectStun || type == kEffectSilence || type == kEffectChaos) {
    if (m_prepareState == kSkillPreparing) {
      SkillShowInfo word;
      word.setupWord(this, buff->getEffectId(), kShowWordInterrupted);
      records.push_back(word);
      resetSkillPrepare();
    }
  } else if (type == kEffectImmunity) {
    for (int immune : buff->getEffectInfo()->getEffectFormulaPmArray())
      if (immune != 0) m_immuBuffMask |= battleTypeBit(immune);
    if (clearBuffByEffectTypeMask(m_immuBuffMask, true)) {
      SkillShowInfo word;
      word.setupWord(this, buff->getEffectId(), kShowWordPurified);
      records.push_back(word);
    }
  }
}

void BattleCard::moveBuffToRemoval(BattleCardBuff* buff) {
  if (!buff->isInert()) --m_activeBuffs;
  ++m_buffVersion;
  buff->setOnCard(false);
  if (m_removingBuffs.capacity() == 0) m_removingBuffs.reserve(kFirstBuffRoom);
  m_removingBuffs.push_back(buff);
}

void BattleCard::runBuff() {
  // Inert buffs are passed over: without another buff there is nothing to
  // run and nothing that expires.
  bool expired = m_activeBuffs > 0 && runActiveBuffs();
  // Recomputed after every run, not only when a buff left: a change by the
  // missing HP (formula 5) follows the HP the tick left. Without buffs the
  // attributes already are the base values.
  if (expired || !m_buffs.empty()) postDeleteBuff();
}

bool BattleCard::runActiveBuffs() {
  // A buff may change the list while the list runs (periodic damage that kills
  // the card sends its buffs away). The run goes over the buffs present when
  // it began, skipping any that has left the list since; buffs added during
  // the run first tick on the next one.
  if (m_buffs.size() == 1) {
    // A single buff is the whole list: nothing else could run after it.
    BattleCardBuff* only = m_buffs.front();
    if (only->isOnCard()) only->run();
  } else {
    // Should a buff's run reach back into this card's run, the inner run
    // takes a list of its own.
    std::vector<BattleCardBuff*> own;
    std::vector<BattleCardBuff*>& running = m_runningBuffsInUse ? own : m_runningBuffs;
    bool outer = !m_runningBuffsInUse;
    m_runningBuffsInUse = true;
    running.assign(m_buffs.begin(), m_buffs.end());
    for (BattleCardBuff* buff : running)
      if (buff->isOnCard() && !buff->isInert()) buff->run();
    running.clear();
    if (outer) m_runningBuffsInUse = false;
  }
  bool expired = false;
  auto it = m_buffs.begin();
  while (it != m_buffs.end()) {
    if ((*it)->isExpired()) {
      moveBuffToRemoval(*it);
      it = m_buffs.erase(it);
      expired = true;
    } else {
      ++it;
    }
  }
  return expired;
}

bool BattleCard::clearBuffByEffectTypeMask(int mask, bool includeJustAdded) {
  if ((m_buffMask & mask) == 0) return false;
  bool removed = false;
  auto it = m_buffs.begin();
  while (it != m_buffs.end()) {
    BattleCardBuff* buff = *it;
    if ((battleTypeBit(buff->getEffectType()) & mask) != 0 && (includeJustAdded || !buff->isJustAdded())) {
      moveBuffToRemoval(buff);
      it = m_buffs.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  if (removed) postDeleteBuff();
  return removed;
}

void BattleCard::postDamaged() { clearBuffByEffectTypeMask(battleTypeBit(kEffectStealth), true); }

void BattleCard::recomputeBuffMasks() {
  // The masks follow from the buff list alone.
  m_buffMask = 0;
  m_immuBuffMask = 0;
  for (BattleCardBuff* buff : m_buffs) {
    m_buffMask |= battleTypeBit(buff->getEffectType());
    if (buff->getEffectType() == kEffectImmunity)
      for (int immune : buff->getEffectInfo()->getEffectFormulaPmArray())
        if (immune != 0) m_immuBuffMask |= battleTypeBit(immune);
  }
  m_maskBuffVersion = m_buffVersion;
  m_maskComputed = m_buffMask;
  m_immuMaskComputed = m_immuBuffMask;
}

void BattleCard::deleteBuff(BattleCardBuff* buff) {
  if (buff->getEffectType() == kEffectStealth) removeStealthBuff(buff->getEffectId());
  view()->onBuffRemoved(this, buff);
  delete buff;
}

void BattleCard::deleteRemovingBuffs() {
  // Deleting a buff reports to the view, which must not see a half-emptied list.
  std::vector<BattleCardBuff*> removing;
  removing.swap(m_removingBuffs);
  for (BattleCardBuff* buff : removing) deleteBuff(buff);
}

void BattleCard::clearBuffAddition() {
  m_attributesValid = false;
  std::fill(std::begin(m_additions), std::end(m_additions), 0);
}

void BattleCard::addBuffAddition(int kind, int value) {
  m_attributesValid = false;
  if (kind < 1 || kind >= kAdditionKinds) return;
  m_additions[kind] = clampToInt(static_cast<long long>(m_additions[kind]) + value);
}

void BattleCard::setBaseMoveSpeed(int v) {
  CardData::setBaseMoveSpeed(v);
  ++m_buffVersion;
}

void BattleCard::setBaseDamageReduce(int v) {
  CardData::setBaseDamageReduce(v);
  ++m_buffVersion;
}

void BattleCard::setBaseDamageImmune(int v) {
  CardData::setBaseDamageImmune(v);
  ++m_buffVersion;
}

void BattleCard::setBaseHit(int v) {
  CardData::setBaseHit(v);
  ++m_buffVersion;
}

void BattleCard::setBaseDodge(int v) {
  CardData::setBaseDodge(v);
  ++m_buffVersion;
}

void BattleCard::setBaseCrit(int v) {
  CardData::setBaseCrit(v);
  ++m_buffVersion;
}

void BattleCard::recomputeAttributes() {
  // The buffs read the card's HP and HP limit as they stand before the
  // computation, so equal inputs give the attributes already in place
  // (runBuffAddition skips the computation then).
  AttributeInputs inputs = currentAttributeInputs();
  clearBuffAddition();
  for (BattleCardBuff* buff : m_buffs) buff->addBuffAddition();
  // Every attribute is recomputed from the card's base value: recomputing
  // from the current attack would compound the changes at each recompute.
  m_attack = BattleFormula::finalAttr(getBaseAttack(), m_additions[1], m_additions[2]);
  // A card keeps an HP limit of at least 1: only damage kills, so that every
  // death goes through postDie and its card leaves the field.
  m_hpLimit = std::max(BattleFormula::finalAttr(getBaseHP(), m_additions[3], m_additions[4]), 1);
  m_moveCd = BattleFormula::moveCD(getBaseMoveSpeed(), m_additions[6]);
  m_damageReduce = BattleFormula::baseAttr(getBaseDamageReduce(), m_additions[7]);
  m_damageReduceRate = BattleFormula::baseAttr(getBaseDamageImmune(), m_additions[8]);
  m_hit = BattleFormula::baseAttr(getBaseHit(), m_additions[10]);
  m_dodge = BattleFormula::baseAttr(getBaseDodge(), m_additions[11]);
  m_crit = BattleFormula::baseAttr(getBaseCrit(), m_additions[9]);
  int commonCd = m_commonSkill ? m_commonSkill->row().cd : 0;
  m_commonSkillCd = BattleFormula::skillCD(commonCd, m_additions[5]);
  // Clamping the HP is the computation's only effect on its own inputs; the
  // inputs kept are those that, met again, give exactly this state.
  if (m_hp > m_hpLimit) m_hp = m_hpLimit;
  AttributeInputs after = currentAttributeInputs();
  m_attributesValid = after == inputs;
  m_attributeInputs = inputs;
}

void BattleCard::addStealthBuff(int effectId) {
  m_stealthIds.push_back(effectId);
  view()->onStealthChanged(this, effectId, true);
}

void BattleCard::removeStealthBuff(int effectId) {
  auto it = std::find(m_stealthIds.begin(), m_stealthIds.end(), effectId);
  if (it == m_stealthIds.end()) return;
  m_stealthIds.erase(it);
  view()->onStealthChanged(this, effectId, false);
}

// ---- the tick ----

void BattleCard::preBattleRun(int initialMoveCd) {
  m_fightStarted = true;
  if (!m_passiveSkill) return;
  m_passiveSkill->run(false);
  m_hp = m_hpLimit;
  m_moveCounter = initialMoveCd;
  m_commonCounter = 0;
  m_specialCounter = 0;
}

void BattleCard::run() {
  if (m_realDead || m_steppedOff) return;
  checkFrontClearInLadder();
  if (isDead()) {
    if (!m_specialSkill || !m_specialSkill->getSkillInfo()) return;
    const BattleCardSkill::Row& row = m_specialSkill->row();
    ++m_deadTicks;
    if (m_deadTicks >= row.conditionPm && m_specialSkill->run(false)) {
      m_gcdCounter = row.gcd;
      m_specialCounter = m_specialSkillCd;
      if (m_hp > 0) revive();
    }
    return;
  }
  m_moveCounter = runCd(m_moveCounter);
  m_commonCounter = runCd(m_commonCounter);
  m_specialCounter = runCd(m_specialCounter);
  m_gcdCounter = runCd(m_gcdCounter);
  refreshSuperSkillStatus();
  // Only the top card of a cell acts; the others wait behind it while their
  // counters and buffs run. The top is fixed when the tick begins.
  if (m_isTop) {
    if (m_gcdCounter == 0 && m_prepareState != kSkillPreparing && !checkBuff(kEffectStun)) {
      if (checkBuff(kEffectChaos)) {
        tryMoveInChaos();
      } else {
        bool fired = false;
        if (!checkBuff(kEffectSilence)) fired = runSpecialSkill();
        if (!fired) runCommonSkill();
        tryMove();
      }
    }
    if (m_prepareState == kSkillPreparing && !isDead()) {
      if (checkBuff(kEffectStun) || checkBuff(kEffectChaos) || checkBuff(kEffectSilence)) {
        resetSkillPrepare();
      } else if (m_specialSkill && m_specialSkill->getSkillInfo()) {
        if (m_prepareTicks < m_specialSkill->row().prepareRounds)
          ++m_prepareTicks;
        else
          runSpecialSkill();
      }
    }
  }
  clearRemovingBuffs();
  // A card without buffs has none to run, and its attributes are its base values.
  if (!m_buffs.empty()) runBuff();
}

void BattleCard::postRun() {
  if (kLogic->hasScreenView()) view()->onSuperSkillStatusRefreshed(this);
  // A card that stepped off this tick still takes its super-skill step.
  if (isDead() || !m_superSkill) return;
  if (kLogic->getBattleType() == kBattleTypePvp) {
    postRunInPvp();
    return;
  }
  // Outside a replay nothing fires unless a super skill is asked for or an
  // auto battle's captain may fire its own: most ticks end here.
  if (kLogic->getIsRecord() || m_useSuperNext || m_useFreeSuperNext ||
      (m_superSkillStatus == kSuperSkillUsable && m_role == kCardRoleCaptain && kLogic->isAutoBattle()))
    postRunInDefault();
}

void BattleCard::postSkillRun(BattleCardSkill* skill) {
  const BattleCardSkill::Row& info = skill->row();
  clearBuffByEffectTypeMask(battleTypeBit(kEffectStealth), false);
  switch (info.condition) {
    case kSkillConditionAttackRage: m_attackRage = 0; break;
    case kSkillConditionHitRage: m_hitRage = 0; break;
    case kSkillConditionBothRages: m_attackRage = m_hitRage = 0; break;
    default: break;
  }
  if (info.type == kSkillTypeCommon && info.targetsOpponents) addAttackRage();
  if (info.costHp > 0) {
    int cost = BattleFormula::toInt(info.costHp / static_cast<double>(kBattleRateUnit) * m_hpLimit);
    int removed = damaged(cost, nullptr);
    SkillShowInfo record;
    record.setupNumber(this, 0, -removed);
    float delay = info.type == kSkillTypeSuper ? info.aniStopDura / 1000.0f + 2.0f : 0.0f;
    view()->onRecordShown(record, delay);
  }
}

void BattleCard::becomeRealDead() {
  m_realDead = true;
  m_waitingRevive = false;
  kLogic->removeBattleCard(this);
  // The drop is the rules' news, so a battle without a screen reports it too;
  // the view shows it when its death presentation gets there.
  checkDropCard(0);
}

void BattleCard::postDie() {
  const SkillInfoDat* info = m_specialSkill ? m_specialSkill->getSkillInfo() : nullptr;
  if (!info || m_specialCounter != 0 || info->getSkillCondition() != kSkillConditionDeadTicks) {
    becomeRealDead();
    return;
  }
  if (info->getConditionPm() == 0) {
    // A last action on dying.
    m_specialSkill->run(false);
    becomeRealDead();
    return;
  }
  m_waitingRevive = true;
  auto it = m_buffs.begin();
  while (it != m_buffs.end()) {
    if (!(*it)->isForever()) {
      moveBuffToRemoval(*it);
      it = m_buffs.erase(it);
    } else {
      ++it;
    }
  }
  postDeleteBuff();
}

void BattleCard::revive() {
  if (!m_waitingRevive) return;
  m_waitingRevive = false;
  m_deadTicks = 0;
  view()->onCardRevived(this);
}

void BattleCard::setTop(int liveCount) {
  m_isTop = true;
  if (kLogic->hasScreenView()) view()->onCardTopChanged(this, true, liveCount);
}

void BattleCard::setNotTop(int liveCount) {
  m_isTop = false;
  if (kLogic->hasScreenView()) view()->onCardTopChanged(this, false, liveCount);
}

bool BattleCard::canUseCaptainSkill() const { return m_role == kCardRoleCaptain || m_role == kCardRoleFriend; }

void BattleCard::runCaptainSkill() {
  if (canUseCaptainSkill() && m_captainSkill) m_captainSkill->run(false);
}

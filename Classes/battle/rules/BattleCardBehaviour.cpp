// BattleCard's behaviours: walking, stepping off the field, firing the
// special skill and the common attack, preparation, chaos, blink, the super
// skill (ordered, automatic, replayed, or the ladder's own) and drops.
#include <algorithm>

#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleEnvironment.h"
#include "battle/rules/BattleGrid.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/BattleViewDelegate.h"
#include "battle/rules/GameLogic.h"
#include "data/config/SkillInfoDat.h"

namespace {

// The rules' singletons, looked up once as the library loads: the tick asks
// for them at every step.
GameLogic* const kLogic = GetGameLogic();
BattleMap* const kMap = GetBattleMap();

BattleViewDelegate* view() { return kLogic->view(); }

// Cells are numbered column by column, so pos / kBattleLaneCount is the column and pos %
// kBattleLaneCount the lane. With 3 lanes, for example, cell 7 would be column 2, lane 1, and
// adding or subtracting 3 would change the column but keep the lane.
int columnOf(int pos) { return pos / kBattleLaneCount; }

}  // namespace

bool BattleCard::isStunnedOrSilenced() const { return checkBuff(kEffectStun) || checkBuff(kEffectSilence); }

// ---- acting ----

bool BattleCard::runSpecialSkill() {
  if (!m_specialSkill || !m_specialSkill->getSkillInfo() || isDead() || m_posId >= kBattleVisiblePosCount)
    return false;
  const BattleCardSkill::Row& row = m_specialSkill->row();
  // A finished preparation overrides the cooldown: once the ticks reach the row's prepareRounds,
  // the skill may run even while m_specialCounter is still above 0. Without one, the counter must
  // have run down to 0.
  bool prepared = m_prepareState == kSkillPreparing && m_prepareTicks >= row.prepareRounds;
  if (!prepared && m_specialCounter != 0) return false;
  // The counters are set only after a run that succeeded, so a failed one costs no cooldown and
  // the skill can be tried again on the next call.
  if (!m_specialSkill->run(false)) return false;
  m_gcdCounter = row.gcd;
  m_specialCounter = m_specialSkillCd;
  return true;
}

bool BattleCard::runCommonSkill() {
  // Unlike the special skill, the common attack has no preparation that could bypass its counter:
  // it must be exactly 0.
  if (!m_commonSkill || !m_commonSkill->getSkillInfo() || isDead() || m_posId >= kBattleVisiblePosCount ||
      m_commonCounter != 0)
    return false;
  if (!m_commonSkill->run(false)) return false;
  m_gcdCounter = m_commonSkill->row().gcd;
  m_commonCounter = m_commonSkillCd;
  return true;
}

void BattleCard::startSkillPrepare() {
  m_prepareState = kSkillPreparing;
  m_prepareTicks = 0;
  view()->onSkillPrepareStarted(this);
}

void BattleCard::resetSkillPrepare() {
  // The state is remembered before it is cleared, because the view is told only when a preparation
  // was really under way. Resetting an idle card is silent.
  bool wasPreparing = m_prepareState == kSkillPreparing;
  m_prepareState = kSkillPrepareIdle;
  m_prepareTicks = 0;
  if (wasPreparing) view()->onSkillPrepareReset(this);
}

// ---- moving ----

bool BattleCard::commonAttackHasTarget() {
  // A card without a usable common attack never has a target to stop for.
  return m_commonSkill && m_commonSkill->getSkillInfo() && m_commonSkill->checkTarget();
}

void BattleCard::tryMove() {
  // A card killed during its own tick (a reflect, its own HP cost) stays put.
  if (isDead() || m_steppedOff) return;
  // Both counters must be 0: walking waits for its own cooldown and also for the shared one that
  // skills set.
  if (m_moveCounter != 0 || m_gcdCounter != 0 || checkBuff(kEffectRoot)) return;
  int type = kLogic->getBattleType();
  if (type == kBattleTypeNormal || type == kBattleTypeManual) {
    // Outside the ladder only enemy cards walk. While still beyond the visible cells they advance
    // without looking for a target; once inside they stop as soon as the common attack has one.
    if (m_camp != kCampEnemy) return;
    if (m_posId < kBattleVisiblePosCount && commonAttackHasTarget()) return;
  } else if (type == kBattleTypePvp) {
    // In the ladder both camps walk, and the target check applies wherever the card stands. Battle
    // types not named here have no walking at all.
    if (commonAttackHasTarget()) return;
  } else {
    return;
  }
  moveForward();
}

bool BattleCard::walkTo(int from, int to) {
  BattleMap* map = kMap;
  // A refused entry changes nothing: the card keeps its cell and no cooldown starts, so the step
  // can be retried on the next call.
  if (!map->enterGrid(this, to)) return false;
  m_gcdCounter = m_moveGcd;
  m_moveCounter = m_moveCd;
  // Entering set the new position, so the old cell is named explicitly.
  map->leaveGrid(this, from);
  view()->onCardWalked(this, from, to);
  // Walking only ever turns the figure on, once it comes close enough to the field; it is not
  // hidden again here when a card moves back out.
  if (columnOf(to) <= kBattleWalkShownColumn) setVisable(true);
  return true;
}

void BattleCard::moveForward() {
  int next = BattleMap::getFrontPosId(m_posId, m_camp != kCampEnemy);
  // Getting its own cell back as the front cell means the card has run out of lane. It then leaves
  // the battle instead of walking: the lane's end is reported for its camp, the card is taken out
  // of the rules, and m_steppedOff keeps later walk, chaos and blink calls from moving it.
  if (next == m_posId) {
    GameLogic* logic = kLogic;
    logic->touchEnd(m_camp, m_posId % kBattleLaneCount);
    logic->removeBattleCard(this);
    m_steppedOff = true;
    fakeMoveForward();
    return;
  }
  walkTo(m_posId, next);
}

void BattleCard::fakeMoveForward() { view()->onCardSteppedOff(this); }

// Chaos drives a card backwards, against its camp's walking direction: lower columns for the
// player's camp, higher ones for the enemy's. It obeys the same counters and root check as a
// normal step.
void BattleCard::tryMoveInChaos() {
  if (isDead() || m_steppedOff) return;
  if (m_moveCounter != 0 || m_gcdCounter != 0 || checkBuff(kEffectRoot)) return;
  if (m_camp == kCampPlayer) {
    if (kLogic->getBattleType() != kBattleTypePvp) return;
    // A card already in column 0 has nowhere to retreat and stays put.
    if (m_posId - kBattleLaneCount >= 0) moveInChaos(m_posId, m_posId - kBattleLaneCount);
    return;
  }
  // An enemy card that has not yet entered the visible cells keeps walking in as usual, chaos or
  // not.
  if (m_posId >= kBattleVisiblePosCount) {
    tryMove();
    return;
  }
  // The step is taken only if it ends on a visible cell, so chaos cannot push an enemy card back
  // out of the field.
  if (m_posId + kBattleLaneCount < kBattleVisiblePosCount) moveInChaos(m_posId, m_posId + kBattleLaneCount);
}

void BattleCard::moveInChaos(int from, int to) { walkTo(from, to); }

void BattleCard::tryBlink(int direction, int steps) {
  // The test is for real death, not for zero HP, so a card waiting to be revived can still be
  // displaced. Counters and root are not consulted either, and a blink starts no cooldown.
  if (m_realDead || m_steppedOff) return;
  int dx = 0;
  int dy = 0;
  int ahead = m_camp != kCampEnemy ? 1 : -1;
  switch (direction) {
    case kBlinkForward: dx = ahead; break;
    case kBlinkBackward: dx = -ahead; break;
    case kBlinkLaneUp: dy = 1; break;
    case kBlinkLaneDown: dy = -1; break;
    default: return;
  }
  BattleMap* map = kMap;
  // Outside the ladder enemy cards may share a cell, so for them a cell held by their own camp
  // does not block the path.
  bool stackable = kLogic->getBattleType() != kBattleTypePvp && m_camp == kCampEnemy;
  BattleMap::Point at = BattleMap::getPoint(m_posId);
  const int from = m_posId;
  // The path is tried cell by cell and ends before the first one that is off the play area or
  // blocked; nothing is jumped over. A player card in column 1 blinking forward 3 steps, with
  // columns 2 and 3 free and 4 occupied, lands in column 3.
  for (int i = 0; i < steps; ++i) {
    BattleMap::Point next{at.x + dx, at.y + dy};
    if (next.x < 0 || next.x >= kBattlePlayColumns || next.y < 0 || next.y >= kBattleLaneCount) break;
    BattleGrid* grid = map->getGrid(BattleMap::getPos(next));
    if (!grid->isEmpty() && !(stackable && grid->getGridCamp() == kCampEnemy)) break;
    at = next;
  }
  int to = BattleMap::getPos(at);
  if (to == from) return;
  if (!map->enterGrid(this, to)) return;
  map->leaveGrid(this, from);
  view()->onCardBlinked(this, from, to);
  if (columnOf(to) <= kBattleShownColumn) setVisable(true);
}

void BattleCard::checkFrontClearInLadder() {
  // m_reachedEdge makes this a single notice per card: after the path was once found clear, later
  // calls return at once.
  if (kLogic->getBattleType() != kBattleTypePvp || m_reachedEdge) return;
  if (kMap->getEnemyNumInFrontOfPos(m_posId, m_camp) != 0) return;
  m_reachedEdge = true;
  view()->onLadderPathClear(this);
}

// ---- super skill ----

int BattleCard::getSuperSkillCost() const {
  if (!m_superSkill || !m_superSkill->getSkillInfo()) return 0;
  return superSkillCost(kLogic->environment()->getTutorialStep());
}

// Tutorial step 0 makes the super skill free; at any other step the table cost applies. The caller
// must have made sure that m_superSkill and its row exist.
int BattleCard::superSkillCost(int tutorialStep) const {
  return tutorialStep == 0 ? 0 : m_superSkill->row().costEnergy;
}

// The first matching reason wins, so the order of the checks decides which status is reported when
// several apply. The force-disable flag outranks everything else.
void BattleCard::refreshSuperSkillStatus() {
  GameLogic* logic = kLogic;
  if (m_forceDisableSuperSkill) {
    m_superSkillStatus = kSuperSkillForceDisabled;
    return;
  }
  if (m_camp == kCampEnemy && logic->getBattleType() != kBattleTypePvp) {
    m_superSkillStatus = kSuperSkillEnemyCard;
    return;
  }
  if (!m_superSkill) {
    m_superSkillStatus = kSuperSkillNone;
    return;
  }
  if (m_posId >= kBattleVisiblePosCount) {
    m_superSkillStatus = kSuperSkillOffField;
    return;
  }
  refreshSuperSkillStatusOnField();
}

void BattleCard::refreshSuperSkillStatusOnField() {
  GameLogic* logic = kLogic;
  const BattleEnvironment* env = logic->environment();
  // The step is read once: nothing below changes it.
  const int tutorialStep = env->getTutorialStep();
  // At tutorial step 1 only the friend's card may use its super skill. At any step a friend's card
  // needs a current assistant who is not a stranger.
  if ((tutorialStep == 1 && m_role != kCardRoleFriend) ||
      (m_role == kCardRoleFriend && (!env->hasCurrentAssistant() || env->isCurrentAssistantStranger()))) {
    m_superSkillStatus = kSuperSkillUnavailable;
  } else if (!m_superSkill->getSkillInfo()) {
    m_superSkillStatus = kSuperSkillConfigMissing;
  } else if (logic->getBattleEnergy(m_camp) < superSkillCost(tutorialStep)) {
    m_superSkillStatus = kSuperSkillEnergyShort;
  } else if (isStunnedOrSilenced()) {
    m_superSkillStatus = kSuperSkillStunnedOrSilenced;
  } else if (!m_superSkill->checkTargetOfSuperSkill()) {
    m_superSkillStatus = kSuperSkillNoTarget;
  } else {
    m_superSkillStatus = kSuperSkillUsable;
  }
}

void BattleCard::useSuperSkillNextRound() {
  // A paid and a free order exclude each other: whichever was given first stands until an attempt
  // clears it. Ladder battles take no orders.
  if (kLogic->getBattleType() == kBattleTypePvp || m_useFreeSuperNext) return;
  m_useSuperNext = true;
}

void BattleCard::useFreeSkillNextRound() {
  if (kLogic->getBattleType() == kBattleTypePvp || m_useSuperNext) return;
  if (isStunnedOrSilenced()) {
    view()->onToast("AngerNotLimit");
    return;
  }
  m_useSuperNext = false;
  if (!m_superSkill || !m_superSkill->checkTargetOfSuperSkill()) view()->onToast("AngerNotTarget");
  m_useFreeSuperNext = true;
}

bool BattleCard::useSuperSkill() {
  // Both orders are dropped before any check, so an order is good for one attempt whether or not
  // the skill fires.
  m_useSuperNext = false;
  m_useFreeSuperNext = false;
  const SkillInfoDat* info = m_superSkill ? m_superSkill->getSkillInfo() : nullptr;
  if (!info || isDead() || m_posId >= kBattleVisiblePosCount) return false;
  GameLogic* logic = kLogic;
  int cost = getSuperSkillCost();
  if (logic->getBattleEnergy(m_camp) < cost || isStunnedOrSilenced()) return false;
  // The replay of a battle holds only the super skills that fired, so an
  // attempt that fails must leave no trace: the numbers it drew are put back.
  // Ladder captains fire by themselves, in a battle and in its replay alike:
  // there a failed attempt draws what it drew, as every other rule does.
  const bool traceless = logic->getBattleType() != kBattleTypePvp;
  // The index must be read before the run, since the run itself may draw numbers.
  int readIndex = logic->getRandomReadIndex();
  if (!m_superSkill->run(true)) {
    if (traceless) logic->setRandomReadIndex(readIndex);
    return false;
  }
  // Cooldown, energy and the view's notice follow only a successful run; a failed attempt costs
  // the camp no energy.
  m_gcdCounter = info->getSkillGcd();
  logic->reduceBattleEnergy(cost, m_camp);
  view()->onSuperSkillFired(m_superSkill);
  return true;
}

bool BattleCard::useFreeSuperSkill(bool fromRecord) {
  m_useSuperNext = false;
  m_useFreeSuperNext = false;
  if (m_forceDisableSuperSkill) return false;
  if (m_role != kCardRoleFriend || isDead() || m_posId >= kBattleVisiblePosCount) return false;
  GameLogic* logic = kLogic;
  BattleEnvironment* env = logic->environment();
  // A replay skips the assistant's permission, because the recorded turn already settled that the
  // skill fired. For the same reason the use is not charged to the assistant at the end.
  if (!fromRecord && !(env->hasCurrentAssistant() && env->currentAssistantCanUseFreeSuperSkill())) return false;
  const SkillInfoDat* info = m_superSkill ? m_superSkill->getSkillInfo() : nullptr;
  if (!info || isStunnedOrSilenced()) return false;
  int readIndex = logic->getRandomReadIndex();
  if (!m_superSkill->run(true)) {
    logic->setRandomReadIndex(readIndex);
    return false;
  }
  m_gcdCounter = info->getSkillGcd();
  view()->onSuperSkillFired(m_superSkill);
  if (!fromRecord) env->onCurrentAssistantFreeSuperUsed();
  return true;
}

bool BattleCard::canUseFreeSuperSkill() const {
  GameLogic* logic = kLogic;
  const BattleEnvironment* env = logic->environment();
  if (m_role != kCardRoleFriend || !env->hasCurrentAssistant() || !env->currentAssistantCanUseFreeSuperSkill())
    return false;
  // This tells only whether a free use is on offer. HP, cell, stun and the skill itself are
  // checked by useFreeSuperSkill when the order is carried out.
  if (logic->getFreeSuperSkillCount() <= 0) return false;
  return !m_forceDisableSuperSkill;
}

void BattleCard::postRunInDefault() {
  GameLogic* logic = kLogic;
  // A replay takes its super skills from the record and ignores orders and auto battle; a live
  // battle does the reverse and writes to the record.
  if (logic->getIsRecord()) {
    bool fire = logic->checkRunSuperSkill(getUid());
    bool freeNow = m_role == kCardRoleFriend && logic->getTurn() == logic->getRecordFreeFriendSkillTurn();
    if (fire) {
      const SkillInfoDat* info = m_superSkill->getSkillInfo();
      int cost = info ? getSuperSkillCost() : 0;
      if (logic->getBattleEnergy(m_camp) < cost || isStunnedOrSilenced()) return;
      useSuperSkill();
    }
    if (freeNow && !isStunnedOrSilenced()) useFreeSuperSkill(true);
    return;
  }
  // Auto battle fires for the captain alone, and relies on the status left by the last
  // refreshSuperSkillStatus.
  if (m_superSkillStatus == kSuperSkillUsable && logic->isAutoBattle() && m_role == kCardRoleCaptain)
    m_useSuperNext = true;
  if (m_useSuperNext) {
    // Only a skill that really fired is recorded, with the card's uid and the turn, which is what
    // the replay branch above looks up.
    if (useSuperSkill()) logic->addSuperSkillData(getUid(), logic->getTurn());
  } else if (m_useFreeSuperNext) {
    if (useFreeSuperSkill(false)) logic->useFreeSuperSkillCount(logic->getTurn());
  }
}

void BattleCard::postRunInPvp() {
  if (m_role != kCardRoleCaptain) return;
  // Ladder captains fire whenever energy allows, with no order needed. A captain without a super
  // skill has cost 0 and passes the energy test, but useSuperSkill then refuses.
  if (kLogic->getBattleEnergy(m_camp) >= getSuperSkillCost() && !isStunnedOrSilenced()) useSuperSkill();
}

bool BattleCard::canShowDetail() const {
  GameLogic* logic = kLogic;
  const BattleEnvironment* env = logic->environment();
  if (logic->getBattleType() == kBattleTypePvp || logic->getIsRecord()) return true;
  if (m_role == kCardRoleFriend && env->hasCurrentAssistant() && env->isCurrentAssistantStranger()) return true;
  const SkillInfoDat* info = m_superSkill ? m_superSkill->getSkillInfo() : nullptr;
  if (!info) return true;
  // The table cost, not the tutorial's free one: the tap asks how far the
  // camp is from the skill.
  if (logic->getBattleEnergy(m_camp) + kShowDetailEnergyShortfall < info->getCostEnergy()) return true;
  if (!m_forceDisableSuperSkill) view()->onToast("AngerNotEnough");
  return false;
}

// ---- drops ----

void BattleCard::checkDropCard(float delay) {
  // Only cards with uid 0 that are finally dead are considered, and m_dropped limits each to one
  // drop. A card waiting for revival drops nothing yet.
  if (getUid() != 0 || !m_realDead || m_dropped) return;
  int objId = kLogic->battleData()->getDropOfBattleUid(m_onlyId);
  if (objId != 0) notifyDropCard(objId, delay);
}

void BattleCard::notifyDropCard(int objId, float delay) {
  m_dropped = true;
  view()->onDropCard(this, objId, delay);
}

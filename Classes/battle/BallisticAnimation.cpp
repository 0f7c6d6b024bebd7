/*
 * Flies an effect to a target card and then shows one result of a skill on it. initAni has to come
 * first, as it copies the result record; startWithDelay then begins the updates, and an update
 * without a record removes the node. Each update steers at the target's current position until the
 * next step would pass it, when the hit is shown and the node removed. The node holds references
 * to its animation, owner and target until it is destroyed.
 */
#include "battle/BallisticAnimation.h"

#include <cmath>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/SoundManager.h"
#include "battle/AnimationMgr.h"
#include "battle/BattleFieldView.h"
#include "battle/BattleSpeed.h"
#include "battle/BattleUnitView.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "data/config/BattleAniConfig.h"
#include "data/config/BattleAniDat.h"
#include "data/config/SkillEffectConfig.h"
#include "data/config/SkillEffectDat.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

BallisticAnimation* BallisticAnimation::create() {
  auto* node = new BallisticAnimation();
  node->autorelease();
  return node;
}

BallisticAnimation::~BallisticAnimation() {
  if (m_ani) m_ani->release();
  if (m_owner) m_owner->release();
  if (m_target) m_target->release();
}

void BallisticAnimation::setAni(zr::animation::ZRCharaInst* ani) {
  // Retaining first means that passing the animation already held cannot destroy it; setSkillOwner
  // keeps the same order.
  if (ani) ani->retain();
  if (m_ani) m_ani->release();
  m_ani = ani;
}

void BallisticAnimation::setSkillOwner(BattleCard* owner) {
  if (owner) owner->retain();
  if (m_owner) m_owner->release();
  m_owner = owner;
}

void BallisticAnimation::initAni(BattleCard* caster, const std::string& name, BattleCardSkill* skill,
                                 int recordIndex) {
  setSkillOwner(caster);
  setSkill(skill);
  setTargetId(recordIndex);
  // Reads the skill and the index set just above, so it has to follow them.
  takeRecord();
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  zr::animation::ZRCharaInst* ani = manager->createInstanceOfId(AnimationMgr::kEffectsFile, nullptr);
  // Without an animation the record is still in place, so the node flies unseen and the hit is
  // shown all the same.
  if (!ani) return;
  removeAllChildren();
  addChild(ani, 0);
  setAni(ani);
  // The mirrored clip wins when it exists: "fire" plays as "fire_m", and as "fire" only if that is
  // missing.
  std::string played = ani->getAnimationByName(name + "_m") ? name + "_m" : name;
  ani->playAniByName(played, 0, battleFps(nullptr, 0), true);
  // The half turn is applied to the child, while update() rotates the node itself, so the two add
  // up.
  if (name == "arrow_124_track" && skill && skill->getSkillId() == 5305 && caster && caster->getCamp() == kCampEnemy)
    ani->setRotation(180);
}

// The record is copied when the projectile leaves: a later run of the same
// skill replaces the list, and its records are that run's to show.
void BallisticAnimation::takeRecord() {
  // Cleared first, so that a missing skill or an index outside the list leaves no record or target
  // from an earlier call.
  m_hasRecord = false;
  if (m_target) m_target->release();
  m_target = nullptr;
  if (!m_skill) return;
  const std::vector<SkillShowInfo>& list = m_skill->getSkillShowInfoList();
  if (m_targetId < 0 || static_cast<size_t>(m_targetId) >= list.size()) return;
  m_record = list[static_cast<size_t>(m_targetId)];
  m_target = m_record.getTarget();
  // The card is kept for the whole flight, since update() and hitTarget() use it even after the
  // skill's list has been replaced.
  if (m_target) m_target->retain();
  m_hasRecord = m_target != nullptr;
}

void BallisticAnimation::startWithDelay(float seconds) {
  // The delay is used as given, without the battle speed factor; zero or less starts the flight at
  // once.
  if (seconds <= 0) {
    scheduleUpdate();
    return;
  }
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(seconds), engine::CallFunc::create([this] { scheduleUpdate(); })}));
}

void BallisticAnimation::update(float dt) {
  // The list is checked again although the record is a copy: if it has become too short for the
  // index, the projectile vanishes without showing a hit. A set m_hasRecord also means that
  // m_target is not null below.
  if (!m_skill || !m_hasRecord || m_skill->getSkillShowInfoList().size() <= static_cast<size_t>(m_targetId)) {
    removeSoon();
    return;
  }
  BattleFieldView* field = BattleFieldView::current();
  BattleUnitView* target = field ? field->unitOf(m_target) : nullptr;
  engine::Vec2 goal;
  // The goal is worked out anew each frame, so the flight follows a moving unit. A card without a
  // view is aimed at through its cell.
  if (target) {
    goal = target->getPosition();
  } else {
    BattleMap::ScreenPoint p = GetBattleMap()->getCardPosition(m_target->getPosId());
    goal = engine::Vec2(p.x, p.y);
  }
  int effect = m_record.getEffectId();
  bool slow = effect == 52011 || effect == 52012 || effect == 54041 || effect == 54042;
  float speed = (slow ? kSlowSpeed : kSpeed) * battleSpeedFactor();
  engine::Vec2 d = goal - getPosition();
  float distance = std::sqrt(d.x * d.x + d.y * d.y);
  // A step longer than the remaining distance counts as arrival, which prevents overshooting. At
  // speed 500 and dt 0.02 the step is 10, so a distance of 8 is a hit.
  if (distance < dt * speed) {
    hitTarget(target ? target->getCardNode() : nullptr);
    return;
  }
  // Scales the offset to the length of one step: an offset of (30, 40) is 50 long, and a step of
  // 10 gives (6, 8).
  engine::Vec2 step = d * (dt * speed / distance);
  setPosition(getPosition() + step);
  // Points the node along its flight, converting radians to degrees. The sign flips because atan2
  // counts counterclockwise and the rotation clockwise: flying straight up gives about -90.
  setRotation(static_cast<float>(-std::atan2(step.y, step.x) * 57.29999923706055));
}

// Called from this node's own update: it stays alive to the end of the frame.
void BallisticAnimation::removeSoon() {
  // This pair has to precede the removal, which may drop the last other reference while the
  // calling method is still running.
  retain();
  autorelease();
  unscheduleUpdate();
  removeFromParentAndCleanup(true);
}

void BallisticAnimation::hitTarget(engine::Node*) {
  // The record is copied and the card retained, so the rest of the method does not depend on the
  // members once the node is removed.
  SkillShowInfo record = m_record;
  BattleCard* targetCard = m_target;
  targetCard->retain();
  removeAllChildren();
  removeSoon();
  BattleFieldView* field = BattleFieldView::current();
  // The view is looked up again by card; if it is gone, the hit ends without a reaction, word or
  // sound.
  BattleUnitView* target = field ? field->unitOf(targetCard) : nullptr;
  targetCard->release();
  if (!target) return;
  const SkillEffectDat* row = GetSkillEffectConfig()->getDatByID(record.getEffectId());
  // Sound delays are divided by this factor below, while animation delays go to the unit view
  // undivided. A sound delay of 0.4 at factor 2 becomes 0.2.
  float speed = battleSpeedFactor();
  if (row && row->getEffectType() == kEffectDamage) {
    if (const BattleAniDat* onCard = GetBattleAniConfig()->getDatById(row->getEffectShowCard())) {
      // A miss swaps the clip for "card_miss" but keeps the row's delay, and it plays no sound
      // from this row.
      target->playAni(record.isHit() ? onCard->getAniName() : "card_miss", BattleUnitView::kStateHit,
                      onCard->getAniDelay(), 0, false);
      if (record.isHit() && !onCard->getSfxName().empty())
        SoundManager::getInstance()->playEffectWithDelay(onCard->getSfxName().c_str(), onCard->getSfxDelay() / speed);
    }
  }
  // The word is shown for other effect types too, and even when the effect has no row.
  target->showWord(record, 0);
  const BattleAniDat* dir = row ? GetBattleAniConfig()->getDatById(row->getEffectShowDirEffect()) : nullptr;
  // This second effect does not depend on the effect type or on whether the record is a hit.
  if (dir) {
    target->playEffectAni(dir->getAniName(), dir->getAniDelay(), 0);
    if (!dir->getSfxName().empty())
      SoundManager::getInstance()->playEffectWithDelay(dir->getSfxName().c_str(), dir->getSfxDelay() / speed);
  }
}

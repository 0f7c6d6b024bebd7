/*
 * Turns the calls of the battle rules into changes of the cards' on-screen views. Nearly each call
 * finds its card's view through ensureUnit, which makes it on first use, and passes the event on.
 * Skill effects are drawn at once by presentSkill, while super skills wait in a queue that update
 * empties. Views live in m_units until this object is destroyed, and skills and cards are held as
 * plain pointers, so they must outlive their use here.
 */
#include "battle/BattleFieldView.h"

#include "app/SoundManager.h"
#include "battle/BattleSpeed.h"
#include "battle/BattleUnitView.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "data/config/BattleAniConfig.h"
#include "data/config/BattleAniDat.h"
#include "data/config/SkillInfoDat.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/Node.h"
#include "engine/NotificationCenter.h"

BattleFieldView::BattleFieldView(engine::Node* layer) : m_layer(layer) {}

BattleFieldView::~BattleFieldView() {
  // Another view may have been attached since, so the rules are detached only if they still point
  // at this one.
  if (GetGameLogic()->view() == this) GetGameLogic()->setView(nullptr);
  for (auto& unit : m_units) delete unit.second;
}

// Null also when the attached view is of another class.
BattleFieldView* BattleFieldView::current() { return dynamic_cast<BattleFieldView*>(GetGameLogic()->view()); }

BattleUnitView* BattleFieldView::unitOf(BattleCard* card) const {
  auto it = m_units.find(card);
  return it == m_units.end() ? nullptr : it->second;
}

BattleUnitView* BattleFieldView::ensureUnit(BattleCard* card) {
  if (!card) return nullptr;
  if (BattleUnitView* unit = unitOf(card)) return unit;
  auto* unit = new BattleUnitView(card);
  // Entered in the map before it is set up, so a call for the same card during the set-up finds
  // this view and does not make a second one.
  m_units[card] = unit;
  unit->initRenderer();
  unit->addToWorld(m_layer);
  unit->setVisable(card->isVisible());
  return unit;
}

// The queue is swapped into a local list first, so a super skill fired while these are shown waits
// for the next frame and does not disturb the loop.
void BattleFieldView::update(float dt) {
  std::vector<BattleCardSkill*> supers;
  supers.swap(m_pendingSupers);
  for (BattleCardSkill* skill : supers) presentSkill(skill);
  for (auto& unit : m_units) unit.second->updatePrepareBar(dt);
}

void BattleFieldView::onCardOrderChanged(BattleCard* card) { ensureUnit(card)->setPosId(); }

void BattleFieldView::onCardVisibleChanged(BattleCard* card, bool visible) { ensureUnit(card)->setVisable(visible); }

void BattleFieldView::onCardTopChanged(BattleCard* card, bool top, int liveCount) {
  BattleUnitView* unit = ensureUnit(card);
  if (top) {
    unit->setTop(liveCount);
  } else {
    unit->setNotTop(liveCount);
  }
}

void BattleFieldView::onCardWalked(BattleCard* card, int, int toPos) { ensureUnit(card)->playMoveAnimation(toPos); }

void BattleFieldView::onCardSteppedOff(BattleCard* card) { ensureUnit(card)->fakeMoveForward(); }

// The owner's view is made even when the skill has no animation row; everything after that needs
// the row.
void BattleFieldView::presentSkill(BattleCardSkill* skill) {
  BattleCard* owner = skill->getSkillOwner();
  const SkillInfoDat* info = skill->getSkillInfo();
  const BattleAniDat* row = info ? GetBattleAniConfig()->getDatById(info->getSkillShowCard()) : nullptr;
  BattleUnitView* unit = ensureUnit(owner);
  if (!row) return;
  // Makes sure each target has a view before the skill animation starts, so the hits have
  // something to land on.
  for (const SkillShowInfo& record : skill->getSkillShowInfoList()) ensureUnit(record.getTarget());
  if (info->getSkillType() == kSkillTypeSpecial || info->getSkillType() == kSkillTypeSuper)
    unit->showSkillName(info->getSkillName(), row->getAniDelay());
  unit->playAni(row->getAniName(), BattleUnitView::kStateSkill, row->getAniDelay(), 0, false);
  unit->hitPoint();
  // The sound delay shrinks with battle speed: a delay of 0.6 at a factor of 2 plays after 0.3.
  if (!row->getSfxName().empty())
    SoundManager::getInstance()->playEffectWithDelay(row->getSfxName().c_str(), row->getSfxDelay() / battleSpeedFactor());
}

void BattleFieldView::onSkillEffectsPlayed(BattleCardSkill* skill) { presentSkill(skill); }

// The super skill's own presentation belongs to the battle screen; here its
// records are shown after the tick that fired it.
void BattleFieldView::onSuperSkillFired(BattleCardSkill* skill) { m_pendingSupers.push_back(skill); }

// A record without a target has no card to float its text over and is dropped.
void BattleFieldView::onRecordShown(const SkillShowInfo& record, float delay) {
  if (record.getTarget()) ensureUnit(record.getTarget())->showWord(record, delay);
}

void BattleFieldView::onSkillPrepareStarted(BattleCard* card) {
  ensureUnit(card)->playAni("card_bossskill", BattleUnitView::kStatePreparing, true);
}

void BattleFieldView::onSkillPrepareReset(BattleCard* card) { ensureUnit(card)->stopPreparing(); }

void BattleFieldView::onBuffRemoved(BattleCard* card, const BattleCardBuff* buff) {
  ensureUnit(card)->removeBuffAni(buff);
}

void BattleFieldView::onStealthChanged(BattleCard* card, int effectId, bool added) {
  BattleUnitView* unit = ensureUnit(card);
  if (added) {
    unit->addStealthBuff(effectId);
  } else {
    unit->removeStealthBuff(effectId);
  }
}

void BattleFieldView::onCardRevived(BattleCard* card) { ensureUnit(card)->revive(); }

void BattleFieldView::onSuperSkillStatusRefreshed(BattleCard* card) { ensureUnit(card)->refreshSuperSkillAni(); }

// The battle screen shows these; the field keeps them for it.
void BattleFieldView::onToast(const char* key) { m_toasts.push_back(key); }

// The ladder's end is not drawn here; it is posted as a notification with the camp and row for
// whoever listens.
void BattleFieldView::onLadderReachEnd(int camp, int row) {
  engine::Dictionary* info = engine::Dictionary::create();
  info->setObject(engine::Integer::create(camp), "camp");
  info->setObject(engine::Integer::create(row), "row");
  engine::NotificationCenter::getInstance()->postNotification("notify_ladder_reach_end", info);
}

void BattleFieldView::onDropCard(BattleCard* card, int objId, float) { ensureUnit(card)->setPendingDrop(objId); }

// Uses unitOf, not ensureUnit: a late animation callback must not create a view for a card that
// has none. onCardAnimationEvent does the same.
void BattleFieldView::onCardAnimationEnded(BattleCard* card, zr::animation::ZRAnimation* animation,
                                           zr::animation::ZRCharaInst* instance) {
  if (BattleUnitView* unit = unitOf(card)) unit->actionOnAnimationEnd(animation, instance);
}

void BattleFieldView::onCardAnimationEvent(BattleCard* card, engine::String* event,
                                           zr::animation::ZRCharaInst* instance) {
  if (BattleUnitView* unit = unitOf(card)) unit->actionOnCustomEvent(event, instance);
}

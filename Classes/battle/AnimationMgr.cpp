/*
 * Creates effect instances on demand, hangs them in a node supplied from outside and observes
 * them. Playing settles the animation name first, then adds, places and starts the instance.
 * Events from its keyframes come back to this object and go out as a notification. The node has to
 * be set before playing, or nothing is created.
 */
#include "battle/AnimationMgr.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "battle/BattleSpeed.h"
#include "battle/rules/BattleMap.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"

using zr::animation::ZRCharaInst;

// Built on the first call and kept for the life of the process; callers must not delete it.
AnimationMgr* GetAnimationMgr() {
  static AnimationMgr manager;
  return &manager;
}

// The end of an animation changes nothing here, as the class keeps no list of its instances.
void AnimationMgr::actionOnAnimationEnd(zr::animation::ZRAnimation*, ZRCharaInst*) {}

void AnimationMgr::actionOnCustomEvent(engine::String* event, ZRCharaInst*) {
  engine::NotificationCenter::getInstance()->postNotification("battle_ani_event", event);
}

ZRCharaInst* AnimationMgr::playGlobalAni(const std::string& name, float delay, float duration, int pos, int z) {
  if (!m_defaultNode) return nullptr;
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  ZRCharaInst* instance = manager->createInstanceOfId(kEffectsFile, nullptr);
  if (!instance) return nullptr;
  std::string played = name;
  const std::string mirror = "_m";
  // A mirrored name falls back to the plain one: if "fire_m" is missing, "fire" is tried. The size
  // test keeps a bare "_m" from becoming an empty name.
  if (!instance->getAnimationByName(played) && played.size() > mirror.size() &&
      played.compare(played.size() - mirror.size(), mirror.size(), mirror) == 0)
    played.resize(played.size() - mirror.size());
  // An instance with nothing to play would never end, so it is not kept.
  if (!instance->getAnimationByName(played)) return nullptr;
  m_defaultNode->addChild(instance, z, pos);
  BattleMap::ScreenPoint at = GetBattleMap()->getCardPosition(pos);
  instance->setPosition(engine::Vec2(at.x, at.y));
  instance->setVisible(true);
  // Set before playing starts, so that an event on the first keyframe can reach this object.
  instance->setDelegate(this);
  float fps = battleFps(instance->getAnimationByName(played), duration);
  // The delay shrinks as the battle speeds up: 1 second at factor 2 becomes 0.5.
  instance->playAniByName(played, 0, fps, 1, true, delay / battleSpeedFactor());
  return instance;
}

ZRCharaInst* AnimationMgr::playGlobalAni(const std::string& name, int pos, int z) {
  return playGlobalAni(name, 0, 0, pos, z);
}

void AnimationMgr::stopAndRemoveGlobalAni(ZRCharaInst* instance) {
  // The parent check makes the call do nothing for an instance already taken out or hung
  // elsewhere. The pointer is read for this, so it must still refer to a living instance.
  if (!instance || !m_defaultNode || instance->getParent() != m_defaultNode) return;
  instance->stopAllActions();
  instance->removeFromParentAndCleanup(true);
}

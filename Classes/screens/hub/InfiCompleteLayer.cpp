/*
 * Shows a celebration over a dark panel and holds the player there until its animation has ended.
 * init builds the parts that stay, onEnter creates the animation instance and starts all motion,
 * and actionOnAnimationEnd sets m_done, which lets onBgTouched leave for the infinity state.
 * onExit takes down what onEnter started, so a later entry begins afresh.
 */
#include "screens/hub/InfiCompleteLayer.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "data/model/GameData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

using namespace engine;
using zr::animation::ZRCharaInst;

bool InfiCompleteLayer::init() {
  if (!BaseLayer::init() || !loadLayout("InfiCompletePopUp")) return false;
  if (auto* panel = getWidget<ui::Layout>("panel")) {
    panel->setTouchEnabled(true);
    UIUtil::setUILayoutAttr(panel, Color3B(0, 0, 0), 150);
    panel->addTouchEventListener(this, ui::toucheventselector(&InfiCompleteLayer::onBgTouched));
  }
  ui::Widget* stage = getWidgetByName("ani_panel");
  if (auto* label = getWidget<ui::Label>("complete_label")) {
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 40, Color3B(255, 216, 0));
    UIUtil::setUILabelStroke(label, Color3B(0, 0, 0), 2);
    label->setText("恭喜通关");
    if (stage) label->setPosition(Vec2(stage->getSize().width / 2, 255));
  }
  if (stage) {
    Vec2 centre(stage->getSize().width / 2, stage->getSize().height / 2);
    if (Sprite* glow = Sprite::create("animation/ui_past003_hd.png")) {
      glow->setScale(2);
      glow->setPosition(centre);
      stage->addChild(glow, 1);
    }
    // Kept as a member because onEnter starts its rotation and onExit stops it; the glow below it
    // stands still and needs no pointer.
    m_spin = Sprite::create("animation/ui_past004_hd.png");
    if (m_spin) {
      m_spin->setScale(5);
      m_spin->setPosition(centre);
      stage->addChild(m_spin, 2);
    }
  }
  return true;
}

void InfiCompleteLayer::onEnter() {
  BaseLayer::onEnter();
  // Cleared on every entry, so a touch cannot close the screen before this entry's animation has
  // ended.
  m_done = false;
  if (m_spin) m_spin->runAction(RepeatForever::create(RotateBy::create(2, 360)));
  ui::Widget* stage = getWidgetByName("ani_panel");
  if (stage) {
    m_ani = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId("animation/ui_main.chr",
                                                                                           nullptr);
    if (auto* inst = dynamic_cast<ZRCharaInst*>(m_ani)) {
      inst->setPosition(Vec2(stage->getSize().width / 2, stage->getSize().height / 2));
      stage->addChild(inst, 3);
      // The delegate is set before playback starts, so that the end of "ui_past" is reported to
      // this layer.
      inst->setDelegate(this);
      inst->playAniByName("ui_past", false);
    }
  }
  if (auto* label = getWidgetByName("complete_label")) {
    // Hidden for the first half second, then brought in by the Show action.
    label->setVisible(false);
    label->runAction(Sequence::create({DelayTime::create(0.5f), Show::create()}));
  }
  GetGameData()->setEnableShowPopup(false);
  // Without the animation the screen does not keep the player waiting.
  if (!m_ani) actionOnAnimationEnd(nullptr, nullptr);
}

void InfiCompleteLayer::actionOnAnimationEnd(zr::animation::ZRAnimation*, ZRCharaInst*) {
  m_done = true;
  GetGameData()->setEnableShowPopup(true);
  GameScene::getInstance()->checkIfHasCompleteMainQuest();
}

void InfiCompleteLayer::onBgTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_done) return;
  removeFromParentAndCleanup(false);
  GameScene::getInstance()->setNextState(kGameStateInfinity, 0);
}

void InfiCompleteLayer::onExit() {
  if (auto* label = getWidgetByName("complete_label")) label->stopAllActions();
  if (m_spin) m_spin->stopAllActions();
  if (m_ani) {
    // The delegate is cleared before the instance is removed, so it cannot call back into a layer
    // that is leaving.
    if (auto* inst = dynamic_cast<ZRCharaInst*>(m_ani)) inst->setDelegate(nullptr);
    m_ani->removeFromParentAndCleanup(true);
    // onEnter reads a null m_ani as "no animation", so no old pointer may remain here.
    m_ani = nullptr;
  }
  BaseLayer::onExit();
}

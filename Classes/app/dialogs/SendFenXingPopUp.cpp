/*
 * Wires the one button and its caption; a tap starts the hide animation, whose end removes the
 * dialog.
 */
#include "app/dialogs/SendFenXingPopUp.h"

#include "app/util/LocalizationUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"

using namespace engine;

bool SendFenXingPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  // Set once at load, whatever layer the dialog is later shown on.
  m_touchGroup->setTouchPriority(kTopTouchPriority);
  if (auto* close = getWidget<ui::Button>("close_button")) {
    close->addTouchEventListener(this, ui::toucheventselector(&SendFenXingPopUp::onCloseTouched));
  }
  if (auto* label = getWidget<ui::Label>("close_label")) {
    label->setText(LocalizationUtil::getInstance()->getDataByKey("I_know_Btn_Txt"));
  }
  return true;
}

void SendFenXingPopUp::onEnter() { PopUpAnimationLayer::onEnter(); }

void SendFenXingPopUp::onExit() { PopUpAnimationLayer::onExit(); }

void SendFenXingPopUp::onCloseTouched(Ref*, ui::TouchEventType event) {
  // Only a finished touch counts, and none while hiding, so the sound is not played again during
  // the fade.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

void SendFenXingPopUp::onPopUpDidHide() { removeSelf(); }

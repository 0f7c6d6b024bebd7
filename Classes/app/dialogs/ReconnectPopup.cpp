/*
 * Runs the countdown that holds back the OK button. Each entry resets the time and schedules
 * update, which rewrites the message until zero, then swaps in the final text and enables OK.
 * Leaving stops the updates.
 */
#include "app/dialogs/ReconnectPopup.h"

#include <cmath>

#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "engine/ui/Button.h"

using namespace engine;

void ReconnectPopup::setup(Ref* target, SEL_PopUpButton callback) {
  LocalizationUtil* l = LocalizationUtil::getInstance();
  std::string message = DialogText::format("NetworkReconnectParam", 4);
  CommonPopUpView::setup(message.c_str(), l->getDataByKey("Common_MsgTitle"), kAlertModeOkCancel, target, callback,
                         true);
  setReconnectEnabled(false);
}

void ReconnectPopup::onEnter() {
  CommonPopUpView::onEnter();
  m_countdown = kCountdownSeconds;
  setReconnectEnabled(false);
  showSeconds();
  scheduleUpdate();
}

void ReconnectPopup::onExit() {
  unscheduleUpdate();
  CommonPopUpView::onExit();
}

void ReconnectPopup::update(float dt) {
  // At zero the work is done, so the final text and the enabled button are set once, not in every
  // frame.
  if (m_countdown <= 0) return;
  m_countdown = std::max(0.0f, m_countdown - dt);
  if (m_countdown > 0) {
    showSeconds();
    setReconnectEnabled(false);
  } else {
    setupMsg(LocalizationUtil::getInstance()->getDataByKey("NetworkReconnect"));
    setReconnectEnabled(true);
  }
}

void ReconnectPopup::showSeconds() {
  // Rounds up, so 3.2 left shows 4 and 0.1 shows 1; zero never appears during the countdown.
  int seconds = static_cast<int>(std::ceil(m_countdown));
  setupMsg(DialogText::format("NetworkReconnectParam", seconds).c_str());
}

void ReconnectPopup::setReconnectEnabled(bool on) {
  ui::Button* ok = getButton(1);
  if (!ok) return;
  ok->setTouchEnabled(on);
  UIUtil::setUIButtonGrayscaleEnable(ok, !on);
}

/*
 * Fills the two buttons of the survey dialog and handles their taps. Either button plays the sound
 * and starts the hide animation; button_1 first sends the request, posts the notice and opens the
 * address. When the animation ends, the dialog takes itself off its parent.
 */
#include "app/dialogs/InquiryPopUpView.h"

#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "platform/NativeUIManager.h"

using namespace engine;

bool InquiryPopUpView::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  if (ui::Widget* panel = getWidgetByName("panel")) panel->setTouchEnabled(true);
  LocalizationUtil* l = LocalizationUtil::getInstance();
  // Each row holds a button, its caption label and the text key; a widget missing from the layout
  // is skipped and loading goes on.
  const char* names[2][3] = {{"button_1", "label_1", "Inquiry_OK_Btn"}, {"button_3", "label_3", "Inquiry_Cancel_Btn"}};
  for (auto& n : names) {
    if (auto* button = getWidget<ui::Button>(n[0])) {
      UIUtil::setUIButtonBasicAttr(button, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
      UIUtil::setUIButtonBold(button, 0.8f);
      button->addTouchEventListener(this, ui::toucheventselector(&InquiryPopUpView::onButtonTouched));
    }
    if (auto* label = getWidget<ui::LabelBMFont>(n[1])) label->setText(l->getDataByKey(n[2]));
  }
  return true;
}

void InquiryPopUpView::onButtonTouched(Ref* sender, ui::TouchEventType event) {
  // The first accepted tap starts the hiding, so a second one cannot send the request or open the
  // page again.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  auto* button = dynamic_cast<ui::Widget*>(sender);
  if (!button) return;
  playButtonSound();
  if (button->getName() == "button_1") {
    NetManager::getInstance()->requestInquiryComplete();
    NotificationCenter::getInstance()->postNotification(kGotoInquiryNotice);
    NativeUIManager::getInstance()->goToUrl(GetGameData()->getInquiryURL(), true);
  }
  hideAnimation();
}

// Chosen at show time and not at load, because the parent layer is known only after showInParent
// has added the dialog.
void InquiryPopUpView::onPopUpWillShow() {
  m_touchGroup->setTouchPriority(isOnTopPopUpLayer() ? kTopTouchPriority : kTouchPriority);
}

void InquiryPopUpView::onPopUpDidHide() { removeSelf(); }

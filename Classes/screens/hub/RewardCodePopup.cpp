/*
 * Dialog for typing in a reward code and sending it to the server. onButton1Touched() sends the
 * text, and the reply comes back separately as a notification to onReceiveExchange(), which opens
 * the loot popup with the items. The dialog stays open after sending, so further codes can be
 * entered until the close button hides it.
 */
#include "screens/hub/RewardCodePopup.h"

#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/WireValue.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "screens/hub/ChallengeLootPopUp.h"

using namespace engine;

namespace {
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
}  // namespace

bool RewardCodePopup::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  addTouchShield();

  if (auto* title = getWidget<ui::Label>("title_label")) {
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 36, Color3B(68, 41, 16));
    title->setText(loc("RewardCodeTitle"));
  }
  if (ui::Widget* ok = getWidgetByName("button_1")) {
    ok->addTouchEventListener(this, ui::toucheventselector(&RewardCodePopup::onButton1Touched));
  }
  if (ui::Widget* close = getWidgetByName("button_2")) {
    close->addTouchEventListener(this, ui::toucheventselector(&RewardCodePopup::onButton2Touched));
  }
  if (auto* l1 = getWidget<ui::LabelBMFont>("label_1")) l1->setText(loc("Common_OKBtn"));
  if (auto* l2 = getWidget<ui::LabelBMFont>("label_2")) l2->setText(loc("Common_CloseBtn"));
  if (auto* inputTitle = getWidget<ui::Label>("input_title")) {
    UIUtil::setUILabelBasicAttr(inputTitle, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeBrown));
    inputTitle->setText(loc("RewardCodeInputTitle"));
  }

  // The edit box is the one widget the dialog cannot do without: onEnter() and onButton1Touched()
  // use m_editBox unchecked, so failing to make it fails the popup. The labels and buttons above
  // are optional.
  if (!addEditBox("Arial Black.ttf", 24)) return false;
  m_editBox->setAnchorPoint(Vec2(0.5f, 1.0f));
  return true;
}

// Each opening starts with an empty box and places it anew. The point asked for, half across and
// at the top, matches the anchor set in initWithFile(); if it cannot be found, the box keeps its
// position.
void RewardCodePopup::onEnter() {
  PopUpAnimationLayer::onEnter();
  m_editBox->setText("");
  // The box hangs from the field's top centre.
  Vec2 at;
  if (inputFieldPoint(0.5f, 1.0f, &at)) m_editBox->setPosition(at);
}

void RewardCodePopup::addNotificationListener() {
  NotificationCenter::getInstance()->addObserver(this, callfuncO(&RewardCodePopup::onReceiveExchange),
                                                 kExchangeRoute);
}

void RewardCodePopup::onButton1Touched(Ref*, ui::TouchEventType event) {
  // Taps during the hide animation are dropped, so a closing dialog sends no request.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  std::string code = m_editBox->getText();
  if (code.empty()) {
    if (ScreenHost* host = BaseLayer::getScreenHost()) host->showMsg(loc("RewardCodeTooShort"));
    return;
  }
  NetManager::getInstance()->requestExchange(code);
  // Emptying the box after sending means a quick second tap meets the empty check above instead of
  // sending the same code twice.
  m_editBox->setText("");
}

void RewardCodePopup::onButton2Touched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

void RewardCodePopup::onReceiveExchange(Ref* object) {
  auto* reply = dynamic_cast<Dictionary*>(object);
  // A failed exchange opens no loot popup.
  if (!NetManager::getInstance()->isMsgSuccess(reply)) return;
  Dictionary* response = WireValue::dictForKey(reply, "response");
  GameScene* scene = GameScene::getInstance();
  if (!response || !scene) return;
  auto* loot = dynamic_cast<ChallengeLootPopUp*>(scene->popupByType(kPopUpChallengeLoot));
  if (!loot) return;
  // The popup is put on the scene's top popup layer first and given its rewards afterwards.
  loot->showInParent(scene->getTopPopUpLayer(), 0);
  loot->loadExchangeRewards(WireValue::arrayForKey(response, "items"));
}

#include "screens/cards/DialogStyle.h"
#include "screens/cards/CardBagNotEnoughPopUp.h"

#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

namespace {
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
}  // namespace

bool CardBagNotEnoughPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  if (auto* title = getWidget<ui::Label>("title_label")) {
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 30, UIUtil::getColorByType(kColorTypeDarkBrown));
    title->setText(loc("Common_MsgTitle"));
  }
  if (auto* message = getWidget<ui::Label>("message_label")) {
    UIUtil::setUILabelBasicAttr(message, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeBrown));
    message->setText(loc("CardBagNotEnough_Desc"));
  }
  struct Row {
    const char* button;
    const char* label;
    const char* key;
    void (CardBagNotEnoughPopUp::*handler)(Ref*, ui::TouchEventType);
  };
  const Row rows[] = {{"button", "close_label", "Common_CloseBtn", &CardBagNotEnoughPopUp::onCloseTouched},
                      {"extend_button", "extend_label", "CardBagNotEnough_1", &CardBagNotEnoughPopUp::onExtendTouched},
                      {"sell_button", "sell_label", "CardBagNotEnough_2", &CardBagNotEnoughPopUp::onSellTouched},
                      {"upgrade_button", "upgrade_label", "CardBagNotEnough_3", &CardBagNotEnoughPopUp::onUpgradeTouched}};
  for (const Row& r : rows) {
    auto* button = getWidget<ui::Button>(r.button);
    if (!button) return false;
    DialogStyle::button(this, r.button, r.label, r.key);
    button->addTouchEventListener(this, static_cast<ui::SEL_TouchEvent>(r.handler));
  }
  return true;
}

void CardBagNotEnoughPopUp::onPopUpWillShow() {
  m_touchGroup->setTouchPriority(isOnTopPopUpLayer() ? kTopTouchPriority : kTouchPriority);
}

void CardBagNotEnoughPopUp::setReturnState(int state, int subState) {
  m_returnState = state;
  m_returnSubState = subState;
}

bool CardBagNotEnoughPopUp::tapped(ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return false;
  playButtonSound();
  hideAnimation();
  return true;
}

void CardBagNotEnoughPopUp::onCloseTouched(Ref*, ui::TouchEventType event) { tapped(event); }

void CardBagNotEnoughPopUp::onExtendTouched(Ref*, ui::TouchEventType event) {
  if (tapped(event)) GameScene::getInstance()->showBuyCardBagLimit();
}

void CardBagNotEnoughPopUp::onSellTouched(Ref*, ui::TouchEventType event) {
  if (!tapped(event)) return;
  GameScene* scene = GameScene::getInstance();
  scene->setNextState(kGameStateCardSet, kCardSetSell);
  scene->setLastGameState(m_returnState, m_returnSubState);
}

void CardBagNotEnoughPopUp::onUpgradeTouched(Ref*, ui::TouchEventType event) {
  if (!tapped(event)) return;
  GameScene* scene = GameScene::getInstance();
  scene->setNextState(kGameStateUpgrade, 0);
  scene->setLastGameState(m_returnState, m_returnSubState);
}

void CardBagNotEnoughPopUp::onPopUpDidHide() { removeSelf(); }

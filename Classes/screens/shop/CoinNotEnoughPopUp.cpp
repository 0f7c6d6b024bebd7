#include "screens/cards/DialogStyle.h"
#include "screens/shop/CoinNotEnoughPopUp.h"

#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "screens/cards/WidgetText.h"
#include "screens/shop/ShopTab.h"
#include "screens/shop/ShopText.h"

using namespace engine;
using shoptext::loc;

bool CoinNotEnoughPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  if (auto* title = getWidget<ui::Label>("title_label")) {
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 30, UIUtil::getColorByType(kColorTypeDarkBrown));
    title->setText(loc("Common_MsgTitle"));
  }
  if (auto* message = getWidget<ui::Label>("message_label")) {
    UIUtil::setUILabelBasicAttr(message, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeBrown));
    message->setText(loc("CoinNotEnoughDesc"));
  }
  struct Row {
    const char* button;
    const char* label;
    const char* key;
    void (CoinNotEnoughPopUp::*handler)(Ref*, ui::TouchEventType);
  };
  const Row rows[] = {{"button", "close_label", "Common_CloseBtn", &CoinNotEnoughPopUp::onCloseTouched},
                      {"buy_button", "buy_label", "CoinNotEnough_Buy", &CoinNotEnoughPopUp::onBuyTouched},
                      {"farm_button", "farm_label", "CoinNotEnough_Farm", &CoinNotEnoughPopUp::onFarmTouched}};
  for (const Row& r : rows) {
    auto* button = getWidget<ui::Button>(r.button);
    if (!button) return false;
    DialogStyle::button(this, r.button, r.label, r.key);
    button->addTouchEventListener(this, static_cast<ui::SEL_TouchEvent>(r.handler));
  }
  if (auto* img = getWidget<ui::ImageView>("buy_img")) {
    img->loadTexture("UI/shop_960/shop_othericon3.png");
    img->setScale(0.7f);
  }
  if (auto* img = getWidget<ui::ImageView>("farm_img")) img->loadTexture("UI/popup_960/messageicon_mines.png");
  return true;
}

void CoinNotEnoughPopUp::onPopUpWillShow() {
  m_touchGroup->setTouchPriority(isOnTopPopUpLayer() ? kTopTouchPriority : kTouchPriority);
}

void CoinNotEnoughPopUp::onCloseTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  hideAnimation();
}

void CoinNotEnoughPopUp::onBuyTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  GameScene::getInstance()->showShop(kShopTabOther, true);
  hideAnimation();
}

void CoinNotEnoughPopUp::onFarmTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  GameScene::getInstance()->setNextState(kGameStateActivity, 1);
  hideAnimation();
}

void CoinNotEnoughPopUp::onPopUpDidHide() { removeSelf(); }

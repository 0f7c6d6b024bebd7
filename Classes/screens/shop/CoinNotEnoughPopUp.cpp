/*
 * Tells the player that coins are short and offers three ways on: close, buy or farm. Setup puts
 * in the message and ties each button to its handler. Buy opens the shop tab, farm switches the
 * game to the activity state, and all three handlers then start the hide animation. The popup
 * removes itself only once it has been hidden.
 */
#include "screens/cards/DialogStyle.h"
#include "screens/shop/CoinNotEnoughPopUp.h"

#include "app/GameScene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TouchGroup.h"
#include "screens/shop/ShopTab.h"

using namespace engine;

bool CoinNotEnoughPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  DialogStyle::message(this, "CoinNotEnoughDesc");
  const DialogStyle::ButtonRow<CoinNotEnoughPopUp> rows[] = {
      {"button", "close_label", "Common_CloseBtn", &CoinNotEnoughPopUp::onCloseTouched},
      {"buy_button", "buy_label", "CoinNotEnough_Buy", &CoinNotEnoughPopUp::onBuyTouched},
      {"farm_button", "farm_label", "CoinNotEnough_Farm", &CoinNotEnoughPopUp::onFarmTouched}};
  // A failure here fails the whole popup, whereas the two pictures below are optional and skipped
  // when their widget is absent.
  if (!DialogStyle::buttons(this, rows)) return false;
  if (auto* img = getWidget<ui::ImageView>("buy_img")) {
    img->loadTexture("UI/shop_960/shop_othericon3.png");
    img->setScale(0.7f);
  }
  if (auto* img = getWidget<ui::ImageView>("farm_img")) img->loadTexture("UI/popup_960/messageicon_mines.png");
  return true;
}

void CoinNotEnoughPopUp::onPopUpWillShow() {
  // Chosen at each showing, since it depends on whether this popup is then the topmost one.
  m_touchGroup->setTouchPriority(isOnTopPopUpLayer() ? kTopTouchPriority : kTouchPriority);
}

void CoinNotEnoughPopUp::onCloseTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  hideAnimation();
}

void CoinNotEnoughPopUp::onBuyTouched(Ref*, ui::TouchEventType event) {
  // Taps during the hide animation are dropped, so a quick second tap cannot open the shop again.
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

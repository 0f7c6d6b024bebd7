/*
 * Runs the pop-up shown when the card bag is full. initWithFile loads the layout, sets the message
 * and wires four buttons. Each handler goes through tapped(), which starts the hide animation
 * before the chosen screen is opened. The sell and upgrade routes also use the state given to
 * setReturnState, so it has to be set before they are tapped.
 */
#include "screens/cards/DialogStyle.h"
#include "screens/cards/CardBagNotEnoughPopUp.h"

#include "app/GameScene.h"
#include "engine/ui/TouchGroup.h"
#include "screens/cards/CardSetMode.h"

using namespace engine;

bool CardBagNotEnoughPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  DialogStyle::message(this, "CardBagNotEnough_Desc");
  const DialogStyle::ButtonRow<CardBagNotEnoughPopUp> rows[] = {
      {"button", "close_label", "Common_CloseBtn", &CardBagNotEnoughPopUp::onCloseTouched},
      {"extend_button", "extend_label", "CardBagNotEnough_1", &CardBagNotEnoughPopUp::onExtendTouched},
      {"sell_button", "sell_label", "CardBagNotEnough_2", &CardBagNotEnoughPopUp::onSellTouched},
      {"upgrade_button", "upgrade_label", "CardBagNotEnough_3", &CardBagNotEnoughPopUp::onUpgradeTouched}};
  return DialogStyle::buttons(this, rows);
}

void CardBagNotEnoughPopUp::onPopUpWillShow() {
  m_touchGroup->setTouchPriority(isOnTopPopUpLayer() ? kTopTouchPriority : kTouchPriority);
}

void CardBagNotEnoughPopUp::setReturnState(int state, int subState) {
  m_returnState = state;
  m_returnSubState = subState;
}

bool CardBagNotEnoughPopUp::tapped(ui::TouchEventType event) {
  // Refusing taps while the pop-up is hiding keeps a second tap, on the same or another button,
  // from starting a second action.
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
  // Set after setNextState, so the state to come back to is the one given by the opener, whatever
  // the switch itself records.
  scene->setLastGameState(m_returnState, m_returnSubState);
}

void CardBagNotEnoughPopUp::onUpgradeTouched(Ref*, ui::TouchEventType event) {
  if (!tapped(event)) return;
  GameScene* scene = GameScene::getInstance();
  scene->setNextState(kGameStateUpgrade, 0);
  scene->setLastGameState(m_returnState, m_returnSubState);
}

// Removal waits for the end of the animation that tapped() began.
void CardBagNotEnoughPopUp::onPopUpDidHide() { removeSelf(); }

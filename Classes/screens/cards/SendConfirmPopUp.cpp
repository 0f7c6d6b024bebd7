/*
 * Shows one owned card in large form with its name in the colour of its quality. initWithFile
 * finds the widgets and must succeed before loadData, which looks the card up by uid and replaces
 * the view shown so far. Both buttons share one handler that starts the hide animation, and the
 * dialog removes itself when that ends.
 */
#include "screens/cards/SendConfirmPopUp.h"

#include "app/UIUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "screens/cards/DialogStyle.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

bool SendConfirmPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  m_container = getWidgetByName("card_container");
  m_nameLabel = getWidgetByName("card_name_label");
  if (!m_container || !m_nameLabel) return false;
  // The name widget is kept as a plain Widget, so the styling applies only if it really is a
  // Label.
  if (auto* name = dynamic_cast<ui::Label*>(m_nameLabel)) {
    UIUtil::setUILabelBasicAttr(name, "comic sans ms.ttf", 28, Color3B(255, 255, 255));
    // A dark stroke: fattening the letters alone ran them together.
    UIUtil::setUILabelBoldStroke(name, Color3B(0, 0, 0), 4, 1);
  }
  DialogStyle::title(this, "CardSetSendCard");
  DialogStyle::button(this, "button_1", "label_1", "Common_OKBtn");
  DialogStyle::button(this, "button_2", "label_2", "Common_CloseBtn");
  DialogStyle::text(this, "desc1", "CardsSendPopUp_Desc", 24, true);
  for (const char* name : {"button_1", "button_2"}) {
    if (auto* b = getWidget<ui::Button>(name)) {
      b->addTouchEventListener(this, ui::toucheventselector(&SendConfirmPopUp::onButtonTouched));
    }
  }
  return true;
}

void SendConfirmPopUp::onPopUpWillShow() {
  m_touchGroup->setTouchPriority(isOnTopPopUpLayer() ? kTopTouchPriority : kTouchPriority);
}

void SendConfirmPopUp::loadData(int uid) {
  CardData* card = GetGameData()->getCardBagData()->getCardByUid(uid);
  CardInfoDat* row = card ? GetCardInfoConfig()->getDatByID(card->getType()) : nullptr;
  if (!row) return;
  // The new view is created before the old one is removed, so a failed creation leaves the
  // previous card and name on display.
  MainCardView* view = MainCardView::createWithFile(MainCardView::kBigFile);
  if (!view) return;
  if (m_cardView) m_cardView->removeFromParentAndCleanup(true);
  m_cardView = view;
  const Size& s = m_container->getSize();
  // The anchor is moved to the view's middle so that half the container's size centres it.
  m_cardView->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_cardView->setPosition(Vec2(s.width / 2, s.height / 2));
  m_container->addChild(m_cardView);
  m_cardView->loadCard(card);
  std::string name = row->getCardName();
  // Only phases 1 to 9 add the card's phase string to the name; at 0 or 10 the bare name is shown.
  if (row->getPhase() >= 1 && row->getPhase() <= 9) name += card->getPhaseString();
  WidgetText::set(m_nameLabel, name);
  if (auto* label = dynamic_cast<ui::Label*>(m_nameLabel)) {
    UIUtil::setUILabelColor(label, UIUtil::getColorByType(row->getQuality() + 4));
  }
}

void SendConfirmPopUp::onButtonTouched(Ref*, ui::TouchEventType event) {
  // Only a finished tap counts, and taps during the hide animation are dropped so that it is not
  // started twice.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

void SendConfirmPopUp::onPopUpDidHide() { removeSelf(); }

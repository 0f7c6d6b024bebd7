/*
 * Sets up the pop-up in two stages: initWithFile wires the widgets and makes a card face with
 * nothing loaded, then loadAssistData fills in the name and card of an assistant it retains. The
 * second stage must follow the first, since the label and card have to exist to be filled. Both
 * buttons share one handler, which may send the request and then starts the hide; when that ends,
 * onPopUpDidHide advances the parent screen and removes the view.
 */
#include "battle/BattleAddFriendView.h"

#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "battle/SettlementLayer.h"
#include "data/model/AssistantData.h"
#include "data/model/CardData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "screens/cards/MainCardView.h"

using namespace engine;

namespace {

const char* text(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

void setBitmapText(PopUpAnimationLayer* view, const char* name, const char* key) {
  if (auto* label = view->getWidget<ui::LabelBMFont>(name)) label->setText(text(key));
}

// White text with a hard black shadow below it.
void shadowed(ui::Label* label, const char* font, float size) {
  UIUtil::setUILabelBasicAttr(label, font, size, Color3B::WHITE);
  UIUtil::setUILabelShadow(label, Size(0, -1.5f), Color4F(0, 0, 0, 1));
}

}  // namespace

BattleAddFriendView::~BattleAddFriendView() { safeRelease(m_assistant); }

bool BattleAddFriendView::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  setBitmapText(this, "title_label", "BattleAddFriend_Title");
  if (auto* desc = getWidget<ui::Label>("desc_label")) {
    shadowed(desc, "Arial Black.ttf", 24);
    desc->setText(text("BattleAddFriend_Desc"));
  }
  m_name = getWidget<ui::Label>("name_label");
  shadowed(m_name, "hanti.ttf", 26);
  m_ok = getWidget<ui::Button>("button_1");
  m_close = getWidget<ui::Button>("button_2");
  // The view fails to open without both buttons and the name label. The title, description and
  // card container are optional, and a layout lacking them still opens.
  if (!m_ok || !m_close || !m_name) return false;
  setBitmapText(this, "button_1_label", "Common_OKBtn");
  setBitmapText(this, "button_2_label", "Common_CloseBtn");
  for (ui::Button* button : {m_ok, m_close}) {
    button->setTouchEnabled(true);
    button->addTouchEventListener(this, ui::toucheventselector(&BattleAddFriendView::onButtonTouched));
  }
  if (ui::Widget* container = getWidgetByName("card_container")) {
    m_card = MainCardView::createWithFile(MainCardView::kBigFile);
    if (m_card) {
      // The big face is 300 x 420; the container shows it at half size.
      constexpr float kScale = 0.5f;
      m_card->setScale(kScale);
      m_card->setButtonTouchEnabled(false);
      const Size& box = container->getSize();
      m_card->setPosition(Vec2(box.width / 2 - m_card->getRootViewWidth() * kScale,
                               box.height / 2 - m_card->getRootViewHeight() * kScale));
      container->addChild(m_card);
    }
  }
  return true;
}

void BattleAddFriendView::onEnter() { PopUpAnimationLayer::onEnter(); }

void BattleAddFriendView::onExit() { PopUpAnimationLayer::onExit(); }

void BattleAddFriendView::loadAssistData(AssistantData* assistant) {
  // Retained before the old one is released: if the same assistant is loaded again, releasing
  // first could free it.
  if (assistant) assistant->retain();
  safeRelease(m_assistant);
  m_assistant = assistant;
  // Passing null drops the held assistant but leaves the name and card on show as they were.
  if (!m_assistant) return;
  if (m_name) m_name->setText(m_assistant->getNickName());
  if (m_card && m_assistant->getCard()) m_card->loadCard(m_assistant->getCard());
}

void BattleAddFriendView::onButtonTouched(Ref* sender, ui::TouchEventType event) {
  // Ignoring touches once the hide has begun keeps a second tap from sending the request again.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  if (sender == m_ok && m_assistant && m_assistant->getKind() == kAssistantKindStranger)
    NetManager::getInstance()->requestApplyFriend(m_assistant->getUserId());
  hideAnimation();
}

void BattleAddFriendView::onPopUpDidHide() {
  // Kept alive across the routing, which may switch screens.
  retain();
  // Routing comes before removal, because the screen is reached through getParent.
  if (auto* screen = dynamic_cast<SettlementLayer*>(getParent())) screen->jumpToNextLevel();
  removeSelf();
  release();
}

/*
 * Shows how a challenge against a friend ended and closes on a press of whichever button is
 * offered. initWithFile wires the buttons and lays out the labels, then loadFriend has to be
 * called to fill in the friend, the outcome and the reward before the popup is shown. While it is
 * open, update flashes the card level of the friend held. A press starts the hide animation, and
 * the end of that animation removes the popup.
 */
#include "screens/social/FriendFightResultPopup.h"

#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MaskSprite.h"
#include "data/model/CardData.h"
#include "data/model/FriendBattleData.h"
#include "data/model/FriendData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "platform/PYLKManager.h"
#include "screens/social/RowParts.h"

using namespace engine;

namespace {
std::string loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
// Matches button_1, because initWithFile tags each button with the number in its name.
constexpr int kTellFriendTag = 1;
constexpr int kPvpMessageKind = 3;
}  // namespace

ui::Label* FriendFightResultPopup::label(const char* name) const { return getWidget<ui::Label>(name); }

FriendFightResultPopup::~FriendFightResultPopup() { engine::safeRelease(m_friend); }

// The base class goes first, since the lookups below need its loaded layout. A missing button
// fails the whole popup, which is why loadFriend can use the three without a null check.
bool FriendFightResultPopup::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  // Row i holds the caption widget and text key for button i + 1: row 0 is the TELLFRIEND caption
  // on button_1, tagged 1.
  const char* texts[][2] = {{"label_1", "TELLFRIEND"}, {"label_2", "Common_OKBtn"}, {"label_3", "NEXTTIME"}};
  for (int i = 0; i < 3; ++i) {
    auto* button = getWidget<ui::Button>("button_" + std::to_string(i + 1));
    if (!button) return false;
    button->setTag(i + 1);
    button->setTouchEnabled(true);
    button->addTouchEventListener(this, ui::toucheventselector(&FriendFightResultPopup::onButtonTouched));
    RowParts::setText(label(texts[i][0]), loc(texts[i][1]));
  }
  const Color3B brown = UIUtil::getColorByType(3);
  for (const char* name : {"gain", "player_name", "player_lv", "sns_name", "card_lv", "rewardnum"}) {
    UIUtil::setUILabelBasicAttr(label(name), "Arial Black.ttf", 24, brown);
  }
  RowParts::setText(label("gain"), loc("PVP_RESULT_GAIN"));
  // The name moves first and the level is then placed from its new position: a name at x 100 goes
  // to 90 and the level to 270. Running this twice would shift both again.
  if (ui::Label* name = label("player_name")) name->setPositionX(name->getPositionX() - 10);
  if (ui::Label* name = label("player_name")) {
    if (ui::Label* lv = label("player_lv")) lv->setPositionX(name->getPositionX() + 180);
  }
  m_head = RowParts::addHead(getWidgetByName("head_img_bg"));
  return true;
}

void FriendFightResultPopup::onEnter() {
  PopUpAnimationLayer::onEnter();
  // Paired with unscheduleUpdate in onExit, so the flash runs only while the popup is on stage.
  scheduleUpdate();
}

void FriendFightResultPopup::onExit() {
  unscheduleUpdate();
  PopUpAnimationLayer::onExit();
}

void FriendFightResultPopup::update(float) {
  // There is no friend until loadFriend has accepted one.
  if (m_friend) RowParts::flashLevel(label("card_lv"), m_friend->getCard());
}

void FriendFightResultPopup::loadFriend(FriendData* friendData, FriendBattleData* battle) {
  if (!friendData || !battle) return;
  // The popup keeps its own reference, so the friend stays valid for the flash and the message
  // even if the friend list is refilled meanwhile.
  engine::safeAssign(m_friend, friendData);
  RowParts::setText(label("player_name"), friendData->getNickName());
  RowParts::setText(label("sns_name"), friendData->getSNSNick());
  RowParts::setText(label("player_lv"), StringUtil::stringWithFormat("Lv%d", friendData->getLevel()));
  CardData* card = friendData->getCard();
  if (m_head) m_head->setVisible(card != nullptr);
  RowParts::showCard(getWidgetByName("head_img_bg"), m_head, label("card_lv"), card);
  // Without a card the head is hidden and the level emptied, so no layout text is left showing.
  if (!card) RowParts::setText(label("card_lv"), "");
  if (auto* sns = getWidget<ui::ImageView>("sns_head")) {
    sns->loadTexture(PYLKManager::getInstance()->getIconPath(friendData->getOpenId()));
  }
  const bool won = battle->getIsWin();
  for (int i = 1; i <= 3; ++i) {
    ui::Widget* button = getWidgetByName("button_" + std::to_string(i));
    // A win shows buttons 1 and 3, a loss only button 2. Touch follows visibility, so a button
    // that is not offered cannot be pressed.
    bool on = won ? i != 2 : i == 2;
    button->setVisible(on);
    button->setTouchEnabled(on);
  }
  if (ui::Widget* reward = getWidgetByName("reward_panel")) reward->setVisible(won);
  // The money as it stood when the challenge was made: the friend list
  // that follows the fight already reads the money after the plunder.
  RowParts::setText(label("rewardnum"), StringUtil::stringWithFormat("x%d", battle->getRewardMoney()));
  ui::Label* title = label("title_label");
  UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 48, won ? Color3B(255, 222, 0) : Color3B(242, 240, 225));
  UIUtil::setUILabelStroke(title, won ? Color3B(125, 0, 0) : Color3B(59, 59, 59), 2);
  RowParts::setText(title, loc(won ? "PVP_RESULT_WIN" : "PVP_RESULT_LOSE"));
  if (auto* bg = getWidget<ui::ImageView>("title_bg")) {
    bg->loadTexture(won ? "UI/pvp_960/challenge_win.png" : "UI/pvp_960/challenge_lose.png");
  }
}

void FriendFightResultPopup::onButtonTouched(Ref* sender, ui::TouchEventType event) {
  // Presses during the hide animation are dropped; otherwise a quick second tap could send the
  // message twice.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  auto* button = dynamic_cast<ui::Widget*>(sender);
  if (!button) return;
  playButtonSound();
  hideAnimation();
  // Button 1 is offered only after a win, so a loss sends nothing.
  if (button->getTag() == kTellFriendTag && m_friend) {
    PYLKManager::getInstance()->sendToFriend(m_friend->getOpenId(), loc("Challenge_TellFriend_Title"),
                                             loc("Challenge_TellFriend_Desc"), PYLKManager::kForumUrl,
                                             kPvpMessageKind);
  }
}

void FriendFightResultPopup::onPopUpDidHide() {
  removeSelf();
  PopUpAnimationLayer::onPopUpDidHide();
}

/*
 * Shows the mail whose id the list screen left in UIDataSharer and lets the player collect its
 * rewards. On entry loadMailId() finds the mail, lays out its text, marks it read and fills the
 * reward slots. A touch on the collect button sends one request and parks the rewards in
 * UIDataSharer; the reply either leads back to the list, which displays them, or discards them and
 * restores the button. m_collecting ties the touch to its reply.
 */
#include "screens/hub/MailDetailLayer.h"

#include <algorithm>

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/ObjView.h"
#include "data/model/GameData.h"
#include "data/model/MailData.h"
#include "data/model/MailsData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "network/NetManager.h"

using namespace engine;

// Gives up the reference that loadMailId() took with safeAssign.
MailDetailLayer::~MailDetailLayer() { safeRelease(m_mail); }

bool MailDetailLayer::init() {
  if (!BaseLayer::init() || !loadLayout("RewardDetailView")) return false;
  if (ui::Widget* back = getWidgetByName("return_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&MailDetailLayer::onReturnTouched));
  }
  m_rewardsBg = getWidgetByName("rewards_bg");
  m_title = getWidget<ui::Label>("detail_title");
  UIUtil::setUILabelBasicAttr(m_title, "Arial Black.ttf", 30, UIUtil::getColorByType(kColorTypeDarkBrown));
  m_scroll = getWidget<ui::ScrollView>("detail_scrollview");
  m_content = getWidget<ui::Label>("detail_context");
  UIUtil::setUILabelBasicAttr(m_content, "Arial Black.ttf", 22, UIUtil::getColorByType(kColorTypeBrown));
  if (m_content && m_scroll) {
    // The width is fixed for wrapping and the height left at 0, so the label grows with its text;
    // loadMailId() relies on that when it measures the label.
    m_content->setTextAreaSize(Size(m_scroll->getSize().width, 0));
    // Anchored at its top left corner, the text can be placed by its upper edge and run downwards.
    m_content->setAnchorPoint(Vec2(0, 1));
  }
  if (m_title) m_title->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_gainButton = getWidgetByName("gain_reward_button");
  if (m_gainButton) {
    m_gainButton->addTouchEventListener(this, ui::toucheventselector(&MailDetailLayer::onGainTouched));
  }
  if (auto* l = getWidget<ui::LabelBMFont>("gain_reward_label")) {
    l->setText(LocalizationUtil::getInstance()->getDataByKey("MailDetail_GetReward"));
  }
  m_received = getWidgetByName("recieved_img");
  if (m_received) m_received->setVisible(false);
  if (auto* l = getWidget<ui::Label>("recieved_label")) {
    UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeWhite));
    UIUtil::setUILabelBoldStroke(l, UIUtil::getColorByType(kColorTypeDarkBrown), 2, 1);
    l->setText(LocalizationUtil::getInstance()->getDataByKey("VIP_REWARD_GAIN"));
  }
  for (int i = 0; i < kRewardSlots; ++i) {
    ui::Widget* slot = getWidgetByName(StringUtil::stringWithFormat("reward_btn%d", i));
    // Looked up before the slot check, so a number label may exist without an icon; loadMailId()
    // therefore tests the two separately.
    m_nums[i] = getWidget<ui::Label>(StringUtil::stringWithFormat("reward_num%d", i));
    if (!slot) continue;
    m_icons[i] = ObjView::create();
    m_icons[i]->setPosition(Vec2(slot->getSize().width / 2, slot->getSize().height / 2));
    slot->addChild(m_icons[i]);
  }
  return true;
}

void MailDetailLayer::addNotificationListener() {
  NotificationCenter::getInstance()->addObserver(this, callfuncO(&MailDetailLayer::onReceiveGainRewards),
                                                 kGainRewardsRoute);
}

void MailDetailLayer::onEnter() {
  BaseLayer::onEnter();
  loadMailId(UIDataSharer::getInstance()->getLastMailId());
}

void MailDetailLayer::setGainEnabled(bool enabled) {
  if (!m_gainButton) return;
  m_gainButton->setTouchEnabled(enabled);
  m_gainButton->setBright(enabled);
}

void MailDetailLayer::loadMailId(int mailId) {
  MailData* found = nullptr;
  if (Array* list = GetGameData()->getMailsData()->getMails()) {
    for (Ref* item : *list) {
      auto* mail = dynamic_cast<MailData*>(item);
      // The search does not stop at a match, so if an id occurred twice the later mail would win.
      if (mail && mail->getMailId() == mailId) found = mail;
    }
  }
  // Every slot is hidden first, otherwise a mail with fewer rewards would still show those of the
  // mail before it. The icon's parent is the slot widget itself.
  for (int i = 0; i < kRewardSlots; ++i) {
    if (m_icons[i]) m_icons[i]->getParent()->setVisible(false);
    if (m_nums[i]) m_nums[i]->setVisible(false);
  }
  m_collecting = false;
  // An id that matches no mail leaves an empty screen with the collect button disabled.
  if (!found) {
    safeRelease(m_mail);
    if (m_title) m_title->setVisible(false);
    if (m_content) m_content->setVisible(false);
    if (m_rewardsBg) m_rewardsBg->setVisible(false);
    if (m_received) m_received->setVisible(false);
    setGainEnabled(false);
    return;
  }
  safeAssign(m_mail, found);
  if (m_title && m_content && m_scroll) {
    m_title->setVisible(true);
    m_content->setVisible(true);
    m_title->setText(found->getTitle());
    m_content->setText(found->getContent());
    float titleH = m_title->getSize().height;
    float width = m_scroll->getSize().width;
    // The text needs its own height plus the title, 20 of gaps and 150 to spare, but never less
    // than the visible area. With a title of 40, a text of 200 and a view of 500, the sum is 410,
    // so inner is 500; the title is centred at 470 and the text starts at 440, 10 below the
    // title's lower edge.
    float inner = std::max(titleH + m_content->getSize().height + 20 + 150, m_scroll->getSize().height);
    m_scroll->setInnerContainerSize(Size(width, inner));
    m_title->setPosition(Vec2(width / 2, inner - 10 - titleH / 2));
    // 10 above the title and 10 between title and text: the 20 of the inner height.
    m_content->setPosition(Vec2(0, inner - 20 - titleH));
    m_scroll->jumpToTop();
  }
  // Only state 0 moves to 1, so a collected mail, state 2, keeps its state. The local state
  // changes at once, without waiting for a reply, so reopening the mail sends no second request.
  if (found->getMailState() == 0) {
    NetManager::getInstance()->requestReadMail(found->getMailId());
    found->setMailState(1);
  }
  int n = 0;
  // Each entry maps an object id, its key, to an amount. Entries beyond the third are not shown,
  // though collecting still covers the whole mail.
  for (const DictElement& e : found->getRewards()->elements()) {
    if (n == kRewardSlots) break;
    if (m_icons[n]) {
      m_icons[n]->getParent()->setVisible(true);
      m_icons[n]->load(static_cast<int>(e.intKey));
    }
    if (m_nums[n]) {
      m_nums[n]->setVisible(true);
      m_nums[n]->setText(StringUtil::stringWithFormat("x%d", WireValue::toInt(e.object)));
    }
    ++n;
  }
  bool collected = found->getMailState() == 2;
  if (found->hasReward()) {
    if (m_rewardsBg) m_rewardsBg->setVisible(true);
    setGainEnabled(!collected);
    if (m_received) m_received->setVisible(collected);
  } else {
    if (m_rewardsBg) m_rewardsBg->setVisible(false);
    setGainEnabled(false);
    if (m_received) m_received->setVisible(false);
  }
}

void MailDetailLayer::onReturnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  GameScene* scene = GameScene::getInstance();
  // The town is the fallback when there is no earlier state to go back to.
  if (!scene->goToLastGameState()) scene->setNextState(kGameStateTown, 0);
}

void MailDetailLayer::onGainTouched(Ref*, ui::TouchEventType event) {
  // The m_collecting test keeps a second touch from sending another request before the first is
  // answered.
  if (event != ui::TOUCH_EVENT_ENDED || !m_mail || m_collecting) return;
  // A request the network could not send now is resent on reconnection, so
  // its reply still comes (a time-out answers as a failure).
  NetManager::getInstance()->requestGainMailReward(m_mail->getMailId());
  m_collecting = true;
  setGainEnabled(false);
  // Parked before the reply arrives, because success switches to the list screen, whose onEnter()
  // reads and clears them.
  UIDataSharer::getInstance()->setLastGainMailRewards(Dictionary::createWithDictionary(m_mail->getRewards()));
}

void MailDetailLayer::onReceiveGainRewards(Ref* object) {
  auto* reply = dynamic_cast<Dictionary*>(object);
  // Ignores a reply that no pending request of this screen is waiting for, including one that
  // loadMailId() has cancelled by resetting the flag.
  if (!m_collecting) return;
  m_collecting = false;
  if (NetManager::getInstance()->isMsgSuccess(reply)) {
    GameScene::getInstance()->setNextState(kGameStateNotice, 0);
    NetManager::getInstance()->requestMails();
    return;
  }
  // On failure the parked rewards must go, or the list would present them as collected on its next
  // entry. The button comes back unless the mail already counts as collected.
  UIDataSharer::getInstance()->setLastGainMailRewards(nullptr);
  if (m_mail) setGainEnabled(m_mail->getMailState() != 2);
}

/*
 * Offers to merge card fragments into a card, showing the coin cost, the fragment count and the
 * resulting card. load fills the dialog from the fragment's config row and keeps the id, which
 * onConfirmTouched uses to check and send the request. m_merge holds back a second request while
 * one is unanswered, and m_sent marks the reply as this dialog's own. A successful reply closes
 * the dialog and opens the gained-card popup.
 */
#include "screens/cards/SynthesisPopup.h"

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/ObjView.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/cards/SendOnce.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

namespace {
constexpr const char* kRoute = "gamelogic.itemHandler.compositeHeroFragment";
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
}  // namespace

SynthesisPopup* SynthesisPopup::create() {
  auto* popup = new SynthesisPopup;
  // The popup is autoreleased only after a successful init; on failure it is deleted at once and
  // the caller gets null.
  if (popup->initWithFile("SynthesisPopup")) {
    popup->autorelease();
    return popup;
  }
  delete popup;
  return nullptr;
}

SynthesisPopup::SynthesisPopup() : m_merge(std::make_unique<SendOnce>(kRoute)) {}
SynthesisPopup::~SynthesisPopup() = default;

bool SynthesisPopup::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  auto* cancel = getWidget<ui::Button>("cancel_btn");
  auto* confirm = getWidget<ui::Button>("confirm_btn");
  if (!cancel || !confirm) return false;
  cancel->addTouchEventListener(this, ui::toucheventselector(&SynthesisPopup::onCancelTouched));
  confirm->addTouchEventListener(this, ui::toucheventselector(&SynthesisPopup::onConfirmTouched));
  WidgetText::set(getWidgetByName("cancel_label"), loc("Later_Txt"));
  WidgetText::set(getWidgetByName("ok_label"), loc("Combine_Txt"));
  if (auto* desc = getWidget<ui::Label>("desc_label")) {
    UIUtil::setUILabelBasicAttr(desc, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    desc->setText(loc("Combine_Des_Txt"));
  }
  for (const char* name : {"coin_val_label", "item_val_label"}) {
    if (auto* label = getWidget<ui::Label>(name)) {
      UIUtil::setUILabelBasicAttr(label, "comic sans ms.ttf", 24, Color3B::WHITE);
      UIUtil::setUILabelBoldStroke(label, Color3B::BLACK, 2, 0.5f);
    }
  }
  if (auto* name = getWidget<ui::Label>("card_name_label")) {
    UIUtil::setUILabelBasicAttr(name, "hanti.ttf", 30, Color3B::WHITE);
    UIUtil::setUILabelStroke(name, Color3B::BLACK, 4);
  }
  if (ui::Widget* panel = getWidgetByName("obj_panel")) {
    m_icon = ObjView::create();
    // The icon is optional: without the panel or the ObjView the dialog still opens, and load
    // checks m_icon before using it.
    if (m_icon) {
      m_icon->setScale(0.3f);
      m_icon->setPosition(Vec2(panel->getSize().width / 2, panel->getSize().height / 2));
      panel->addChild(m_icon);
    }
  }
  return true;
}

void SynthesisPopup::addNotificationListener() {
  NotificationCenter::getInstance()->addObserver(this, callfuncO(&SynthesisPopup::onReceiveMerge), kRoute);
}

void SynthesisPopup::onPopUpWillShow() { m_touchGroup->setTouchPriority(kTouchPriority); }

void SynthesisPopup::load(int fragmentId) {
  // The id is stored before the row is looked up. For an id without a row the widgets keep their
  // former content, and confirming later finds no row either and just closes.
  m_fragmentId = fragmentId;
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(fragmentId);
  if (!row) return;
  WidgetText::set(getWidgetByName("coin_val_label"), StringUtil::stringWithFormat("x%d", row->getSynthesisConsume()));
  WidgetText::set(getWidgetByName("item_val_label"), StringUtil::stringWithFormat("x%d", row->getSynthesisNum()));
  if (auto* name = getWidget<ui::Label>("card_name_label")) {
    name->setText(ResourceHelper::getObjName(row->getSynthesisId()));
    // The colour follows the fragment row's quality, not the card's: quality 3 asks for colour
    // type 7.
    UIUtil::setUILabelColor(name, UIUtil::getColorByType(row->getQuality() + 4));
  }
  CardInfoDat* card = GetCardInfoConfig()->getDatByID(row->getSynthesisId());
  if (auto* big = getWidget<ui::ImageView>("card_big_img"); big && card) big->loadTexture(card->getBigImgName());
  if (m_icon) m_icon->loadForce(fragmentId);
}

void SynthesisPopup::onCancelTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

void SynthesisPopup::onConfirmTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(m_fragmentId);
  // Rows that are not card fragments, or whose required count is zero or less, send nothing and
  // close the dialog.
  if (!row || !row->isCardFrag() || row->getSynthesisNum() <= 0) {
    hideAnimation();
    return;
  }
  // Having exactly the cost is enough: with a cost of 500, 500 coins send the request, while 499
  // show the message and close the dialog.
  if (GetGameData()->getPlayerData()->getCoin() < row->getSynthesisConsume()) {
    GameScene::getInstance()->showMsg(loc("CoinNotEnoughDesc"));
    hideAnimation();
    return;
  }
  const int fragmentId = m_fragmentId;
  // send returns true if the request went out or was kept for a resend, and false if one is still
  // in flight. The dialog stays open here, as closing is left to the reply.
  if (m_merge->send([fragmentId] { return NetManager::getInstance()->requestCompositeCardFrag(fragmentId); })) {
    m_sent = true;
  }
}

void SynthesisPopup::onReceiveMerge(Ref* reply) {
  // Only the merge this dialog sent closes it; the fragment screen answers its own.
  if (!m_sent) return;
  m_sent = false;
  // A refused merge leaves the dialog open with m_sent cleared, so the player can confirm again or
  // cancel.
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) return;
  hideAnimation();
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(m_fragmentId);
  // The row is looked up again by the stored id, and the celebration is skipped if the result is
  // not a card.
  if (!row || !ResourceHelper::isCard(row->getSynthesisId())) return;
  GameScene* scene = GameScene::getInstance();
  // The cast gives null if the scene returns no popup or one of another class, and then nothing
  // more is shown. The gained card is displayed at level 1.
  if (auto* gained = dynamic_cast<QuestGainCardPopUp*>(scene->popupByType(kPopUpQuestGainCard))) {
    gained->showInParent(scene->getPopUpLayer(), 0);
    gained->loadCardType(row->getSynthesisId(), 1);
  }
}

void SynthesisPopup::onPopUpDidHide() { removeSelf(); }

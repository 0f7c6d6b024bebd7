/*
 * Runs the shop screen: binds the widgets of the "ShopView" layout, switches between its tabs, and
 * turns taps and server replies into redraws. A tap changes the tab, opens another screen or sends
 * a request; answers arrive through notifications, and apart from draw results the handlers redraw
 * from GameData, not from the reply. The shared state is m_tab, which picks the enabled panel and
 * decides which replies cause a redraw, with refresh() as the common path. init must have built
 * the panels before onEnter starts their animations, requests data and lines the shop up with the
 * tutorial.
 */
#include "screens/shop/ShopLayer.h"

#include <string>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/widgets/MoneyView.h"
#include "data/model/GameData.h"
#include "data/model/IapData.h"
#include "data/model/IapItem.h"
#include "data/model/PlayerData.h"
#include "data/model/SyncUIData.h"
#include "data/model/TutorialData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "engine/LayerColor.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "network/NetManager.h"
#include "network/ReplyFields.h"
#include "screens/cards/DrawCardResultView.h"
#include "screens/cards/SendOnce.h"
#include "screens/hub/HubTutorial.h"
#include "screens/shop/IapSubView.h"
#include "screens/shop/ShopRequests.h"
#include "screens/shop/ShopText.h"

using namespace engine;
using shoptext::loc;
using zr::animation::ZRCharaInst;

namespace {

constexpr int kClientTimeoutCode = -9999;
constexpr float kMonthCardResync = 3600;
constexpr int kObjCoin = 0;
constexpr int kObjGem = 1;
constexpr int kObjFriendPoint = 2;
// The draw sub-step of main tutorial step 5. checkTutorial points at the button during it and
// onDrawCardTouched accepts a draw during it, so both have to use the same number.
constexpr int kTutorialDrawSubStep = 52;
// Text keys by tab index; a null entry has no key and init writes the literal "VIP" for it.
const char* const kTabKeys[ShopLayer::kTabs] = {"ShopTag_Draw", "ShopTag_Iap", nullptr, "ShopTag_Other"};

GameScene* scene() { return GameScene::getInstance(); }
NetManager* net() { return NetManager::getInstance(); }
// True just for the end of a touch, and it plays the click sound as a side effect. Call it once
// per event, before any other check, or a tap sounds twice or not at all.
bool tapped(ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return false;
  SoundManager::getInstance()->playButtonTouchEffect();
  return true;
}

}  // namespace

// The two arrays outlive this call, so they are retained here and released in the destructor.
ShopLayer::ShopLayer() : m_tutorialSend(std::make_unique<SendOnce>("gamelogic.tutorialHandler.stepComplete")) {
  m_otherPages = Array::create();
  m_otherPages->retain();
  m_otherItems = Array::createWithCapacity(kTilesPerPage);
  m_otherItems->retain();
}

ShopLayer::~ShopLayer() {
  // Entries stay null when init stops before buildIapPanel has made the pages, hence the check.
  for (ui::Layout* page : m_iapPages) {
    if (page) page->release();
  }
  m_otherPages->release();
  m_otherItems->release();
  if (m_lastDrops) m_lastDrops->release();
}

bool ShopLayer::init() {
  // The layout has to load first, as each lookup below searches it by name.
  if (!BaseLayer::init() || !loadLayout("ShopView")) return false;
  // Nothing behind the shop takes a touch.
  getTouchGroup()->setTouchPriority(-70);
  if (ui::Widget* panel = getWidgetByName("panel")) panel->setTouchEnabled(true);
  if (auto* back = getWidget<ui::Button>("return_btn")) {
    back->setTouchEnabled(true);
    back->addTouchEventListener(this, ui::toucheventselector(&ShopLayer::onReturnTouched));
  }
  for (int i = 0; i < kTabs; ++i) {
    std::string n = std::to_string(i);
    m_tabButtons[i] = getWidget<ui::Button>("tag_button" + n);
    if (m_tabButtons[i]) {
      // The tag carries the tab index back to onTabTouched.
      m_tabButtons[i]->setTag(i);
      m_tabButtons[i]->setTouchEnabled(true);
      m_tabButtons[i]->addTouchEventListener(this, ui::toucheventselector(&ShopLayer::onTabTouched));
    }
    if (auto* label = getWidget<ui::Label>("tag_label" + n)) {
      UIUtil::setUILabelBasicAttr(label, i == kShopTabVip ? "comic sans ms.ttf" : "Arial Black.ttf", 24,
                                  Color3B(255, 255, 255));
      UIUtil::setUILabelBold(label, 3);
      label->setText(kTabKeys[i] ? loc(kTabKeys[i]) : "VIP");
    }
  }
  // Kept once, so that refresh can put the whole row of tabs back on the same height.
  if (m_tabButtons[0]) m_tabBaseY = m_tabButtons[0]->getPositionY();
  struct Counter {
    const char* name;
    int objId;
    MoneyView** view;
  };
  // One table drives the three money counters. The member pointer is set only after the counter
  // has been added to its box, so a missing box leaves it null and refreshPlayerInfo skips it.
  for (const Counter& c : {Counter{"coin_panel", kObjCoin, &m_coin}, Counter{"gem_panel", kObjGem, &m_gem},
                           Counter{"fp_panel", kObjFriendPoint, &m_fp}}) {
    ui::Widget* box = getWidgetByName(c.name);
    MoneyView* view = MoneyView::create();
    if (!box || !view) continue;
    view->setType(c.objId, false);
    if (c.objId == kObjFriendPoint) view->setBackgroundIsLight(false);
    box->addChild(view);
    *c.view = view;
  }
  buildDrawPanel();
  buildIapPanel();
  buildVipPanel();
  const char* dots[5] = {"notice", "gemone_notice", "gemten_notice", "fpone_notice", "fpten_notice"};
  for (int i = 0; i < 5; ++i) {
    // Slot 0 is the overall dot, 1 and 2 belong to the gem draws, 3 and 4 to the friend-point
    // draws; refreshNoticeImg fills its counts in the same order.
    m_notices[i] = getWidget<ui::ImageView>(std::string(dots[i]) + "_img");
    m_noticeLabels[i] = getWidget<ui::LabelBMFont>(std::string(dots[i]) + "_label");
  }
  // Resting positions are read before any action has moved the dots; onEnter puts them back there.
  if (m_notices[0]) m_noticePos = m_notices[0]->getPosition();
  if (m_notices[1]) m_gemOneNoticePos = m_notices[1]->getPosition();
  if (auto* show = getWidget<ui::Button>("show_card_btn")) {
    show->setTouchEnabled(true);
    show->addTouchEventListener(this, ui::toucheventselector(&ShopLayer::onShowCardTouched));
  }
  // A layout without one of the three containers or the page view makes the shop fail to open. The
  // redraws rely on this: refreshIAPPanel uses m_page without checking it.
  return m_drawContainer && m_iapContainer && m_vipContainer && m_page;
}

void ShopLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  // Wraps a reply handler as an observer. An object that is not a Dictionary reaches the handler
  // as null.
  auto on = [this, nc](const char* name, void (ShopLayer::*handler)(Dictionary*)) {
    nc->addObserver(this, [this, handler](Ref* o) { (this->*handler)(dynamic_cast<Dictionary*>(o)); }, name);
  };
  // Same wrapping for local events, whose object is passed on without a cast.
  auto onEvent = [this, nc](const char* name, void (ShopLayer::*handler)(Ref*)) {
    nc->addObserver(this, [this, handler](Ref* o) { (this->*handler)(o); }, name);
  };
  on("gamelogic.cardHandler.draw", &ShopLayer::onReceiveDrawCard);
  on("gamelogic.playerHandler.buyLimit", &ShopLayer::onReceiveBuyLimit);
  // Asked for again after a draw that came back without its results: the
  // counters show what the draw took.
  on("gamelogic.playerHandler.getPlayerInfo", &ShopLayer::onReceiveBuyLimit);
  on("gamelogic.iapHandler.items", &ShopLayer::onReceiveIapList);
  onEvent("onCoinChange", &ShopLayer::onEventAddGem);
  onEvent("onVipChange", &ShopLayer::onEventVipLvUp);
  on("gamelogic.iapHandler.canBuyMonthCard", &ShopLayer::onReceiveCanBuyMonthCard);
  on("gamelogic.iapHandler.monthCardRemainDays", &ShopLayer::onReceiveMonthCardRemainDays);
  on("gamelogic.itemHandler.shop", &ShopLayer::onReceiveSecretShopInfo);
  on("gamelogic.itemHandler.buyShopItem", &ShopLayer::onReceiveSecretShopBuyItem);
  on("gamelogic.playerHandler.getLuckyInfo", &ShopLayer::onReceiveLuckyInfo);
  onEvent("onDrawLuckyChange", &ShopLayer::onEventLuckyChange);
  // Whenever the tutorial announces its next step, the arrow and the tab are worked out again.
  nc->addObserver(this, [this](Ref*) { checkTutorial(); }, HubTutorial::kNextStepNotification);
  on("gamelogic.tutorialHandler.stepComplete", &ShopLayer::onReceiveTutorialComplete);
}

void ShopLayer::onEnter() {
  BaseLayer::onEnter();
  // Entered from the settlement state, the shop offers recharging alone: the tab is forced and the
  // other buttons are hidden and disabled. Entered from elsewhere, all buttons are switched back
  // on, because the same layer may have been opened from settlement before.
  const bool fromSettlement = scene()->m_currentState == kGameStateSettlement;
  if (fromSettlement) m_tab = kShopTabRecharge;
  for (int i = 0; i < kTabs; ++i) {
    if (m_tabButtons[i]) m_tabButtons[i]->setEnabled(!fromSettlement || i == kShopTabRecharge);
    if (m_tabButtons[i]) m_tabButtons[i]->setVisible(!fromSettlement || i == kShopTabRecharge);
  }
  // The recharge tab takes the first tab's place when it stands alone, otherwise the middle
  // between tabs 0 and 2. With those at x 100 and 300 it goes to 100 or 200. Computing it from its
  // neighbours on each entry undoes the shift of an earlier visit.
  if (ui::Button* iapTab = m_tabButtons[kShopTabRecharge]) {
    float x0 = m_tabButtons[0] ? m_tabButtons[0]->getPositionX() : iapTab->getPositionX();
    float x2 = m_tabButtons[2] ? m_tabButtons[2]->getPositionX() : x0;
    iapTab->setPositionX(fromSettlement ? x0 : (x0 + x2) / 2);
  }
  if (m_bgAni[0]) m_bgAni[0]->playAniByName("ui_cardshop_a", true);
  if (m_bgAni[1]) m_bgAni[1]->playAniByName("ui_cardshop_b", true);
  for (int i = 0; i < 5; ++i) {
    if (!m_notices[i]) continue;
    // Stop, reset, then start: without the reset, a dot stopped in the middle of its action would
    // begin the next one from a displaced spot.
    m_notices[i]->stopAllActions();
    m_notices[i]->setPosition(i == 0 ? m_noticePos : m_gemOneNoticePos);
    m_notices[i]->runAction(UIUtil::getRedPointNoticeAction());
  }
  // During the tutorial none of these requests is sent. The offer list is asked for only while it
  // is empty, the shop goods on each entry.
  if (!GetGameData()->getTutorialData()->isInTutorial()) {
    if (GetGameData()->getIapData()->isEmpty()) net()->requestIapList();
    net()->requestShopInfo(2);
    SyncUIData* sync = GetGameData()->getSyncUIData();
    // Month card days are asked for again once the timer has reached kMonthCardResync. The sync is
    // noted right after sending, without waiting for the answer, so quick re-entries do not repeat
    // the request.
    if (sync && sync->getTimer(kSyncUIDataTypeMonthCard) >= kMonthCardResync) {
      net()->requestMonthCardRemainDays();
      sync->synced(kSyncUIDataTypeMonthCard);
    }
  }
  // The tutorial goes first because it may change the tab. refresh still follows, since
  // setCurrentTag does nothing when the tab is already the right one.
  checkTutorial();
  refresh();
}

// Maps the tutorial's step and sub-step to what the shop shows: in step 5, sub-step 52 opens the
// draw tab and points at the friend-point single draw, and 54 points at the way out. Step 6 and
// other sub-steps of 5 leave the guide as it is; any other step switches it off.
void ShopLayer::checkTutorial() {
  switch (HubTutorial::step()) {
    case 5:
      switch (HubTutorial::subStep()) {
        case kTutorialDrawSubStep:
          setCurrentTag(kShopTabDrawCard);
          HubTutorial::arrow(m_drawButtons[2], HubTutorial::kPointerClick);
          return;
        case 53:
          // The scripted result is on show.
          HubTutorial::deactivate();
          return;
        case 54:
          HubTutorial::arrow(getWidgetByName("return_btn"), HubTutorial::kPointerClick02);
          return;
        default:
          return;
      }
    case 6:
      return;
    default:
      HubTutorial::deactivate();
      return;
  }
}

void ShopLayer::setCurrentTag(int tab) {
  // Stopping on an unchanged tab avoids a needless rebuild, so a caller that wants a redraw of the
  // current tab must use refresh instead.
  if (tab == m_tab || tab < 0 || tab >= kTabs) return;
  m_tab = tab;
  refresh();
}

// Redraws everything for m_tab: buttons, counters, containers, then the one panel on show. The
// other panels are not touched and may hold old contents until their tab is chosen.
void ShopLayer::refresh() {
  for (int i = 0; i < kTabs; ++i) {
    if (!m_tabButtons[i]) continue;
    // The selected tab is the one drawn as not bright.
    m_tabButtons[i]->setBright(i != m_tab);
    m_tabButtons[i]->setPositionY(m_tabBaseY);
  }
  refreshPlayerInfo();
  shoptext::enable(m_drawContainer, m_tab == kShopTabDrawCard);
  // Recharge and the other goods share this container and its page view, so each of their redraws
  // has to replace the pages the other left.
  shoptext::enable(m_iapContainer, m_tab == kShopTabRecharge || m_tab == kShopTabOther);
  shoptext::enable(m_vipContainer, m_tab == kShopTabVip);
  switch (m_tab) {
    case kShopTabDrawCard:
      refreshDrawCardPanel();
      break;
    case kShopTabRecharge:
      refreshIAPPanel();
      break;
    case kShopTabVip:
      refreshVIPPanel();
      break;
    default:
      refreshOtherPanel();
      break;
  }
  if (m_vipTable) m_vipTable->setTouchEnabled(m_tab == kShopTabVip);
  refreshNoticeImg();
}

void ShopLayer::refreshPlayerInfo() {
  PlayerData* p = GetGameData()->getPlayerData();
  if (m_coin) m_coin->setNum(p->getCoin());
  if (m_gem) m_gem->setNum(p->getGem());
  if (m_fp) m_fp->setNum(p->getFriendPoint());
  refreshNoticeImg();
}

void ShopLayer::update(float) {
  // The countdowns are polled each frame, but only while the draw tab is open; refresh brings them
  // up to date on return.
  if (m_tab == kShopTabDrawCard) {
    refreshGemTimer();
    refreshCoinTimer();
  }
  // Whether an arrow can be used is kept by refreshIapLeftRightBtn in its touch and brightness
  // settings, not in this flag.
  if (m_left) m_left->setEnabled(true);
  if (m_right) m_right->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Touches

void ShopLayer::onTabTouched(Ref* sender, ui::TouchEventType event) {
  if (!tapped(event)) return;
  if (auto* w = dynamic_cast<ui::Widget*>(sender)) setCurrentTag(w->getTag());
}

void ShopLayer::onGoToIapTouched(Ref*, ui::TouchEventType event) {
  if (tapped(event)) setCurrentTag(kShopTabRecharge);
}

void ShopLayer::onShowCardTouched(Ref*, ui::TouchEventType event) {
  if (tapped(event)) scene()->showDrawableCardLayer();
}

void ShopLayer::onIapRewardTouched(Ref*, ui::TouchEventType event) {
  // The same card id as the head picture that buildVipPanel puts on this button; change both
  // together.
  if (tapped(event)) scene()->showCardDetail(14014, 0);
}

void ShopLayer::onReturnTouched(Ref*, ui::TouchEventType event) {
  if (!tapped(event)) return;
  if (!HubTutorial::inMainTutorial()) {
    quitThisLayer();
    return;
  }
  // The tutorial leaves the shop only once the server has the step.
  const int step = HubTutorial::step();
  // The step is captured by value, so the request carries the step of the tap even if the tutorial
  // has moved on since. It is remembered only when the send went out, which is what
  // onReceiveTutorialComplete checks.
  if (m_tutorialSend->send([step] { return NetManager::getInstance()->requestTutorialComplete(step); }))
    m_tutorialStepSent = step;
}

void ShopLayer::onReceiveTutorialComplete(Dictionary* reply) {
  // No request of ours is open, so the answer belongs to someone else.
  if (m_tutorialStepSent < 0) return;
  // Another step's answer (a late twin of some other screen's) is not ours.
  int sent = 0;
  // An answer that carries no step at all is accepted; one with a different step is dropped and
  // ours stays awaited.
  if (reply::sentInt(reply, "step", sent) && sent != m_tutorialStepSent) return;
  // Cleared before looking at the outcome: after a failure the player can tap return again, and
  // after a success a repeated answer cannot close the shop twice.
  m_tutorialStepSent = -1;
  if (!net()->isMsgSuccess(reply)) {
    scene()->showDisconnectPopUp(nullptr);
    return;
  }
  HubTutorial::moveOn();
  quitThisLayer();
}

void ShopLayer::onDrawCardTouched(Ref* sender, ui::TouchEventType event) {
  if (!tapped(event)) return;
  auto* button = dynamic_cast<ui::Widget*>(sender);
  if (!button) return;
  if (HubTutorial::inMainTutorial()) {
    // Only the step that asks for it: a second tap must not skip the next one.
    if (HubTutorial::step() == 5 && HubTutorial::subStep() == kTutorialDrawSubStep) drawInTutorial();
    return;
  }
  // The tag is the draw type, 1 to 4, set in buildDrawPanel.
  const int type = button->getTag();
  UIDataSharer::getInstance()->setLastDrawType(type);
  // A full card bag ends here with a pop-up, before anything is sent.
  if (!GetGameData()->getPlayerData()->canGetMoreCard()) {
    scene()->showCardBagFullPopUp(kGameStateShop, 0);
    return;
  }
  // The server checks prices and currencies; a refusal comes back as a code.
  ShopRequests::drawCard(type);
}

// Fades to the cover, removes the shop behind it and fades back. The sequence runs on the cover,
// not on the shop, so it goes on after the shop has left the scene.
void ShopLayer::quitThisLayer() {
  GameScene* s = scene();
  // Held until the last callback, so no tap lands during the change.
  s->enableTouchProtection(GameScene::kSceneTransitionTouch);
  // Keeps the shop alive between its removal and the last callback, which still runs with this
  // layer's pointer.
  retain();
  LayerColor* cover = s->getFadeLayer();
  cover->stopAllActions();
  cover->runAction(Sequence::create({
      FadeTo::create(GameScene::kFadeDuration, 255),
      DelayTime::create(GameScene::kFadeDuration),
      CallFunc::create([this] { removeFromParentAndCleanup(false); }),
      FadeTo::create(GameScene::kFadeDuration, 0),
      DelayTime::create(GameScene::kFadeDuration),
      CallFunc::create([this, s] {
        s->disableTouchProtection(GameScene::kSceneTransitionTouch);
        NotificationCenter::getInstance()->postNotification("notify_shopclose");
        // Pairs with the retain above and must stay last, since the layer may be destroyed by it.
        release();
      }),
  }));
}

// ---------------------------------------------------------------------------
// Replies

void ShopLayer::showDrawResult(Array* drops, int type) {
  // Retaining the new list before releasing the old one keeps it alive when both are the same
  // array. A null list is allowed and clears the stored one.
  if (drops) drops->retain();
  if (m_lastDrops) m_lastDrops->release();
  m_lastDrops = drops;
  m_lastResultType = type;
  ++m_resultShows;
  // The result screen lives inside the shop, over its panels.
  if (auto* view = dynamic_cast<DrawCardResultView*>(scene()->layerByType(kGameStateDrawCardResult, 0))) {
    view->loadResult(drops, type);
    view->refreshPlayerInfo();
    if (view->getParent() != this) {
      // Removing the view from its former parent drops that parent's reference; the extra one
      // carries it over to the shop.
      view->retain();
      view->removeFromParentAndCleanup(false);
      addChild(view, kResultZ);
      view->release();
    }
  }
  refreshPlayerInfo();
  refreshDrawCardPanel();
}

// The tutorial's draw is scripted: nothing goes to the server.
void ShopLayer::drawInTutorial() {
  // Type 3 matches the tag of the friend-point single draw, the button the tutorial arrow points
  // at.
  constexpr int kScriptedType = 3;
  Dictionary* result = Dictionary::create();
  result->setObject(String::create("13091"), "itemId");
  result->setObject(String::create("1"), "count");
  result->setObject(String::create("30"), "initLevel");
  Array* drops = Array::create();
  drops->addObject(result);
  showDrawResult(drops, kScriptedType);
  GetGameData()->getTutorialData()->prepareAfterDrawLucky();
  // Redrawn a second time because showDrawResult drew the panel before prepareAfterDrawLucky was
  // called.
  refreshPlayerInfo();
  refreshDrawCardPanel();
  HubTutorial::moveOn();
}

void ShopLayer::removeDrawResult() {
  for (Node* child : getChildren()) {
    if (dynamic_cast<DrawCardResultView*>(child)) {
      child->removeFromParentAndCleanup(false);
      // Leaving at once matters: the removal has just changed the child list this loop walks over.
      return;
    }
  }
}

void ShopLayer::onReceiveDrawCard(Dictionary* reply) {
  if (net()->isMsgSuccess(reply)) {
    // A success without results shows nothing drawn, but the server may have
    // drawn: the player is told where the cards are (the reply handler asks
    // for them again).
    if (Array* drops = reply::drawResults(reply::dict(reply, "response"))) {
      showDrawResult(drops, reply::sentInt(reply, "type"));
    } else {
      scene()->showMsg(loc("Shop_DrawResultLost"));
    }
    return;
  }
  // Of the failures, only the client's own timeout gets a message here; other codes pass without
  // one from this handler.
  if (net()->getLogicErrorCode(reply) == kClientTimeoutCode) scene()->showMsg(loc("NETWORK_MSG_TIMEOUT"));
}

void ShopLayer::onReceiveBuyLimit(Dictionary* reply) {
  if (net()->isMsgSuccess(reply)) refreshPlayerInfo();
}

void ShopLayer::onReceiveIapList(Dictionary* reply) {
  // On another tab nothing is lost, because choosing the recharge tab later redraws it from the
  // stored list.
  if (net()->isMsgSuccess(reply) && m_tab == kShopTabRecharge) refresh();
}

void ShopLayer::onEventAddGem(Ref*) {
  if (m_gem) m_gem->setNum(GetGameData()->getPlayerData()->getGem());
  refreshNoticeImg();
}

void ShopLayer::onEventVipLvUp(Ref*) {
  if (m_tab == kShopTabVip) refresh();
}

void ShopLayer::onReceiveCanBuyMonthCard(Dictionary* reply) {
  if (!net()->isMsgSuccess(reply)) return;
  // The reply only says that buying is allowed. The offer itself is looked up by id in the list
  // loaded earlier, and without it no purchase starts.
  for (Ref* o : *GetGameData()->getIapData()->getIapList()) {
    auto* item = dynamic_cast<IapItem*>(o);
    if (item && item->getIapId() == IapSubView::kMonthCardId) {
      IapSubView::startPurchase(item, IapSubView::kMonthCardGems);
      return;
    }
  }
}

void ShopLayer::onReceiveMonthCardRemainDays(Dictionary* reply) {
  if (net()->isMsgSuccess(reply) && m_tab == kShopTabRecharge) refreshIAPPanel();
}

void ShopLayer::onReceiveSecretShopInfo(Dictionary* reply) {
  if (net()->isMsgSuccess(reply) && m_tab == kShopTabOther) refresh();
}

void ShopLayer::onReceiveSecretShopBuyItem(Dictionary* reply) {
  if (!net()->isMsgSuccess(reply)) return;
  // The goods are redrawn only if still on show, while the success message appears on whichever
  // tab is open.
  if (m_tab == kShopTabOther) refresh();
  scene()->showMsg(loc("SecretShopBuySuccess"));
}

void ShopLayer::onReceiveLuckyInfo(Dictionary* reply) {
  if (net()->isMsgSuccess(reply)) refreshDrawCardPanel();
}

void ShopLayer::onEventLuckyChange(Ref*) { refreshDrawCardPanel(); }

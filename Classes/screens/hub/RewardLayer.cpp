/*
 * Builds the rewards screen and keeps its two tabs in step with the shared game data. init finds
 * the layout's widgets, onEnter asks the server for the gift list, and refresh redraws whichever
 * tab m_tab names. A tap sends a request; the matching reply or change event, registered in
 * addNotificationListener, then redraws from GameData rather than from the reply's own fields. The
 * daily list goes from GiftsData through m_gifts into the table, while the sign-in grid reads
 * SignInData directly. Rewards of a gift being claimed wait in m_claiming until the claim's reply
 * shows them.
 */
#include "screens/hub/RewardLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/SoundManager.h"
#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/MoneyView.h"
#include "data/config/SignInConfig.h"
#include "data/model/GameData.h"
#include "data/model/GiftData.h"
#include "data/model/GiftMonthCardData.h"
#include "data/model/GiftsData.h"
#include "data/model/IapData.h"
#include "data/model/PlayerData.h"
#include "data/model/SignInData.h"
#include "data/model/SyncUIData.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/SignView.h"
#include "screens/hub/TaskCell.h"
#include "screens/hub/TaskCellTable.h"

using namespace engine;

namespace {

constexpr float kTabDrop = 10;

LocalizationUtil* loc() { return LocalizationUtil::getInstance(); }
GameScene* scene() { return GameScene::getInstance(); }
GiftsData* gifts() { return GetGameData()->getGiftsData(); }
// A reply that is not a Dictionary becomes null in the cast, and that null is what isMsgSuccess
// gets to judge.
bool ok(Ref* o) { return NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(o)); }

// Hides and disables together, so a widget of the other tab cannot be seen or pressed. A null
// widget is skipped because the layout may lack it.
void enable(ui::Widget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->setEnabled(on);
}

}  // namespace

// The tag goes to the base class and is also the one update looks cells up by, so both must stay
// the same constant.
RewardLayer::RewardLayer() : TaskCellList(kCellTag) {
  m_gifts = Array::createWithCapacity(10);
  // The array must outlive this call, so the layer holds its own reference, which the destructor
  // gives back.
  m_gifts->retain();
}

RewardLayer::~RewardLayer() {
  if (m_gifts) m_gifts->release();
}

bool RewardLayer::init() {
  // A failed base or layout load ends init here. Past this point each widget is optional and is
  // checked for null before use.
  if (!BaseLayer::init() || !loadLayout("RewardView")) return false;
  if (auto* back = getWidget<ui::Button>("return_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&RewardLayer::onReturnBtnTouched));
  }
  if (ui::Widget* panel = getWidgetByName("gem_panel")) {
    m_gems = MoneyView::create();
    if (m_gems) {
      m_gems->setBackgroundIsLight(false);
      m_gems->setType(kObjIdGem, false);
      panel->addChild(m_gems);
    }
  }
  // The index in this array is the tab number, so the order must match kTabDaily (0) and kTabSign
  // (1).
  static const char* kTabKeys[2] = {"RewardTag_Daily", "RewardTag_Sign"};
  for (int i = 0; i < 2; ++i) {
    // initTab fills the four pointers of one tab and m_barY, the resting height that refresh later
    // places the tabs by.
    initTab(i, kTabKeys[i], &m_notices[i], &m_noticeLabels[i], &m_tabs[i], &m_tabLabels[i],
            ui::toucheventselector(&RewardLayer::onTagBtnTouched), &m_barY);
  }
  m_signContainer = getWidgetByName("sign_container");
  m_signedLabel = getWidget<ui::Label>("signed_label");
  if (m_signedLabel) m_signedLabel->setFontSize(20);
  m_gainBtn = getWidget<ui::Button>("gain_button");
  if (m_gainBtn) m_gainBtn->addTouchEventListener(this, ui::toucheventselector(&RewardLayer::onSignTouched));
  if (auto* label = getWidget<ui::Label>("gain_button_label")) label->setText(loc()->getDataByKey("Reward_GainBtn"));
  // This screen offers no make-up sign-in.
  for (const char* name : {"resign_button", "resign_label"}) {
    if (ui::Widget* w = getWidgetByName(name)) {
      w->setVisible(false);
      w->setTouchEnabled(false);
    }
  }
  m_tableContainer = getWidgetByName("tableview_container");
  if (m_tableContainer) m_table = addTable(m_tableContainer);
  // Creates up to kSignTiles empty tiles; refreshSignInfo gives them their contents. A tile that
  // could not be created stays null, so users of m_tiles check each slot.
  for (int j = 0; j < kSignTiles && m_signContainer; ++j) {
    m_tiles[j] = SignView::create();
    if (!m_tiles[j]) continue;
    m_tiles[j]->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Seven tiles to a row, filled left to right and then downwards. Tile 0 is at (66, 336), tile
    // 8 is column 1 of row 1 at (183, 247), and tile 24, the last, is column 3 of row 3 at (417,
    // 69).
    m_tiles[j]->setPosition(Vec2(66 + 117 * (j % 7), 336 - 89 * (j / 7)));
    m_signContainer->addChild(m_tiles[j], 3);
  }
  return true;
}

void RewardLayer::onEnter() {
  BaseLayer::onEnter();
  NetManager* net = NetManager::getInstance();
  // The screen is drawn at once below from the data already held; the reply to this request
  // rebuilds the daily list later.
  net->requestGiftList();
  SyncUIData* sync = GetGameData()->getSyncUIData();
  if (sync && sync->isNeedSync(kSyncUIDataTypeMonthCard)) {
    net->requestMonthCardRemainDays();
    // Marked as synced as soon as the request is sent, so entering the screen again does not ask
    // again until the flag is raised anew.
    sync->synced(kSyncUIDataTypeMonthCard);
  }
  refresh();
}

void RewardLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  // The handlers for server replies take a Dictionary, while observers get a plain Ref; this cast
  // bridges the two and yields null for other types.
  auto dict = [](Ref* o) { return dynamic_cast<Dictionary*>(o); };
  nc->addObserver(this, [this, dict](Ref* o) { onReceiveGainDailyGiftMsg(dict(o)); }, "gamelogic.giftHandler.giftGainReward");
  nc->addObserver(this, [this, dict](Ref* o) { onReceiveDailyGiftListMsg(dict(o)); }, "gamelogic.giftHandler.gifts");
  nc->addObserver(this, [this, dict](Ref* o) { onReceiveSignMsg(dict(o)); }, "gamelogic.giftHandler.signIn");
  nc->addObserver(this, [this](Ref* o) { onEventAddGem(o); }, "onCoinChange");
  nc->addObserver(this, [this](Ref* o) { onReceiveGiftChangeEvent(o); }, "onGiftChange");
  nc->addObserver(this, [this, dict](Ref* o) { onReceiveMonthCardMsg(dict(o)); },
                  "gamelogic.iapHandler.monthCardRemainDays");
}

void RewardLayer::update(float) {
  // Countdowns exist only in the daily list, so the other tab costs nothing here.
  if (m_tab != kTabDaily || !m_table || !m_table->getContainer()) return;
  for (Node* child : m_table->getContainer()->getChildren()) {
    // The TaskCell sits inside the table's own row node, so it is found by tag under each child
    // and not among the children themselves.
    if (auto* cell = dynamic_cast<TaskCell*>(child->getChildByTag(kCellTag))) cell->updateCD();
  }
}

// Redraws everything that depends on m_tab. Change m_tab first and then call this, as
// onTagBtnTouched does.
void RewardLayer::refresh() {
  for (int i = 0; i < 2; ++i) {
    bool current = i == m_tab;
    if (m_tabs[i]) {
      m_tabs[i]->loadTextureNormal(current ? "UI/cardset_960/mycard_kinda_bg1.png" : "UI/cardset_960/mycard_kinda_bg2.png");
      // The chosen tab hangs kTabDrop lower: with m_barY at 600 it sits at 590 and the other at
      // 600. Both are set from m_barY each time, so repeated calls do not make a tab drift.
      m_tabs[i]->setPositionY(current ? m_barY - kTabDrop : m_barY);
    }
    if (m_tabLabels[i]) {
      m_tabLabels[i]->setFntFile(current ? "UI/font/pageviewselect.fnt" : "UI/font/pageviewnormal.fnt");
      // The grey font darkened so it reads on the grey plate of a tab not chosen.
      m_tabLabels[i]->setColor(current ? Color3B(255, 255, 255) : Color3B(84, 56, 30));
    }
  }
  bool daily = m_tab == kTabDaily;
  if (m_tableContainer) m_tableContainer->setEnabled(daily);
  enable(m_signContainer, !daily);
  enable(m_gainBtn, !daily);
  if (m_table) {
    m_table->setVisible(daily);
    m_table->setTouchEnabled(daily);
  }
  if (daily) {
    refreshDailyGiftInfo();
  } else {
    refreshSignInfo();
  }
  refreshNoticeImg();
  refreshPlayerInfo();
}

bool RewardLayer::sorter_daily_gift(const GiftData* a, const GiftData* b) { return a->getState() > b->getState(); }

// Rebuilds m_gifts from scratch and reloads the table. The table reads its rows from m_gifts, so
// the array must be complete before reloadData.
void RewardLayer::refreshDailyGiftInfo() {
  m_gifts->removeAllObjects();
  std::vector<GiftData*> shown;
  bool hasMonthCard = false;
  if (Array* all = gifts()->getGifts()) {
    for (unsigned int i = 0; i < all->count(); ++i) {
      auto* gift = dynamic_cast<GiftData*>(all->objectAtIndex(i));
      // Map-star gifts are left out even when they say they can be shown in the reward centre.
      if (!gift || !gift->canShowInRewardCenter() || gift->getType() == kGiftTypeMapStar) continue;
      hasMonthCard |= gift->getType() == kGiftTypeMonthCard;
      shown.push_back(gift);
    }
  }
  // Without a month card the list always offers one, to lead to the shop.
  if (!GetGameData()->getIapData()->hasMonthCard() && !hasMonthCard) {
    if (auto* card = dynamic_cast<GiftMonthCardData*>(GiftsData::createGift(kGiftTypeMonthCard))) {
      // The card made here stands for no owned card; it is filled with placeholder data and joins
      // the list before the sort.
      card->makeFakeData();
      shown.push_back(card);
    }
  }
  // A stable sort keeps gifts of equal state in the order the data gave them, so rows do not swap
  // places between refreshes. States 0, 1, 0 become 1, 0, 0 with the two zeros in their old order.
  std::stable_sort(shown.begin(), shown.end(), sorter_daily_gift);
  for (GiftData* gift : shown) m_gifts->addObject(gift);
  if (m_table) {
    m_table->reloadData();
    // Row 0 sits at the top: open the list there.
    m_table->setContentOffset(m_table->minContainerOffset());
  }
}

void RewardLayer::refreshSignLabel() {
  SignInData* sign = gifts()->getSignInData();
  if (m_signedLabel && sign) m_signedLabel->setText(DialogText::format("Reward_SignDesc", sign->getTimes()));
}

// Without sign-in data the tiles are hidden and nothing else is touched.
void RewardLayer::refreshSignInfo() {
  SignInData* sign = gifts()->getSignInData();
  for (SignView* tile : m_tiles) {
    if (tile) tile->setVisible(sign != nullptr);
  }
  if (!sign) return;
  refreshSignLabel();
  // The container's tag remembers which month the tiles were loaded for, so their contents are
  // loaded again only when the month changes, while the signed marks below are set on each call.
  if (m_signContainer && m_signContainer->getTag() != sign->getMonth()) {
    m_signContainer->setTag(sign->getMonth());
    const std::vector<SignInDat*>& rows = GetSignInConfig()->getDatsByMonth(sign->getMonth());
    // Bounded by both the tiles and the month's rows, as a month may list fewer rows than there
    // are tiles.
    for (int i = 0; i < kSignTiles && i < static_cast<int>(rows.size()); ++i) {
      if (m_tiles[i]) m_tiles[i]->load(rows[i]);
    }
  }
  for (int i = 0; i < kSignTiles; ++i) {
    // Signed tiles are the first getTimes() ones, not calendar days: a count of 3 marks tiles 0, 1
    // and 2.
    if (m_tiles[i]) m_tiles[i]->setIsSigned(i < sign->getTimes());
  }
}

void RewardLayer::refreshNoticeImg() {
  SignInData* sign = gifts()->getSignInData();
  UIUtil::refreshRedPointNotice(m_notices[0], m_noticeLabels[0], gifts()->getCanGainRewardNum());
  // The sign-in tab counts as one notice at most; missing sign-in data counts as none.
  UIUtil::refreshRedPointNotice(m_notices[1], m_noticeLabels[1], sign && sign->canSign() ? 1 : 0);
}

void RewardLayer::refreshPlayerInfo() {
  if (m_gems) m_gems->setNum(GetGameData()->getPlayerData()->getGem());
}

void RewardLayer::loadCell(TaskCell* cell, Ref* entry) { cell->loadGift(dynamic_cast<GiftData*>(entry)); }

// Order matters: the go button of a month card in state 0 leads to the shop and returns before the
// claim area is tested. After that, only state 1 sends a claim.
void RewardLayer::onCellTouched(TaskCell* task, int, Ref* entry, Touch* touch) {
  auto* gift = dynamic_cast<GiftData*>(entry);
  if (!gift) return;
  if (task->isGoTouched(touch) && gift->getType() == kGiftTypeMonthCard && gift->getState() == 0) {
    scene()->showShop(1, true);
    return;
  }
  if (!task->isTouched(touch)) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  if (gift->getState() == 1) {
    // Kept now because the reply handler shows the rewards from this map and not from the server's
    // message.
    m_claiming = gift->getRewards();
    NetManager::getInstance()->requestGainGiftReward(gift->getType());
  } else if (gift->getType() == kGiftTypeStrength) {
    scene()->showMsg(loc()->getDataByKey("Common_RemainTime"));
  }
}

void RewardLayer::onReceiveGainDailyGiftMsg(Dictionary* reply) {
  if (!ok(reply)) return;
  if (m_tab == kTabDaily) refreshDailyGiftInfo();
  refreshNoticeImg();
  refreshPlayerInfo();
  std::map<int, int> kept;
  // Swapping empties m_claiming, so a further reply without a new claim finds nothing to show.
  kept.swap(m_claiming);
  // Strength alone gets a short message; any other non-empty set opens the loot dialog. For
  // example, strength 50 alone gives the message, but strength 50 with gems gives the dialog.
  if (kept.size() == 1 && kept.begin()->first == kObjIdStrength && kept.begin()->second > 0) {
    scene()->showMsg(loc()->getDataByKey("Common_RewardGet"));
  } else if (!kept.empty()) {
    if (auto* dialog = dynamic_cast<ChallengeLootPopUp*>(scene()->popupByType(kPopUpChallengeLoot))) {
      // The dialog is put on the popup layer before its rewards are loaded.
      dialog->showInParent(scene()->getPopUpLayer(), 0);
      dialog->loadReward(kept);
    }
  }
}

void RewardLayer::onReceiveDailyGiftListMsg(Dictionary* reply) {
  if (!ok(reply)) return;
  // On the sign-in tab the list is left alone; switching back rebuilds it through refresh.
  if (m_tab == kTabDaily) refreshDailyGiftInfo();
  refreshNoticeImg();
}

void RewardLayer::onReceiveSignMsg(Dictionary* reply) {
  if (!ok(reply)) return;
  SignInData* sign = gifts()->getSignInData();
  if (m_tab == kTabSign && sign) {
    int n = sign->getTimes();
    // The count is read as already including the new sign-in, so its tile is one below: a count of
    // 7 animates tile 6. The range check covers a count of 0 or above 25.
    if (n >= 1 && n <= kSignTiles && m_tiles[n - 1]) m_tiles[n - 1]->playAnimation();
    refreshSignLabel();
  }
  refreshNoticeImg();
  refreshPlayerInfo();
}

void RewardLayer::onEventAddGem(Ref*) { refreshPlayerInfo(); }

void RewardLayer::onReceiveGiftChangeEvent(Ref*) {
  refreshNoticeImg();
  refreshPlayerInfo();
  if (m_tab == kTabDaily) refreshDailyGiftInfo();
}

void RewardLayer::onReceiveMonthCardMsg(Dictionary* reply) {
  // A change in the remaining days can add or remove the offered card, so the whole daily tab is
  // redrawn.
  if (ok(reply) && m_tab == kTabDaily) refresh();
}

void RewardLayer::onReturnBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  // With no earlier state to return to, the player lands in the town.
  if (!scene()->goToLastGameState()) scene()->setNextState(kGameStateTown, 0);
}

void RewardLayer::onTagBtnTouched(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  auto* button = dynamic_cast<ui::Widget*>(sender);
  // The tags are compared with m_tab and stored in it, so a tab button's tag must be its tab
  // number. Pressing the open tab again plays the sound but redraws nothing.
  if (!button || button->getTag() == m_tab) return;
  m_tab = button->getTag();
  refresh();
}

void RewardLayer::onSignTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  SignInData* sign = gifts()->getSignInData();
  // The request is sent only while signing is possible; otherwise, or without sign-in data, the
  // player gets the already-signed message.
  if (sign && sign->canSign()) {
    NetManager::getInstance()->requestSignIn(false);
  } else {
    scene()->showMsg(loc()->getDataByKey("Reward_AlreadySigninToday"));
  }
}

/*
 * Runs the ladder screen: the player's rank, remaining fights and cooldown, the opponent tiles,
 * the latest records and the tutorial arrow. init builds the tiles and rows once, and the refresh
 * methods refill them from the shared game data. onEnter sends the requests and then draws what is
 * already held, so the screen is not blank while it waits. The replies arrive as notifications,
 * whose handlers call the matching refresh again instead of reading the reply for content.
 */
#include "screens/social/PvpLayer.h"

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/OpenSystemConfig.h"
#include "data/model/GameData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/LadderEnemy.h"
#include "data/model/LadderRecordData.h"
#include "data/model/Records.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"
#include "screens/cards/MainCardSetView.h"
#include "screens/hub/HubTutorial.h"
#include "screens/social/LadderRecordView.h"
#include "screens/social/PvpEnemyView.h"
#include "screens/social/SocialKit.h"

using namespace engine;

namespace {
constexpr int kLadderOpenSystem = 1;
LadderData* ladder() { return GetGameData()->getLadderData(); }
LocalizationUtil* loc() { return LocalizationUtil::getInstance(); }
GameScene* scene() { return GameScene::getInstance(); }

void setKey(ui::Widget* w, const char* key) {
  if (auto* label = dynamic_cast<ui::Label*>(w)) label->setText(loc()->getDataByKey(key));
}
}  // namespace

void PvpLayer::bindButton(const char* name, void (PvpLayer::*handler)(Ref*, ui::TouchEventType)) {
  // The cast turns a PvpLayer method into the listener's general type, which is valid because the
  // target passed along is this same PvpLayer. A button the layout lacks is passed over, so init
  // does not fail for it.
  if (auto* b = getWidget<ui::Button>(name)) b->addTouchEventListener(this, static_cast<ui::SEL_TouchEvent>(handler));
}

bool PvpLayer::init() {
  if (!BaseLayer::init() || !loadLayout("PvpView")) return false;
  bindButton("return_btn", &PvpLayer::onReturnTouched);
  ui::Widget* defensePanel = getWidgetByName("defense_panel");
  m_defense = MainCardSetView::create();
  if (!defensePanel || !m_defense) return false;
  defensePanel->addChild(m_defense);

  m_rankTitle = getWidget<ui::Label>("my_rank_title");
  m_rankValue = getWidget<ui::Label>("my_rank_value");
  m_remainValue = getWidget<ui::Label>("remain_value");
  m_timerTitle = getWidget<ui::Label>("timer_title");
  m_timerValue = getWidget<ui::Label>("timer_value");
  if (!m_rankTitle || !m_rankValue || !m_remainValue || !m_timerTitle || !m_timerValue) return false;
  UIUtil::setUILabelBasicAttr(m_rankTitle, "Arial Black.ttf", 30, Color3B(255, 255, 255));
  UIUtil::setUILabelStroke(m_rankTitle, Color3B(0, 0, 0), 2);
  m_rankTitle->setText(loc()->getDataByKey("Pvp_MyRank"));
  m_rankValue->setAnchorPoint(Vec2(0, 0.5f));
  // The value starts where the title ends, so the title's font and text must be set before its
  // width is read.
  m_rankValue->setPosition(Vec2(m_rankTitle->getPosition().x + m_rankTitle->getContentSize().width,
                                m_rankTitle->getPosition().y));
  m_rankValue->setText("999+");

  for (int i = 0; i < kEnemyCount; ++i) {
    ui::Widget* holder = getWidgetByName(StringUtil::stringWithFormat("enemy_container%d", i));
    m_enemies[i] = PvpEnemyView::create();
    if (!holder || !m_enemies[i]) return false;
    // The tile's fight button finds this screen through the user data, so it must be set before
    // the tile can be touched.
    m_enemies[i]->setUserData(this);
    // Lets the opacity that refreshEnemyView sets on the tile reach its children; otherwise an
    // empty tile would not fade as a whole.
    UIUtil::enableCascadeOpacity(m_enemies[i]);
    holder->addChild(m_enemies[i]);
  }

  setKey(getWidgetByName("cardset_current_label"), "Pvp_DefenseTitle");
  setKey(getWidgetByName("card_edit_label"), "Main_EditCardGroup");
  bindButton("card_edit_btn", &PvpLayer::onEditTouched);

  ui::Widget* replayPanel = getWidgetByName("replay_sub_panel");
  if (!replayPanel) return false;
  const float rowHeight = LadderRecordView::getRootViewSize().height;
  // The height left over is split into one gap more than there are rows. For example, 2 rows of 80
  // in a panel of 220 leave gaps of 20, with row 0 at y 120 and row 1 at y 20.
  const float gap = (replayPanel->getSize().height - kRecordRows * rowHeight) / (kRecordRows + 1);
  for (int i = 0; i < kRecordRows; ++i) {
    m_records[i] = LadderRecordView::create();
    if (!m_records[i]) return false;
    // Row 0 on top, equal gaps between and around the rows.
    m_records[i]->setPosition(Vec2(0, gap + (kRecordRows - 1 - i) * (gap + rowHeight)));
    replayPanel->addChild(m_records[i]);
  }
  bindButton("more_replay", &PvpLayer::onMoreReplayTouched);

  setKey(getWidgetByName("rule_label"), "Pvp_Rule");
  bindButton("rule_btn", &PvpLayer::onRuleTouched);
  setKey(getWidgetByName("rank_label"), "Pvp_Leaderboard");
  bindButton("rank_btn", &PvpLayer::onRankTouched);
  setKey(getWidgetByName("challenge_label"), "Pvp_ChangeEnemy");
  bindButton("challenge_btn", &PvpLayer::onChangeEnemyTouched);
  setKey(getWidgetByName("shop_label"), "ShopGeneralTitle");
  bindButton("shop_btn", &PvpLayer::onShopTouched);
  // Must follow the caption's setKey, since the layout measures the translated text.
  layoutShopButton();
  setKey(getWidgetByName("remain_title"), "Pvp_Remain");
  setKey(m_timerTitle, "Pvp_Timer");
  return true;
}

void PvpLayer::layoutShopButton() {
  auto* button = getWidget<ui::Button>("shop_btn");
  auto* icon = getWidget<ui::ImageView>("shopimg");
  auto* label = getWidget<ui::Label>("shop_label");
  if (!button || !icon || !label) return;
  // The icon and the caption centred as one pair on the button.
  const Size& b = button->getSize();
  float labelWidth = label->getContentSize().width;
  // x is the seam between icon and caption, measured from the button's centre. With a caption 80
  // wide and an icon 40 wide it is 60 - 80 = -20: the icon spans -60 to -20 and the caption -20 to
  // 60, so the pair is centred.
  float x = (labelWidth + icon->getContentSize().width * icon->getScaleX()) / 2 - labelWidth;
  icon->setAnchorPoint(Vec2(1, 0.5f));
  icon->setPosition(Vec2(b.width / 2 + x, b.height / 2 + 4));
  label->setAnchorPoint(Vec2(0, 0.5f));
  label->setPosition(Vec2(b.width / 2 + x, b.height / 2 + 4));
}

void PvpLayer::onEnter() {
  BaseLayer::onEnter();
  if (OpenSystemDat* entry = GetOpenSystemConfig()->getInfo(kLadderOpenSystem)) entry->setHasRuned(true);
  SettingCache::getInstance()->saveNewImgCache();
  NetManager* net = NetManager::getInstance();
  net->requestLadderInfo();
  // The records are not requested during this screen's tutorial step. Otherwise the highest record
  // id already held goes along with the request.
  if (HubTutorial::subStep() != kTutorialSubStep) {
    net->requestLadderRecords(GetGameData()->getRecords()->getMaxLadderRecordId());
  }
  net->requestLadderEnemy();
  // The arrow needs an opponent to point at. If the list still has to be fetched, onReceiveEnemy
  // makes this check once it has arrived.
  if (!ladder()->isNeedToGetEnemies()) checkTutorial();
  refreshEnemyView();
  refreshMyLadderInfo();
  refreshRecord();
  // Comes last, after the screen has been drawn from the held data.
  showLadderBattleResultIfNeed();
}

void PvpLayer::update(float) { refreshTimer(); }

void PvpLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  nc->addObserver(this, [this](Ref* r) { onReceiveEnemy(r); }, "gamelogic.ladderHandler.randomEnemies");
  nc->addObserver(this, [this](Ref* r) { onReceiveLadderInfo(r); }, "gamelogic.ladderHandler.ladderInfo");
  // The tutorial may move on while this screen is open; checking again then places the arrow or
  // takes it away.
  nc->addObserver(this, [this](Ref*) { checkTutorial(); }, HubTutorial::kNextStepNotification);
  nc->addObserver(this, [this](Ref* r) { onReceiveBuyLadderPlayCount(r); }, "gamelogic.ladderHandler.buyPlayCount");
  nc->addObserver(this, [this](Ref* r) { onReceiveClearLadderCD(r); }, "gamelogic.ladderHandler.cleanCD");
  nc->addObserver(this, [this](Ref* r) { onReceiveRecords(r); }, "gamelogic.battleHandler.records");
}

void PvpLayer::refreshMyLadderInfo() {
  LadderData* data = ladder();
  // While the ladder data is still in its initial state there is no rank or count to show, so
  // these widgets stay hidden until a ladderInfo reply brings a refresh.
  bool ranked = !data->isJustInit();
  m_defense->setVisible(ranked);
  m_rankValue->setVisible(ranked);
  m_remainValue->setVisible(ranked);
  if (!ranked) {
    m_timerTitle->setVisible(false);
    m_timerValue->setVisible(false);
    return;
  }
  m_defense->loadCardGroup(data->getLadderCardGroup());
  m_rankValue->setText(data->getRankStr());
  m_remainValue->setText(StringUtil::stringWithFormat("%d/%d", data->getTodayRemainCount(), data->getTodayTotalCount()));
  refreshTimer();
}

void PvpLayer::refreshTimer() {
  // The cooldown is read anew on each call and not counted down here, so update only has to repeat
  // this method.
  double cd = ladder()->getCdTime();
  bool running = cd > 0 && !ladder()->isJustInit();
  m_timerTitle->setVisible(running);
  m_timerValue->setVisible(running);
  if (!running) return;
  // The fraction is cut off: 125.9 shows 02:05, and the last part of a second shows 00:00 before
  // the timer hides. Minutes are not folded into hours, so 3725 shows 62:05.
  long long whole = static_cast<long long>(cd);
  m_timerValue->setText(StringUtil::stringWithFormat("%02lld:%02lld", whole / 60, whole % 60));
}

void PvpLayer::refreshEnemyView() {
  Array* list = ladder()->getEnemies();
  for (int i = 0; i < kEnemyCount; ++i) {
    bool held = i < static_cast<int>(list->count());
    if (held) m_enemies[i]->load(dynamic_cast<LadderEnemy*>(list->objectAtIndex(i)));
    // A tile without an opponent keeps its old content, since load is skipped; disabling it stops
    // that content from being used.
    m_enemies[i]->setEnabled(held);
    // An empty tile shows faded: nothing on it can be challenged.
    m_enemies[i]->setOpacity(held ? 255 : 90);
  }
}

void PvpLayer::refreshRecord() {
  Array* list = GetGameData()->getRecords()->getLadderRecords();
  int count = static_cast<int>(list->count());
  for (int i = 0; i < kRecordRows; ++i) {
    // Walks back from the end of the list: with 5 records row 0 shows entry 4 and row 1 entry 3.
    // Once the index falls below 0, the remaining rows are hidden.
    int at = count - 1 - i;
    m_records[i]->setVisible(at >= 0);
    if (at >= 0) m_records[i]->load(dynamic_cast<LadderRecordData*>(list->objectAtIndex(at)));
  }
}

void PvpLayer::onReceiveEnemy(Ref* reply) {
  auto* d = dynamic_cast<Dictionary*>(reply);
  // The tiles are redrawn before the arrow is placed on one of them. Of the failures only a
  // timeout is reported to the player; after any other the old tiles simply stay.
  if (NetManager::getInstance()->isMsgSuccess(d)) {
    refreshEnemyView();
    checkTutorial();
  } else if (SocialKit::replyCode(d) == SocialKit::kTimeoutCode) {
    scene()->showMsg(loc()->getDataByKey("NETWORK_MSG_TIMEOUT"));
  }
}

void PvpLayer::onReceiveLadderInfo(Ref* reply) {
  auto* d = dynamic_cast<Dictionary*>(reply);
  if (NetManager::getInstance()->isMsgSuccess(d)) {
    refreshMyLadderInfo();
  } else if (SocialKit::replyCode(d) == SocialKit::kTimeoutCode) {
    scene()->showMsg(loc()->getDataByKey("NETWORK_MSG_TIMEOUT"));
  }
}

void PvpLayer::onReceiveRecords(Ref* reply) {
  // A failed reply, timeout included, leaves the rows as they are without a message.
  if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) refreshRecord();
}

void PvpLayer::checkTutorial() {
  // Also the way the arrow goes away: any step other than this screen's own switches the tutorial
  // pointer off.
  if (HubTutorial::subStep() != kTutorialSubStep) {
    HubTutorial::deactivate();
    return;
  }
  // The lowest-placed opponent sits on the last tile that holds one; with
  // no opponent at all there is nothing to point at yet.
  int count = static_cast<int>(ladder()->getEnemies()->count());
  // With one opponent held this gives tile 0, with a full list or more the last tile, and with an
  // empty list -1, which the next check skips.
  int tile = count < kEnemyCount ? count - 1 : kEnemyCount - 1;
  if (tile >= 0) HubTutorial::arrow(m_enemies[tile]->getChallengeBtn(), HubTutorial::kPointerClick);
}

/*
 * Shows the open-server activities of one type at a time in a table and lets the player collect
 * their rewards. Choosing a tab sets the current type, and refresh copies that type's activities
 * into an own array from which the table callbacks build their rows. List replies, change events
 * and successful claims all lead back to refresh. A claim starts with a touch on a cell; its reply
 * is kept, because the reward dialog may have to wait until a card dialog has closed.
 */
#include "screens/hub/ServerActLayer.h"

#include <cstdio>
#include <string>

#include "app/GameScene.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/TableCellView.h"
#include "data/config/OpenServerActConfig.h"
#include "data/config/OpenServerActDat.h"
#include "data/model/GameData.h"
#include "data/model/OSAActData.h"
#include "data/model/OSAActDatas.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "network/ReplyFields.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/TaskCell.h"

using namespace engine;

namespace {

constexpr int kTopMargin = 15;
// The total over both sides: the table is this much wider than a cell view, and the view is set in
// by half of it.
constexpr float kCellMargin = 20;
constexpr int kLoginType = 2;
constexpr float kTabIconX = 20;

GameScene* scene() { return GameScene::getInstance(); }
LocalizationUtil* loc() { return LocalizationUtil::getInstance(); }
OSAActDatas* acts() { return GetGameData()->getOpenServerActs(); }

// Hiding and disabling go together so that an unseen widget takes no touches. Null is accepted
// because the layout's widgets are optional here.
void enable(ui::Widget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->setEnabled(on);
}

}  // namespace

// Holds its own reference to the array for the layer's whole life; refresh empties and refills it
// rather than replacing it.
ServerActLayer::ServerActLayer() {
  m_acts = Array::create();
  m_acts->retain();
}

ServerActLayer::~ServerActLayer() {
  if (m_acts) m_acts->release();
  if (m_lastReply) m_lastReply->release();
  if (m_selected) m_selected->release();
}

// Types count from 1, so type 2 gives the second entry. A type outside 1 to kTypes gives an empty
// string.
const char* ServerActLayer::getTagImgName(int type) {
  static const char* kImgs[kTypes] = {"UI/menupopup_960/menuicon_vip.png", "UI/serveract_960/icon_login.png",
                                      "UI/serveract_960/icon_levelup.png", "UI/serveract_960/icon_stageclear.png",
                                      "UI/serveract_960/icon_evolutionup.png", "UI/serveract_960/icon_fivestars.png"};
  return type >= 1 && type <= kTypes ? kImgs[type - 1] : "";
}

// Returns a key for the localized text, not the text itself; init looks it up.
const char* ServerActLayer::getTagName(int type) {
  static const char* kKeys[kTypes] = {"ServerAct_VipLv", "ServerAct_Login", "ServerAct_PlayerLv",
                                      "ServerAct_PassMap", "ServerAct_Evo", "ServerAct_StarMaxCard"};
  return type >= 1 && type <= kTypes ? kKeys[type - 1] : "";
}

// Only a missing layout makes this fail. Any single widget may be absent, which is why the other
// methods check for null before using one.
bool ServerActLayer::init() {
  if (!BaseLayer::init() || !loadLayout("ServerActView")) return false;
  if (auto* back = getWidget<ui::Button>("return_btn")) {
    back->setTouchEnabled(true);
    back->addTouchEventListener(this, ui::toucheventselector(&ServerActLayer::onExitTouched));
  }
  m_timerTitle = getWidget<ui::Label>("timer_title");
  m_timer = getWidget<ui::Label>("timer_label");
  for (ui::Label* l : {m_timerTitle, m_timer}) {
    if (!l) continue;
    l->setFontSize(24);
    UIUtil::setUILabelBold(l, 1);
  }
  m_finish = getWidgetByName("finish_container");
  m_finishLabel = getWidget<ui::Label>("finish_label");
  if (m_finishLabel) m_finishLabel->setFontSize(30);
  m_tableContainer = getWidgetByName("tableview_container");
  if (m_tableContainer) {
    float w = TaskCell::getRootViewSize(TaskCell::kKindServerAct).width + kCellMargin;
    m_table = placeColumnTable(m_tableContainer, w, this, this, getTouchGroup()->getTouchPriority());
  }
  // The places as laid out, noted before any tab is moved, since closing the gap needs the
  // original position of each tab's neighbour.
  Vec2 places[kTypes];
  for (int i = 0; i < kTypes; ++i) {
    std::string n = std::to_string(i);
    int type = i + 1;
    m_tabs[i] = getWidget<ui::Button>("tag_button" + n);
    if (m_tabs[i]) {
      places[i] = m_tabs[i]->getPosition();
      // The tag carries the type, which onTagTouched reads back.
      m_tabs[i]->setTag(type);
      m_tabs[i]->setTouchEnabled(true);
      m_tabs[i]->addTouchEventListener(this, ui::toucheventselector(&ServerActLayer::onTagTouched));
      // The icon at the tab's left end, beside its label (the tab is one line high).
      if (Sprite* icon = Sprite::create(getTagImgName(type))) {
        icon->setScale(0.8f);
        icon->setPosition(Vec2(kTabIconX, m_tabs[i]->getSize().height / 2));
        m_tabs[i]->addChild(icon);
        m_icons[i] = icon;
      }
    }
    m_notices[i] = getWidget<ui::ImageView>("notice_img" + n);
    if (m_notices[i]) m_notices[i]->runAction(UIUtil::getRedPointNoticeAction());
    m_noticeLabels[i] = getWidget<ui::LabelBMFont>("notice_label" + n);
    if (auto* label = getWidget<ui::Label>("tag_label" + n)) label->setText(loc()->getDataByKey(getTagName(type)));
  }
  // The login activities are not shown here: the later tabs close the gap.
  if (m_tabs[kLoginType - 1]) enable(m_tabs[kLoginType - 1], false);
  // Each later tab takes the original place of the one before it: type 3 (i = 2) goes to
  // places[1], and type 6 (i = 5) to places[4].
  for (int i = kLoginType; i < kTypes; ++i) {
    if (m_tabs[i]) m_tabs[i]->setPosition(places[i - 1]);
  }
  m_selected = Sprite::create("UI/serveract_960/newact_buttonselect.png");
  // Kept by an own reference because refresh takes it off one tab before adding it to the next,
  // and in between no parent holds it.
  if (m_selected) m_selected->retain();
  return true;
}

// Shows what is already known at once; the reply to the request brings a second refresh.
void ServerActLayer::onEnter() {
  BaseLayer::onEnter();
  NetManager::getInstance()->requestOpenServerActList();
  refresh();
}

void ServerActLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  auto dict = [](Ref* o) { return dynamic_cast<Dictionary*>(o); };
  nc->addObserver(this, [this, dict](Ref* o) { onReceiveOSAList(dict(o)); }, "gamelogic.openServerActHandler.acts");
  nc->addObserver(this, [this, dict](Ref* o) { onReceiveOSAGainReward(dict(o)); },
                  "gamelogic.openServerActHandler.gainReward");
  nc->addObserver(this, [this](Ref* o) { onReceiveOSAChangeEvent(o); }, "onOpenServerActChange");
  nc->addObserver(this, [this](Ref* o) { onReceiveGainGoodPopupClose(o); }, QuestGainCardPopUp::kCloseNotification);
}

void ServerActLayer::update(float) { refreshTimer(); }

// Runs on each update. For 93784 seconds the day part is 1 and the clock reads 02:03:04, as 93784
// - 86400 = 7384. Below one day the day text is left out, and a negative rest counts as 0.
void ServerActLayer::refreshTimer() {
  if (!m_timer || !m_timerTitle) return;
  long s = static_cast<long>(acts()->getCd());
  if (s < 0) s = 0;
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02ld:%02ld:%02ld", s % 86400 / 3600, s % 3600 / 60, s % 60);
  std::string text = clock;
  if (s / 86400 > 0) text = DialogText::format("Time_Day", static_cast<int>(s / 86400)) + text;
  m_timer->setText(text);
  m_timerTitle->setText(loc()->getDataByKey("OpenServerAct_Remain"));
  // Title and time centred together on the window.
  float wt = m_timerTitle->getContentSize().width, wl = m_timer->getContentSize().width;
  // Both texts are set before this, since their widths decide the start. In a window 960 wide, a
  // title of 200 and a time of 120 give x0 = 320, and the time begins at 520. The left anchors
  // make these values the left edges.
  float x0 = (Director::getInstance()->getWinSize().width - wt - wl) / 2;
  m_timerTitle->setAnchorPoint(Vec2(0, 0.5f));
  m_timer->setAnchorPoint(Vec2(0, 0.5f));
  m_timerTitle->setPositionX(x0);
  m_timer->setPositionX(x0 + wt);
}

// Relies on m_type lying within 1 to kTypes, as it indexes m_tabs directly; onTagTouched keeps to
// that range.
void ServerActLayer::refresh() {
  ui::Button* tab = m_tabs[m_type - 1];
  if (m_selected && tab) {
    // Removed without cleanup because the same sprite is put on the next tab right away.
    m_selected->removeFromParentAndCleanup(false);
    m_selected->setPosition(Vec2(tab->getSize().width / 2, tab->getSize().height / 2));
    tab->addChild(m_selected, -1);
  }
  m_acts->removeAllObjects();
  if (Array* shown = acts()->getDataByType(m_type)) m_acts->addObjectsFromArray(shown);
  // While the data is only initialized, an empty list does not mean that all is done, so the
  // timer, the table and the finish text all stay hidden.
  bool waiting = acts()->getIsJustInit();
  bool any = m_acts->count() > 0;
  enable(m_timer, !waiting);
  enable(m_timerTitle, !waiting);
  enable(m_finish, !waiting && !any);
  if (m_tableContainer) m_tableContainer->setEnabled(!waiting && any);
  if (m_table) {
    m_table->setVisible(!waiting && any);
    m_table->setTouchEnabled(!waiting && any);
  }
  if (!waiting) refreshTimer();
  if (!waiting && !any && m_finishLabel) m_finishLabel->setText(loc()->getDataByKey("ServerAct_AllFinish"));
  if (!waiting && any && m_table) {
    m_table->reloadData();
    // After reloadData, because the offset depends on the new content height. It brings the top of
    // the list into view, where getRow puts the first activity.
    m_table->setContentOffset(m_table->minContainerOffset());
  }
  for (int t = 1; t <= kTypes; ++t) {
    UIUtil::refreshRedPointNotice(m_notices[t - 1], m_noticeLabels[t - 1], acts()->getCompleteDataNumByType(t));
  }
}

int ServerActLayer::getRowNum() const { return static_cast<int>(m_acts->count()); }

// Table indexes rise from the bottom, so the order is turned round: with 5 activities index 4 is
// row 0, at the top, and index 0 is row 4.
int ServerActLayer::getRow(int index) const { return getRowNum() - index - 1; }

Size ServerActLayer::tableCellSizeForIndex(TableView*, unsigned int idx) {
  Size s = TaskCell::getRootViewSize(TaskCell::kKindServerAct);
  s.width += kCellMargin;
  // The view sits at y 0 in its cell, so the extra height becomes a gap above the first row.
  if (getRow(static_cast<int>(idx)) == 0) s.height += kTopMargin;
  return s;
}

unsigned int ServerActLayer::numberOfCellsInTableView(TableView*) { return static_cast<unsigned int>(getRowNum()); }

// A reused cell already holds its TaskCell, so only a new one gets a child. The row tag and the
// data are set in both cases, or a reused cell would show and claim its former activity.
TableViewCell* ServerActLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    if (TaskCell* task = TaskCell::create(TaskCell::kKindServerAct)) {
      task->setTag(kCellTag);
      task->setPosition(Vec2(kCellMargin / 2, 0));
      cell->addChild(task);
    }
  }
  int row = getRow(static_cast<int>(idx));
  cell->setTag(row);
  if (auto* task = dynamic_cast<TaskCell*>(cell->getChildByTag(kCellTag))) {
    task->loadOSAData(dynamic_cast<OSAActData*>(m_acts->objectAtIndex(row)));
  }
  return cell;
}

void ServerActLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  int row = cell ? cell->getTag() : -1;
  // The table is not reloaded when the list becomes empty, so a cell's tag may be older than
  // m_acts and has to be checked against the present count.
  if (row < 0 || row >= getRowNum()) return;
  auto* task = dynamic_cast<TaskCell*>(cell->getChildByTag(kCellTag));
  auto* act = dynamic_cast<OSAActData*>(m_acts->objectAtIndex(row));
  // The touch must fall on the part that the TaskCell itself accepts, and only an activity in
  // state 1 sends a claim.
  if (!task || !act || !task->isTouched(table->getTouch()) || act->getState() != 1) return;
  NetManager::getInstance()->requestOpenServerActGainRewards(act->getActId());
}

void ServerActLayer::onReceiveOSAList(Dictionary* reply) {
  if (NetManager::getInstance()->isMsgSuccess(reply)) refresh();
}

void ServerActLayer::onReceiveOSAChangeEvent(Ref*) { refresh(); }

void ServerActLayer::onReceiveOSAGainReward(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) return;
  // Retained before the old reply is released: if both are the same object, the other order could
  // destroy it.
  reply->retain();
  if (m_lastReply) m_lastReply->release();
  m_lastReply = reply;
  showGoodCardPopupIfNeed(reply);
  refresh();
}

// A card of more than three stars is celebrated first; the reward dialog
// follows when that dialog closes.
void ServerActLayer::showGoodCardPopupIfNeed(Dictionary* reply) {
  // The test is a card ID other than 0 in the activity's config row. Without a row, a card or the
  // dialog, the items are shown directly, so the player sees the reward either way.
  int actId = 0;
  OpenServerActDat* row = reply::sentInt(reply, "actId", actId) ? GetOpenServerActConfig()->getInfo(actId) : nullptr;
  const int cardId = row ? row->getCardID() : 0;
  auto* dialog = cardId ? dynamic_cast<QuestGainCardPopUp*>(scene()->popupByType(kPopUpQuestGainCard)) : nullptr;
  if (!dialog) {
    showGainedItems(reply);
    return;
  }
  // Set before the dialog is shown, so that its close notification finds the mark in place.
  m_waitingGoodCard = true;
  dialog->showInParent(scene()->getPopUpLayer(), 0);
  dialog->loadCardType(cardId, 1);
}

void ServerActLayer::onReceiveGainGoodPopupClose(Ref*) {
  // The card dialog may be closed for reasons that have nothing to do with this screen. Clearing
  // the mark first makes one close show the items once.
  if (!m_waitingGoodCard) return;
  m_waitingGoodCard = false;
  if (m_lastReply) showGainedItems(m_lastReply);
}

// The reply supplies only the activity id; the rewards shown come from the config row with that
// id. Without either, the list is still refreshed but no dialog opens.
void ServerActLayer::showGainedItems(Dictionary* reply) {
  refresh();
  int actId = 0;
  if (!reply::sentInt(reply, "actId", actId)) return;
  OpenServerActDat* row = GetOpenServerActConfig()->getInfo(actId);
  if (!row) return;
  if (auto* dialog = dynamic_cast<ChallengeLootPopUp*>(scene()->popupByType(kPopUpChallengeLoot))) {
    dialog->showInParent(scene()->getPopUpLayer(), 0);
    dialog->loadReward(row->getRewards());
  }
}

void ServerActLayer::onTagTouched(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  auto* button = dynamic_cast<ui::Widget*>(sender);
  // The range check protects refresh, which uses the type as an array index. Touching the current
  // tab keeps the type but still refreshes, which also scrolls the list back to its top.
  if (button && button->getTag() != m_type && button->getTag() >= 1 && button->getTag() <= kTypes) {
    m_type = button->getTag();
  }
  refresh();
}

void ServerActLayer::onExitTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  scene()->setNextState(kGameStateTown, 0);
}

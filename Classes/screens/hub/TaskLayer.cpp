/*
 * Drives the quest screen from shared quest data: refresh() filters and sorts the quests of the
 * current tab into m_quests, which feeds either the table or the three random cells. Server
 * replies and game events mostly end in refresh(), so the widgets are redrawn from the data rather
 * than patched. A claim on the random tab takes a longer path: the reply sets a target percent, a
 * spark flies to the bar, update() counts the bar up, and onBarAnimationFinish() shows the
 * threshold rewards. While m_scoreAnimating is set during that path, refresh() does nothing, so
 * the flag must be cleared before a redraw can happen. Claims on the other tabs instead queue card
 * dialogs, shown one at a time, with the quest's own reward dialog last.
 */
#include "screens/hub/TaskLayer.h"

#include <algorithm>
#include <string>

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/ObjView.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/OpenSystemDat.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/config/QuestScoreConfig.h"
#include "data/config/QuestScoreDat.h"
#include "data/config/RateUrlConfig.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "network/NetManager.h"
#include "network/ReplyFields.h"
#include "platform/AppUtilJni.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/QuestGoTo.h"
#include "screens/hub/TaskCell.h"
#include "screens/hub/TaskCellTable.h"
#include "screens/hub/TaskRandomCell.h"

using namespace engine;

namespace {

// Bar percent at each of the four score thresholds; the index is the same j that selects the
// QuestScoreConfig row and the arrow widgets.
constexpr int kPercents[4] = {24, 49, 73, 100};
constexpr int kOpenSystemRandomQuest = 3;
// How far the current tab's button sits below m_barY, the resting height of the others.
constexpr float kTabDrop = 10;

LocalizationUtil* loc() { return LocalizationUtil::getInstance(); }
GameScene* scene() { return GameScene::getInstance(); }
QuestsData* quests() { return GetGameData()->getQuestsData(); }

// A missing row counts as score 0, so refreshRandomTask() treats that threshold as reached, while
// onBarAnimationFinish() skips it and gives no reward dialog.
int thresholdScore(int j) {
  QuestScoreDat* row = GetQuestScoreConfig()->getInfo(j);
  return row ? row->getScore() : 0;
}

// Higher state values come first, and equal states are ordered by ascending id so the order is
// stable between refreshes. The random cells read the result from the front, whereas
// TaskCellTable::rowOf gives table index 0 the last entry.
bool sorter_quests(const QuestData* a, const QuestData* b) {
  if (a->getQuestState() != b->getQuestState()) return a->getQuestState() > b->getQuestState();
  return a->getQuestId() < b->getQuestId();
}

void show(ui::Widget* w, bool on) {
  if (w) w->setVisible(on);
}

}  // namespace

// The array is retained here and released in the destructor; refresh() empties and refills this
// same array, so listedEntries() has one to return from construction on.
TaskLayer::TaskLayer() : TaskCellList(kCellTag) {
  m_quests = Array::createWithCapacity(16);
  m_quests->retain();
}

TaskLayer::~TaskLayer() {
  if (m_quests) m_quests->release();
  if (m_barTip) m_barTip->release();
}

// Fails only when the base layer or the layout does. Widgets are looked up by name and may be
// null, which is why later code tests each one before use.
bool TaskLayer::init() {
  if (!BaseLayer::init() || !loadLayout("TaskView")) return false;
  if (auto* back = getWidget<ui::Button>("return_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&TaskLayer::onReturnBtnTouched));
  }
  static const char* kTabKeys[3] = {"QuestTag_Main", "QuestTag_Daily", "QuestTag_Random"};
  for (int i = 0; i < 3; ++i) {
    // All three calls write the same m_barY, and refresh() later positions every tab from that one
    // value.
    initTab(i, kTabKeys[i], &m_notices[i], &m_noticeLabels[i], &m_tabs[i], &m_tabLabels[i],
            ui::toucheventselector(&TaskLayer::onTagBtnTouched), &m_barY);
  }
  m_tableContainer = getWidgetByName("tableview_container");
  if (m_tableContainer) m_table = addTable(m_tableContainer);
  m_randomPanel = getWidgetByName("randomquest_container");
  if (auto* title = getWidget<ui::Label>("score_title")) title->setText(loc()->getDataByKey("RandomQuest_TodayTotalScore"));
  m_scoreValue = getWidget<ui::Label>("score_value");
  m_bar = getWidget<ui::LoadingBar>("scorebar");
  if (m_bar) {
    // The bar's moving tip.
    m_barTip = Sprite::create("UI/task_960/scorebar_tip.png");
    if (m_barTip) {
      m_barTip->retain();
      // The tip is a child of the bar and would turn with it; the opposite rotation keeps it
      // upright.
      m_barTip->setRotation(-m_bar->getRotation());
      m_bar->addChild(m_barTip, 5);
    }
  }
  // The four thresholds are static content filled in once; refreshRandomTask() later only switches
  // between the reward with its count and the gain text.
  for (int j = 0; j < 4; ++j) {
    std::string n = std::to_string(j);
    QuestScoreDat* row = GetQuestScoreConfig()->getInfo(j);
    if (auto* value = getWidget<ui::Label>("arrow" + n + "_value")) {
      value->setText(row ? std::to_string(row->getScore()) : "");
      UIUtil::setUILabelColor(value, UIUtil::getColorByType(kColorTypeGold));
    }
    m_arrowRewards[j] = getWidgetByName("arrow" + n + "_reward");
    if (m_arrowRewards[j] && row) {
      ObjView* icon = ObjView::create();
      icon->setHideSelf(j != 3);
      icon->setScale(0.45f);
      icon->load(row->getRewardId());
      icon->setPosition(Vec2(m_arrowRewards[j]->getSize().width / 2, m_arrowRewards[j]->getSize().height / 2));
      m_arrowRewards[j]->addChild(icon);
    }
    m_arrowNums[j] = getWidget<ui::Label>("arrow" + n + "_rewardnum");
    if (m_arrowNums[j]) m_arrowNums[j]->setText(row ? "x" + std::to_string(row->getRewardCount()) : "");
    m_arrowGains[j] = getWidget<ui::Label>("arrow" + n + "_gain");
    if (m_arrowGains[j]) m_arrowGains[j]->setFontSize(j == 3 ? 30 : 24);
  }
  if (auto* finish = getWidget<ui::Label>("finish_desc")) finish->setText(loc()->getDataByKey("RandomQuest_Finish"));
  m_numTitle = getWidget<ui::Label>("num_title");
  m_numLabel = getWidget<ui::Label>("num_label");
  m_refreshBtn = getWidget<ui::Button>("refreshbtn");
  if (m_refreshBtn) m_refreshBtn->addTouchEventListener(this, ui::toucheventselector(&TaskLayer::onRefreshBtnTouched));
  if (auto* label = getWidget<ui::Label>("refresh_label")) label->setText(loc()->getDataByKey("RandomQuest_Refresh"));
  m_costTitle = getWidgetByName("refreshcosttitle");
  if (auto* t = dynamic_cast<ui::Label*>(m_costTitle)) t->setText(loc()->getDataByKey("RandomQuest_RefreshCost"));
  m_cost = getWidget<ui::Label>("refreshcost");
  m_costImg = getWidgetByName("refreshcostimg");
  m_freeNum = getWidget<ui::Label>("free_refresh_num");
  m_questPanel = getWidgetByName("rightuppanel_quest");
  m_finishPanel = getWidgetByName("rightuppanel_finish");
  if (auto* done = getWidget<ui::Label>("complete_label")) done->setText(loc()->getDataByKey("Task_RandomTaskComplete"));
  m_touchProtect = getWidgetByName("touch_protect_panel");
  // The panel takes touches only while a claimed score is being animated; resetBarAnimationParam()
  // turns it off again.
  if (m_touchProtect) m_touchProtect->setTouchEnabled(false);
  m_newImg = getWidgetByName("text_new_sp_task_img");
  // Cells are stacked 114 apart, at y 172, 58 and -56, and the falling z-order 3, 2, 1 draws an
  // upper cell over the one below it. The tag is the cell's index, and without the quest panel no
  // cells are made.
  for (int j = 0; j < 3 && m_questPanel; ++j) {
    m_randomCells[j] = TaskRandomCell::create();
    if (!m_randomCells[j]) continue;
    m_randomCells[j]->setPosition(Vec2(23, 172 - 114 * j));
    m_randomCells[j]->setTag(j);
    m_randomCells[j]->setDelegate(this);
    m_questPanel->addChild(m_randomCells[j], 3 - j);
  }
  return true;
}

// Draws at once from the quest data already held, and again when the requested list arrives. The
// animation state is reset first, because a leftover m_scoreAnimating would make refresh() return
// without drawing.
void TaskLayer::onEnter() {
  BaseLayer::onEnter();
  NetManager::getInstance()->requestGetQuestList();
  resetBarAnimationParam();
  refresh();
  scene()->setLastGameState(kGameStateTask, 0);
  checkNewImgTutorial();
}

void TaskLayer::onExit() { BaseLayer::onExit(); }

// A payload that is not a Dictionary reaches the handlers as null through the cast.
// onReceiveGainQuestReward() is an override and is not subscribed here.
void TaskLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  auto dict = [](Ref* o) { return dynamic_cast<Dictionary*>(o); };
  nc->addObserver(this, [this, dict](Ref* o) { onReceiveQuestList(dict(o)); }, "gamelogic.questHandler.quests");
  nc->addObserver(this, [this, dict](Ref* o) { onReceiveAppRate(dict(o)); }, "gamelogic.userHandler.appstoreRate");
  nc->addObserver(this, [this, dict](Ref* o) { onReceiveSNSShare(dict(o)); }, "gamelogic.userHandler.shareToSns");
  nc->addObserver(this, [this, dict](Ref* o) { onEventQuestComplete(dict(o)); }, "onQuestChange");
  nc->addObserver(this, [this](Ref* o) { onEventVipChange(o); }, "onVipChange");
  nc->addObserver(this, [this](Ref* o) { onReceiveGainGoodPopupClose(o); }, "notify_gaingoodcard_close");
  nc->addObserver(this, [this, dict](Ref* o) { onReceiveRandomQuestRefresh(dict(o)); },
                  "gamelogic.questHandler.refreshRandomQuests");
}

// Passing -1 keeps the current tab. Only the index changes, so the caller has to call refresh()
// for the screen to follow.
void TaskLayer::setType(int tab) {
  if (tab != -1) m_tab = tab;
}

// The mark for the random quests is visible until their config row says it has run, which
// onTagBtnTouched() records when the tab is first opened.
void TaskLayer::checkNewImgTutorial() {
  OpenSystemDat* row = GetOpenSystemConfig()->getInfo(kOpenSystemRandomQuest);
  if (row && m_newImg) m_newImg->setVisible(!row->getHasRuned());
}

// Moves the bar by one percent per call, whatever time has passed: from 24 to 49 takes 25 calls.
// It idles until greenBarEndAnimation() sets m_barCounting, and the call that reaches the target
// also finishes the animation.
void TaskLayer::update(float) {
  if (!m_barCounting || m_curPercent >= m_targetPercent) return;
  ++m_curPercent;
  if (m_bar) m_bar->setPercent(m_curPercent);
  updateBarAnimationPosition();
  if (m_curPercent >= m_targetPercent) onBarAnimationFinish();
}

void TaskLayer::refresh() {
  // A reply or event arriving during the score animation must not redraw the bar and cells beneath
  // it; onBarAnimationFinish() makes up for the skipped refresh.
  if (m_scoreAnimating) return;
  m_quests->removeAllObjects();
  std::vector<QuestData*> shown;
  if (Dictionary* all = quests()->getQuests()) {
    for (const auto& e : all->elements()) {
      auto* q = dynamic_cast<QuestData*>(e.object);
      if (!q || q->getQuestState() == kQuestStateClosed) continue;
      // Quest types in the config start at 1 and tabs at 0, so tab 2 lists type 3. Quests without
      // a config row are left out.
      const QuestDat* row = GetQuestConfig()->getDatById(q->getQuestId());
      if (row && row->getType() == m_tab + 1) shown.push_back(q);
    }
  }
  std::sort(shown.begin(), shown.end(), sorter_quests);
  for (QuestData* q : shown) m_quests->addObject(q);
  refreshNoticeImg();
  for (int i = 0; i < 3; ++i) {
    bool current = i == m_tab;
    if (m_tabs[i]) {
      m_tabs[i]->loadTextureNormal(current ? "UI/cardset_960/mycard_kinda_bg1.png" : "UI/cardset_960/mycard_kinda_bg2.png");
      m_tabs[i]->setPositionY(current ? m_barY - kTabDrop : m_barY);
    }
    if (m_tabLabels[i]) {
      m_tabLabels[i]->setFntFile(current ? "UI/font/pageviewselect.fnt" : "UI/font/pageviewnormal.fnt");
      // The grey font darkened so it reads on the grey plate of a tab not chosen.
      m_tabLabels[i]->setColor(current ? Color3B(255, 255, 255) : Color3B(84, 56, 30));
    }
  }
  bool random = m_tab == kTabRandom;
  show(m_tableContainer, !random);
  if (m_table) {
    m_table->setVisible(!random);
    m_table->setTouchEnabled(!random);
  }
  show(m_randomPanel, random);
  if (random) {
    refreshRandomTask();
  } else {
    refreshNormalTask();
  }
}

void TaskLayer::refreshNormalTask() {
  if (m_table) m_table->reloadData();
}

// The three counts belong to types 1 to 3, in tab order. Once the completion limit is reached the
// random tab counts 0, even if finished random quests are still in the data.
void TaskLayer::refreshNoticeImg() {
  QuestsData* q = quests();
  int counts[3] = {q->getCompleteQuestNumByType(1), q->getCompleteQuestNumByType(2),
                   q->getCompleteCount() < q->getCompleteLimit() ? q->getCompleteQuestNumByType(3) : 0};
  for (int i = 0; i < 3; ++i) UIUtil::refreshRedPointNotice(m_notices[i], m_noticeLabels[i], counts[i]);
}

// Finds the first threshold at or above the score and interpolates from the point before it. With
// thresholds 10, 20, 30 and 40, a score of 15 lies between (10, 24) and (20, 49): 24 + 5 * 25 / 10
// gives 36, as integer division drops the half. Zero or negative scores give 0.
int TaskLayer::getRandomQuestScorePercent(int score) {
  if (score <= 0) return 0;
  int lowScore = 0, lowPercent = 0;
  for (int j = 0; j < 4; ++j) {
    int high = thresholdScore(j);
    if (high >= score) {
      // Two equal thresholds make an empty segment: its upper point holds.
      if (high <= lowScore) return kPercents[j];
      return lowPercent + (score - lowScore) * (kPercents[j] - lowPercent) / (high - lowScore);
    }
    // The maximum keeps the lower score from falling back when a missing row yields 0, while the
    // percent still moves on to that threshold's mark.
    lowScore = std::max(lowScore, high);
    lowPercent = kPercents[j];
  }
  return 100;
}

void TaskLayer::refreshRandomTask() {
  QuestsData* q = quests();
  int score = q->getScore();
  if (m_scoreValue) m_scoreValue->setText(std::to_string(score));
  for (int j = 0; j < 4; ++j) {
    bool reached = score >= thresholdScore(j);
    if (m_arrowGains[j]) {
      m_arrowGains[j]->setText(loc()->getDataByKey("RandomQuest_Gain"));
      m_arrowGains[j]->setVisible(reached);
    }
    show(m_arrowRewards[j], !reached);
    show(m_arrowNums[j], !reached);
  }
  // A non-zero percent means an animation still owns the bar, so it stays where the counting left
  // it instead of jumping to the score's percent. This matters in onBarAnimationFinish(), which
  // refreshes before it resets these values.
  bool animating = m_curPercent != 0 || m_targetPercent != 0;
  if (m_bar) m_bar->setPercent(animating ? m_curPercent : getRandomQuestScorePercent(score));
  updateBarAnimationPosition();
  int limit = q->getCompleteLimit(), left = limit - q->getCompleteCount();
  if (m_numTitle) m_numTitle->setText(loc()->getDataByKey("RandomQuest_Remain"));
  if (m_numLabel) {
    m_numLabel->setText(std::to_string(left) + "/" + std::to_string(limit));
    UIUtil::setUILabelColor(m_numLabel, left != 0 ? Color3B(123, 213, 43) : Color3B(255, 0, 0));
  }
  // Centres title and count as one line. In a panel 400 wide with texts of 100 and 60, the title
  // starts at 120 and the count at 220; the left-edge anchors make those positions the start of
  // each text.
  if (m_numTitle && m_numLabel && m_questPanel) {
    float wt = m_numTitle->getContentSize().width, wl = m_numLabel->getContentSize().width;
    float x0 = (m_questPanel->getSize().width - wt - wl) / 2;
    m_numTitle->setAnchorPoint(Vec2(0, 0.5f));
    m_numLabel->setAnchorPoint(Vec2(0, 0.5f));
    m_numTitle->setPositionX(x0);
    m_numLabel->setPositionX(x0 + wt);
  }
  // Below the limit the quest panel is shown with its cells and refresh button; at or above it the
  // finish panel replaces them. Each branch sets both visibility and enabled state, since either
  // may follow the other on the same widgets.
  if (q->getCompleteCount() < limit) {
    show(m_finishPanel, false);
    if (m_finishPanel) m_finishPanel->setEnabled(false);
    show(m_questPanel, true);
    if (m_questPanel) m_questPanel->setEnabled(true);
    if (m_refreshBtn) {
      m_refreshBtn->setVisible(true);
      m_refreshBtn->setEnabled(true);
    }
    show(m_numTitle, true);
    show(m_numLabel, true);
    // All cells are switched off first, because fewer than three quests may be listed and a cell
    // left from an earlier refresh would keep showing its old quest.
    for (auto* cell : m_randomCells) {
      if (!cell) continue;
      cell->setVisible(false);
      cell->setEnabled(false);
    }
    int n = std::min<int>(3, static_cast<int>(m_quests->count()));
    for (int j = 0; j < n; ++j) {
      if (!m_randomCells[j]) continue;
      m_randomCells[j]->setVisible(true);
      m_randomCells[j]->setEnabled(true);
      m_randomCells[j]->load(dynamic_cast<QuestData*>(m_quests->objectAtIndex(j)));
    }
    // Either the number of free refreshes left or the price is shown, never both; with 3 free and
    // 1 used, the label gets 2.
    bool free = q->canFreeRefresh();
    if (m_freeNum) {
      m_freeNum->setVisible(free);
      if (free) m_freeNum->setText(DialogText::format("ShopFreeRefresh_Num", q->getFreeRefreshCount() - q->getRefreshCount()));
    }
    show(m_costImg, !free);
    show(m_costTitle, !free);
    show(m_cost, !free);
    if (m_cost) m_cost->setText(std::to_string(q->getRefreshCost()));
  } else {
    show(m_finishPanel, true);
    if (m_finishPanel) m_finishPanel->setEnabled(true);
    // Switched off means gone here: the finish panel takes the quest panel's
    // place, and a disabled widget would still be drawn under it.
    show(m_questPanel, false);
    if (m_questPanel) m_questPanel->setEnabled(false);
    show(m_refreshBtn, false);
    if (m_refreshBtn) m_refreshBtn->setEnabled(false);
    show(m_costImg, false);
    show(m_costTitle, false);
    show(m_cost, false);
    show(m_freeNum, false);
    show(m_numTitle, false);
    show(m_numLabel, false);
  }
}

void TaskLayer::loadCell(TaskCell* cell, Ref* entry) { cell->loadQuest(dynamic_cast<QuestData*>(entry)); }

// Tests the go button first, then the cell's own touch area, and ignores a touch on neither. A
// claim is made only for a complete quest.
void TaskLayer::onCellTouched(TaskCell* task, int row, Ref* entry, Touch* touch) {
  auto* quest = dynamic_cast<QuestData*>(entry);
  if (!quest) return;
  if (task->isGoTouched(touch)) {
    SoundManager::getInstance()->playButtonTouchEffect();
    goToQuest(row);
    return;
  }
  if (!task->isTouched(touch)) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  if (quest->getQuestState() != kQuestStateComplete) {
    scene()->showMsg(loc()->getDataByKey("Common_QuestUncomplete"));
    return;
  }
  const QuestDat* dat = GetQuestConfig()->getDatById(quest->getQuestId());
  // Quests flagged for the town are not claimed from here: the scene is asked to check for
  // completed main quests, and no request is sent by this method.
  if (dat && dat->getIsShowInTown()) {
    GetGameData()->setForeverHideRewardPopupState(2);
    scene()->checkIfHasCompleteMainQuest();
    return;
  }
  NetManager::getInstance()->requestGainQuestReward(quest->getQuestId());
  // Drops whatever an earlier claim left queued, so its cards and reward dialog do not mix with
  // this one's; the reply fills both fields again.
  m_goodCards.clear();
  m_pendingRewardQuest = 0;
}

// The row is an index into m_quests, valid as long as the list has not been rebuilt since the
// touch. Check type 9 goes to the store rating, and the rest are routed by QuestGoTo.
void TaskLayer::goToQuest(int row) {
  auto* quest = dynamic_cast<QuestData*>(m_quests->objectAtIndex(row));
  const QuestDat* dat = quest ? GetQuestConfig()->getDatById(quest->getQuestId()) : nullptr;
  if (!dat) return;
  if (dat->getCheckType() == 9) {
    tryAppstoreRate();
    return;
  }
  QuestGoTo::fromQuestCell(dat, this);
}

void TaskLayer::onReturnBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  // With no earlier state to return to, the screen leaves for the town.
  if (!scene()->goToLastGameState()) scene()->setNextState(kGameStateTown, 0);
}

// Touching the current tab changes nothing. A random tab that is not open yet only shows the
// message, leaving m_tab as it was; isRandomQuestOpen() decides, and kRandomOpenLevel merely fills
// in the text.
void TaskLayer::onTagBtnTouched(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  auto* button = dynamic_cast<ui::Widget*>(sender);
  if (!button || button->getTag() == m_tab) return;
  int tab = button->getTag();
  if (tab == kTabRandom) {
    if (!GetGameData()->getPlayerData()->isRandomQuestOpen()) {
      scene()->showMsg(DialogText::format("RandomQuest_OpenLv", kRandomOpenLevel));
      return;
    }
    if (OpenSystemDat* row = GetOpenSystemConfig()->getInfo(kOpenSystemRandomQuest)) {
      row->setHasRuned(true);
      // Saves the flag set just above, so that the mark's state goes into the settings cache along
      // with it.
      SettingCache::getInstance()->saveNewImgCache();
      show(m_newImg, false);
    }
  }
  setType(tab);
  refresh();
}

// Both dialogs answer to onRefreshConfirm(); they differ in whether a gem price is shown. The
// price is for display, as the refresh request takes no argument.
void TaskLayer::onRefreshBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  auto* dialog = dynamic_cast<CommonPopUpView*>(scene()->popupByType(-1));
  if (!dialog) return;
  QuestsData* q = quests();
  if (q->canFreeRefresh()) {
    dialog->setup(loc()->getDataByKey("QuestRefreshConfirm"), "", kAlertModeOkCancel, this,
                  popupselector(&TaskLayer::onRefreshConfirm), true);
  } else {
    dialog->setupCost(loc()->getDataByKey("QuestRefreshCostConfirm"), kObjIdGem, q->getRefreshCost(), this,
                      popupselector(&TaskLayer::onRefreshConfirm));
  }
  dialog->showInParent(scene()->getTopPopUpLayer(), 0);
}

void TaskLayer::onRefreshConfirm(Node* button, CommonPopUpView*) {
  if (button && button->getTag() == kButtonTagOk) NetManager::getInstance()->requestRefreshRandomQuest();
}

void TaskLayer::onReceiveQuestList(Dictionary* reply) {
  if (NetManager::getInstance()->isMsgSuccess(reply)) refresh();
}

void TaskLayer::onReceiveRandomQuestRefresh(Dictionary* reply) {
  if (NetManager::getInstance()->isMsgSuccess(reply)) refresh();
}

void TaskLayer::onReceiveSNSShare(Dictionary* reply) {
  if (NetManager::getInstance()->isMsgSuccess(reply)) refresh();
}

void TaskLayer::onEventVipChange(Ref*) { refresh(); }

void TaskLayer::onEventQuestComplete(Dictionary* push) {
  Dictionary* response = push ? dynamic_cast<Dictionary*>(push->objectForKey(std::string("response"))) : nullptr;
  QuestData* quest = QuestData::create();
  quest->parse(response);
  // Check type 9 is the rating quest, whose list is redrawn by onReceiveAppRate() after its own
  // delay.
  if (quest->getCheckType() != 9) refresh();
}

// Splits by tab after a successful claim: the random tab starts the score animation, the others
// refresh and queue dialogs. For error codes 7001 to 7003 the quest list is requested again; other
// errors end here.
void TaskLayer::onReceiveGainQuestReward(Dictionary* reply) {
  NetManager* net = NetManager::getInstance();
  if (!net->isMsgSuccess(reply)) {
    int code = net->getLogicErrorCode(reply);
    if (code >= 7001 && code <= 7003) net->requestGetQuestList();
    return;
  }
  int qId = reply::sentInt(reply, "qId");
  const QuestDat* row = GetQuestConfig()->getDatById(qId);
  // The player may have changed tab since claiming, so a reply for a quest of another type starts
  // no animation or dialog.
  if (!row || row->getIsShowInTown() || row->getType() != m_tab + 1) return;
  if (m_tab == kTabRandom) {
    int score = quests()->getScore();
    // The score held is taken to include this gain already, so the earlier one is found by
    // subtraction: 60 with a reward of 10 gives 50. It later tells which thresholds were crossed.
    int before = std::max(0, score - row->getRewardNum1());
    int target = getRandomQuestScorePercent(score);
    int current = m_bar ? m_bar->getPercent() : 0;
    // Without distance to cover, update() would return at its first test each time, the finish
    // would not be reached and the protecting panel would keep taking touches.
    if (current >= target) return;
    // The reset has to come before the lines below, as it zeroes the percents and the earlier
    // score and turns the protecting panel off.
    resetBarAnimationParam();
    if (m_touchProtect) m_touchProtect->setTouchEnabled(true);
    m_targetPercent = target;
    m_curPercent = current;
    m_scoreBefore = before;
    playGetScoreAnimation();
    return;
  }
  refresh();
  m_pendingRewardQuest = qId;
  m_goodCards.clear();
  for (int i = 0; i < 3; ++i) {
    int id = row->getRewardIdByIndex(i);
    // Only five-digit reward ids are looked up as cards; other rewards are left to the quest
    // reward dialog.
    if (id < 10000 || id > 99999) continue;
    CardInfoDat* card = GetCardInfoConfig()->getDatByID(id);
    if (!card || !card->needShowInPopUpWhenGain()) continue;
    // One entry per copy, so a card rewarded twice is queued twice and gets two dialogs.
    for (int n = 0; n < row->getRewardNumByIndex(i); ++n) m_goodCards.push_back(id);
  }
  showGoodCardPopupIfNeed();
}

// Shows one card per call. Closing its dialog sends the notification that leads back here, so the
// queue empties step by step, and the call that finds it empty moves on to the quest reward.
void TaskLayer::showGoodCardPopupIfNeed() {
  if (m_goodCards.empty()) {
    showGainQuestRewardPopup();
    return;
  }
  int cardId = m_goodCards.back();
  m_goodCards.pop_back();
  // Without the dialog the quest reward follows at once.
  if (auto* dialog = dynamic_cast<QuestGainCardPopUp*>(scene()->popupByType(kPopUpQuestGainCard))) {
    dialog->showInParent(scene()->getPopUpLayer(), 0);
    dialog->loadCardType(cardId, 1);
    return;
  }
  engine::logTag("TaskLayer", "gained card %d: no dialog to show it", cardId);
  // Each call has already removed one card, so this recursion ends once the queue is empty.
  showGoodCardPopupIfNeed();
}

void TaskLayer::onReceiveGainGoodPopupClose(Ref*) { showGoodCardPopupIfNeed(); }

// The pending id is cleared before the dialog opens, so a later close notification with an empty
// queue finds 0 and does not show the same reward again.
void TaskLayer::showGainQuestRewardPopup() {
  if (!m_pendingRewardQuest) return;
  int qId = m_pendingRewardQuest;
  m_pendingRewardQuest = 0;
  if (auto* dialog = dynamic_cast<ChallengeLootPopUp*>(scene()->popupByType(kPopUpChallengeLoot))) {
    dialog->showInParent(scene()->getPopUpLayer(), 0);
    dialog->loadQuest(qId);
  }
}

// The spark is made on first use, then kept as a child of this layer and reused. If the spark, the
// selected random cell or the bar is missing, the flight is skipped and counting starts at once,
// so the animation still reaches its end.
void TaskLayer::playGetScoreAnimation() {
  m_scoreAnimating = true;
  TaskRandomCell* cell = getRandomCell(m_selectedTask);
  if (!m_flyer) {
    m_flyer = Sprite::create("UI/task_960/score_spark.png");
    if (m_flyer) addChild(m_flyer, 10);
  }
  if (!m_flyer || !cell || !m_bar) {
    greenBarEndAnimation();
    return;
  }
  float w = m_bar->getSize().width;
  // The end of the filled part in the bar's own coordinates: at 25 percent of a bar 400 wide, x is
  // 100.
  Vec2 barPoint((m_curPercent / 100.0f) * w, m_bar->getSize().height / 2);
  // Stops an earlier flight, whose closing callback would otherwise start the counting too soon.
  m_flyer->stopAllActions();
  m_flyer->setVisible(true);
  m_flyer->setScale(2);
  m_flyer->setOpacity(0);
  // The start point is given in the cell's coordinates and the target in the bar's; both pass
  // through world space into this layer's, where the spark lives.
  m_flyer->setPosition(convertToNodeSpace(cell->convertToWorldSpace(Vec2(299, 90))));
  Vec2 to = convertToNodeSpace(m_bar->convertToWorldSpace(barPoint));
  // Waits 0.3 seconds, fades in for 0.2, then moves and shrinks together for 0.4, so the bar
  // starts counting after about 0.9 seconds.
  m_flyer->runAction(Sequence::create(
      {DelayTime::create(0.3f), FadeTo::create(0.2f, 255),
       Spawn::create({MoveTo::create(0.4f, to), ScaleTo::create(0.4f, 0.1f)}),
       CallFunc::create([this] { greenBarEndAnimation(); })}));
}

// Hands the animation over to update(), which moves the bar only while this flag is set.
void TaskLayer::greenBarEndAnimation() {
  m_barCounting = true;
  if (m_flyer) m_flyer->setVisible(false);
}

// Must follow each change of the bar's percent. The tip is hidden at 0 and 100; at 50 percent of a
// bar 400 wide it stands at x 200, 2.5 below the middle, since it sinks by one unit per 20
// percent.
void TaskLayer::updateBarAnimationPosition() {
  if (!m_barTip || !m_bar) return;
  int p = m_bar->getPercent();
  m_barTip->setVisible(p > 0 && p < 100);
  // The tip rides the bar's filled end.
  m_barTip->setPosition(Vec2(p / 100.0f * m_bar->getSize().width, m_bar->getSize().height / 2 - p / 20.0f));
}

void TaskLayer::onBarAnimationFinish() {
  m_barCounting = false;
  // Cleared before the refresh() below, which would otherwise return at once.
  m_scoreAnimating = false;
  int score = quests()->getScore();
  // Every threshold crossed by this gain gets its dialog; the highest
  // rewarded score moves only after the loop, so two crossed at once both show.
  bool any = false;
  for (int j = 0; j < 4; ++j) {
    int s = thresholdScore(j);
    if (!GetQuestScoreConfig()->getInfo(j)) continue;
    // With an earlier score of 5, a new one of 25 and thresholds 10, 20 and 30, the first two
    // qualify. The last test keeps a threshold from being rewarded on screen twice during this
    // layer's life.
    if (s > m_scoreBefore && s <= score && s > m_highestRewarded) {
      showThresholdReward(j);
      any = true;
    }
  }
  if (any) m_highestRewarded = score;
  refresh();
  // Comes after refresh() so that the redraw still sees the reached percent, and after the loop,
  // which needs m_scoreBefore.
  resetBarAnimationParam();
}

// The threshold is recorded before the dialog is fetched, so the list also holds those for which
// no dialog could be opened.
void TaskLayer::showThresholdReward(int threshold) {
  m_rewardedThresholds.push_back(threshold);
  QuestScoreDat* row = GetQuestScoreConfig()->getInfo(threshold);
  auto* dialog = dynamic_cast<ChallengeLootPopUp*>(scene()->popupByType(kPopUpChallengeLoot));
  if (!dialog || !row) return;
  dialog->showInParent(scene()->getPopUpLayer(), 0);
  dialog->loadReward({{row->getRewardId(), row->getRewardCount()}});
}

// Returns the animation to idle and lets touches through again. m_highestRewarded is left alone,
// as it has to outlast a single animation.
void TaskLayer::resetBarAnimationParam() {
  m_curPercent = m_targetPercent = m_scoreBefore = 0;
  if (m_touchProtect) m_touchProtect->setTouchEnabled(false);
  m_barCounting = false;
  m_scoreAnimating = false;
}

// Only sends the request when one of the configured store packages is installed; the store page
// itself opens from onReceiveAppRate(). If none is installed, the message names the first
// configured store, and an empty list does nothing.
void TaskLayer::tryAppstoreRate() {
  RateUrlConfig* rates = GetRateUrlConfig();
  std::vector<std::string> names = rates->getPackageNames();
  for (const std::string& name : names) {
    if (isPackageInstalledJNI(name)) {
      NetManager::getInstance()->requestAppRate();
      return;
    }
  }
  if (!names.empty()) scene()->showMsg(DialogText::format("INSTALL_STORE_CLIENT", rates->getStoreName(names.front())));
}

void TaskLayer::onReceiveAppRate(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) return;
  for (const std::string& name : GetRateUrlConfig()->getPackageNames()) {
    if (!isPackageInstalledJNI(name)) continue;
    showDetailInStoreJNI(name);
    // Opens only the first installed store, in the same config order that tryAppstoreRate()
    // searches.
    break;
  }
  // The redraw waits half a second as an action on this layer; if a score animation is running by
  // then, refresh() skips it.
  runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { refresh(); })}));
}

/*
 * Shows the activities of one entrance as a table and leads from a touched row into the activity.
 * refresh filters the game data by the config's entrance, sorts the result into m_activities and
 * reloads the table, whose callbacks read that array back. Entering the screen draws the data
 * already held and then requests a new list; the reply triggers refresh again through a
 * notification. update passes the frame on to the cells that currently exist, so their timers run.
 * Table indexes run opposite to array rows, and getRow converts between them.
 */
#include "screens/hub/ActivityLayer.h"

#include <algorithm>
#include <vector>

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/widgets/MoneyView.h"
#include "app/widgets/StrengthView.h"
#include "data/config/ActivityConfig.h"
#include "data/config/ActivityDat.h"
#include "data/model/ActivityData.h"
#include "data/model/ActivityList.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "network/NetManager.h"
#include "screens/hub/ActivityCell.h"
#include "screens/hub/ActivityScreenPanels.h"

using namespace engine;

namespace {

// Extra height given to the rows at both ends of the list.
constexpr int kBottomMargin = 40;
GameScene* scene() { return GameScene::getInstance(); }

}  // namespace

// Negative ids go last, open activities before closed ones, and equal states by rising id. Open 5,
// closed 2 and the placeholder -1 come out as 5, 2, -1.
bool activity_sorter(const ActivityData* a, const ActivityData* b) {
  int ia = a->getActId(), ib = b->getActId();
  if (ia < 0 && ib < 0) return ia < ib;
  if (ia < 0 || ib < 0) return ib < 0;
  bool oa = a->isActivityOpen(), ob = b->isActivityOpen();
  if (oa != ob) return oa;
  return ia < ib;
}

ActivityLayer::ActivityLayer() {
  m_activities = Array::createWithCapacity(16);
  // This reference lasts for the layer's lifetime and is given back in the destructor; the array
  // is emptied and refilled, never replaced.
  m_activities->retain();
}

ActivityLayer::~ActivityLayer() {
  if (m_activities) m_activities->release();
}

bool ActivityLayer::init() {
  if (!BaseLayer::init() || !loadLayout("ActivityView")) return false;
  if (auto* back = getWidget<ui::Button>("return_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&ActivityLayer::onReturnBtnTouched));
  }
  getWidgetByName("title_img");
  ActivityScreenPanels panels;
  panels.build(getWidgetByName("tableview_panel"), getWidgetByName("gem_panel"), getWidgetByName("strength_panel"), this,
               this, ActivityCell::getRootViewSize().width, getTouchGroup()->getTouchPriority() + 1);
  m_table = panels.table;
  m_gems = panels.gems;
  m_strength = panels.strength;
  return true;
}

void ActivityLayer::onEnter() {
  BaseLayer::onEnter();
  m_hintShown = false;
  if (auto* title = getWidget<ui::ImageView>("title_img")) {
    title->loadTexture(m_entrance == 1 ? "UI/title_img/text_rewardlevel.png" : "UI/title_img/text_activity.png");
  }
  // Draws what the game data already holds, so the list need not wait for the reply to the request
  // below.
  refresh();
  NetManager::getInstance()->requestActList();
}

void ActivityLayer::onExit() { BaseLayer::onExit(); }

void ActivityLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  // A failed reply is ignored and leaves the screen as it was.
  auto ok = [](Ref* o) { return NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(o)); };
  nc->addObserver(this, [this, ok](Ref* o) { if (ok(o)) refresh(); }, "gamelogic.activityHandler.activities");
  nc->addObserver(this, [this, ok](Ref* o) { if (ok(o)) refreshStrength(); }, "gamelogic.playerHandler.buyStrength");
  nc->addObserver(this, [this](Ref*) {
    if (m_gems) m_gems->setNum(GetGameData()->getPlayerData()->getGem());
  }, "onCoinChange");
}

void ActivityLayer::refreshStrength() {
  if (m_strength) m_strength->refresh();
}

void ActivityLayer::refresh() {
  refreshStrength();
  if (m_gems) m_gems->setNum(GetGameData()->getPlayerData()->getGem());
  m_activities->removeAllObjects();
  std::vector<ActivityData*> shown;
  if (Dictionary* all = GetGameData()->getActivities()->getActivities()) {
    for (const DictElement& e : all->elements()) {
      auto* act = dynamic_cast<ActivityData*>(e.object);
      ActivityDat* row = act ? GetActivityConfig()->getDatById(act->getActId()) : nullptr;
      // Entries of another type or without a config row are dropped, so the rows taken from the
      // game data have a row to read.
      if (row && row->getEntrance() == m_entrance) shown.push_back(act);
    }
  }
  if (m_entrance == 2) {
    ActivityData* soon = ActivityData::create();
    // ActivityCell shows its "soon" look for id -1, and the sorter puts a negative id at the end.
    soon->setActId(-1);
    soon->setCanPlay(false);
    shown.push_back(soon);
  }
  std::sort(shown.begin(), shown.end(), activity_sorter);
  // The array is complete before reloadData, because the table's callbacks take their count and
  // rows from it.
  for (ActivityData* a : shown) m_activities->addObject(a);
  if (m_table) m_table->reloadData();
}

void ActivityLayer::update(float) {
  refreshStrength();
  if (!m_table) return;
  for (Node* child : m_table->getContainer()->getChildren()) {
    // The view is found by its tag inside the table's own cell; a cell whose view could not be
    // made is passed over.
    if (auto* cell = dynamic_cast<ActivityCell*>(child->getChildByTag(kCellTag))) cell->updateCell();
  }
}

// With 4 activities, index 0 is row 3 and index 3 is row 0. Row 0 is the first of the sorted list.
int ActivityLayer::getRow(int index) const { return static_cast<int>(m_activities->count()) - 1 - index; }

unsigned int ActivityLayer::numberOfCellsInTableView(TableView*) {
  return static_cast<unsigned int>(m_activities->count());
}

Size ActivityLayer::tableCellSizeForIndex(TableView*, unsigned int idx) {
  Size s = ActivityCell::getRootViewSize();
  // Both ends grow from 149 to 189. A single entry is both ends at once but gets the margin once.
  if (idx == 0 || getRow(static_cast<int>(idx)) == 0) s.height += kBottomMargin;
  return s;
}

TableViewCell* ActivityLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  // A view is made only with a new table cell; a reused one brings its view along, and
  // loadActivityData overwrites it.
  if (!cell) {
    cell = TableViewCell::create();
    if (ActivityCell* view = ActivityCell::create()) {
      view->setTag(kCellTag);
      cell->addChild(view);
    }
  }
  int row = getRow(static_cast<int>(idx));
  cell->setTag(row);
  if (auto* view = dynamic_cast<ActivityCell*>(cell->getChildByTag(kCellTag))) {
    // Index 0 is the last row: raising its view by 40 leaves the margin below it. Row 0 stays at
    // 0, so its margin lies above.
    view->setPosition(Vec2(15, idx == 0 && row != 0 ? kBottomMargin : 0));
    view->setIsFirstCell(row == 0);
    view->setIsLastCell(idx == 0);
    view->loadActivityData(dynamic_cast<ActivityData*>(m_activities->objectAtIndex(row)));
  }
  return cell;
}

void ActivityLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  auto* view = cell ? dynamic_cast<ActivityCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  ActivityData* act = view ? view->getActivityData() : nullptr;
  Touch* touch = table->getTouch();
  if (!act) return;
  // Tested before entry, so a touch on the mark shows the rules without entering. It does not ask
  // whether the activity is open, so the rules of a closed one can be read too.
  if (view->isInfoTouched(touch)) {
    SoundManager::getInstance()->playButtonTouchEffect();
    int type = act->getActId() == kTowerActivity ? kPopUpActivityInfiniteMode
               : act->getActId() == 7          ? kPopUpActivityMaxituanRule
                                               : -1;
    if (type < 0) return;
    if (PopUpAnimationLayer* dialog = scene()->popupByType(type)) dialog->showInParent(this, 100);
    return;
  }
  // The cell's background takes no touch of its own: this one path moves
  // the tutorial on and enters, so one touch acts once.
  if (view->isTouched(touch)) enterActivity(act, true);
}

void ActivityLayer::enterActivity(ActivityData* activity, bool advanceTutorial) {
  if (!activity || !activity->isActivityOpen()) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  (void)advanceTutorial;  // the tutorial overlay comes with the login and tutorial screens
  // The id is stored before the state change is requested, so it is in place when the next screen
  // looks for it.
  UIDataSharer::getInstance()->setLastActId(activity->getActId());
  scene()->setNextState(activity->getActId() == kTowerActivity ? kGameStateInfinity : kGameStateActivityLevel, 0);
}

void ActivityLayer::onReturnBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  // The town is the fallback when there is no earlier state to return to.
  if (!scene()->goToLastGameState()) scene()->setNextState(kGameStateTown, 0);
}

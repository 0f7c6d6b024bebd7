/*
 * Lists the assistants for the coming battle and hands the chosen one, or none, to the friends
 * data. onEnter() asks the server for stale lists and draws what is already held; successful
 * replies call refresh() again, which rebuilds m_assistants and reloads the table. A touch on a
 * row passes through the table to touchCellAt() and on to pick(), which closes the screen or
 * starts the battle. In the main tutorial the requests are left out and one prepared assistant
 * stands in the list.
 */
#include "screens/hub/HireFriendLayer.h"
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"

#include <algorithm>
#include <vector>

#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/widgets/TableCellView.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/TutorialConfig.h"
#include "data/model/AssistantData.h"
#include "data/model/FriendsData.h"
#include "data/model/MapData.h"
#include "data/model/SyncUIData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/NotificationCenter.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "screens/hub/HireFriendCellView.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;

namespace {
constexpr int kObjIdCoin = 0;
constexpr int kFriendListTimer = 4;

// The table keeps where its last touch ended, so a touched row can tell
// its hire button from its head picture.
class HireTable : public TableView {
 public:
  static HireTable* create(TableViewDataSource* source, const Size& size) {
    auto* t = new HireTable;
    if (t->initWithViewSize(size)) {
      t->setDataSource(source);
      t->autorelease();
      return t;
    }
    delete t;
    return nullptr;
  }
  void onTouchEnded(Touch* touch, Event* event) override {
    // Stored before the base call, because that call reports the touched cell and
    // tableCellTouched() reads this point at once.
    last = touch->getLocation();
    TableView::onTouchEnded(touch, event);
  }
  Vec2 last;
};
}  // namespace

// Maps a kind to its place in the list: close friends (1) first, friends (0) next, strangers (2)
// after them, and an unknown kind last.
int priority_of_assist_type(int kind) {
  switch (kind) {
    case 1: return 0;
    case 0: return 1;
    case 2: return 2;
    default: return 3;
  }
}

// Equal kind and level compare false both ways, so the stable sort in refresh() keeps such
// assistants in the order they came. A level 5 close friend still goes before a level 80 friend.
bool sorter_assistant(const AssistantData* a, const AssistantData* b) {
  if (a->getKind() != b->getKind()) return priority_of_assist_type(a->getKind()) < priority_of_assist_type(b->getKind());
  return a->getLevel() > b->getLevel();
}

HireFriendLayer::~HireFriendLayer() {
  // Null when init() failed before making the list; otherwise this gives back the retain taken
  // there.
  if (m_assistants) m_assistants->release();
}

bool HireFriendLayer::init() {
  if (!BaseLayer::init() || !loadLayout("HireView")) return false;
  getTouchGroup()->setTouchPriority(-70);
  // A window-wide touchable layer under the screen keeps touches from the
  // screens below.
  ui::TouchGroup* blocker = ui::TouchGroup::create();
  ui::Layout* cover = ui::Layout::create();
  cover->setSize(Director::getInstance()->getWinSize());
  cover->setTouchEnabled(true);
  blocker->addWidget(cover);
  // The three priorities belong together: the table at -71 comes before the screen's own widgets
  // at -70, and this cover at -68 gets only what both leave. Changing one alone can make rows
  // untouchable or let the cover take the buttons' touches.
  blocker->setTouchPriority(-68);
  addChild(blocker, -1);
  LocalizationUtil* l = LocalizationUtil::getInstance();
  struct Hook { const char* name; ui::SEL_TouchEvent handler; };
  for (const Hook& h : {Hook{"return_btn", ui::toucheventselector(&HireFriendLayer::onReturnBtnTouched)},
                        Hook{"tip_btn", ui::toucheventselector(&HireFriendLayer::onTipTouched)},
                        Hook{"change_button", ui::toucheventselector(&HireFriendLayer::onChangeFriendTouched)},
                        Hook{"skip_button", ui::toucheventselector(&HireFriendLayer::onSkipTouched)}}) {
    auto* b = getWidget<ui::Button>(h.name);
    // The four buttons are required and a missing one fails the screen, while the two labels below
    // are optional.
    if (!b) return false;
    b->addTouchEventListener(this, h.handler);
  }
  for (const char* name : {"change_label", "skip_label"}) {
    if (auto* label = getWidget<ui::Label>(name)) {
      UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 24, UIUtil::getColorByType(3));
      UIUtil::setUILabelBold(label, 0.8f);
      label->setText(l->getDataByKey(std::string(name) == "change_label" ? "Hire_Change" : "Hire_Skip"));
    }
  }
  m_title = getWidget<ui::Label>("level_name_label");
  ui::Widget* container = getWidgetByName("tableview_container");
  if (!m_title || !container) return false;
  float cellWidth = HireFriendCellView::getRootViewSize().width;
  HireTable* table = HireTable::create(this, Size(cellWidth, container->getSize().height));
  if (!table) return false;
  m_table = table;
  m_table->setDelegate(this);
  m_table->setVerticalFillOrder(TableViewVerticalFillOrder::BottomUp);
  // Centres the table on a whole point: in a container 901 wide, (901 - 846) * 0.5 is 27.5 and
  // becomes 27.
  m_table->setPosition(Vec2(static_cast<int>((container->getSize().width - cellWidth) * 0.5f), 0));
  m_table->setTouchPriority(-71);
  container->addChild(m_table);
  m_assistants = Array::createWithCapacity(10);
  // create hands back an autoreleased array, so it is retained for the life of the screen. The
  // table's callbacks use it without a null check, so it must exist before the table first loads.
  m_assistants->retain();
  return true;
}

void HireFriendLayer::onEnter() {
  BaseLayer::onEnter();
  // The tutorial shows a prepared assistant, so it needs no server lists.
  if (!HubTutorial::inMainTutorial()) {
    FriendsData* friends = GetGameData()->getFriendsData();
    if (friends->isNeedToRequestAssist()) {
      NetManager::getInstance()->requestAssistantList(false);
    } else if (friends->isNeedToRecheckFriendCache()) {
      // Reached only when no new assistant list is due; it rebuilds the assistants from the friend
      // list already held.
      friends->loadAssistFromFriendList();
    }
    SyncUIData* sync = GetGameData()->getSyncUIData();
    if (sync && sync->getTimer(kFriendListTimer) >= kFriendListInterval) {
      NetManager::getInstance()->requestFriendList();
      // Restarts the timer when the request is sent, not when the reply comes, so entering again
      // soon does not send a second one.
      sync->synced(kFriendListTimer);
    }
  }
  refresh();
  // Comes after refresh(), since the tutorial arrow needs the row's cell to exist.
  checkTutorial(nullptr);
}

void HireFriendLayer::onExit() { BaseLayer::onExit(); }

void HireFriendLayer::update(float) {
  for (unsigned int i = 0; i < m_table->getCellCount(); ++i) {
    TableViewCell* cell = m_table->cellAtIndex(i);
    // A row scrolled out of view may have no cell, hence the null test before the cast.
    if (auto* row = cell ? dynamic_cast<HireFriendCellView*>(cell->getChildByTag(kCellTag)) : nullptr) row->updateLabel();
  }
}

void HireFriendLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  auto onList = [this](Ref* r) {
    // A failed reply leaves the rows on screen as they are.
    if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(r))) refresh();
  };
  nc->addObserver(this, onList, "gamelogic.friendHandler.assistantList");
  nc->addObserver(this, onList, "gamelogic.friendHandler.friendList");
  nc->addObserver(this, [this](Ref*) { checkTutorial(nullptr); }, HubTutorial::kNextStepNotification);
}

void HireFriendLayer::refresh() {
  MapData* map = GetGameData()->getMapData();
  // Type 2 takes its map from the separate act map id; the map decides the title, the barred
  // classes and the tutorial's assistant.
  int mapId = m_type == 2 ? map->getCurrentActMapId() : map->getCurrentMapId();
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(mapId);
  // Without a config row the title shows the bare map id, and below no class is barred.
  m_title->setText(row ? row->getMapName() : std::to_string(mapId));
  m_assistants->removeAllObjects();
  if (HubTutorial::inMainTutorial()) {
    TutorialConfig* config = GetTutorialConfig();
    AssistantData* fake = mapId == 10103 ? config->getFake10103Assistant() : config->getFakeAssistant();
    if (fake) m_assistants->addObject(fake);
  } else {
    // The classes the map does not admit are passed on so that the friends data can leave out
    // their assistants.
    std::vector<int> forbidden = row ? row->getLimitClasses() : std::vector<int>();
    if (Array* list = GetGameData()->getFriendsData()->assistantList(forbidden)) {
      std::vector<AssistantData*> sorted;
      for (Ref* o : *list) {
        if (auto* a = dynamic_cast<AssistantData*>(o)) sorted.push_back(a);
      }
      std::stable_sort(sorted.begin(), sorted.end(), sorter_assistant);
      for (AssistantData* a : sorted) m_assistants->addObject(a);
    }
  }
  // Has to follow every change of m_assistants: the rows hold plain pointers into the old list,
  // and update() would go on reading them.
  m_table->reloadData();
}

// The table counts cells from the bottom while the list counts from the top. With 5 assistants,
// index 0 is row 4 and index 4 is row 0. The casts come before the subtraction, so an empty list
// gives -1 and not a huge unsigned number.
int HireFriendLayer::getRow(unsigned int index) const {
  return static_cast<int>(m_assistants->count()) - 1 - static_cast<int>(index);
}

unsigned int HireFriendLayer::numberOfCellsInTableView(TableView*) {
  return static_cast<unsigned int>(m_assistants->count());
}

// Pads the ends of the list: the top row is 107 + 15 = 122 high, the bottom one 107 + 100 = 207. A
// single row is both, and the first test makes it 122, which is why tableCellAtIndex() gives it no
// gap.
Size HireFriendLayer::tableCellSizeForIndex(TableView*, unsigned int idx) {
  Size s = HireFriendCellView::getRootViewSize();
  if (getRow(idx) == 0) return Size(s.width, s.height + 15);
  if (idx == 0) return Size(s.width, s.height + 100);
  return s;
}

TableViewCell* HireFriendLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  HireFriendCellView* view = nullptr;
  TableViewCell* cell = cellWithView(table, kCellTag, &view);
  if (!view) return cell;
  // The position is set on each call, because a reused cell may have served another index before.
  int row = getRow(idx);
  // The bottom cell stands on a 100-point gap unless it is the only row.
  view->setPosition(Vec2(0, idx == 0 && row != 0 ? 100 : 0));
  if (row >= 0 && row < static_cast<int>(m_assistants->count())) {
    view->loadAssistant(dynamic_cast<AssistantData*>(m_assistants->objectAtIndex(row)));
  }
  return cell;
}

void HireFriendLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  // The cast holds because init() makes this layer's table as a HireTable.
  touchCellAt(cell, static_cast<HireTable*>(table)->last);
}

// Only the hire button acts; a touch elsewhere on the row does nothing.
void HireFriendLayer::touchCellAt(TableViewCell* cell, const Vec2& world) {
  auto* view = cell ? dynamic_cast<HireFriendCellView*>(cell->getChildByTag(kCellTag)) : nullptr;
  if (!view || !view->getAssistant()) return;
  if (view->isButton2Touched(world)) {
    PopUpAnimationLayer::playButtonSound();
    // Only the tutorial has a step to move on from; elsewhere it would skip one.
    if (HubTutorial::inMainTutorial()) HubTutorial::moveOn();
    pick(view->getAssistant());
  }
}

// Null means going without an assistant and replaces an earlier choice. The choice is stored
// first, so it is in place before the battle state is requested. Type 1 only closes the screen;
// the other types go on to battle.
void HireFriendLayer::pick(AssistantData* assistant) {
  GetGameData()->getFriendsData()->setCurrAssistData(assistant);
  if (m_type == 1) {
    exitSelf();
  } else {
    enterBattle();
  }
}

void HireFriendLayer::enterBattle() { GameScene::getInstance()->setNextState(kGameStateBattle, 0); }

// Removes the screen while the fade layer covers it: 0.15 s in, removal, 0.15 s out. Touches stay
// blocked throughout, so a second tap cannot start another exit.
void HireFriendLayer::exitSelf() {
  GameScene* scene = GameScene::getInstance();
  scene->enableTouchProtection(GameScene::kSceneTransitionTouch);
  LayerColor* cover = scene->getFadeLayer();
  // Keeps the layer alive until done() has run, as leaving the parent may drop the last other
  // reference. Each call needs its one matching release().
  retain();
  auto done = [this] {
    removeFromParentAndCleanup(false);
    release();
  };
  if (cover) {
    // The fade layer runs the sequence, so it continues after this screen is gone. The last step
    // therefore captures the scene and not this.
    cover->runAction(Sequence::create({FadeIn::create(0.15f), CallFunc::create(done), FadeOut::create(0.15f),
                                      CallFunc::create([scene] {
                                        scene->disableTouchProtection(GameScene::kSceneTransitionTouch);
                                      })}));
  } else {
    done();
    scene->disableTouchProtection(GameScene::kSceneTransitionTouch);
  }
}

void HireFriendLayer::onReturnBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  exitSelf();
}

void HireFriendLayer::onSkipTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // Skipping is a pick of nobody and takes the same way out as a hire.
  pick(nullptr);
}

void HireFriendLayer::onChangeFriendTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  dialog->setupCost(DialogText::format("Hire_PopUpMsg", kChangeCost).c_str(), kObjIdCoin, kChangeCost, this,
                    popupselector(&HireFriendLayer::onChangeFriendConfirm));
  dialog->showInParent(GameScene::getInstance()->getPopUpLayer(), 0);
}

void HireFriendLayer::onChangeFriendConfirm(Node* button, CommonPopUpView*) {
  // True asks for the paid change, where onEnter() passes false. The new rows arrive through the
  // assistantList listener.
  if (button && button->getTag() == kButtonTagOk) NetManager::getInstance()->requestAssistantList(true);
}

void HireFriendLayer::onTipTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  if (PopUpAnimationLayer* rule = GameScene::getInstance()->popupByType(kPopUpHireRule)) rule->showInParent(this, 100);
}

// Runs on entry and at each tutorial step notice. Sub-steps 7 and 8 of step 1 are separate visits:
// the first shows the text, the second the arrow.
void HireFriendLayer::checkTutorial(Ref*) {
  int step = HubTutorial::step();
  int sub = HubTutorial::subStep();
  if (step == 1 || step == 6) {
    if (step == 1 && sub == 7) HubTutorial::text("NewPlayer_Dialogue04");
    if ((step == 1 && sub == 8) || (step == 6 && sub == 59)) {
      // Index 0 is the bottom cell, and in the tutorial the single prepared assistant makes it the
      // only one.
      TableViewCell* cell = m_table->cellAtIndex(0);
      auto* view = cell ? dynamic_cast<HireFriendCellView*>(cell->getChildByTag(kCellTag)) : nullptr;
      if (view) HubTutorial::arrow(view->getHireButton(), HubTutorial::kPointerClick03);
    }
    return;
  }
  // Outside steps 1 and 6 this screen has no hint of its own, so one left from before is taken
  // down.
  HubTutorial::deactivate();
}

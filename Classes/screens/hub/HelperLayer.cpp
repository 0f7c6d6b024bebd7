/*
 * Runs the guide screen: five tabs of ways to get resources, a panel for the current main quest
 * and the tutorial pointer. m_tag holds the chosen tab, and m_entries maps each category to its
 * entry numbers in display order; sortCurrentTag reorders that list and reloads the table, whose
 * callbacks turn a table index into a HelperCell index. onEnter requests fresh data from the
 * server, and the replies come back as notifications that sort the entries or redraw the quest
 * panel. refreshQuest also decides which handler the quest button gets. Tutorial checks run on
 * entering and when the tutorial moves on.
 */
#include "screens/hub/HelperLayer.h"

#include <algorithm>
#include <string>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/model/ActivityData.h"
#include "data/model/ActivityDetailData.h"
#include "data/model/ActivityList.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/FreewillTutorialData.h"
#include "data/model/GameData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/ShopData.h"
#include "data/model/ShopItem.h"
#include "data/model/Shops.h"
#include "data/model/SyncUIData.h"
#include "data/model/TutorialData.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "screens/hub/FreewillFinger.h"
#include "screens/hub/HelperCell.h"
#include "screens/hub/HubTutorial.h"
#include "screens/hub/QuestGoTo.h"

using namespace engine;
using zr::animation::ZRCharaInst;

namespace {

// The main tutorial's last step points at the main quest's button here.
constexpr int kMainQuestTutorialStep = 8, kMainQuestSubStep = 72;
// The feature guide of the first visit to this screen.
constexpr int kFirstVisitGuide = 11;

GameScene* scene() { return GameScene::getInstance(); }
LocalizationUtil* loc() { return LocalizationUtil::getInstance(); }

bool playsLeft(int actId) {
  auto* detail = dynamic_cast<ActivityDetailData*>(
      GetGameData()->getActivities()->getActDetails()->objectForKey(static_cast<intptr_t>(actId)));
  // An activity whose detail is not there yet counts as having plays, so its entry isn't sorted
  // down merely because the reply is still to come.
  return !detail || detail->getTotalCanPlayCount(0) > 0;
}

bool openWithPlays(int actId) { return GetGameData()->getActivities()->isActOpen(actId) && playsLeft(actId); }

}  // namespace

HelperLayer::HelperLayer() {
  // The keys are categories from 0 and the lists hold entry numbers, at first in plain order.
  // Entry 2 of category 3 becomes cell index 32.
  m_entries = {{0, {0, 1, 2, 3}}, {1, {0, 1, 2, 3}}, {2, {0, 1, 2}}, {3, {0, 1, 2}}, {4, {0, 1, 2, 3}}};
}

HelperLayer::~HelperLayer() {
  // The arrow and the glows are kept with a reference of their own, which outlives their removal
  // from a parent, so it has to be given back here.
  if (m_arrow) m_arrow->release();
  for (ZRCharaInst* ani : m_buttonAni)
    if (ani) ani->release();
}

int HelperLayer::coinOffersLeft() {
  ShopData* mart = GetGameData()->getShops()->getShopByType(2);
  if (!mart || !mart->getShopItems()) return 0;
  for (const DictElement& e : mart->getShopItems()->elements()) {
    // The first item with item id 0 decides and the rest are ignored. The result is never
    // negative: a limit of 3 with 5 bought gives 0.
    auto* item = dynamic_cast<ShopItem*>(e.object);
    if (item && item->getItemId() == 0) return std::max(0, item->getBuyLimit() - item->getBuyCount());
  }
  return 0;
}

bool HelperLayer::isCellReady(int category, int entry) {
  ActivityList* acts = GetGameData()->getActivities();
  // This decides the sort order only; the colour and the button of a cell come from
  // HelperCell::statusOf, which has its own conditions. A change to when an entry is available may
  // be needed in both.
  switch (category * 10 + entry) {
    case 1: case 22: return acts->isActOpen(1);
    case 10: return coinOffersLeft() > 0;
    case 11: return playsLeft(1);
    case 12: return playsLeft(5);
    case 13: {
      InfinityLevelData* t = GetGameData()->getInfinityLevelData();
      // Uses the same layer number as the status text. Layer 9 in progress still counts as ready,
      // while layer 9 finished becomes 10 and sorts the entry down.
      return t->getCurLevel() + (t->isCurLayerFinish() ? 1 : 0) < 10;
    }
    case 32: return openWithPlays(7);
    case 40: return openWithPlays(2);
    case 41: return openWithPlays(3);
    case 42: return openWithPlays(4);
    case 43: return openWithPlays(6);
    default: return true;
  }
}

bool HelperLayer::init() {
  if (!BaseLayer::init() || !loadLayout("HelperView")) return false;
  if (auto* exit = getWidget<ui::Button>("exit_btn")) {
    exit->addTouchEventListener(this, ui::toucheventselector(&HelperLayer::onExitTouched));
  }
  if (auto* go = getWidget<ui::Button>("Button_13")) go->setTouchEnabled(true);
  getWidgetByName("go_label");
  if (ui::Widget* list = getWidgetByName("tableview_right_list")) {
    Size box = list->getSize();
    m_table = TableView::create(this, Size(700, box.height));
    m_table->setDirection(ScrollViewDirection::Vertical);
    m_table->setDelegate(this);
    // The table is as wide as a cell and centred in the list area: a 760 wide box gives an offset
    // of 30. The cast drops fractions, so the table starts on a whole unit.
    m_table->setPosition(Vec2(static_cast<int>((box.width - 700) / 2), 0));
    // The table takes the touch group's priority so that it is on a level with the screen's
    // widgets.
    m_table->setTouchPriority(getTouchGroup()->getTouchPriority());
    list->addChild(m_table);
  }
  // The widget names count tabs from 1. What identifies a tab later is its tag, which onTagPressed
  // stores and the other methods read relative to kFirstTag.
  for (int i = 1; i <= 5; ++i) {
    if (auto* tab = getWidget<ui::Button>("left_btn_" + std::to_string(i))) {
      tab->setTouchEnabled(true);
      tab->addTouchEventListener(this, ui::toucheventselector(&HelperLayer::onTagPressed));
    }
    if (auto* label = getWidget<ui::Label>("text_label_" + std::to_string(i))) {
      label->setText(loc()->getDataByKey("HelperTab" + std::to_string(i)));
    }
  }
  if (auto* d = getWidget<ui::Label>("task_des")) d->setFontSize(20);
  if (auto* v = getWidget<ui::Label>("battle_value_label")) {
    v->setFontSize(24);
    UIUtil::setUILabelShadow(v, Size(0, -3));
  }
  getWidgetByName("task_des_title");
  if (auto* mark = getWidgetByName("select_img")) {
    if (auto* first = getWidgetByName("left_btn_1")) mark->setPosition(first->getPosition());
  }
  if (auto* img = getWidgetByName("ImageView_9")) img->setPositionY(img->getPositionY() + 11);
  return true;
}

void HelperLayer::onEnter() {
  BaseLayer::onEnter();
  refreshQuest();
  // Records this screen as the last state, so that a screen opened from here can lead back to it.
  // onExitTouched clears the record again.
  scene()->setLastGameState(kGameStateHelper, 0);
  GameData* data = GetGameData();
  NetManager* net = NetManager::getInstance();
  bool inTutorial = data->getTutorialData() && data->getTutorialData()->isInTutorial();
  SyncUIData* sync = data->getSyncUIData();
  // The larger batch of requests is sent only when the data is marked as needing a sync, and not
  // during the main tutorial. The mark is settled once the requests are out, without waiting for
  // their replies.
  if (!inTutorial && sync && sync->isNeedSync(kSyncUIDataTypeHelper)) {
    net->requestShopInfo(2);
    net->requestActList();
    for (int act = 1; act <= 7; ++act) net->requestActDetailInfo(act);
    // The ladder opens at level 12: below it the ladder request is not sent,
    // as after login.
    if (data->getPlayerData()->getLevel() >= kLadderLevel) net->requestLadderInfo();
    sync->synced(kSyncUIDataTypeHelper);
  }
  // The quest list is requested on each visit, whatever the sync mark says, as the panel depends
  // on it.
  net->requestGetQuestList();
  if (auto* v = getWidget<ui::Label>("battle_value_label")) {
    CardGroupData* group = data->getCardBagData()->getCurrCardGroup();
    // Without a current card group there is no combat value to show, so the label is hidden rather
    // than left with its old text.
    v->setVisible(group != nullptr);
    if (group) v->setText(DialogText::format("Pvp_CombatValue", group->getCombatValue()));
  }
  checkTutorial();
  refreshCells();
}

void HelperLayer::onExit() { BaseLayer::onExit(); }

void HelperLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  // Server replies go through this check, so a failed one leaves the screen as it is. The two
  // local notifications carry no reply to test and act directly.
  auto ok = [](Ref* o) { return NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(o)); };
  nc->addObserver(this, [this, ok](Ref* o) { if (ok(o)) sortCurrentTag(); }, "gamelogic.activityHandler.actInfo");
  nc->addObserver(this, [this, ok](Ref* o) { if (ok(o)) refreshQuest(); }, "gamelogic.questHandler.quests");
  nc->addObserver(this, [this](Ref*) { refreshQuest(); }, "onQuestChange");
  nc->addObserver(this, [this](Ref*) { checkTutorial(); }, HubTutorial::kNextStepNotification);
}

void HelperLayer::update(float) {
  if (!m_table) return;
  // Walks only the cells the table holds at the moment; entries scrolled out of view get their
  // status from refresh when they are drawn again. Children without a HelperCell are passed over.
  for (Node* child : m_table->getContainer()->getChildren()) {
    if (auto* cell = dynamic_cast<HelperCell*>(child->getChildByTag(kCellTag))) cell->updateCell();
  }
}

void HelperLayer::refreshQuest() {
  auto* button = getWidget<ui::Button>("Button_13");
  auto* label = getWidget<ui::LabelBMFont>("go_label");
  QuestData* main = GetGameData()->getQuestsData()->getCurMainQuest();
  const QuestDat* row = main ? GetQuestConfig()->getDatById(main->getQuestId()) : nullptr;
  if (!button) return;
  // With every main quest done there is nothing to claim or go to: the
  // button is not shown (a disabled widget would only stop taking touches)
  // and the panel names no quest that is no longer current.
  button->setEnabled(row != nullptr);
  button->setVisible(row != nullptr);
  if (!row) {
    for (const char* name : {"task_des_title", "task_des"}) {
      if (auto* text = getWidget<ui::Label>(name)) text->setText("");
    }
    return;
  }
  if (auto* t = getWidget<ui::Label>("task_des_title")) t->setText(row->getQuestName());
  if (auto* d = getWidget<ui::Label>("task_des")) d->setText(row->getQuestDesc());
  // Completion switches the handler, the text, the font, the texture and the glow together. They
  // must stay in step, or the button would offer a reward and lead to a screen, or the reverse.
  m_questComplete = main->isComplete();
  const float middle = button->getSize().height / 2;
  if (label) {
    label->setFntFile(m_questComplete ? "UI/font/greenbtn.fnt" : "UI/font/yellowbtn.fnt");
    label->setText(loc()->getDataByKey(m_questComplete ? "GetReward_Text" : "Goto_Text"));
    // The text sits slightly above the button's middle, by 4 for the reward font and by 1 for the
    // other.
    label->setPositionY(middle + (m_questComplete ? 4 : 1));
  }
  if (m_questComplete) {
    button->addTouchEventListener(this, ui::toucheventselector(&HelperLayer::onEnterTask));
    button->loadTextureNormal("UI/popup_960/popup_button.png");
    activateButtonFrameAnimation(1, 1, 1);
  } else {
    button->addTouchEventListener(this, ui::toucheventselector(&HelperLayer::onEnterToEachLayer));
    button->loadTextureNormal("UI/upgrade_960/upgrade_button1.png");
    activateButtonFrameAnimation(0.8f, 0.9f, 0.9f);
  }
}

void HelperLayer::activateButtonFrameAnimation(float scale, float topFactor, float bottomFactor) {
  auto* button = getWidget<ui::Button>("Button_13");
  if (!button) return;
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  // The two glows are made once and reused, as this runs at each quest refresh. If creation fails
  // the method returns before placing them, and the next call tries the missing ones again.
  for (ZRCharaInst*& ani : m_buttonAni) {
    if (ani) continue;
    if (!(ani = manager->createInstanceOfId("animation/ui_main.chr", nullptr))) return;
    ani->retain();
    button->addChild(ani);
  }
  // Offsets are from the button's centre: one glow along its top edge, the
  // mirrored one along its bottom edge.
  const Size size = button->getSize();
  // With a button height of 100 the reach is 40. Factors of 0.9 then put the upper glow 36 above
  // the centre and the lower one 31 below it, as the lower is raised by 5.
  const float reach = size.height * 0.5f * 0.8f;
  for (int i = 0; i < 2; ++i) {
    ZRCharaInst* ani = m_buttonAni[i];
    ani->playAniByName("ui_button", 0, 30, true);
    ani->setScaleX((i == 0 ? 1 : -1) * scale * 0.7f);
    ani->setScaleY(scale * 0.7f);
    const float y = i == 0 ? reach * topFactor : 5 - reach * bottomFactor;
    ani->setPosition(Vec2(size.width / 2, size.height / 2 + y));
  }
}

void HelperLayer::refreshCells() {
  if (m_table) m_table->reloadData();
}

void HelperLayer::sortCurrentTag() {
  int category = m_tag - kFirstTag;
  // The range is tested before the map is indexed, since operator[] would add an empty list for an
  // unknown category.
  if (category < 0 || category > 4) return;
  std::vector<int>& list = m_entries[category];
  // Ready entries come first, and within each group the smaller entry number wins, so equal
  // readiness keeps a fixed order. If only entries 1 and 3 of category 4 are ready, the list
  // becomes 1, 3, 0, 2.
  std::sort(list.begin(), list.end(), [category](int a, int b) {
    bool ra = isCellReady(category, a), rb = isCellReady(category, b);
    if (ra != rb) return ra;
    return a < b;
  });
  refreshCells();
}

void HelperLayer::checkTutorial() {
  // The main tutorial goes before the feature guide: during its step 8 the method returns whatever
  // the sub-step is, so the two pointers are not started together.
  if (HubTutorial::step() == kMainQuestTutorialStep) {
    if (HubTutorial::subStep() == kMainQuestSubStep)
      HubTutorial::arrow(getWidgetByName("Button_13"), HubTutorial::kPointerClick);
    return;
  }
  checkFreewillTutorial();
  HubTutorial::deactivate();
}

Node* HelperLayer::getArrow() {
  // Made on first use; createHint hands it over already retained. If the animation file is missing
  // the pointer stays null, and a later call tries again.
  if (!m_arrow && (m_arrow = FreewillFinger::createHint())) m_arrow->setTag(kArrowTag);
  return m_arrow;
}

void HelperLayer::checkFreewillTutorial() {
  QuestData* main = GetGameData()->getQuestsData()->getCurMainQuest();
  FreewillTutorialData* guide = GetGameData()->getFwTutorialData();
  // A guide needs a current main quest whose state is not past complete; otherwise the pointer is
  // taken off below.
  bool guided = guide && main && main->getQuestState() <= kQuestStateComplete;
  if (guided) {
    const int id = main->getQuestId();
    // Quests 1000 to 1006 start tutorials 1 to 7, and two of them also pick a sub-tutorial: quest
    // 1003 starts tutorial 4 with sub-tutorial 6. The first-visit guide comes after all quest ids,
    // so a quest with its own guide takes precedence.
    if (id >= 1000 && id <= 1006) {
      guide->startTutorial(id - 999);
      if (id == 1001) guide->starSubTutorial(1);
      if (id == 1003) guide->starSubTutorial(6);
    } else if (id == 1020) {
      guide->startTutorial(8), guide->starSubTutorial(14);
    } else if (id == 1021) {
      guide->startTutorial(9), guide->starSubTutorial(20);
    } else if (id == 1027) {
      guide->startTutorial(10), guide->starSubTutorial(26);
    } else if (guide->getFirstTutorialToHelper()) {
      guide->startTutorial(kFirstVisitGuide);
    } else {
      // Nothing to guide: clearing the flag makes the target null, which removes a pointer left
      // from an earlier check.
      guided = false;
    }
  }
  // The quest button draws under the panel's frame: the finger is lifted
  // above it, onto this screen.
  if (guided) getArrow();
  FreewillFinger::pointAt(m_arrow, guided ? getWidgetByName("Button_13") : nullptr, HubTutorial::kPointerClick, this,
                          kArrowZ, kArrowTag);
}

int HelperLayer::getRow(int index) const {
  // The order is turned round so that the first entry of the sorted list gets the highest table
  // index. With four entries, index 3 reads list position 0 and index 0 reads position 3. An
  // unknown tab gives -1, which tableCellAtIndex tests.
  auto it = m_entries.find(m_tag - kFirstTag);
  return it == m_entries.end() ? -1 : static_cast<int>(it->second.size()) - 1 - index;
}

unsigned int HelperLayer::numberOfCellsInTableView(TableView*) {
  auto it = m_entries.find(m_tag - kFirstTag);
  return it == m_entries.end() ? 0 : static_cast<unsigned int>(it->second.size());
}

Size HelperLayer::tableCellSizeForIndex(TableView*, unsigned int) { return HelperCell::getRootViewSize(); }

TableViewCell* HelperLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  // Reused cells already hold a HelperCell that still shows another entry, so the index and the
  // texts are set for new and old cells alike.
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    if (HelperCell* view = HelperCell::create()) {
      view->setTag(kCellTag);
      cell->addChild(view);
    }
  }
  int category = m_tag - kFirstTag;
  int row = getRow(static_cast<int>(idx));
  if (auto* view = dynamic_cast<HelperCell*>(cell->getChildByTag(kCellTag))) {
    if (row >= 0) view->setCellIndex(category * 10 + m_entries[category][row]);
    view->refresh();
  }
  return cell;
}

void HelperLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  auto* view = cell ? dynamic_cast<HelperCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  // A touch elsewhere on the cell does nothing; the position of the table's last touch has to fall
  // on the enabled go button.
  if (view && view->isButton2Touched(table->getTouch())) {
    SoundManager::getInstance()->playButtonTouchEffect();
    view->enterToLayer();
  }
}

void HelperLayer::onExitTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  // The record made in onEnter is cleared before leaving, so the town is not treated as opened
  // from this screen.
  scene()->setLastGameState(-1, 0);
  scene()->setNextState(kGameStateTown, 0);
}

void HelperLayer::onTagPressed(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  auto* tab = dynamic_cast<ui::Widget*>(sender);
  if (!tab) return;
  // The tab is stored before sorting, since sortCurrentTag and the table callbacks it sets off all
  // read m_tag.
  m_tag = tab->getTag();
  if (auto* mark = getWidgetByName("select_img")) mark->setPosition(tab->getPosition());
  sortCurrentTag();
}

void HelperLayer::onEnterTask(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  // The quest can be gone by the time of the touch; the popup state is then left unchanged.
  if (!GetGameData()->getQuestsData()->getCurMainQuest()) return;
  GetGameData()->setForeverHideRewardPopupState(2);
  scene()->checkIfHasCompleteMainQuest();
}

void HelperLayer::onEnterToEachLayer(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  GameData* data = GetGameData();
  FreewillTutorialData* guide = data->getFwTutorialData();
  // The first-visit guide ends with this touch, before the quest is looked up, so it is finished
  // even when there is no main quest to go to. Clearing the flag keeps checkFreewillTutorial from
  // starting it again.
  if (guide && guide->getStep() == kFirstVisitGuide) {
    guide->setSubStepComplete();
    guide->setFirstTutorialToHelper(false);
  }
  QuestData* main = data->getQuestsData()->getCurMainQuest();
  if (!main) return;
  data->setForeverHideRewardPopupState(2);
  const QuestDat* row = GetQuestConfig()->getDatById(main->getQuestId());
  int target = QuestGoTo::dialogTarget(row, true);
  // The main tutorial's last step leads through here to its campaign map.
  if (target == kGameStateSelectLevel && row->getCheckType() == 1 && HubTutorial::inMainTutorial()) HubTutorial::moveOn();
  // A quest without a target leaves the player on this screen, though the popup state has been set
  // by then.
  if (target != kGameStateNone) scene()->setNextState(target, 0);
}

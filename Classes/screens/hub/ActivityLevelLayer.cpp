/*
 * Builds the level list of the last chosen activity and feeds it to the table. refresh() rebuilds
 * m_entries from the game data, as tower entries for kTowerActivity and as sorted level data for
 * other activities, and then reloads the table. The table callbacks read m_entries through
 * getRow(), which reverses the order. onEnter() first shows the data already held and then asks
 * the server, whose reply triggers another refresh(). A touched cell ends in enterEntry() or
 * tryRushLevel(), which start the battle or the rush.
 */
#include "screens/hub/ActivityLevelLayer.h"

#include <algorithm>
#include <vector>

#include "app/GameScene.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/ResourceHelper.h"
#include "app/widgets/MoneyView.h"
#include "app/widgets/StrengthView.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/ActivityConfig.h"
#include "data/config/ActivityDat.h"
#include "data/config/InfinityLevelConfig.h"
#include "data/config/InfinityLevelDat.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/OpenSystemDat.h"
#include "data/model/ActivityDetailData.h"
#include "data/model/ActivityLevelDetailData.h"
#include "data/model/ActivityList.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"
#include "screens/hub/ActivityLevelCell.h"
#include "screens/hub/ActivityScreenPanels.h"
#include "screens/hub/InfiDetailData.h"

using namespace engine;

namespace {

constexpr int kBottomMargin = 40;
int lastActId() { return UIDataSharer::getInstance()->getLastActId(); }

// Ids run from 1 to 8 and pick entry actId - 1, so 8 gives "text_tower". For other ids the null
// return makes refresh() leave the title picture as it is.
const char* titleOf(int actId) {
  static const char* titles[] = {"text_trainingground", "text_library", "text_skillcollege", "text_skilltrain",
                                 "text_mineral",        "text_treasure", "text_circus",      "text_tower"};
  return actId >= 1 && actId <= 8 ? titles[actId - 1] : nullptr;
}

}  // namespace

// The upper bound is applied last, so it wins if the lower bound lies above it. With bounds -300
// and 0, an offset of -450 becomes -300 and 50 becomes 0.
Vec2 ActivityLevelLayer::clampOffset(TableView* table, Vec2 offset) {
  Vec2 lo = table->minContainerOffset(), hi = table->maxContainerOffset();
  offset.x = std::min(std::max(offset.x, lo.x), hi.x);
  offset.y = std::min(std::max(offset.y, lo.y), hi.y);
  return offset;
}

bool sorter_activity_level(const ActivityLevelDetailData* a, const ActivityLevelDetailData* b) {
  return a->getMapId() < b->getMapId();
}

ActivityLevelLayer::ActivityLevelLayer() {
  m_entries = Array::createWithCapacity(8);
  // The array lives as long as the layer: this reference is given back in the destructor.
  m_entries->retain();
}

ActivityLevelLayer::~ActivityLevelLayer() {
  if (m_entries) m_entries->release();
  if (m_freewillHint) m_freewillHint->release();
}

bool ActivityLevelLayer::init() {
  if (!BaseLayer::init() || !loadLayout("ActivityLevelView")) return false;
  if (auto* back = getWidget<ui::Button>("return_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&ActivityLevelLayer::onReturnBtnTouched));
  }
  getWidgetByName("title_img");
  ActivityScreenPanels panels;
  panels.build(getWidgetByName("tableview_panel"), getWidgetByName("gem_panel"), getWidgetByName("strength_panel"), this,
               this, ActivityLevelCell::getRootViewSize().width, getTouchGroup()->getTouchPriority() + 1);
  m_table = panels.table;
  m_gems = panels.gems;
  m_strength = panels.strength;
  if (auto* title = getWidget<ui::Label>("info_title3")) {
    title->setText(LocalizationUtil::getInstance()->getDataByKey("SelectLevel_MyCombat"));
    title->setFontName("comic sans ms.ttf");
    title->setFontSize(20);
  }
  m_combat = getWidget<ui::Label>("info_value3");
  return true;
}

void ActivityLevelLayer::onEnter() {
  BaseLayer::onEnter();
  m_hintShown = false;
  GameScene* scene = GameScene::getInstance();
  // The hire screen is taken off only if it hangs on this very layer, and without cleanup.
  if (BaseLayer* hire = scene->layerByType(kGameStateHireFriend, 0)) {
    if (hire->getParent() == this) hire->removeFromParentAndCleanup(false);
  }
  resetLastOperation();
  refresh();
  int act = lastActId();
  // The tower runs its tutorial check at once, while a timed activity leaves it to the actInfo
  // reply, when the list is fresh.
  if (act == kTowerActivity) {
    if (scene->m_previousState != kGameStateInfinity) NetManager::getInstance()->requestInfinityInfo();
    checkIfNeedPlayInfiCompleteAni();
    checkTutorial(nullptr);
  } else if (act != 0) {
    NetManager::getInstance()->requestActDetailInfo(act);
  }
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (sharer->getShowDrawCardAfterSettle()) {
    // The flag is cleared before the shop opens, so one settlement opens it once.
    sharer->setShowDrawCardAfterSettle(false);
    scene->showShop(0, false);
  }
  GetGameData()->getCardBagData()->syncCardGroups();
  // Only activity 1 keeps its scroll position between visits. This must follow refresh(), since
  // the bounds used for clamping come from the reloaded table.
  if (act == 1 && m_table) m_table->setContentOffset(clampOffset(m_table, sharer->getTrainLevelTableOffset()));
}

void ActivityLevelLayer::onExit() {
  if (lastActId() == 1 && m_table) UIDataSharer::getInstance()->setTrainLevelTableOffset(m_table->getContentOffset());
  // A purchase reply that comes after this finds no operation to repeat.
  resetLastOperation();
  BaseLayer::onExit();
}

void ActivityLevelLayer::update(float) { refreshStrength(); }

void ActivityLevelLayer::refreshStrength() {
  if (m_strength) m_strength->refresh();
}

void ActivityLevelLayer::refresh() {
  refreshStrength();
  CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
  if (m_combat) m_combat->setText(std::to_string(group ? group->getCombatValue() : 0));
  if (m_gems) m_gems->setNum(GetGameData()->getPlayerData()->getGem());
  m_entries->removeAllObjects();
  int act = lastActId();
  if (act != 0 && GetActivityConfig()->getDatById(act)) {
    if (const char* title = titleOf(act)) {
      if (auto* img = getWidget<ui::ImageView>("title_img")) img->loadTexture(std::string("UI/title_img/") + title + ".png");
    }
    if (act == kTowerActivity) {
      addTowerLevels();
    } else {
      addActivityLevels(act);
    }
  }
  if (!m_table) return;
  // The offset is read before the reload and put back after it, so a refresh doesn't make the list
  // jump. Clamping covers a list that has become shorter.
  Vec2 offset = m_table->getContentOffset();
  m_table->reloadData();
  m_table->setContentOffset(clampOffset(m_table, offset));
}

// Levels below the current one are listed as passed, then the current one. With getCurLevel() at 3
// and ten ids, rows 0 to 2 are passed and row 3 is the current level; at 10 there are ten passed
// rows and no current one.
void ActivityLevelLayer::addTowerLevels() {
  InfinityLevelData* tower = GetGameData()->getInfinityLevelData();
  InfinityLevelDat* row = GetInfLevelConfig()->getDatById(tower->getCurLayer());
  if (!row) return;
  const std::vector<int>& ids = row->getLevelIds();
  int passed = tower->getCurLevel();
  auto add = [this](bool pass, int mapId, int index) {
    InfiDetailData* e = InfiDetailData::create();
    e->setIsPass(pass);
    e->setMapId(mapId);
    e->setIndex(index);
    m_entries->addObject(e);
  };
  for (int i = 0; i < passed && i < static_cast<int>(ids.size()); ++i) add(true, ids[i], i);
  if (passed >= 0 && passed <= 9 && passed < static_cast<int>(ids.size())) add(tower->isCurLayerFinish(), ids[passed], passed);
}

// Call it only for an id the activity config knows, as refresh() ensures, because the config row
// is used without a null check. With no details or no levels the list stays empty and no next
// level is announced.
void ActivityLevelLayer::addActivityLevels(int actId) {
  Dictionary* details = GetGameData()->getActivities()->getActDetails();
  auto* detail = details ? dynamic_cast<ActivityDetailData*>(details->objectForKey(static_cast<intptr_t>(actId))) : nullptr;
  if (!detail || !detail->getActMaps()) return;
  std::vector<ActivityLevelDetailData*> levels;
  for (const DictElement& e : detail->getActMaps()->elements()) {
    if (auto* level = dynamic_cast<ActivityLevelDetailData*>(e.object)) levels.push_back(level);
  }
  std::sort(levels.begin(), levels.end(), sorter_activity_level);
  for (ActivityLevelDetailData* level : levels) m_entries->addObject(level);
  if (levels.empty()) return;
  // The next level after the highest listed one is announced, dark.
  std::vector<int> ids = GetActivityConfig()->getDatById(actId)->getLevelIds();
  auto at = std::find(ids.begin(), ids.end(), levels.back()->getMapId());
  // Nothing is announced if the highest level isn't in the config, is the last one there, or is
  // followed by 0.
  if (at == ids.end() || at + 1 == ids.end() || *(at + 1) == 0) return;
  ActivityLevelDetailData* next = ActivityLevelDetailData::create();
  next->setIsDummy(true);
  next->setMapId(*(at + 1));
  m_entries->addObject(next);
}

// Reverses the order, since entries are stored lowest first. With five entries, index 0 is row 4
// and index 4 is row 0.
int ActivityLevelLayer::getRow(int index) const { return static_cast<int>(m_entries->count()) - 1 - index; }

unsigned int ActivityLevelLayer::numberOfCellsInTableView(TableView*) {
  return static_cast<unsigned int>(m_entries->count());
}

Size ActivityLevelLayer::tableCellSizeForIndex(TableView*, unsigned int idx) {
  Size s = ActivityLevelCell::getRootViewSize();
  // Both ends of the list get the extra height. A single entry is both ends at once but gets it
  // only once.
  if (idx == 0 || getRow(static_cast<int>(idx)) == 0) s.height += kBottomMargin;
  return s;
}

TableViewCell* ActivityLevelLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    if (ActivityLevelCell* view = ActivityLevelCell::create()) {
      view->setTag(kCellTag);
      // The handler is set once, when the cell is made. Reused cells keep it, and the entry
      // arrives as its argument.
      view->setEnterHandler([this](Ref* entry) { enterEntry(entry); });
      cell->addChild(view);
    }
  }
  int row = getRow(static_cast<int>(idx));
  cell->setTag(row);
  auto* view = dynamic_cast<ActivityLevelCell*>(cell->getChildByTag(kCellTag));
  if (!view) return cell;
  // At index 0 the view is lifted by the margin, so the gap lies beneath it. Row 0 stays at 0,
  // which puts its extra height above.
  view->setPosition(Vec2(0, idx == 0 && row != 0 ? kBottomMargin : 0));
  Ref* entry = m_entries->objectAtIndex(row);
  view->loadData(entry);
  view->setIsFirstCell(row == 0);
  // A reused cell may still show the badge of its former level, so it is hidden before the check
  // below.
  view->hideNewImg();
  if (auto* level = dynamic_cast<ActivityLevelDetailData*>(entry)) {
    OpenSystemDat* open = GetOpenSystemConfig()->getInfoByMapID(level->getMapId());
    if (open && lastActId() != kTowerActivity && !open->getHasRuned()) view->showNewImg();
  }
  return cell;
}

void ActivityLevelLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  auto* view = cell ? dynamic_cast<ActivityLevelCell*>(cell->getChildByTag(kCellTag)) : nullptr;
  if (!view || !view->getData()) return;
  Touch* touch = table->getTouch();
  if (auto* level = dynamic_cast<ActivityLevelDetailData*>(view->getData())) {
    // The rush button is tested before the cell as a whole, so that a touch on it starts a rush
    // and not a battle.
    if (view->isRushBtnTouched(touch)) {
      SoundManager::getInstance()->playButtonTouchEffect();
      tryRushLevel(level);
      return;
    }
    if (!view->isTouched(touch)) return;
    if (OpenSystemDat* open = GetOpenSystemConfig()->getInfoByMapID(level->getMapId())) {
      open->setHasRuned(true);
      view->hideNewImg();
      SettingCache::getInstance()->saveNewImgCache();
    }
  } else if (!view->isTouched(touch)) {
    return;
  }
  // The touch is passed on as a finished press of the background, whose handler leads to
  // enterEntry().
  view->onBgImgTouched(view->getBgImg(), ui::TOUCH_EVENT_ENDED);
}

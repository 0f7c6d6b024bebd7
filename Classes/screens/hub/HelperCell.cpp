/*
 * Draws one guide entry and carries out its jump. The owner sets the entry index and calls
 * refresh, which fills in the title and introduction and asks statusOf for the status line.
 * statusOf reads the player, activity, quest and ladder data and returns a text with a ready flag;
 * setStatus turns the flag into the text colour and the state of the button. refreshTime repeats
 * just the status part for entries with a countdown. The cell doesn't handle touches itself: its
 * owner asks isButton2Touched and then calls enterToLayer.
 */
#include "screens/hub/HelperCell.h"

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/ActivityConfig.h"
#include "data/config/ActivityDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/ActivityData.h"
#include "data/model/ActivityDetailData.h"
#include "data/model/ActivityList.h"
#include "data/model/GameData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/LadderData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestsData.h"
#include "data/model/VipData.h"
#include "engine/Dictionary.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "screens/hub/CellTouch.h"
#include "screens/hub/HelperLayer.h"

using namespace engine;

namespace {

const Color3B kReady(123, 213, 43);
const Color3B kNotReady(255, 0, 0);

int level() { return GetGameData()->getPlayerData()->getLevel(); }

// Details are stored under the activity id as an integer key. The result is null when there is no
// entry for the id, and callers treat that as not ready.
ActivityDetailData* detailOf(int actId) {
  return dynamic_cast<ActivityDetailData*>(
      GetGameData()->getActivities()->getActDetails()->objectForKey(static_cast<intptr_t>(actId)));
}

// The status of an activity entry: locked by level, plays left while open,
// the countdown while closed.
void activityStatus(int actId, const char* playsKey, const char* countdownKey, std::string& text, bool& ready) {
  // The tests run from the most basic lock down: no config row, level too low, open, closed. A
  // missing activity record shares the level text even when the level is high enough.
  ActivityDat* row = GetActivityConfig()->getDatById(actId);
  ActivityData* act = GetGameData()->getActivities()->getActById(actId);
  ready = false;
  if (!row) {
    text = LocalizationUtil::getInstance()->getDataByKey("Act_NeverOpen");
  } else if (level() < row->getOpenLv() || !act) {
    text = DialogText::format("ActNotOpen_Lv", row->getOpenLv());
  } else if (act->isActivityOpen()) {
    ActivityDetailData* detail = detailOf(actId);
    text = DialogText::format(playsKey, detail ? detail->getTotalCanPlayCount(0) : 0);
    // Readiness depends on the detail being there, not on the count, so an open activity with 0
    // plays is drawn as ready. Without a detail the text shows 0 and the entry is red.
    ready = detail != nullptr;
  } else {
    text = DialogText::format(countdownKey, act->getTimerText());
  }
}

// Why activity 1 is closed (its entries are red while it is).
std::string trainingLock() {
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  ActivityDat* row = GetActivityConfig()->getDatById(1);
  if (!row) return loc->getDataByKey("Act_NeverOpen");
  if (level() < row->getOpenLv()) return DialogText::format("ActNotOpen_Lv", row->getOpenLv());
  // Other open types have no lock text here. The single space keeps the label non-empty, as
  // statusOf does by default.
  if (row->getOpenType() != 0) return " ";
  // The lock names the big map of the level that comes before the activity's first level, since
  // that is the one the player has to get through.
  std::vector<int> maps = row->getLevelIds();
  MapInfoDat* first = maps.empty() ? nullptr : GetMapInfoConfig()->getDatByID(maps.front());
  if (!first) return loc->getDataByKey("Act_NeverOpen");
  return DialogText::format("ActNotOpen_Map",
                            ResourceHelper::getBigMapName(ResourceHelper::getMapBigId(first->getPreMapId())));
}

}  // namespace

HelperCell* HelperCell::create() {
  // A cell that fails to initialise is deleted here, so callers get either null or an autoreleased
  // cell, which they must add to a parent or retain.
  auto* cell = new HelperCell;
  if (cell->init()) {
    cell->autorelease();
    return cell;
  }
  delete cell;
  return nullptr;
}

bool HelperCell::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0, 0));
  ui::Widget* model = ScreenHost::templateOf("UI/HelperCell.json");
  if (!model) return false;
  // The template is cloned because each cell needs its own widgets to change. Touch is turned off
  // on the clone's root, as the table's owner tests the button by position.
  ui::Widget* root = model->clone();
  root->setPosition(Vec2(0, 0));
  root->setTouchEnabled(false);
  addChild(root);
  // The table asks for the same size through getRootViewSize, so the cell and its slot can't
  // differ.
  setSize(getRootViewSize());
  using ui::Helper;
  m_title = Helper::requireWidgetAs<ui::Label>(root, "title_label");
  m_desc = Helper::requireWidgetAs<ui::Label>(root, "des_label");
  m_time = Helper::requireWidgetAs<ui::Label>(root, "time_label");
  for (ui::Label* l : {m_desc, m_time}) {
    if (!l) continue;
    l->setFontSize(20);
    UIUtil::setUILabelShadow(l, Size(0, -1.5f));
  }
  m_button = Helper::requireWidgetAs<ui::Button>(root, "cell_btn");
  if (auto* label = Helper::requireWidgetAs<ui::Label>(root, "cell_label")) {
    label->setText(LocalizationUtil::getInstance()->getDataByKey("Goto_Text"));
  }
  return true;
}

void HelperCell::statusOf(int index, std::string& text, bool& ready) {
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  GameData* data = GetGameData();
  ActivityList* acts = data->getActivities();
  // These defaults are the result for entries the switch doesn't name: ready, with a blank status
  // line.
  text = " ";
  ready = true;
  switch (index) {
    case 0: text = DialogText::format("Helper_Vip_Txt", data->getVipData()->getVipLv()); break;
    case 1:
      ready = acts->isActOpen(1);
      text = ready ? DialogText::format("Helper_PlayerLevel_Txt", level()) : trainingLock();
      break;
    case 10: text = DialogText::format("Helper_FreeCoinCount_Txt", HelperLayer::coinOffersLeft()); break;
    case 11:
      // Entry 11 leads to the same activity as entry 1 but shows the plays left rather than the
      // player's level.
      if (!acts->isActOpen(1)) {
        ready = false;
        text = trainingLock();
      } else {
        ActivityDetailData* detail = detailOf(1);
        ready = detail != nullptr;
        text = DialogText::format("Helper_TrainCount_Txt", detail ? detail->getTotalCanPlayCount(0) : 0);
      }
      break;
    case 12: {
      // Only the level locks this entry; whether the activity is open is not asked. Without a
      // config row the level test is skipped and the detail alone decides.
      ActivityDat* row = GetActivityConfig()->getDatById(5);
      if (row && level() < row->getOpenLv()) {
        ready = false;
        text = DialogText::format("ActNotOpen_Lv", row->getOpenLv());
      } else {
        ActivityDetailData* detail = detailOf(5);
        ready = detail != nullptr;
        text = DialogText::format("Helper_TrainCount_Txt", detail ? detail->getTotalCanPlayCount(0) : 0);
      }
      break;
    }
    case 13: {
      InfinityLevelData* t = data->getInfinityLevelData();
      ready = level() >= 15;
      // A finished layer counts as the next one: layer 4 shows as 4 while in progress and as 5
      // once finished.
      text = ready ? DialogText::format("Helper_InfinityLevel_Txt", t->getCurLevel() + (t->isCurLayerFinish() ? 1 : 0))
                   : DialogText::format("ActNotOpen_Lv", 15);
      break;
    }
    case 21:
      ready = level() >= 12;
      text = ready ? DialogText::format("Helper_MyRank_Txt", data->getLadderData()->getMyRank())
                   : DialogText::format("ActNotOpen_Lv", 12);
      break;
    case 22: {
      QuestsData* q = data->getQuestsData();
      ready = level() >= 18;
      // The text gets the tasks left and the limit: with a limit of 10 and 3 completed it receives
      // 7 and 10.
      text = ready ? DialogText::format("helper_RestRandomTaskTimes_Txt", q->getCompleteLimit() - q->getCompleteCount(),
                                        q->getCompleteLimit())
                   : DialogText::format("ActNotOpen_Lv", 18);
      break;
    }
    // The plays and countdown keys of the library entries are paired as the
    // circus entry's are not (plays first on every line here); kept as given.
    case 32: activityStatus(7, "helper_maxituanRestTimes_Txt", "helper_maxituanTime_Txt", text, ready); break;
    case 40: activityStatus(2, "helper_libraryTime_Txt", "helper_libraryRestTimes_Txt", text, ready); break;
    case 41: activityStatus(3, "helper_skillLibraryTime_Txt", "helper_skillLibraryRestTimes_Txt", text, ready); break;
    case 42: activityStatus(4, "helper_skillTrainTime_Txt", "helper_skillTrainRestTimes_Txt", text, ready); break;
    case 43: activityStatus(6, "helper_treasuryTime_Txt", "helper_treasuryRestTimes_Txt", text, ready); break;
    default: break;  // 2, 3, 20, 30, 31: always ready
  }
  (void)loc;
}

void HelperCell::setStatus(const std::string& text, bool ready) {
  if (m_time) {
    m_time->setText(text);
    UIUtil::setUILabelColor(m_time, ready ? kReady : kNotReady);
  }
  if (m_button) {
    // Disabling does more than change the look: isButton2Touched rejects a disabled button, so a
    // locked entry can't be entered by touch.
    m_button->setEnabled(ready);
    m_button->setBright(ready);
  }
}

void HelperCell::refresh() {
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  // The text keys count category and entry from 1, while the index counts from 0. Index 0 gives
  // 11, index 13 gives 24 and index 43 gives 54.
  int key = (m_index / 10 + 1) * 10 + m_index % 10 + 1;
  if (m_title) m_title->setText(loc->getDataByKey("HelperTitle" + std::to_string(key)));
  if (m_desc) m_desc->setText(loc->getDataByKey("HelperIntro" + std::to_string(key)));
  std::string text;
  bool ready = true;
  statusOf(m_index, text, ready);
  setStatus(text, ready);
}

void HelperCell::refreshTime() {
  // HelperLayer calls this for its cells on each update, so entries without a countdown leave at
  // once. For the others the ready flag is refreshed too, so a cell turns green when its activity
  // opens while on show.
  if (m_index != 32 && (m_index < 40 || m_index > 43)) return;
  std::string text;
  bool ready = true;
  statusOf(m_index, text, ready);
  setStatus(text, ready);
}

void HelperCell::enterToLayer() {
  GameScene* scene = GameScene::getInstance();
  // The activity id is shared first, then the state change is requested: entries 1, 11, 12, 32 and
  // 40 to 43 all go to the same state and differ only in this id.
  auto activity = [scene](int actId) {
    UIDataSharer::getInstance()->setLastActId(actId);
    scene->setNextState(kGameStateActivityLevel, 0);
  };
  switch (m_index) {
    case 0: scene->showShop(2, true); break;
    case 1: case 11: activity(1); break;
    case 2: scene->setNextState(kGameStateUpgrade, 0); break;
    case 3: scene->setNextState(kGameStateEvolution, 0); break;
    case 10: scene->showShop(3, true); break;
    case 12: activity(5); break;
    case 13: scene->setNextState(kGameStateInfinity, 0); break;
    case 20: scene->showShop(1, true); break;
    case 21: scene->setNextState(kGameStatePvp, 0); break;
    case 22: scene->setNextState(kGameStateTask, 2); break;
    case 30: scene->showShop(0, true); break;
    case 31: scene->setNextState(kGameStateSelectMap, 0); break;
    case 32: activity(7); break;
    case 40: activity(2); break;
    case 41: activity(3); break;
    case 42: activity(4); break;
    case 43: activity(6); break;
    default: break;
  }
}

bool HelperCell::isButton2Touched(Touch* touch) const {
  return m_button && m_button->isEnabled() && CellTouch::inside(m_button, touch, true);
}

// TownLayer's tutorial hooks: the main tutorial's texts and arrows by step,
// the branch tutorials of the features that open later, the "new" marks and
// the feature guide's hint on the main-quest button.
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "app/UIDataSharer.h"
#include "data/config/ActivityConfig.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/OpenSystemDat.h"
#include "data/model/ActivityList.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "screens/hub/FreewillFinger.h"
#include "screens/hub/HubTutorial.h"
#include "screens/hub/TownLayer.h"

using namespace engine;

namespace {
// A row missing from the config counts as already shown, so it raises no "new" mark.
bool hasRun(int row) {
  OpenSystemDat* dat = GetOpenSystemConfig()->getInfo(row);
  return !dat || dat->getHasRuned();
}
}  // namespace

// Shows what the current step and sub-step call for. In steps 1 to 8 it only reads them, so it
// must be called again after they change; a sub-step not listed adds nothing. Step 9 goes on to
// the branches and the guide.
void TownLayer::checkTutorial() {
  int step = HubTutorial::step();
  int sub = HubTutorial::subStep();
  ui::Layout* inner = getScrollView()->getInnerContainer();
  Vec2 initial = UIDataSharer::getInstance()->getTownScrollViewOffset();
  auto arrow = [this](const char* name, int style) { HubTutorial::arrow(getWidgetByName(name), style); };
  switch (step) {
    case 1:
      if (sub == 2) {
        // Returns the town to its stored offset before the text opens. The later sub-steps of this
        // step do not scroll, so their arrow relies on the position set here.
        inner->setPosition(initial);
        HubTutorial::text("NewPlayer_Dialogue02");
      }
      if (sub == 3) HubTutorial::text("NewPlayer_Dialogue03");
      if (sub == 4) arrow("battle_btn", HubTutorial::kPointerClick);
      return;
    case 2:
      if (sub == 21) {
        // An x of 0 shows the town's left end, where the scrolling starts.
        inner->setPositionX(0);
        arrow("upgrade_btn", HubTutorial::kPointerClick);
      }
      return;
    case 3:
      if (sub == 31) {
        inner->setPositionX(0);
        HubTutorial::text("NewPlayer_Dialogue11");
      }
      if (sub == 32) arrow("upgrade_btn", HubTutorial::kPointerClick);
      return;
    case 4:
      if (sub == 42) {
        inner->setPosition(initial);
        HubTutorial::text("NewPlayer_Dialogue13");
      }
      if (sub == 43) arrow("battle_btn", HubTutorial::kPointerClick);
      return;
    case 5:
      if (sub == 50) HubTutorial::text("NewPlayer_Dialogue33");
      if (sub == 51) arrow("drawcard_btn", HubTutorial::kPointerClick);
      return;
    case 6:
      if (sub == 55) HubTutorial::text("NewPlayer_Dialogue34");
      if (sub == 56) arrow("battle_btn", HubTutorial::kPointerClick);
      return;
    case 7:
      if (sub == 64) arrow("battle_btn", HubTutorial::kPointerClick);
      return;
    case 8:
      if (sub == 70) HubTutorial::text("NewPlayer_Dialogue35");
      if (sub == 71) arrow("main_quest_btn", HubTutorial::kPointerClick02);
      return;
    case 9:
      // The branch check comes first, then the main-quest guide. The delayed hint below is a
      // fallback that acts only if the guide's step is still 0 by then.
      checkTutorialBranch();
      checkFreewillTutorial();
      // checkTutorial can run many times on one screen; the flag keeps it from queueing the
      // delayed hint more than once.
      if (!m_freewillScheduled) {
        m_freewillScheduled = true;
        Action* later = Sequence::create({DelayTime::create(kFreewillHintDelay),
                                         CallFunc::create([this] { freewillTutorialToHelper(); })});
        // The tag allows the waiting action to be found or stopped by kFreewillActionTag.
        later->setTag(kFreewillActionTag);
        runAction(later);
      }
      return;
    default:
      HubTutorial::deactivate();
      BaseLayer::checkIfHasCompleteMainQuest();
      return;
  }
}

// Handles one branch per call: the first in the table that is unlocked and not complete, so the
// table's order is the priority. Only when none is pending do the notice picture and the main
// quest check get their turn.
void TownLayer::checkTutorialBranch() {
  PlayerData* player = GetGameData()->getPlayerData();
  TutorialData* tutorial = GetGameData()->getTutorialData();
  int sub = HubTutorial::subStep();
  auto setSub = [](int s) { HubTutorial::setSubStep(s); };
  struct Branch {
    bool unlocked;
    // n is the branch number used for completion, first is the sub-step that shows the text, and
    // second is the one that points at the target.
    int n, first, second;
    const char* text;
    const char* target;
    int style;
    bool openMenu;
  };
  const Branch branches[] = {
      {player->isActUnlock(), 1, 93, 94, "NewPlayer_Dialogue18", "activity_btn", HubTutorial::kPointerClick02, true},
      {player->isPVPUnlock(), 2, 105, 106, "NewPlayer_Dialogue21", "pvp_btn", HubTutorial::kPointerClick, false},
      {player->isInfiUnlock(), 3, 110, 111, "NewPlayer_Dialogue26", "activity_btn", HubTutorial::kPointerClick02, true},
      {player->isRandomTaskUnlock(), 4, 117, 118, "NewPlayer_Dialogue30", "task_btn", HubTutorial::kPointerClick03, true},
  };
  for (const Branch& b : branches) {
    if (!b.unlocked || tutorial->isBranchComplete(b.n)) continue;
    // An idle tutorial enters the branch here. For branch 2, idle becomes 105 with its text; once
    // the sub-step is 106, the arrow goes on "pvp_btn".
    if (sub == b.first || sub == HubTutorial::kSubStepIdle) {
      if (b.openMenu) {
        forceOpenArrow();
      } else {
        // View width less content width gives the x that shows the town's right end: a view of 960
        // over content of 1500 gives -540.
        float w = getScrollView()->getSize().width - getScrollView()->getInnerContainerSize().width;
        getScrollView()->getInnerContainer()->setPositionX(w);
      }
      setSub(b.first);
      HubTutorial::text(b.text);
    } else if (sub == b.second) {
      // Opened again because the menu may have been folded since the text, and the target sits
      // inside it.
      if (b.openMenu) forceOpenArrow();
      HubTutorial::arrow(getWidgetByName(b.target), b.style);
    } else {
      // The sub-step belongs to neither phase of this branch, so the overlay is hidden. The return
      // below still keeps later branches and the quest check from running.
      HubTutorial::deactivate();
    }
    return;
  }
  HubTutorial::deactivate();
  if (GetGameData()->getShowNoticePicture()) {
    // Cleared before the picture is shown, so each request shows it once.
    GetGameData()->setShowNoticePicture(false);
    GameScene::getInstance()->showNoticePictureLayer();
  }
  BaseLayer::checkIfHasCompleteMainQuest();
}

// Picks the guide's step from the current main quest. It does nothing without a quest or guide, or
// when the quest's state is not 0.
void TownLayer::checkFreewillTutorial() {
  QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
  FreewillTutorialData* guide = HubTutorial::guide();
  if (!quest || quest->getQuestState() != 0 || !guide) return;
  // A sub of -1 leaves the guide's sub-step as it is: quest 1003 sets step 4 and sub-step 6, while
  // quest 1000 sets only step 1.
  struct Row { int quest, step, sub; };
  static const Row kRows[] = {{1000, 1, -1}, {1001, 2, 1},   {1002, 3, -1},  {1003, 4, 6},  {1004, 5, -1},
                              {1005, 6, -1}, {1006, 7, -1},  {1020, 8, 13},  {1021, 9, 19}, {1027, 10, 25}};
  int step = 0, sub = -1;
  for (const Row& r : kRows) {
    if (r.quest == quest->getQuestId()) step = r.step, sub = r.sub;
  }
  // A quest outside the table falls back to step 11 once freewillTutorialToHelper has set its
  // flag. Without the flag the step stays 0 and the hint is taken away.
  if (step == 0 && guide->getFirstTutorialToHelper()) step = 11;
  if (step == 0) {
    FreewillFinger::remove(m_freewillHint);
    return;
  }
  guide->setStep(step);
  if (sub >= 0) guide->setSubStep(sub);
  showFreewillHint();
}

// Runs when the delay started in checkTutorial is over. A step other than 0 means the guide is
// already under way and is left alone. The flag set here makes later checks choose step 11 for
// quests outside the table.
void TownLayer::freewillTutorialToHelper() {
  FreewillTutorialData* guide = HubTutorial::guide();
  if (!guide || guide->getStep() != 0) return;
  guide->setFirstTutorialToHelper(true);
  guide->startTutorial(11);
  showFreewillHint();
}

// Makes the hint once and reuses it. The guide must exist: both callers in the tutorial code test
// for it first.
void TownLayer::showFreewillHint() {
  if (!m_freewillHint) m_freewillHint = FreewillFinger::createHint();
  HubTutorial::guide()->setFinger(m_freewillHint, getWidgetByName("main_quest_btn"), HubTutorial::kPointerClick02);
}

// Reads the badge counts, so these must be up to date before the call. The order inside matters,
// as later lines override marks set earlier.
void TownLayer::checkNewImgTutorial() {
  auto show = [this](const char* name, bool on) {
    if (ui::Widget* w = getWidgetByName(name)) w->setVisible(on);
  };
  show("text_new_arrow_img", false);
  show("notice_img_quest", badgeCount(kQuest) > 0);
  bool activities = isActivityHasRuned();
  bool sp = isSpActivityHasRuned();
  show("text_new_activity_img", !activities);
  show("text_new_sp_act_img", !sp);
  bool arrowMark = false;
  // Row 2 forces the special-activity mark on even when the line above has just hidden it.
  if (!hasRun(2)) {
    show("text_new_sp_act_img", true);
    arrowMark = true;
  }
  // The arrow stands for the special activities and for rows 2 and 3. The shop and ladder marks
  // below do not affect it.
  if (!sp || !hasRun(3)) arrowMark = true;
  show("text_new_task_img", !hasRun(3));
  if (hasRun(3)) show("notice_img_quest", badgeCount(kQuest) > 0);
  show("text_new_shop_img", !hasRun(4));
  show("text_new_pvp_img", !hasRun(1));
  // With the menu open the marks inside it can be seen, so the arrow carries one only while the
  // menu is folded.
  show("text_new_arrow_img", arrowMark && isMenuFolded());
  if (arrowMark) {
    // The "new" mark takes precedence over the total count, whether the menu is folded or not.
    if (ui::Widget* total = getBadge(kTotal).img) total->setVisible(false);
  }
}

namespace {
// False while some level of an entrance's activities opens a feature whose
// unlock was not shown and that activity is open (or not known yet).
bool entranceHasRun(int entrance) {
  ActivityList* acts = GetGameData()->getActivities();
  for (const auto& entry : GetActivityConfig()->getDats()) {
    ActivityDat* row = entry.second;
    if (!row || row->getEntrance() != entrance) continue;
    for (int mapId : row->getLevelIds()) {
      OpenSystemDat* open = GetOpenSystemConfig()->getInfoByMapID(mapId);
      // Levels that open no feature, or whose unlock was already shown, have no say in the result.
      if (!open || open->getHasRuned()) continue;
      int id = row->getActivityId();
      // A missing list or an activity not in it counts as open, so the mark shows. An activity
      // known to be closed does not hold the result back.
      if (!acts || !acts->getActById(id) || acts->isActOpen(id)) return false;
    }
  }
  // Also the result when no activity uses this entrance.
  return true;
}
}  // namespace

bool TownLayer::isActivityHasRuned() const { return entranceHasRun(1); }

bool TownLayer::isSpActivityHasRuned() const { return entranceHasRun(2); }

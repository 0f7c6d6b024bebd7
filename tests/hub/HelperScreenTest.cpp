// The guide screen through the game scene against the stand-in game server:
// the re-requests of its first visit (the ladder's only from level 12), the
// go button of every ready entry of each of the five categories, the sort
// that puts ready entries first, and the main-quest button's two faces and
// its absence once every main quest is done.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "animation/ZRCharaInst.h"
#include "app/UIDataSharer.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/QuestsData.h"
#include "data/model/SyncUIData.h"
#include "engine/NotificationCenter.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LabelBMFont.h"
#include "screens/hub/HelperCell.h"
#include "screens/hub/HelperLayer.h"

using namespace engine;
using zr::test::NetRecorder;

namespace {

constexpr const char* kQuests = "gamelogic.questHandler.quests";
constexpr const char* kLadder = "gamelogic.ladderHandler.ladderInfo";
constexpr const char* kActInfo = "gamelogic.activityHandler.actInfo";

class HelperScreen : public zr::test::ProgressTest {
 protected:
  HelperLayer* openHelper() {
    NetRecorder rec({kQuests});
    auto* screen = open<HelperLayer>(kGameStateHelper, 0);
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(until([&] { return rec.count(kQuests) >= 1; })) << session.log();
    frames(2);
    return screen;
  }
  // Frames until a refused or finished switch has settled.
  void settle() {
    until([&] { return game->getNextState() == kGameStateNone && game->getFadeState() == kFadeStateIdle; });
  }
  static std::vector<HelperCell*> cells(HelperLayer* screen) {
    std::vector<HelperCell*> out;
    for (Node* child : screen->getTableView()->getContainer()->getChildren()) {
      if (auto* c = dynamic_cast<HelperCell*>(child->getChildByTag(HelperLayer::kCellTag))) out.push_back(c);
    }
    return out;
  }
};

TEST_F(HelperScreen, FirstVisitAsksForLadderOnlyFromLevel12) {
  struct Case {
    int level;
    size_t ladderRequests;
  };
  for (const Case& c : {Case{11, 0}, Case{12, 1}}) {
    SCOPED_TRACE(c.level);
    operate("gamelogic.testHandler.changeLevel", ("{\"level\":" + std::to_string(c.level) + "}").c_str());
    NetRecorder rec({"gamelogic.playerHandler.getPlayerInfo"});
    NetManager::getInstance()->request("gamelogic.playerHandler.getPlayerInfo", Dictionary::create());
    ASSERT_TRUE(until([&] { return rec.count("gamelogic.playerHandler.getPlayerInfo") == 1; }));
    GetGameData()->getSyncUIData()->reset();
    size_t before = bodiesOf(kLadder).size();
    HelperLayer* screen = openHelper();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(until([&] { return bodiesOf(kActInfo).size() >= 7 * (c.ladderRequests + 1); }));
    frames(5);
    EXPECT_EQ(bodiesOf(kLadder).size() - before, c.ladderRequests);
    EXPECT_EQ(bodiesOf("gamelogic.itemHandler.shop").back(), R"({"type":2})");
    game->setNextState(kGameStateTown, 0);
    frames(10);
  }
}

TEST_F(HelperScreen, EveryReadyEntryGoesToItsPlace) {
  HelperLayer* screen = openHelper();
  ASSERT_NE(screen, nullptr);
  screenshot("helper_power");
  // entry -> state the go button asks for (-1: the shop overlay, no switch).
  const std::map<int, int> expected = {
      {0, -1}, {1, kGameStateActivityLevel}, {2, kGameStateUpgrade}, {3, kGameStateEvolution},
      {10, -1}, {11, kGameStateActivityLevel}, {20, -1}, {21, kGameStatePvp}, {30, -1},
      {31, kGameStateSelectMap}};
  std::map<int, int> seen;
  for (int tab = 1; tab <= 5; ++tab) {
    settle();
    if (game->m_currentState != kGameStateHelper) screen = openHelper();
    tap(screen, "left_btn_" + std::to_string(tab));
    frames(2);
    EXPECT_EQ(screen->getCurrentTag(), HelperLayer::kFirstTag + tab - 1);
    if (tab == 3) screenshot("helper_gems");
    std::vector<int> ready;
    for (HelperCell* cell : cells(screen))
      if (cell->getButton()->isEnabled()) ready.push_back(cell->getCellIndex());
    for (int index : ready) {
      settle();
      // An entry whose screen exists leaves the helper: back to the same tab.
      if (game->m_currentState != kGameStateHelper) {
        screen = openHelper();
        tap(screen, "left_btn_" + std::to_string(tab));
        frames(2);
      }
      for (HelperCell* cell : cells(screen)) {
        if (cell->getCellIndex() != index) continue;
        tapAt(centreOf(cell->getButton()));
        seen[index] = game->getNextState();
        if (game->getNextState() != kGameStateNone) continue;
        // A shop entry lays the shop over the guide: off again, and its
        // requests answered, before the next tap.
        until([&] { return !game->isOverlayFading(); });
        game->hideShop();
        until([&] { return !game->isTouchProtected(); });
      }
    }
  }
  for (const auto& e : expected) {
    ASSERT_TRUE(seen.count(e.first)) << "entry " << e.first << " not ready";
    EXPECT_EQ(seen[e.first], e.second) << "entry " << e.first;
  }
  EXPECT_EQ(seen.count(13), 0u);  // the tower needs level 15
  EXPECT_EQ(seen.count(40), 0u);  // activity 2 opens later
}

TEST_F(HelperScreen, ReadyEntriesSortFirst) {
  operate("gamelogic.testHandler.setActivityTime", R"({"actId":1,"openIn":0,"closeIn":0})");
  NetRecorder rec({"gamelogic.activityHandler.activities"});
  NetManager::getInstance()->requestActList();
  ASSERT_TRUE(until([&] { return rec.count("gamelogic.activityHandler.activities") == 1; }));
  HelperLayer* screen = openHelper();
  ASSERT_NE(screen, nullptr);
  tap(screen, "left_btn_1");
  frames(2);
  EXPECT_EQ(screen->getEntries(0), (std::vector<int>{0, 2, 3, 1}));  // activity 1 closed
  std::string text;
  bool ready = true;
  HelperCell::statusOf(1, text, ready);
  EXPECT_FALSE(ready);
}

// The main-quest button's face: caption, its bitmap font, the plate, and the
// two glows (the second mirrored) placed for the face's factors.
struct QuestFace {
  const char* caption;
  const char* font;
  const char* plate;
  float scale, top, bottom;
};

void expectFace(HelperLayer* screen, ui::Widget* button, const QuestFace& face) {
  auto* label = dynamic_cast<ui::LabelBMFont*>(ui::Helper::seekWidgetByName(button, "go_label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getStringValue(), LocalizationUtil::getInstance()->getDataByKey(face.caption));
  EXPECT_EQ(label->getFntFile(), face.font);
  EXPECT_EQ(dynamic_cast<ui::Button*>(button)->getTextureNormal(), face.plate);
  const Size size = button->getSize();
  const float reach = size.height * 0.4f;
  const float y[2] = {size.height / 2 + reach * face.top, size.height / 2 + 5 - reach * face.bottom};
  for (int i = 0; i < 2; ++i) {
    zr::animation::ZRCharaInst* glow = screen->getButtonFrameAnimation(i);
    ASSERT_NE(glow, nullptr) << i;
    EXPECT_EQ(glow->getParent(), button) << i;
    EXPECT_EQ(glow->getCurrentAnimationName(), "ui_button") << i;
    EXPECT_FLOAT_EQ(glow->getScaleX(), (i == 0 ? 0.7f : -0.7f) * face.scale) << i;
    EXPECT_FLOAT_EQ(glow->getScaleY(), 0.7f * face.scale) << i;
    EXPECT_FLOAT_EQ(glow->getPositionY(), y[i]) << i;
  }
}

TEST_F(HelperScreen, MainQuestButtonClaimsWhenComplete) {
  const QuestFace going{"Goto_Text", "UI/font/yellowbtn.fnt", "UI/upgrade_960/upgrade_button1.png", 0.8f, 0.9f, 0.9f};
  const QuestFace claiming{"GetReward_Text", "UI/font/greenbtn.fnt", "UI/popup_960/popup_button.png", 1, 1, 1};
  HelperLayer* screen = openHelper();
  ASSERT_NE(screen, nullptr);
  ui::Widget* button = find(screen, "Button_13");
  expectFace(screen, button, going);
  frames(10);  // the glows fade in from clear
  screenshot("helper_quest_in_progress");
  GetGameData()->getMapData()->setCurrentMapBigId(3);
  tap(screen, "Button_13");
  EXPECT_EQ(game->getNextState(), kGameStateSelectLevel);  // quest 1's map
  EXPECT_EQ(GetGameData()->getMapData()->getCurrentMapBigId(), 1);
  settle();
  if (game->m_currentState != kGameStateHelper) screen = openHelper();
  button = find(screen, "Button_13");

  operate("gamelogic.testHandler.questComplete", R"({"qId":1})");
  NetRecorder rec({kQuests});
  NetManager::getInstance()->requestGetQuestList();
  ASSERT_TRUE(until([&] { return rec.count(kQuests) == 1; }));
  frames(2);
  expectFace(screen, button, claiming);
  screenshot("helper_quest_complete");
}

}  // namespace

namespace {

// With every main quest done the quest button is not shown and takes no
// touch, and the panel names no quest; the next quest brings it back.
TEST_F(HelperScreen, WithoutAMainQuestTheQuestButtonIsNotShown) {
  HelperLayer* screen = openHelper();
  ASSERT_NE(screen, nullptr);
  ui::Widget* button = find(screen, "Button_13");
  ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
  Dictionary* quests = GetGameData()->getQuestsData()->getQuests();
  ASSERT_NE(GetGameData()->getQuestsData()->getCurMainQuest(), nullptr);
  Dictionary* held = Dictionary::create();
  held->retain();  // across frames, which drain the autorelease pool
  for (const DictElement& e : quests->elements()) held->setObject(e.object, e.intKey);
  quests->removeAllObjects();
  NotificationCenter::getInstance()->postNotification("onQuestChange", nullptr);
  frames(2);
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(button->isEnabled());
  for (const char* text : {"task_des_title", "task_des"}) {
    EXPECT_EQ(dynamic_cast<ui::Label*>(find(screen, text))->getStringValue(), "") << text;
  }
  screenshot("helper_no_main_quest");
  tapAt(centreOf(button));
  EXPECT_EQ(game->getNextState(), kGameStateNone);
  for (const DictElement& e : held->elements()) quests->setObject(e.object, e.intKey);
  held->release();
  NotificationCenter::getInstance()->postNotification("onQuestChange", nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(button->isEnabled());
}

}  // namespace

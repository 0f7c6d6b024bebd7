// The activity list and the tower screen through the game scene against the
// stand-in game server: an activity that opens on the clock while the list
// is shown and closes on the server's word, the placeholder ending the
// activities (no activity's name on it, in a reused cell too), entering an
// open activity; the tower's pips (clamped), its reset (and the toast once
// none is left), its ranking, and its promotion with the animation's shield
// (a refused one gives the pop-ups back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/ActivityData.h"
#include "data/model/GameData.h"
#include "data/model/InfinityLevelData.h"
#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/hub/ActivityCell.h"
#include "screens/hub/ActivityLayer.h"
#include "screens/hub/InfiCompleteLayer.h"
#include "screens/hub/InfinityLayer.h"

using namespace engine;
using zr::test::NetRecorder;

namespace {

constexpr const char* kActs = "gamelogic.activityHandler.activities";
constexpr const char* kInfo = "gamelogic.infiniteLevelHandler.info";
constexpr const char* kReset = "gamelogic.infiniteLevelHandler.reset";
constexpr const char* kLevelUp = "gamelogic.infiniteLevelHandler.levelUp";
constexpr const char* kTopHistory = "gamelogic.infiniteLevelHandler.topHistory";
constexpr const char* kTopRanks = "gamelogic.infiniteLevelHandler.topRanks";

class HubScreens : public zr::test::ProgressTest {
 protected:
  ActivityLayer* openList(int entrance) {
    NetRecorder rec({kActs});
    auto* screen = open<ActivityLayer>(kGameStateActivity, entrance);
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(until([&] { return rec.count(kActs) >= 1; })) << session.log();
    frames(2);
    return screen;
  }
  static ActivityCell* cellOf(ActivityLayer* screen, int actId) {
    for (Node* child : screen->getTableView()->getContainer()->getChildren()) {
      auto* cell = dynamic_cast<ActivityCell*>(child->getChildByTag(ActivityLayer::kCellTag));
      if (cell && cell->getActivityData() && cell->getActivityData()->getActId() == actId) return cell;
    }
    return nullptr;
  }
  static std::vector<int> shownIds(ActivityLayer* screen) {
    std::vector<int> ids;
    for (Ref* o : *screen->getShownActivities()) ids.push_back(static_cast<ActivityData*>(o)->getActId());
    return ids;
  }
  static std::string text(Node* root, const std::string& name) {
    auto* label = dynamic_cast<ui::Label*>(find(root, name));
    return label ? label->getStringValue() : std::string("<none>");
  }
  void askList() {
    NetRecorder rec({kActs});
    NetManager::getInstance()->requestActList();
    ASSERT_TRUE(until([&] { return rec.count(kActs) == 1; }));
    frames(1);
  }
  void confirmDialog(Node* layer) {
    frames(15);
    CommonPopUpView* dialog = nullptr;
    for (Node* n : layer->getChildren()) {
      if (auto* d = dynamic_cast<CommonPopUpView*>(n)) dialog = d;
    }
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 3; ++i) {
      ui::Button* b = dialog->getButton(i);
      if (b && b->getTag() == kButtonTagOk && b->isVisible()) {
        tapAt(centreOf(b));
        return;
      }
    }
    FAIL() << "no OK button";
  }
  InfinityLayer* openTower() {
    NetRecorder rec({kInfo, kTopHistory});
    auto* screen = open<InfinityLayer>(kGameStateInfinity, 0);
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(until([&] { return rec.count(kInfo) >= 1 && rec.count(kTopHistory) >= 1; })) << session.log();
    frames(2);
    return screen;
  }
};

TEST_F(HubScreens, ActivityOpensOnTheClockAndClosesOnTheServersWord) {
  operate("gamelogic.testHandler.setActivityTime", R"({"actId":2,"openIn":3,"closeIn":60})");
  ActivityLayer* screen = openList(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(shownIds(screen), (std::vector<int>{1, 2}));  // open first
  ActivityCell* cell = cellOf(screen, 2);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->isOpenShown());
  EXPECT_EQ(text(cell, "timer_title"), LocalizationUtil::getInstance()->getDataByKey("Act_TimeStart"));
  screenshot("activity_rewardlevels");

  frames(4, 1.0f);  // the client's clock runs the countdown out
  EXPECT_TRUE(cell->isOpenShown());
  EXPECT_EQ(text(cell, "timer_title"), LocalizationUtil::getInstance()->getDataByKey("Act_TimeRemain"));

  // Tapping the open activity enters its levels.
  tapAt(cell->convertToWorldSpace(Vec2(380, 74)));
  frames(2);
  EXPECT_EQ(UIDataSharer::getInstance()->getLastActId(), 2);
  ASSERT_TRUE(until([&] { return game->m_currentState == kGameStateActivityLevel; }));
  screen = openList(1);
  ASSERT_NE(screen, nullptr);

  operate("gamelogic.testHandler.setActivityTime", R"({"actId":2,"openIn":0,"closeIn":0})");
  askList();
  cell = cellOf(screen, 2);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->isOpenShown());
  EXPECT_EQ(shownIds(screen), (std::vector<int>{1, 2}));
}

TEST_F(HubScreens, ActivitiesEndWithThePlaceholderAndOpenTheTower) {
  operate("gamelogic.testHandler.changeLevel", R"({"level":16})");
  ActivityLayer* screen = openList(2);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(shownIds(screen), (std::vector<int>{8, -1}));
  ActivityCell* soon = cellOf(screen, -1);
  ASSERT_NE(soon, nullptr);
  EXPECT_TRUE(find(soon, "soon_img")->isVisible());
  EXPECT_FALSE(find(soon, "name_label")->isVisible());  // no activity's name on the placeholder
  // Another list reloads the rows into reused cells: the placeholder may get
  // the tower's, and still shows no name.
  askList();
  soon = cellOf(screen, -1);
  ASSERT_NE(soon, nullptr);
  EXPECT_FALSE(find(soon, "name_label")->isVisible());
  EXPECT_FALSE(soon->isOpenShown());
  // The title, the strength bar (its buy button at its right end) and the gem counter share the header.
  expectApart(screen, {"return_btn", "title_img", "strength_panel", "gem_panel"});
  // The title picture carries its words, not a clear picture.
  auto* title = dynamic_cast<ui::ImageView*>(find(screen, "title_img"));
  ASSERT_NE(title, nullptr);
  Image picture;
  ASSERT_TRUE(picture.initWithImageFile(FileUtils::getInstance()->fullPathForFilename(title->getTextureFile())));
  int inked = 0;
  for (int y = 0; y < picture.getHeight(); ++y) {
    for (int x = 0; x < picture.getWidth(); ++x) inked += picture.getPixel(x, y).a > 0;
  }
  EXPECT_GT(inked, 0) << title->getTextureFile();
  screenshot("activity_list");

  tapAt(soon->convertToWorldSpace(Vec2(380, 74)));  // the placeholder takes no touch
  frames(2);
  EXPECT_EQ(game->m_currentState, kGameStateActivity);

  NetRecorder rec({kInfo});
  ActivityCell* tower = cellOf(screen, 8);
  ASSERT_NE(tower, nullptr);
  tapAt(tower->convertToWorldSpace(Vec2(380, 74)));
  ASSERT_TRUE(until([&] { return game->m_currentState == kGameStateInfinity; }));
  EXPECT_EQ(UIDataSharer::getInstance()->getLastActId(), 8);
}

TEST_F(HubScreens, TowerPipsResetAndRanks) {
  operate("gamelogic.testHandler.setTower", R"({"level":0,"subLevel":4,"state":1})");
  InfinityLayer* screen = openTower();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getLitPips(), 5);  // four passed and the layer finished
  EXPECT_TRUE(find(screen, "p4")->isVisible());
  EXPECT_FALSE(find(screen, "p5")->isVisible());
  EXPECT_EQ(text(screen, "my_cur_level_value"), "1-5");
  EXPECT_EQ(text(screen, "high_rank_name_value"), "Bryn");
  EXPECT_EQ(text(screen, "high_rank_value"), "10-3");
  EXPECT_FALSE(screen->isPromoteActive());
  screenshot("tower");

  NetRecorder rec({kReset, kTopRanks});
  tap(screen, "reset_btn");
  ASSERT_NO_FATAL_FAILURE(confirmDialog(game->getPopUpLayer()));
  ASSERT_TRUE(until([&] { return rec.count(kReset) == 1; })) << session.log();
  frames(2);
  EXPECT_EQ(screen->getLitPips(), 0);
  EXPECT_EQ(text(screen, "today_reset_value"), "0");
  frames(15);
  size_t sent = bodiesOf(kReset).size();
  tap(screen, "reset_btn");  // none left today: only the toast
  frames(15);
  EXPECT_EQ(bodiesOf(kReset).size(), sent);

  tap(screen, "rank_btn");
  ASSERT_TRUE(until([&] { return rec.count(kTopRanks) == 1; })) << session.log();
}

TEST_F(HubScreens, TowerPromotesWithTenPipsLit) {
  operate("gamelogic.testHandler.setTower", R"({"level":0,"subLevel":12,"state":1})");
  InfinityLayer* screen = openTower();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getLitPips(), 10);  // a count past ten lights the ten there are
  EXPECT_TRUE(screen->isPromoteActive());
  screenshot("tower_promote_ready");

  NetRecorder rec({kLevelUp});
  tap(screen, "level1_promote");
  ASSERT_NO_FATAL_FAILURE(confirmDialog(game->getPopUpLayer()));
  ASSERT_TRUE(until([&] { return rec.count(kLevelUp) == 1; })) << session.log();
  EXPECT_EQ(GetGameData()->getInfinityLevelData()->getCurLayer(), 2);
  EXPECT_EQ(game->touchProtectionCount(InfinityLayer::kPromoteTouchProtect), 1);
  ASSERT_TRUE(until([&] { return game->touchProtectionCount(InfinityLayer::kPromoteTouchProtect) == 0; }));
  EXPECT_EQ(text(screen, "level0_title"), DialogText::format("INFI_LEVEL_TITLE", 2));
  EXPECT_EQ(screen->getLitPips(), 0);
  screenshot("tower_promoted");

  // A promotion the server refuses (no pip lit on the new layer) gives the
  // pop-ups back at once instead of keeping them away until the next screen.
  EXPECT_TRUE(GetGameData()->getEnableShowPopup());
  ui::Button* ok = ui::Button::create();
  ASSERT_NE(ok, nullptr);
  ok->setTag(kButtonTagOk);
  screen->onPromoteConfirm(ok, nullptr);
  EXPECT_FALSE(GetGameData()->getEnableShowPopup());
  ASSERT_TRUE(until([&] { return rec.count(kLevelUp) == 2; })) << session.log();
  EXPECT_EQ(GetGameData()->getInfinityLevelData()->getCurLayer(), 2);
  EXPECT_TRUE(GetGameData()->getEnableShowPopup());
}

TEST(TowerPips, CountIsClamped) {
  EXPECT_EQ(InfinityLayer::progressCount(0, false), 0);
  EXPECT_EQ(InfinityLayer::progressCount(9, true), 10);
  EXPECT_EQ(InfinityLayer::progressCount(10, true), 10);
  EXPECT_EQ(InfinityLayer::progressCount(-3, false), 0);
}

}  // namespace

namespace {

TEST_F(HubScreens, LayerCompleteWaitsForItsAnimationThenLeadsToTheTower) {
  ActivityLayer* list = openList(2);
  ASSERT_NE(list, nullptr);
  auto* done = dynamic_cast<InfiCompleteLayer*>(game->layerByType(kGameStateInfiComplete, 0));
  ASSERT_NE(done, nullptr);
  list->addChild(done, 100);
  EXPECT_FALSE(done->isDone());
  tap(done, "panel");  // ignored while the animation plays
  frames(2);
  EXPECT_EQ(done->getParent(), list);
  ASSERT_TRUE(until([&] { return done->isDone(); }));
  frames(2);
  screenshot("tower_layer_complete");  // the words shown by now
  tap(done, "panel");
  EXPECT_EQ(done->getParent(), nullptr);
  ASSERT_TRUE(until([&] { return game->m_currentState == kGameStateInfinity; }));
}

}  // namespace

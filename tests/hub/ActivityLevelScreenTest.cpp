// The activity level screen through the game scene against the stand-in game
// server: entered from the activity list, its level rows (the next level
// announced dark and untouchable), a level's battle reached through the hire
// screen and the battle screen's state, a refused rush that gives the pop-ups
// back, and a background touch that runs the start checks once.
#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/ActivityData.h"
#include "data/model/ActivityLevelDetailData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/hub/ActivityCell.h"
#include "screens/hub/ActivityLayer.h"
#include "screens/hub/ActivityLevelCell.h"
#include "screens/hub/ActivityLevelLayer.h"
#include "screens/hub/HireFriendLayer.h"

using namespace engine;
using zr::test::NetRecorder;

namespace {

constexpr const char* kActs = "gamelogic.activityHandler.activities";
constexpr const char* kActInfo = "gamelogic.activityHandler.actInfo";

class ActivityLevels : public zr::test::ProgressTest {
 protected:
  // The activity list of the reward levels, then a tap on activity 1.
  ActivityLevelLayer* enterTraining() {
    NetRecorder rec({kActs, kActInfo});
    auto* list = open<ActivityLayer>(kGameStateActivity, 1);
    EXPECT_NE(list, nullptr);
    if (!list) return nullptr;
    EXPECT_TRUE(until([&] { return rec.count(kActs) >= 1; })) << session.log();
    frames(2);
    ActivityCell* cell = nullptr;
    for (Node* child : list->getTableView()->getContainer()->getChildren()) {
      auto* c = dynamic_cast<ActivityCell*>(child->getChildByTag(ActivityLayer::kCellTag));
      if (c && c->getActivityData() && c->getActivityData()->getActId() == 1) cell = c;
    }
    EXPECT_NE(cell, nullptr);
    if (!cell) return nullptr;
    tapAt(cell->convertToWorldSpace(Vec2(380, 74)));
    until([&] { return game->m_currentState == kGameStateActivityLevel && game->getFadeState() == kFadeStateIdle; });
    EXPECT_TRUE(until([&] { return rec.count(kActInfo) >= 1; })) << session.log();
    frames(2);
    return dynamic_cast<ActivityLevelLayer*>(game->getCurLayer());
  }
  static ActivityLevelCell* cellOf(ActivityLevelLayer* screen, int mapId) {
    for (Node* child : screen->getTableView()->getContainer()->getChildren()) {
      auto* cell = dynamic_cast<ActivityLevelCell*>(child->getChildByTag(ActivityLevelLayer::kCellTag));
      auto* level = cell ? dynamic_cast<ActivityLevelDetailData*>(cell->getData()) : nullptr;
      if (level && level->getMapId() == mapId) return cell;
    }
    return nullptr;
  }
  static Vec2 bgCentre(ActivityLevelCell* cell) { return centreOf(cell->getBgImg()); }
  int dialogs() const {
    int n = 0;
    for (Node* child : game->getPopUpLayer()->getChildren()) n += dynamic_cast<CommonPopUpView*>(child) ? 1 : 0;
    return n;
  }
  HireFriendLayer* shownHire() const {
    auto* h = dynamic_cast<HireFriendLayer*>(game->layerByType(kGameStateHireFriend, 2));
    return h && h->getParent() ? h : nullptr;
  }
};

TEST_F(ActivityLevels, ListedFromTheActivityWithTheNextLevelDarkAndUntouchable) {
  ActivityLevelLayer* screen = enterTraining();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(UIDataSharer::getInstance()->getLastActId(), 1);
  // The server opens only the first level: it, then 50102 announced.
  ASSERT_EQ(screen->getEntries()->count(), 2u);
  auto* first = static_cast<ActivityLevelDetailData*>(screen->getEntries()->objectAtIndex(0));
  auto* next = static_cast<ActivityLevelDetailData*>(screen->getEntries()->objectAtIndex(1));
  EXPECT_EQ(first->getMapId(), 50101);
  EXPECT_FALSE(first->getIsDummy());
  EXPECT_EQ(next->getMapId(), 50102);
  EXPECT_TRUE(next->getIsDummy());
  // Table index 0 is the bottom cell: the last entry.
  EXPECT_EQ(screen->getRow(0), 1);
  ActivityLevelCell* dark = cellOf(screen, 50102);
  ASSERT_NE(dark, nullptr);
  auto* reason = dynamic_cast<ui::Label*>(find(dark, "reason_label"));
  ASSERT_NE(reason, nullptr);
  EXPECT_TRUE(reason->isVisible());
  EXPECT_FALSE(reason->getStringValue().empty());
  EXPECT_FALSE(find(dark, "cost_panel")->isVisible() && find(dark, "cost_value")->isVisible());
  frames(20);
  expectApart(screen, {"return_btn", "title_img", "info_title3", "strength_panel", "gem_panel"});
  EXPECT_FALSE(screenshot("activity_levels").empty());

  tapAt(bgCentre(dark));
  frames(2);
  EXPECT_EQ(shownHire(), nullptr);
  EXPECT_FALSE(GetGameData()->getMapData()->getIsActMap());
  EXPECT_EQ(dialogs(), 0);
}

TEST_F(ActivityLevels, ALevelsBattleGoesThroughTheHireScreenToTheBattleState) {
  ActivityLevelLayer* screen = enterTraining();
  ASSERT_NE(screen, nullptr);
  GetGameData()->getPlayerData()->setStrength(GetGameData()->getPlayerData()->getStrengthMax());
  ActivityLevelCell* cell = cellOf(screen, 50101);
  ASSERT_NE(cell, nullptr);
  tapAt(bgCentre(cell));
  MapData* map = GetGameData()->getMapData();
  EXPECT_TRUE(map->getIsActMap());
  EXPECT_EQ(map->getCurrentActMapId(), 50101);
  HireFriendLayer* hire = nullptr;
  ASSERT_TRUE(until([&] { return (hire = shownHire()) != nullptr && hire->getAssistants()->count() > 0; }));
  frames(15);
  screenshot("activity_level_hire");
  tap(hire, "skip_button");
  EXPECT_TRUE(until([&] { return game->m_currentState == kGameStateBattle; }));
}

TEST_F(ActivityLevels, ARefusedRushGivesThePopUpsBack) {
  ActivityLevelLayer* screen = enterTraining();
  ASSERT_NE(screen, nullptr);
  // The announced level is not open yet: the server refuses its rush.
  GetGameData()->getMapData()->setCurrentActMapId(50102);
  NetRecorder rec({"gamelogic.battleHandler.levelRush"});
  ui::Button* ok = ui::Button::create();
  ASSERT_NE(ok, nullptr);
  ok->setTag(kButtonTagOk);
  screen->onUseGemRushConfirm(ok, nullptr);
  EXPECT_FALSE(GetGameData()->getEnableShowPopup());
  ASSERT_TRUE(until([&] { return rec.count("gamelogic.battleHandler.levelRush") == 1; })) << session.log();
  frames(2);
  EXPECT_EQ(game->m_currentState, kGameStateActivityLevel);
  EXPECT_TRUE(GetGameData()->getEnableShowPopup());
}

TEST_F(ActivityLevels, BackgroundTouchRunsTheStrengthCheckOnce) {
  ActivityLevelLayer* screen = enterTraining();
  ASSERT_NE(screen, nullptr);
  PlayerData* player = GetGameData()->getPlayerData();
  player->setStrength(0);
  ASSERT_TRUE(player->canBuyStrength());
  ActivityLevelCell* cell = cellOf(screen, 50101);
  ASSERT_NE(cell, nullptr);
  tapAt(bgCentre(cell));
  frames(2);
  // One cost dialog, no hire screen: the check ran once and stopped the start.
  EXPECT_EQ(dialogs(), 1);
  EXPECT_EQ(shownHire(), nullptr);
  EXPECT_EQ(screen->getLastOperation(), ActivityLevelLayer::kOperationEnter);
  // The background's own handler takes the same checked path.
  cell->onBgImgTouched(cell->getBgImg(), ui::TOUCH_EVENT_ENDED);
  frames(2);
  EXPECT_EQ(dialogs(), 2);
  EXPECT_EQ(shownHire(), nullptr);
}

}  // namespace

// The opening-server activity screen opened through the game scene against
// the stand-in game server: the chosen kind's activities listed with the
// countdown, the login tab never shown, each tab's icon and the frame on the
// chosen tab, and a ready activity claimed once
// for a double tap with its reward in the dialog.
#include "RewardsRoad.h"
#include "data/model/GameData.h"
#include "data/model/OSAActData.h"
#include "data/model/OSAActDatas.h"
#include "engine/Array.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/ServerActLayer.h"
#include "screens/hub/TaskCell.h"

using namespace engine;
using zr::test::RewardsRoad;

namespace {

constexpr const char* kActs = "gamelogic.openServerActHandler.acts";
constexpr const char* kGain = "gamelogic.openServerActHandler.gainReward";

TEST_F(RewardsRoad, ServerActScreenListsTheKindAndClaimsAReadyActivityOnce) {
  auto* screen = open<ServerActLayer>(kGameStateServerAct);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(serverGot(kActs));
  ASSERT_TRUE(until([&] { return !GetGameData()->getOpenServerActs()->getIsJustInit(); }));
  frames(2);
  EXPECT_FALSE(engine::ui::Helper::seekWidgetByName(rootOf(screen), "tag_button1")->isVisible());
  EXPECT_EQ(screen->getType(), 1);
  ASSERT_GT(screen->getShownActs()->count(), 0u);
  EXPECT_TRUE(screen->getTableView()->isVisible());
  // Each shown tab carries its kind's icon beside its label; the frame marks the chosen one.
  for (int type : {1, 3, 4, 5, 6}) {
    Sprite* icon = screen->getTabIcon(type);
    ASSERT_NE(icon, nullptr) << type;
    auto* label = engine::ui::Helper::seekWidgetByName(screen->getTab(type), "tag_label" + std::to_string(type - 1));
    ASSERT_NE(label, nullptr) << type;
    auto box = [](Node* n) {
      Vec2 a = n->convertToWorldSpace(Vec2(0, 0));
      Vec2 b = n->convertToWorldSpace(Vec2(n->getContentSize().width, n->getContentSize().height));
      return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    };
    EXPECT_FALSE(box(icon).intersectsRect(box(label))) << type;
  }
  ASSERT_NE(screen->getSelectionMark(), nullptr);
  EXPECT_EQ(screen->getSelectionMark()->getParent(), screen->getTab(1));
  screenshot("server_act_list");
  tapAt(centreOf(screen->getTab(4)));
  frames(1);
  EXPECT_EQ(screen->getType(), 4);
  EXPECT_EQ(screen->getSelectionMark()->getParent(), screen->getTab(4));
  tapAt(centreOf(screen->getTab(1)));
  frames(1);
  ASSERT_EQ(screen->getType(), 1);

  // Make the first shown activity ready as the server would, then claim it.
  auto* act = static_cast<OSAActData*>(screen->getShownActs()->objectAtIndex(0));
  act->setState(1);
  screen->refresh();
  frames(1);
  TableViewCell* cell = screen->getTableView()->cellAtIndex(static_cast<unsigned int>(screen->getRow(0)));
  ASSERT_NE(cell, nullptr);
  auto* task = dynamic_cast<TaskCell*>(cell->getChildByTag(ServerActLayer::kCellTag));
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->getIsCellEnable());
  mark();
  Vec2 at = centreOf(task);
  tapNow(at);
  tapNow(at, 2);
  ASSERT_TRUE(serverGot(kGain));
  ASSERT_TRUE(until([&] { return !game->isTouchProtected(); }));
  frames(5);
  EXPECT_EQ(countRoute(kGain), 1u);
}

}  // namespace

// The town laid out in every resolution class: the scrolling town spans the
// window and opens at the class's initial offset, the header keeps to the
// left edge and the menus to the right, no widget sits beside the window, the
// side column's and the bottom menu's captions sit under their own icons,
// clear of them and of the next, the opening-server caption stays inside its
// round button, the switched-off survey and gem buttons are not shown, the
// fold button shows an arrow, and the parallax picture covers it from one
// end of the town to the other; the clouds stay clear of the bottom menu,
// folded or not, the opening-server one sunk behind an icon; the buildings the tutorial points at stand
// whole in the window, clear of the menus and clouds at the window's edges, where the tutorial shows them (the
// draw building lifted onto the overlay keeps its "new" mark); the world map
// likewise scrolls across the whole window.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "HubFixture.h"
#include "app/UIDataSharer.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/OpenSystemDat.h"
#include "data/model/GameData.h"
#include "data/model/OSAActDatas.h"
#include "data/model/TutorialData.h"
#include "engine/Image.h"
#include "engine/ui/ScrollView.h"
#include "screens/hub/SelectMapLayer.h"
#include "screens/hub/TownLayer.h"
#include "screens/login/TutorialLayer.h"
#include "support/WindowLayout.h"

using namespace engine;

namespace zr::test {
namespace {

class TownLayout : public HubTest, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  int resolutionClass() const override { return GetParam().type; }

  static Vec2 lowerLeft(ui::Widget* w) { return w->convertToWorldSpace(Vec2(0, 0)); }
  static Vec2 upperRight(ui::Widget* w) { return w->convertToWorldSpace(Vec2(w->getSize().width, w->getSize().height)); }
  static bool overlap(ui::Widget* a, ui::Widget* b) {
    auto [a0, a1] = windowBox(a);
    auto [b0, b1] = windowBox(b);
    return a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y;
  }
  // What stays at the window's edges while the town scrolls beneath.
  static std::vector<ui::Widget*> edgeMenus(TownLayer* town) {
    return {find(town, "vIcon0"), find(town, "vIcon1"), find(town, "vIcon2"), find(town, "arrow_btn"),
            find(town, "severAct_btn"), find(town, "cloud_1_img"), find(town, "cloud_2_img")};
  }
  static void expectClearOfMenus(TownLayer* town, ui::Widget* building, const std::string& where) {
    for (ui::Widget* menu : edgeMenus(town)) {
      EXPECT_FALSE(overlap(building, menu)) << building->getName() << " under " << menu->getName() << " " << where;
    }
  }
  static void expectWholeAndClear(TownLayer* town, ui::Widget* building, const std::string& where) {
    ASSERT_NE(building, nullptr) << where;
    Size win = Director::getInstance()->getWinSize();
    EXPECT_GE(lowerLeft(building).x, 0) << building->getName() << " " << where;
    EXPECT_LE(upperRight(building).x, win.width) << building->getName() << " " << where;
    expectClearOfMenus(town, building, where);
  }
};

TEST_P(TownLayout, FillsTheWindowWithTheMenusAtItsEdges) {
  UIDataSharer::getInstance()->resetAll();  // as a login does
  TownLayer* town = open<TownLayer>(kGameStateTown);
  ASSERT_NE(town, nullptr);
  frames(2);
  Size win = Director::getInstance()->getWinSize();
  ASSERT_EQ(win.width, UIUtil::getDesignSize(GetParam().type).width);

  ui::ScrollView* scroll = town->getScrollView();
  EXPECT_EQ(lowerLeft(scroll), Vec2(0, 0));
  EXPECT_EQ(upperRight(scroll).x, win.width);
  EXPECT_EQ(scroll->getInnerContainer()->getPosition(), UIDataSharer::getInstance()->getInitTownScrollViewOffset());

  // The header and the side column keep to the left edge, the bottom menu's
  // first icon and the arrow to the right edge, as in the 960 design.
  EXPECT_FLOAT_EQ(centreOf(find(town, "userinfo_button")).x, 50);
  EXPECT_FLOAT_EQ(centreOf(find(town, "vIcon0")).x, 50);
  EXPECT_FLOAT_EQ(win.width - centreOf(find(town, "icon0")).x, 960 - 867);
  EXPECT_FLOAT_EQ(win.width - centreOf(find(town, "arrow_btn")).x, 960 - 920);

  // Nothing of the screen's own sits beside the window (the bottom menu's
  // panel starts left of it by design; its icons are checked above).
  ui::Widget* root = find(town, "town_root");
  ASSERT_NE(root, nullptr);
  for (Node* child : root->getChildren()) {
    auto* w = dynamic_cast<ui::Widget*>(child);
    if (!w || !w->isVisible() || w->getName() == "back" || w->getName() == "menu_panel") continue;
    EXPECT_GE(lowerLeft(w).x, -0.5) << w->getName();
    EXPECT_LE(upperRight(w).x, win.width + 0.5) << w->getName();
  }
  // The side column unfolded: each caption right under its own icon, clear
  // of it, and with room to the next icon down.
  town->forceOpenArrow();
  frames(1);
  const char* side[][2] = {{"task_btn", "task_btn_title"}, {"activity_btn", "activity_btn_title"},
                           {"chat_btn", "chat_btn_title"}};
  for (int j = 0; j < 3; ++j) {
    ui::Widget* icon = find(town, side[j][0]);
    ui::Widget* caption = find(town, side[j][1]);
    ASSERT_TRUE(icon && caption) << j;
    const auto [i0, i1] = windowBox(icon);
    const auto [c0, c1] = windowBox(caption);
    EXPECT_LE(c1.y, i0.y) << side[j][1] << " over the bottom of its icon";
    EXPECT_GE(c1.y, i0.y - 8) << side[j][1] << " apart from its icon";
    EXPECT_NEAR((c0.x + c1.x) / 2, (i0.x + i1.x) / 2, 1) << side[j][1] << " not under its icon";
    if (j > 0) {
      EXPECT_GE(c0.y - windowBox(find(town, side[j - 1][0])).second.y, 6) << side[j][1] << " against " << side[j - 1][0];
    }
  }
  // The bottom menu likewise, its captions inside the window.
  for (const char* name : {"other_btn", "friend_btn", "item_btn", "cardset_btn", "reward_btn"}) {
    ui::Widget* icon = find(town, name);
    ui::Widget* caption = find(town, std::string(name) + "_title");
    ASSERT_TRUE(icon && caption) << name;
    const auto [i0, i1] = windowBox(icon);
    const auto [c0, c1] = windowBox(caption);
    EXPECT_LE(c1.y, i0.y) << name << "'s caption over the bottom of its icon";
    EXPECT_GE(c1.y, i0.y - 8) << name << "'s caption apart from its icon";
    EXPECT_GE(c0.y, 0) << name << "'s caption below the window";
  }
  // The opening-server caption sits on its round button, clear of the rim.
  {
    ui::Widget* button = find(town, "severAct_btn");
    ui::Widget* caption = find(town, "severAct_title");
    ASSERT_TRUE(button && caption);
    const auto [lo, hi] = windowBox(button);
    const Vec2 centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2);
    const float radius = (hi.x - lo.x) / 2;
    const auto [c0, c1] = windowBox(caption);
    for (Vec2 corner : {c0, c1, Vec2(c0.x, c1.y), Vec2(c1.x, c0.y)}) {
      EXPECT_LE(corner.distance(centre), radius - 1) << "severAct_title past its button's rim";
    }
    // Shown only while the activities run; shown here for the picture.
    const bool shown = button->isVisible();
    button->setVisible(true);
    screenshot(std::string("town_serveract_") + GetParam().name);
    button->setVisible(shown);
  }
  // The top right captions hang under their round buttons, off the rim and
  // clear of the opening-server button below.
  const char* topRight[][2] = {{"iap_btn", "iap_title"}, {"main_quest_btn", "main_quest_title"}};
  for (const auto& [name, title] : topRight) {
    ui::Widget* button = find(town, name);
    ui::Widget* caption = find(town, title);
    ASSERT_TRUE(button && caption) << name;
    const auto [b0, b1] = windowBox(button);
    const auto [c0, c1] = windowBox(caption);
    EXPECT_LE(c1.y, b0.y) << name << "'s caption over its button";
    EXPECT_GE(c1.y, b0.y - 4) << name << "'s caption apart from its button";
    EXPECT_NEAR((c0.x + c1.x) / 2, (b0.x + b1.x) / 2, 1) << name << "'s caption not under its button";
    EXPECT_FALSE(overlap(caption, find(town, "severAct_btn"))) << name << "'s caption on the opening-server button";
  }
  // Off until the game turns them on, and then not as dead buttons.
  for (const char* off : {"inquiry_btn", "add_gem_btn"}) {
    ui::Widget* w = find(town, off);
    ASSERT_NE(w, nullptr) << off;
    EXPECT_FALSE(w->isEnabled()) << off;
    EXPECT_FALSE(w->isVisible()) << off;
  }
  // The fold button shows its arrow, not a filled plate: its corners are see-through.
  Image arrow;
  ASSERT_TRUE(arrow.initWithImageFile(binaryDir() + "/assets/UI/hub_960/arrow.png"));
  const int aw = arrow.getWidth(), ah = arrow.getHeight();
  auto alpha = [&](int x, int y) { return arrow.getData()[(static_cast<size_t>(y) * aw + x) * 4 + 3]; };
  EXPECT_EQ(alpha(1, 1), 0);
  EXPECT_EQ(alpha(aw - 2, ah - 2), 0);
  EXPECT_GT(alpha(aw / 2, ah / 2), 0);
  screenshot(std::string("town_") + GetParam().name);

  // The parallax picture covers the window at both ends of the town.
  ui::Widget* back = find(town, "back");
  ASSERT_NE(back, nullptr);
  for (bool right : {false, true}) {
    if (right)
      scroll->jumpToRight();
    else
      scroll->jumpToLeft();
    frames(1);
    EXPECT_LE(lowerLeft(back).x, 0) << (right ? "right end" : "left end");
    EXPECT_GE(upperRight(back).x, win.width) << (right ? "right end" : "left end");
  }
}

// The clouds float between the bottom menu and the buildings, clear of both
// and of the fold button, folded or not; the opening-server cloud, sunk 80
// while its button is off, hides wholly behind a menu icon drawn over it.
TEST_P(TownLayout, CloudsStayClearOfTheBottomMenu) {
  UIDataSharer::getInstance()->resetAll();
  OSAActDatas* acts = GetGameData()->getOpenServerActs();
  const double cd = acts->getCd();
  const bool justInit = acts->getIsJustInit();
  TownLayer* town = open<TownLayer>(kGameStateTown);
  ASSERT_NE(town, nullptr);
  frames(2);
  ui::Widget* root = find(town, "town_root");
  ui::Widget* menu = find(town, "menu_panel");
  ASSERT_TRUE(root && menu);
  const auto& kids = root->getChildren();
  const auto order = [&](ui::Widget* w) { return std::find(kids.begin(), kids.end(), w) - kids.begin(); };
  float buildingsBottom = Director::getInstance()->getWinSize().height;
  for (const char* b : {"upgrade_btn", "quest_btn", "pvp_btn", "battle_btn", "drawcard_btn", "guild_btn"}) {
    if (ui::Widget* w = find(town, b)) buildingsBottom = std::min(buildingsBottom, windowBox(w).first.y);
  }
  std::vector<ui::Widget*> menuPieces = {find(town, "arrow_btn")};
  for (const char* name : {"other_btn", "friend_btn", "item_btn", "cardset_btn", "reward_btn"}) {
    menuPieces.push_back(find(town, name));
    menuPieces.push_back(find(town, std::string(name) + "_title"));
  }
  for (const char* badge : {"notice_img_friend", "notice_img_item", "notice_img_reward", "notice_img_total"})
    menuPieces.push_back(find(town, badge));
  auto expectClear = [&](const std::string& state, ui::Widget* hidden) {
    for (const char* name : {"cloud_0_img", "cloud_1_img", "cloud_2_img"}) {
      ui::Widget* cloud = find(town, name);
      ASSERT_NE(cloud, nullptr) << name;
      if (!cloud->isVisible() || cloud == hidden) continue;
      EXPECT_LE(windowBox(cloud).second.y, buildingsBottom) << name << " over the buildings " << state;
      for (ui::Widget* piece : menuPieces) {
        ASSERT_NE(piece, nullptr);
        if (piece->isVisible() && piece->getParent()->isVisible()) {
          EXPECT_FALSE(overlap(cloud, piece)) << name << " on " << piece->getName() << " " << state;
        }
      }
    }
  };
  for (const bool on : {true, false}) {
    acts->setCd(on ? 3600 : 0);
    acts->setIsJustInit(false);
    town->refreshOpenServerAct();
    ui::Widget* sunk = on ? nullptr : find(town, "cloud_2_img");
    expectClear(on ? "unfolded" : "unfolded, opening-server off", sunk);
    if (sunk) {
      // Behind a menu icon's plate: inside its box, drawn before the menu.
      const auto [c0, c1] = windowBox(sunk);
      bool behind = false;
      for (ui::Widget* piece : menuPieces) {
        const auto [p0, p1] = windowBox(piece);
        if (dynamic_cast<ui::Button*>(piece) && piece != menuPieces.front() && c0.x >= p0.x && c1.x <= p1.x &&
            c0.y >= p0.y && c1.y <= p1.y)
          behind = true;
      }
      EXPECT_TRUE(behind) << "the sunk cloud shows";
      EXPECT_LT(order(sunk), order(menu));
    }
    screenshot(std::string("town_clouds_") + (on ? "" : "sunk_") + GetParam().name);
  }
  town->onArrowTouched(nullptr, ui::TOUCH_EVENT_ENDED);
  frames(30);
  ASSERT_TRUE(town->isMenuFolded());
  expectClear("folded", nullptr);
  screenshot(std::string("town_clouds_folded_") + GetParam().name);
  acts->setCd(cd);
  acts->setIsJustInit(justInit);
}

TEST_P(TownLayout, TutorialBuildingsStandClearWhereTheTutorialShowsThem) {
  UIDataSharer::getInstance()->resetAll();
  OpenSystemDat* shopRow = GetOpenSystemConfig()->getInfo(4);
  ASSERT_NE(shopRow, nullptr);
  const bool shopRan = shopRow->getHasRuned();
  shopRow->setHasRuned(false);
  // Main step 5 points at the draw building without scrolling the town.
  GetGameData()->getTutorialData()->setStep(5);
  auto* overlay = dynamic_cast<TutorialLayer*>(game->getTutorialLayer());
  ASSERT_NE(overlay, nullptr);
  overlay->setTutorialSubStep(51);
  TownLayer* town = open<TownLayer>(kGameStateTown);
  ASSERT_NE(town, nullptr);
  frames(2);
  ui::Widget* draw = find(overlay->getPanel(), "drawcard_btn");
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(overlay->getTarget(), draw);
  ui::Widget* mark = find(draw, "text_new_shop_img");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isVisible()) << "the shop's unlock was not shown yet";
  expectWholeAndClear(town, draw, "lifted");
  screenshot(std::string("town_tutorial_draw_") + GetParam().name);
  shopRow->setHasRuned(shopRan);

  // Steps 1 and 4 point at the campaign building from the initial offset,
  // where no building sits under the menus.
  overlay->deactivate();
  ui::ScrollView* scroll = town->getScrollView();
  ASSERT_EQ(scroll->getInnerContainer()->getPosition(), UIDataSharer::getInstance()->getInitTownScrollViewOffset());
  expectWholeAndClear(town, find(town, "battle_btn"), "at the initial offset");
  for (const char* b : {"upgrade_btn", "quest_btn", "rewad_activity_btn", "pvp_btn", "battle_btn", "drawcard_btn",
                        "secret_shop_btn", "guild_btn"}) {
    if (ui::Widget* w = find(town, b)) expectClearOfMenus(town, w, "at the initial offset");
  }
  // Steps 2 and 3 scroll to the left end for the upgrade building, the
  // ladder's branch to the right end for the ladder.
  scroll->getInnerContainer()->setPositionX(0);
  expectWholeAndClear(town, find(town, "upgrade_btn"), "at the left end");
  scroll->getInnerContainer()->setPositionX(scroll->getSize().width - scroll->getInnerContainerSize().width);
  expectWholeAndClear(town, find(town, "pvp_btn"), "at the right end");
}

TEST_P(TownLayout, WorldMapScrollsAcrossTheWholeWindow) {
  auto* map = open<SelectMapLayer>(kGameStateSelectMap);
  ASSERT_NE(map, nullptr);
  frames(2);
  Size win = Director::getInstance()->getWinSize();
  ui::ScrollView* scroll = map->getScrollView();
  EXPECT_EQ(lowerLeft(scroll), Vec2(0, 0));
  EXPECT_EQ(upperRight(scroll).x, win.width);
  EXPECT_FLOAT_EQ(centreOf(find(map, "map_return_btn")).x, 50);
  EXPECT_FLOAT_EQ(win.width - centreOf(find(map, "get_reward_btn")).x, 960 - 900);
  screenshot(std::string("world_map_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Classes, TownLayout,
                         resolutionClasses(),
                         resolutionClassName);

}  // namespace
}  // namespace zr::test

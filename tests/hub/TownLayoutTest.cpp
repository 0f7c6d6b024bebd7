// The town laid out in every resolution class: the scrolling town spans the
// window and opens at the class's initial offset, the header keeps to the
// left edge and the menus to the right, no widget sits beside the window,
// and the parallax picture covers it from one end of the town to the other;
// the world map likewise scrolls across the whole window.
#include <string>

#include "HubFixture.h"
#include "app/UIDataSharer.h"
#include "engine/ui/ScrollView.h"
#include "screens/hub/SelectMapLayer.h"
#include "screens/hub/TownLayer.h"

using namespace engine;

namespace zr::test {
namespace {

struct Resolution {
  const char* name;
  int type;
};

class TownLayout : public HubTest, public ::testing::WithParamInterface<Resolution> {
 protected:
  int resolutionClass() const override { return GetParam().type; }

  static Vec2 lowerLeft(ui::Widget* w) { return w->convertToWorldSpace(Vec2(0, 0)); }
  static Vec2 upperRight(ui::Widget* w) { return w->convertToWorldSpace(Vec2(w->getSize().width, w->getSize().height)); }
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
                         ::testing::Values(Resolution{"960", kUIFileResourceType960},
                                           Resolution{"wide", kUIFileResourceTypeIphone5},
                                           Resolution{"tall", kUIFileResourceTypeIpad}),
                         [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr::test

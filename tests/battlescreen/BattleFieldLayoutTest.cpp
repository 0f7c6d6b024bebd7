// The battle screen laid out in every resolution class: the field, its card
// views and figures, the friend slot and the scene all take the class's
// battle-scene offset together, the scene covers the window, the screen's
// widgets stay inside it (the field panel filling it, the lane bubbles at the
// field's end), and a drag lands on the cell it is shown over.
// Cases:
//   Classes/FieldLayout.CardsStandOnTheirCells   960 x 640, 1136 x 640, 1024 x 768: card views, the
//                                                friend slot and the fighting figures on their cells;
//                                                the scene covers the field's band edge to edge
//                                                and the whole window (the tall class's bands above
//                                                and below the field) in formation, fighting,
//                                                looking at the enemies and at the throne; the
//                                                menu's dim darkens the whole window
//                                                the eye clear of the lane bubbles; the formation's
//                                                arrows, pager buttons and combat value leave with their panels;
//                                                the auto-formation button clear of the start button;
//                                                the exit and menu buttons captioned
//   Classes/FieldLayout.ShakenCameraShowsNoEdge   the scene and the super-skill dim cover the window
//                                                 at the corners of a shake
//   Classes/FieldLayout.EyeLooksAtTheEnemiesAndBack   the eye returns on the other side, inside the
//                                                     window, and brings the formation back
//   Classes/FieldLayout.DraggedCardLandsOnTheCellUnderIt   and the combat value panel follows the group
//   Classes/FieldLayout.BrokenThronePansByTheClassThenLoses   the pan's length by class, the fight-UI
//                                                             instance breaks the throne in the window
//   Classes/FieldLayout.ThroneDrawsAJewel   the throne's animation draws a cut gem, not a disc
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "app/widgets/CombatValuePanel.h"
#include "battle/BattleBubble.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LabelBMFont.h"
#include "support/WindowCover.h"
#include "support/WindowLayout.h"
#include "animation/ZRCharaInst.h"
#include "battle/BattleCardView.h"
#include "battle/BattleFieldView.h"
#include "battle/BattleUnitView.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ImageView.h"

namespace zr::test {
namespace {

struct Resolution {
  const char* name;
  int type;
  float throneArea;  // how far the camera pans to show the throne
};

class FieldLayout : public BattleScreen, public ::testing::WithParamInterface<Resolution> {
 protected:
  int resolutionClass() const override { return GetParam().type; }

  static engine::Vec2 world(engine::Node* node, const engine::Vec2& local = engine::Vec2(0, 0)) {
    return node->convertToWorldSpace(local);
  }
  // Lower-left corner of the cell (column, lane) on the window.
  static engine::Vec2 cellCorner(int pos) {
    BattleMap::Point p = BattleMap::getPoint(pos);
    return engine::Vec2(117 + 82 * p.x, 52 + 102 * p.y) + UIUtil::getBattleSceneOffset();
  }
  static void expectAt(const engine::Vec2& got, const engine::Vec2& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.5) << what;
    EXPECT_NEAR(got.y, want.y, 0.5) << what;
  }
  // Every shown widget of the layout lies inside the window; the field
  // panel covers it and the lane bubbles stay at the field's right end.
  void expectWidgetsPlaced() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* root = screen->getPageView();
    while (root && !(dynamic_cast<engine::ui::Widget*>(root) && root->getName() == "BattleUIView"))
      root = root->getParent();
    ASSERT_NE(root, nullptr);
    int placed = 0;
    for (engine::Node* child : root->getChildren()) {
      auto* widget = dynamic_cast<engine::ui::Widget*>(child);
      if (!widget || !widget->isVisible() || widget->getName().rfind("top_", 0) == 0) continue;
      engine::Size s = widget->getSize();
      engine::Vec2 lo = world(widget), hi = world(widget, engine::Vec2(s.width, s.height));
      const std::string& name = widget->getName();
      if (name == "battle_panel") {
        ++placed;
        expectAt(lo, engine::Vec2(0, 0), name);
        expectAt(hi, engine::Vec2(win.width, win.height), name);
      } else if (name == "bubble_panel") {
        ++placed;
        expectAt(lo, cellCorner(BattleMap::getPos(9, 0)) + engine::Vec2(23, 0), name);
      }
      EXPECT_GE(lo.x, -0.5) << name;
      EXPECT_GE(lo.y, -0.5) << name;
      EXPECT_LE(hi.x, win.width + 0.5) << name;
      EXPECT_LE(hi.y, win.height + 0.5) << name;
    }
    EXPECT_EQ(placed, 2);
  }
  std::string shot(const char* what) { return screenshot(std::string(what) + "_" + GetParam().name); }
  // Something is drawn at every point of the window (over the dialogs a
  // battle without a server raises).
  void expectWindowCovered(const std::string& what) {
    clearDialogs();
    std::optional<engine::Vec2> bare = firstBarePoint();
    EXPECT_FALSE(bare) << what << ": nothing drawn at " << bare->x << "," << bare->y;
  }

  // Drawn: the node and everything above it shown.
  static bool drawn(engine::Node* node) {
    for (; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return true;
  }
  static engine::Vec2 centre(engine::ui::Widget* w) {
    auto [lo, hi] = windowBox(w);
    return (lo + hi) * 0.5f;
  }
  static bool overlap(engine::ui::Widget* a, engine::ui::Widget* b) {
    auto [alo, ahi] = windowBox(a);
    auto [blo, bhi] = windowBox(b);
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
  }
  engine::ui::Widget* widget(const std::string& name) {
    engine::Node* root = screen->getPageView();
    while (root && root->getName() != "BattleUIView") root = root->getParent();
    return engine::ui::Helper::requireWidget(dynamic_cast<engine::ui::Widget*>(root), name);
  }
  engine::ui::Widget* eye() { return widget("view_button"); }
};

TEST_P(FieldLayout, CardsStandOnTheirCells) {
  step(15, 1.0f / 30);
  engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Size design = UIUtil::getDesignSize(GetParam().type);
  ASSERT_EQ(win.width, design.width);

  // Formation: each view's corner one point inside its cell's.
  ASSERT_EQ(screen->getOnFieldCardViews()->count(), 5u);
  for (engine::Ref* r : *screen->getOnFieldCardViews()) {
    auto* view = static_cast<BattleCardView*>(r);
    expectAt(world(view->getParent(), view->getPosition()), cellCorner(view->getTag()) - engine::Vec2(1, -1),
             "card view at " + std::to_string(view->getTag()));
  }
  engine::ui::ImageView* friendArea = screen->getFriendArea();
  ASSERT_TRUE(friendArea->isVisible());
  ASSERT_EQ(friendArea->getTag(), 13);
  engine::Size fs = friendArea->getSize();
  expectAt(world(friendArea, engine::Vec2(fs.width / 2, fs.height / 2)), cellCorner(13) + engine::Vec2(41, 51),
           "friend slot centre");
  expectAt(world(screen->getLimitArea()), cellCorner(BattleMap::getPos(3, 0)), "class limit");

  // The scene spans the window across the field's 640-point band.
  engine::Sprite* bg = screen->getBackground();
  ASSERT_NE(bg->getTexture(), nullptr);
  engine::Size bs = bg->getContentSize();
  engine::Vec2 lo = world(bg), hi = world(bg, engine::Vec2(bs.width, bs.height));
  engine::Vec2 offset = UIUtil::getBattleSceneOffset();
  EXPECT_LE(lo.x, 0);
  EXPECT_GE(hi.x, win.width);
  EXPECT_LE(lo.y, offset.y);
  EXPECT_GE(hi.y, offset.y + 640);
  // Panning to the throne or to the enemies keeps it covered.
  EXPECT_LE(lo.x + BattleLayer::getBattleAreaLeftWidth(), 0);
  EXPECT_GE(hi.x - 500, win.width);
  expectWidgetsPlaced();
  ASSERT_NE(eye(), nullptr);
  // The bubbles of a lane, their counts and the eye stand apart.
  int shownBubbles = 0;
  for (int lane = 0; lane < 5; ++lane) {
    BattleBubble* lb = screen->getLaneBubble(lane);
    for (int i = 0; i < 3; ++i) {
      engine::ui::Widget* bubble = lb->getBubble(i);
      if (!drawn(bubble)) continue;
      ++shownBubbles;
      EXPECT_FALSE(overlap(eye(), bubble)) << "the eye covers a bubble of lane " << lane;
      for (int j = 0; j < 3; ++j) {
        if (j == i || !drawn(lb->getBubble(j))) continue;
        EXPECT_FALSE(overlap(bubble, lb->getBubble(j))) << "lane " << lane << " bubbles " << i << " and " << j;
        EXPECT_FALSE(overlap(lb->getCountLabel(i), lb->getBubble(j))) << "lane " << lane << " count " << i;
      }
    }
  }
  EXPECT_EQ(shownBubbles, 4) << "lanes 1 and 3 hold one class, lane 2 two";
  // The skill box stays off the cells a formation can use (four columns at most).
  engine::ui::Widget* skills = widget("skill_bg");
  ASSERT_TRUE(drawn(skills));
  auto [skillLo, skillHi] = windowBox(skills);
  for (int column = 0; column < 4; ++column)
    for (int lane = 0; lane < 5; ++lane) {
      engine::Vec2 lo = cellCorner(BattleMap::getPos(column, lane)), hi = lo + engine::Vec2(82, 102);
      EXPECT_FALSE(skillLo.x < hi.x && lo.x < skillHi.x && skillLo.y < hi.y && lo.y < skillHi.y)
          << "the skill box covers column " << column << " lane " << lane;
    }
  for (const char* name : {"auto_embattle_btn", "start_button", "cardset_panel"})
    EXPECT_FALSE(overlap(skills, widget(name))) << name;
  // The auto-formation button keeps clear of the start button and its glow.
  EXPECT_GE(windowBox(widget("start_button")).first.x - windowBox(widget("auto_embattle_btn")).second.x, 12);
  EXPECT_TRUE(hasCaption(widget("exit_btn"))) << "the exit button says what it does";
  expectWindowCovered("formation");
  shot("formation");

  // Fighting: every figure stands on its card's cell.
  startBattle();
  BattleFieldView* field = BattleFieldView::current();
  ASSERT_NE(field, nullptr);
  int figures = 0;
  for (engine::Array* cards : {screen->getPlayerBattleCards(), screen->getEnemyBattleCards()}) {
    for (engine::Ref* r : *cards) {
      auto* card = static_cast<BattleCard*>(r);
      BattleUnitView* unit = field->unitOf(card);
      if (!unit || !BattleMap::isVisiblePos(card->getPosId())) continue;
      ++figures;
      expectAt(world(screen->getFieldLayer(), unit->getPosition()), cellCorner(card->getPosId()) + engine::Vec2(39, 51),
               "figure of card " + std::to_string(card->getOnlyId()));
    }
  }
  EXPECT_GE(figures, 5);
  step(90, 1.0f / 60);
  for (const char* name : {"left_button", "right_button", "pageup", "pagedown", "combat_value", "view_button"})
    EXPECT_FALSE(drawn(widget(name))) << name << " stays over the battle";
  EXPECT_FALSE(drawn(friendArea)) << "the empty friend slot stays over the battle";
  EXPECT_TRUE(drawn(widget("menu_button")));
  EXPECT_TRUE(hasCaption(widget("menu_button"))) << "the menu button says what it does";
  expectWindowCovered("fighting");
  shot("running");

  // The menu pauses the battle; its buttons are captioned and in the window.
  tap(centre(widget("menu_button")));
  step(10, 1.0f / 30);
  engine::ui::Widget* menu = widget("top_menu_panel");
  ASSERT_TRUE(drawn(menu));
  EXPECT_TRUE(screen->isPaused());
  for (const char* name : {"continue_btn", "sound_btn"}) EXPECT_TRUE(hasCaption(widget(name))) << name;
  EXPECT_TRUE(hasCaption(static_cast<engine::ui::Widget*>(engine::ui::Helper::seekWidgetByName(menu, "exit_btn"))));
  expectInsideWindow(menu, "menu", {.skipHolders = true});
  auto* dim = dynamic_cast<engine::ui::Layout*>(menu);
  ASSERT_NE(dim, nullptr);
  clearDialogs();
  std::optional<engine::Vec2> undimmed = firstUndimmedPoint(dim);
  EXPECT_FALSE(undimmed) << "the menu leaves " << undimmed->x << "," << undimmed->y << " undimmed";
  shot("menu");
}

// A shake places the camera up to its amplitude from rest each way: at each
// corner of that square the scene still covers the window, and the
// super-skill dim (the UI hidden, the dim opaque) still darkens all of it.
TEST_P(FieldLayout, ShakenCameraShowsNoEdge) {
  step(15, 1.0f / 30);
  startBattle();
  step(30, 1.0f / 60);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  auto* dim = dynamic_cast<engine::LayerColor*>(screen->getSuperSkillCells()->getParent());
  ASSERT_NE(dim, nullptr);
  engine::Node* ui = screen->getPageView();
  while (ui && ui->getName() != "BattleUIView") ui = ui->getParent();
  ASSERT_NE(ui, nullptr);
  for (int amplitude : {4, 9}) {
    screen->shakeCamera(10, amplitude);
    const float a = static_cast<float>(amplitude);
    for (engine::Vec2 at : {engine::Vec2(-a, -a), engine::Vec2(a - 1, a - 1), engine::Vec2(-a, a - 1),
                            engine::Vec2(a - 1, -a)}) {
      const std::string where = "shaken by " + std::to_string(amplitude) + " to " + std::to_string(int(at.x)) + "," +
                                std::to_string(int(at.y));
      screen->getCameraRoot()->setPosition(at);
      expectWindowCovered(where);
      if (amplitude == 9 && at.x < 0 && at.y < 0) shot("shaken");

      dim->setVisible(true);
      dim->setOpacity(255);
      ui->setVisible(false);
      clearDialogs();
      engine::RenderTexture* rt = drawRunningScene(1, 0, 1);
      ASSERT_NE(rt, nullptr);
      int bright = 0;
      engine::Vec2 first(-1, -1);
      for (int y = 0; y < win.height; ++y)
        for (int x = 0; x < win.width; ++x) {
          engine::Color4B c = rt->getRenderer()->pixelAt(x, y);
          if (c.r + c.g + c.b <= 24) continue;
          if (bright++ == 0) first = engine::Vec2(x, win.height - 1 - y);
        }
      EXPECT_EQ(bright, 0) << where << ": the dim leaves " << first.x << "," << first.y << " undimmed";
      ui->setVisible(true);
      dim->setVisible(false);
    }
  }
  screen->resetCamera();
}

// The throne's looping animation at the far left of the scene draws a cut
// gem: coloured in its middle, the scene showing at its flat top and beside
// its point, where a round badge would cover.
TEST_P(FieldLayout, ThroneDrawsAJewel) {
  step(15, 1.0f / 30);
  zr::animation::ZRCharaInst* jewel = screen->getFightUIAnimation();
  ASSERT_NE(jewel, nullptr);
  ASSERT_EQ(jewel->getCurrentAnimationName(), "ui_ft_jewel_a");
  screen->getCameraRoot()->setPosition(engine::Vec2(GetParam().throneArea, 0));
  const engine::Vec2 centre = world(screen->getBackground(), jewel->getPosition());
  const float unit = world(screen->getBackground(), jewel->getPosition() + engine::Vec2(1, 0)).x - centre.x;
  ASSERT_GT(centre.x, 40);
  clearDialogs();
  const int height = static_cast<int>(engine::Director::getInstance()->getWinSize().height);
  auto drawn = [&](bool shown) {
    jewel->setVisible(shown);
    std::vector<engine::Color4B> pixels;
    engine::RenderTexture* rt = drawRunningScene();
    if (!rt) return pixels;
    // Its middle, its top above the table, and either side of its point.
    for (engine::Vec2 at : {engine::Vec2(0, 4), engine::Vec2(0, 21), engine::Vec2(-14, -17), engine::Vec2(14, -17)}) {
      const engine::Vec2 p = centre + at * unit;
      pixels.push_back(rt->getRenderer()->pixelAt(static_cast<int>(p.x), height - 1 - static_cast<int>(p.y)));
    }
    return pixels;
  };
  const std::vector<engine::Color4B> with = drawn(true), without = drawn(false);
  jewel->setVisible(true);
  screen->resetCamera();
  ASSERT_EQ(with.size(), 4u);
  ASSERT_EQ(without.size(), 4u);
  auto same = [](engine::Color4B a, engine::Color4B b) {
    return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
  };
  EXPECT_FALSE(same(with[0], without[0])) << "the gem's middle";
  EXPECT_TRUE(same(with[1], without[1])) << "above its flat top";
  EXPECT_TRUE(same(with[2], without[2])) << "left of its point";
  EXPECT_TRUE(same(with[3], without[3])) << "right of its point";
}

TEST_P(FieldLayout, EyeLooksAtTheEnemiesAndBack) {
  step(15, 1.0f / 30);
  engine::Vec2 own = centre(eye());
  tap(own);
  step(60, 1.0f / 30);
  expectAt(screen->getFieldLayer()->getPosition(), engine::Vec2(-500, 0), "field layer looking at the enemies");
  ASSERT_TRUE(drawn(eye())) << "the way back";
  EXPECT_FALSE(drawn(widget("card_bar")));
  expectInsideWindow(widget("view_button")->getParent(), "looking at the enemies",
                     {.depth = 1, .skipHolders = true});
  EXPECT_LT(centre(eye()).x, own.x) << "the eye stands on the other side";
  expectWindowCovered("looking at the enemies");
  shot("enemies");
  tap(centre(eye()));
  step(60, 1.0f / 30);
  expectAt(screen->getFieldLayer()->getPosition(), engine::Vec2(0, 0), "field layer back");
  expectAt(centre(eye()), own, "eye back in its place");
  EXPECT_TRUE(drawn(widget("card_bar")));
  EXPECT_TRUE(drawn(widget("pageup")));
  EXPECT_FALSE(game->isTouchProtected());
}

TEST_P(FieldLayout, DraggedCardLandsOnTheCellUnderIt) {
  step(15, 1.0f / 30);
  CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
  ASSERT_EQ(group->getPosOf(1002), 11);
  BattleCardView* view = nullptr;
  for (engine::Ref* r : *screen->getOnFieldCardViews())
    if (static_cast<BattleCardView*>(r)->getTag() == 11) view = static_cast<BattleCardView*>(r);
  ASSERT_NE(view, nullptr);
  engine::Size vs = view->getContentSize();
  engine::Vec2 from = world(view, engine::Vec2(vs.width / 2, vs.height / 2));
  engine::Vec2 to = cellCorner(2) + engine::Vec2(41, 45);  // the middle of column 0, lane 2
  CombatValuePanel* panel = game->getCombatValuePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getShownValue(), group->getCombatValue()) << "entering shows the group's value";
  drag(from, to);
  step(10, 1.0f / 30);
  EXPECT_EQ(group->getPosOf(1002), 2);
  EXPECT_EQ(panel->getTargetValue(), group->getCombatValue()) << "a placed card counts the panel to the new value";
  bool shown = false;
  for (engine::Ref* r : *screen->getOnFieldCardViews()) {
    auto* moved = static_cast<BattleCardView*>(r);
    if (moved->getTag() != 2) continue;
    shown = true;
    expectAt(world(moved->getParent(), moved->getPosition()), cellCorner(2) - engine::Vec2(1, -1), "moved view");
  }
  EXPECT_TRUE(shown);
}

TEST_P(FieldLayout, BrokenThronePansByTheClassThenLoses) {
  // One card in the top lane: the enemies of the other lanes walk through.
  GetGameData()->getCardBagData()->parseCardGroups(
      jsonDict(R"({"usingId":0,"groups":{"0":{"1001":"4","leaderCardUid":"1001","friendPos":"-1"}}})"));
  screen->refreshOnFieldCardViews();
  step(15, 1.0f / 30);
  startBattle();
  GetGameData()->getBattleData()->setIsWin(false);
  runToEnd();
  ASSERT_TRUE(GetGameLogic()->isTouchEnd());
  step(5, 1.0f / 30);
  deliverEnd(0);
  zr::animation::ZRCharaInst* fightUI = screen->getFightUIAnimation();
  ASSERT_NE(fightUI, nullptr);
  for (int i = 0; i < 600 && fightUI->getCurrentAnimationName() != "ui_ft_jewel_b"; ++i) step(1, 1.0f / 30);
  ASSERT_EQ(fightUI->getCurrentAnimationName(), "ui_ft_jewel_b");
  float left = BattleLayer::getBattleAreaLeftWidth();
  EXPECT_EQ(left, GetParam().throneArea);
  expectAt(screen->getFieldLayer()->getPosition(), engine::Vec2(left, 0), "field layer");
  // The throne stands in the window once the camera is there.
  engine::Vec2 throne = world(screen->getBackground(), screen->getFightUIAnimation()->getPosition());
  EXPECT_GT(throne.x, 0);
  EXPECT_LT(throne.x, 176);
  expectWindowCovered("at the throne");
  shot("throne");
  // The break's end plays the lose animation.
  std::function<bool(engine::Node*)> losing = [&losing](engine::Node* node) {
    auto* ani = dynamic_cast<zr::animation::ZRCharaInst*>(node);
    if (ani && ani->getCurrentAnimationName() == "ui_ft_endlose") return true;
    for (engine::Node* child : node->getChildren())
      if (losing(child)) return true;
    return false;
  };
  for (int i = 0; i < 600 && !losing(screen); ++i) step(1, 1.0f / 30);
  EXPECT_TRUE(losing(screen));
}

INSTANTIATE_TEST_SUITE_P(Classes, FieldLayout,
                         ::testing::Values(Resolution{"960", kUIFileResourceType960, 176},
                                           Resolution{"wide", kUIFileResourceTypeIphone5, 0},
                                           Resolution{"tall", kUIFileResourceTypeIpad, 112}),
                         [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr::test

// The upgrade screen's rules: every playback track ends on its targets (steps
// of at least 1 for needs below 10, missing rows, nothing left to count);
// the flight's entry point is defined for every distance and lies on the
// card's circle where a tangent exists; auto-select skips the main card,
// grouped and locked cards, fills card experience first, and stops at the
// refusals it toasts; the preview of one material; evolution refusals in
// their order (level, material, lock) with nothing sent; the experience rows'
// texts read on their plates.
#include <gtest/gtest.h>

#include <cmath>

#include "CardsFixture.h"
#include "app/dialogs/CommonPopUpView.h"
#include "data/config/EvoConfig.h"
#include "data/config/EvoDat.h"
#include "data/model/BagData.h"
#include "screens/cards/EvolutionLayer.h"
#include "screens/cards/ItemPopUpView.h"
#include "screens/cards/UpgradeFlight.h"
#include "screens/cards/UpgradeLayer.h"
#include "screens/cards/UpgradeTrack.h"
#include "screens/cards/WidgetText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/TextContrast.h"

using namespace engine;
using namespace zr::test;

namespace {

// ---- Playback tracks ----

struct TrackCase {
  const char* name;
  int need;  // NeedExp of every level; below 0: no row
  UpgradeTrack start;
  int levelUps;  // at least this many level rises on the way
};

class TrackEnds : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackEnds, CountsToTheTargets) {
  const TrackCase& c = GetParam();
  UpgradeTrack t = c.start;
  int ups = 0, frames = 0;
  // A bound on the loop, not a clock: a track that never ends fails here.
  while (!t.finished() && frames < 100000) {
    const int level = t.shownLevel;
    if (t.advance(c.need)) {
      ++ups;
      EXPECT_GE(t.shownLevel, level + 1);
    }
    ++frames;
  }
  ASSERT_TRUE(t.finished()) << c.name;
  EXPECT_EQ(t.shownLevel, c.start.targetLevel);
  EXPECT_EQ(t.shownExp, c.start.targetExp);
  EXPECT_GE(ups, c.levelUps);
}

INSTANTIATE_TEST_SUITE_P(
    Upgrade, TrackEnds,
    ::testing::Values(TrackCase{"two_levels", 100, {50, 30, 180, 10, 12}, 2},
                      TrackCase{"need_zero", 0, {0, 0, 5, 1, 3}, 2},
                      TrackCase{"need_below_ten", 5, {0, 2, 12, 1, 3}, 2},
                      TrackCase{"row_missing", -1, {0, 0, 40, 1, 4}, 1},
                      TrackCase{"nothing_to_count", 100, {10, 0, 0, 1, 2}, 1},
                      TrackCase{"clamped_at_limit", 100, {0, 0, 900, 1, 3}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeTrackPercent, NoDivisionByZero) {
  EXPECT_EQ(UpgradeTrack::percent(30, 100), 30);
  EXPECT_EQ(UpgradeTrack::percent(30, 0), 0);
  EXPECT_EQ(UpgradeTrack::percent(30, -1), 0);
  EXPECT_EQ(UpgradeTrack::percent(300, 100), 100);
}

// ---- Flight ----

struct FlightCase {
  const char* name;
  Vec2 s, t;
};

class FlightEntry : public ::testing::TestWithParam<FlightCase> {};

TEST_P(FlightEntry, DefinedAndOnTheCircle) {
  const FlightCase& c = GetParam();
  const Vec2 m = UpgradeFlight::entryPoint(c.s, c.t);
  ASSERT_TRUE(std::isfinite(m.x) && std::isfinite(m.y)) << c.name;
  const float d = std::hypot(c.t.x - c.s.x, c.t.y - c.s.y);
  if (d <= UpgradeFlight::kRadius) {
    EXPECT_FLOAT_EQ(m.x, c.t.x);
    EXPECT_FLOAT_EQ(m.y, c.t.y);
    return;
  }
  // A tangent point: on the circle, and the flight line touches it square.
  EXPECT_NEAR(std::hypot(m.x - c.t.x, m.y - c.t.y), UpgradeFlight::kRadius, 0.01f) << c.name;
  const float dot = (m.x - c.s.x) * (m.x - c.t.x) + (m.y - c.s.y) * (m.y - c.t.y);
  EXPECT_NEAR(dot, 0, 0.5f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Upgrade, FlightEntry,
    ::testing::Values(FlightCase{"up_right", {0, 0}, {200, 150}}, FlightCase{"down_right", {0, 0}, {200, -150}},
                      FlightCase{"up_left", {0, 0}, {-200, 150}}, FlightCase{"down_left", {0, 0}, {-200, -150}},
                      FlightCase{"straight_up", {0, 0}, {0, 215}}, FlightCase{"level", {0, 0}, {140, 0}},
                      FlightCase{"on_the_circle", {0, 0}, {40, 0}}, FlightCase{"inside", {0, 0}, {10, 20}},
                      FlightCase{"same_point", {5, 5}, {5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Screens on a model of our own ----

class GrowthScreens : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    loadText(*GetEvoConfig(), sampleTable("evolution.txt"));
    setText("Upgrade_FullCard", "full");
    setText("Upgrade_NoneCard", "none");
    setText("CARD_EXP_ALL_FULL", "all max");
    setText("Error_CardLvNotEnough", "level");
    setText("Error_EvoSelectFodder", "fodder");
    setText("Evo_CannotEvo_Lock", "locked");
    setText("Evo_CannotEvo_Resource", "no recipe");
    // The reconnect count lives on across tests; a run of unanswered sends
    // would otherwise reach the disconnect dialog, which drops them.
    NetManager::getInstance()->reset();
    startScene();
  }
  // The main card's uid goes in first: a new one empties the materials.
  UpgradeLayer* upgrade(int mainUid, const std::vector<int>& materials = {}) {
    sharer()->setUpgradeMainCardId(mainUid);
    sharer()->setUpgradeCardIds(materials);
    return dynamic_cast<UpgradeLayer*>(open(kGameStateUpgrade, 0));
  }
  void tapAuto(UpgradeLayer* screen) {
    tapWidget(rootOf(screen), "auto_btn");
    step(2, 1.0f / 30);
  }
};

TEST_F(GrowthScreens, AutoSelectSkipsMainGroupedAndLockedCards) {
  // An exp card that can still grow is the main card: it is a candidate type.
  GetCardInfoConfig()->getDatByID(40102)->setLevelLimit(5);
  own(1, 40102);
  own(4, 40102);
  own(7, 40102, 1, true);
  own(8, 40102);
  own(20, 11001);
  group({20, 8});
  UpgradeLayer* screen = upgrade(1);
  ASSERT_NE(screen, nullptr);
  tapAuto(screen);
  EXPECT_EQ(sharer()->getUpgradeCardIds(), std::vector<int>({4}));
  ASSERT_NE(screen->getSlotCard(0), nullptr);
  EXPECT_EQ(screen->getSlotCard(0)->getUid(), 4);
  screenshot("upgrade_auto_select");
}

TEST_F(GrowthScreens, AutoSelectFillsCardExperienceFirstBestFirst) {
  own(1, 11001);
  own(2, 40101);
  own(3, 40102);
  own(4, 40201);
  own(5, 40102);
  UpgradeLayer* screen = upgrade(1);
  ASSERT_NE(screen, nullptr);
  tapAuto(screen);
  const std::vector<int>& ids = sharer()->getUpgradeCardIds();
  ASSERT_EQ(ids.size(), 4u);
  // The two big exp cards, then the small one, then the skill book's pass.
  EXPECT_TRUE((ids[0] == 3 && ids[1] == 5) || (ids[0] == 5 && ids[1] == 3));
  EXPECT_EQ(ids[2], 2);
  EXPECT_EQ(ids[3], 4);
}

struct RefusalCase {
  const char* name;
  int mainType;
  int mainLevel;
  int chosen;  // materials already in the slots
  bool candidates;
  const char* toast;
};

class AutoSelectRefusal : public GrowthScreens, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AutoSelectRefusal, ToastsAndChangesNothing) {
  const RefusalCase& c = GetParam();
  own(1, c.mainType, c.mainLevel);  // an exp card at level 1 has nothing left to gain
  std::vector<int> chosen;
  for (int i = 0; i < c.chosen; ++i) {
    own(100 + i, 40101);
    chosen.push_back(100 + i);
  }
  if (c.candidates) own(50, 40102);
  UpgradeLayer* screen = upgrade(1, chosen);
  ASSERT_NE(screen, nullptr);
  tapAuto(screen);
  EXPECT_EQ(toast(), c.toast) << c.name;
  EXPECT_EQ(sharer()->getUpgradeCardIds(), chosen) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Upgrade, AutoSelectRefusal,
                         ::testing::Values(RefusalCase{"all_max", 40101, 1, 0, true, "all max"},
                                           RefusalCase{"slots_full", 11001, 1, 6, true, "full"},
                                           RefusalCase{"no_candidate", 11001, 1, 0, false, "none"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrowthScreens, PreviewOfOneMaterial) {
  own(1, 11001);
  own(2, 40102);
  UpgradeLayer* screen = upgrade(1, {2});
  ASSERT_NE(screen, nullptr);
  // 2000 experience from level 1 (VIP 0, factor 1.0): level 7 with 550 of 595.
  const UpgradeRow& row = screen->getUpgradeInfo().rows[UpgradeInfo::kCard];
  EXPECT_EQ(row.gained, 2000);
  EXPECT_EQ(row.levelAfter, 7);
  EXPECT_EQ(row.expAfter, 550);
  ui::Widget* root = rootOf(screen);
  EXPECT_EQ(WidgetText::get(ui::Helper::seekWidgetByName(root, "next_card_level_value")), "7");
  EXPECT_EQ(WidgetText::get(ui::Helper::seekWidgetByName(root, "cost_value")), "100");
  EXPECT_TRUE(dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(root, "upgrade_button"))->isBright());
  screenshot("upgrade_preview");
}

// Each experience row's titles and values read on the row's plate and stand
// clear of each other: the card's row at its larger sizes (titles 27, values
// 24) and the skill rows at 22.
TEST_F(GrowthScreens, ExperienceRowsReadOnTheirPlates) {
  own(1, 11001);
  own(2, 40102);
  UpgradeLayer* screen = upgrade(1, {2});
  ASSERT_NE(screen, nullptr);
  ui::Widget* root = rootOf(screen);
  struct Row {
    const char* titles[2];
    const char* values[2];
    float titleSize, valueSize;
  } rows[] = {
      {{"get_exp_title", "full_exp_title"}, {"get_exp_value", "full_exp_value"}, 27, 24},
      {{"sskill_get_exp_title", "sskill_full_exp_title"}, {"sskill_get_exp_value", "sskill_full_exp_value"}, 22, 22},
      {{"pskill_get_exp_title", "pskill_full_exp_title"}, {"pskill_get_exp_value", "pskill_full_exp_value"}, 22, 22},
  };
  RenderTexture* drawing = drawRunningScene();
  ASSERT_NE(drawing, nullptr);
  for (const Row& row : rows) {
    std::vector<ui::Label*> texts;
    for (int i = 0; i < 2; ++i) {
      auto* title = dynamic_cast<ui::Label*>(ui::Helper::seekWidgetByName(root, row.titles[i]));
      auto* value = dynamic_cast<ui::Label*>(ui::Helper::seekWidgetByName(root, row.values[i]));
      ASSERT_TRUE(title && value) << row.titles[i];
      EXPECT_EQ(title->getFontSize(), row.titleSize) << row.titles[i];
      EXPECT_EQ(value->getFontSize(), row.valueSize) << row.values[i];
      texts.push_back(title);
      texts.push_back(value);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_GE(contrastBeside(drawing, texts[i]), 3.0) << texts[i]->getName();
      if (i + 1 < texts.size()) {
        EXPECT_FALSE(overlaps(texts[i], texts[i + 1])) << texts[i]->getName();
      }
    }
  }
  auto* cost = dynamic_cast<ui::Label*>(ui::Helper::seekWidgetByName(root, "cost_value"));
  ASSERT_NE(cost, nullptr);
  EXPECT_GE(contrastBeside(drawing, cost), 3.0) << "cost_value";
}

struct GoodCardCase {
  const char* name;
  int type;
  int level;
  bool warns;
};

class GoodCardWarning : public GrowthScreens, public ::testing::WithParamInterface<GoodCardCase> {};

TEST_P(GoodCardWarning, AsksFirstAndSendsOnce) {
  const GoodCardCase& c = GetParam();
  setText("Upgrade_GoodCardWarning", "good card");
  own(1, 11001);
  own(2, c.type, c.level);
  UpgradeLayer* screen = upgrade(1, {2});
  ASSERT_NE(screen, nullptr);
  tapWidget(rootOf(screen), "upgrade_button");
  step(5, 1.0f / 30);
  CommonPopUpView* shown = nullptr;
  for (Node* child : game->getPopUpLayer()->getChildren())
    if (auto* d = dynamic_cast<CommonPopUpView*>(child); d && d->isVisible()) shown = d;
  if (!c.warns) {
    EXPECT_EQ(shown, nullptr) << c.name;
    EXPECT_EQ(sentCount(UpgradeLayer::kRoute), 1) << c.name;
  } else {
    ASSERT_NE(shown, nullptr) << c.name;
    EXPECT_EQ(shown->getMessageLabel()->getStringValue(), "good card");
    EXPECT_EQ(sentCount(UpgradeLayer::kRoute), 0);
    ui::Widget* ok = ui::Helper::seekWidgetByName(shown->getRootPanel(), "button_1");
    ASSERT_NE(ok, nullptr);
    const Vec2 at = ok->convertToWorldSpace(Vec2(ok->getSize().width / 2, ok->getSize().height / 2));
    tap(at);
    tap(at);
    step(5, 1.0f / 30);
    EXPECT_EQ(sentCount(UpgradeLayer::kRoute), 1) << c.name;
  }
  // Held back for the reply that has not come.
  EXPECT_FALSE(GetGameData()->getEnableShowPopup());
  tapWidget(rootOf(screen), "upgrade_button");
  step(5, 1.0f / 30);
  EXPECT_EQ(sentCount(UpgradeLayer::kRoute), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Upgrade, GoodCardWarning,
                         ::testing::Values(GoodCardCase{"four_stars_hero", 11002, 1, true},
                                           GoodCardCase{"three_stars_level_one", 11001, 1, false},
                                           GoodCardCase{"three_stars_level_two", 11001, 2, true},
                                           GoodCardCase{"exp_card", 40102, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EvoRefusalCase {
  const char* name;
  int type;
  int level;
  bool material;
  bool lockedMaterial;
  const char* toast;
};

class EvolutionRefusal : public GrowthScreens, public ::testing::WithParamInterface<EvoRefusalCase> {};

TEST_P(EvolutionRefusal, ToastsAndSendsNothing) {
  const EvoRefusalCase& c = GetParam();
  own(1, c.type, c.level);
  if (c.material) own(2, 40102, 1, c.lockedMaterial);
  sharer()->setEvoMainCardId(1);
  sharer()->setEvoResourceCardId(c.material ? 2 : 0);
  GetGameData()->getPlayerData()->setCoin(100000);
  auto* screen = dynamic_cast<EvolutionLayer*>(open(kGameStateEvolution, 0));
  ASSERT_NE(screen, nullptr);
  tapWidget(rootOf(screen), "confirm_button");
  step(2, 1.0f / 30);
  EXPECT_EQ(toast(), c.toast) << c.name;
  EXPECT_EQ(sentCount(EvolutionLayer::kRoute), 0);
}

INSTANTIATE_TEST_SUITE_P(Upgrade, EvolutionRefusal,
                         ::testing::Values(EvoRefusalCase{"below_level_limit", 11001, 29, true, false, "level"},
                                           EvoRefusalCase{"no_material", 11001, 30, false, false, "fodder"},
                                           EvoRefusalCase{"material_locked", 11001, 30, true, true, "locked"},
                                           EvoRefusalCase{"no_next_card", 11002, 40, true, false, "no recipe"},
                                           EvoRefusalCase{"no_card_row", 55555, 30, true, false, "level"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WarningCase {
  const char* name;
  int leadership;   // the player's
  bool grouped;     // the card to evolve sits in group 0
  int evoType;      // of the recipe
  int materialStars;
  const char* dialog;  // the warning's text, or empty: straight to the request
};

class EvolutionWarning : public GrowthScreens, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(EvolutionWarning, AsksBeforeEvolving) {
  const WarningCase& c = GetParam();
  setText("Evo_LeadershipWarning", "leadership");
  setText("Evo_5StarWarning", "five stars");
  GetEvoConfig()->getDatById(1)->setEvoType(c.evoType);
  GetCardInfoConfig()->getDatByID(40102)->setStars(c.materialStars);
  // Under kind 2 the material must share the card's evolution line.
  GetCardInfoConfig()->getDatByID(40102)->setEvoId(GetCardInfoConfig()->getDatByID(11001)->getEvoId());
  own(1, 11001, 30);
  own(2, 40102);
  if (c.grouped) group({1});
  GetGameData()->getPlayerData()->setLeadership(c.leadership);
  GetGameData()->getPlayerData()->setCoin(100000);
  sharer()->setEvoMainCardId(1);
  sharer()->setEvoResourceCardId(2);
  auto* screen = dynamic_cast<EvolutionLayer*>(open(kGameStateEvolution, 0));
  ASSERT_NE(screen, nullptr);
  tapWidget(rootOf(screen), "confirm_button");
  step(5, 1.0f / 30);
  CommonPopUpView* shown = nullptr;
  for (Node* child : game->getPopUpLayer()->getChildren())
    if (auto* d = dynamic_cast<CommonPopUpView*>(child); d && d->isVisible()) shown = d;
  if (std::string(c.dialog).empty()) {
    // No warning: the check goes on to the missing items (the gem dialog).
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->getMessageLabel()->getStringValue(), "leadership");
    EXPECT_NE(shown->getMessageLabel()->getStringValue(), "five stars");
    return;
  }
  ASSERT_NE(shown, nullptr) << c.name;
  EXPECT_EQ(shown->getMessageLabel()->getStringValue(), c.dialog) << c.name;
  EXPECT_EQ(sentCount(EvolutionLayer::kRoute), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Upgrade, EvolutionWarning,
    ::testing::Values(WarningCase{"grouped_over_leadership", 9, true, 1, 2, "leadership"},
                      WarningCase{"grouped_at_leadership", 10, true, 1, 2, ""},
                      WarningCase{"not_grouped", 0, false, 1, 2, ""},
                      WarningCase{"five_star_material", 10, false, 1, 5, "five stars"},
                      WarningCase{"five_star_kind_two", 10, false, 2, 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrowthScreens, ItemFrameOpensTheItemDialogOnItsCompositionPage) {
  own(1, 11001, 30);
  sharer()->setEvoMainCardId(1);
  auto* screen = dynamic_cast<EvolutionLayer*>(open(kGameStateEvolution, 0));
  ASSERT_NE(screen, nullptr);
  screenshot("evolution_recipe");
  tapWidget(rootOf(screen), "evo_item_bg_button_1");
  step(5, 1.0f / 30);
  ItemPopUpView* dialog = nullptr;
  for (Node* child : game->getPopUpLayer()->getChildren())
    if (auto* d = dynamic_cast<ItemPopUpView*>(child)) dialog = d;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getItemId(), 2001);  // the stone, made from shards
  EXPECT_EQ(dialog->getPage(), 1);
  EXPECT_EQ(dialog->getReturnState(), kGameStateEvolution);
}

TEST_F(GrowthScreens, StrengthenMenuOpensBothScreens) {
  BaseLayer* menu = open(kGameStateStrengthen, 0);
  ASSERT_NE(menu, nullptr);
  screenshot("strengthen_menu");
  tapWidget(rootOf(menu), "bg_img_1");
  step(30, 1.0f / 30);
  EXPECT_NE(dynamic_cast<EvolutionLayer*>(game->getCurLayer()), nullptr);
  menu = open(kGameStateStrengthen, 0);
  tapWidget(rootOf(menu), "bg_img_2");  // the talent entry stays off
  step(30, 1.0f / 30);
  EXPECT_EQ(game->getCurLayer(), menu);
  tapWidget(rootOf(menu), "bg_img_0");
  step(30, 1.0f / 30);
  EXPECT_NE(dynamic_cast<UpgradeLayer*>(game->getCurLayer()), nullptr);
}

}  // namespace

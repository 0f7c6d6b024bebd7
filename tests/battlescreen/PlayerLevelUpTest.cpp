// The level-up announcement over the battle screen in every resolution
// class, for a gain of several levels: what each row says, the order of the
// rows, when they appear, and where they stand.
// Cases:
//   Classes/LevelUpRows.GainListsEveryChangeAndTheOpenedActivities   960 x 640, 1136 x 640, 1024 x 768:
//       leadership, the stamina picture with the refills of every level summed, bag, friends, columns,
//       then one row per opened activity in id order, named by its kind; the leadership row first,
//       the others a moment later; rows stacked without overlap inside the panel and the window;
//       the dim darkens the whole window over the battle screen, the tall class's bands too
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "data/config/ActivityConfig.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/WindowCover.h"
#include "support/WindowLayout.h"

namespace zr::test {
namespace {

class LevelUpRows : public BattleScreen, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  int resolutionClass() const override { return GetParam().type; }
  void SetUp() override {
    BattleScreen::SetUp();
    if (HasFatalFailure()) return;
    std::ifstream in(sourceDir() + "/assets/tables/activity.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    loadTableText(GetActivityConfig(), text.str());
    GetActivityConfig()->updateLocalizedStrings();
  }
  void TearDown() override {
    GetActivityConfig()->reset();
    BattleScreen::TearDown();
  }
  static std::string textOf(engine::Node* n) {
    auto* label = dynamic_cast<engine::ui::Label*>(n);
    return label ? label->getStringValue() : std::string();
  }
};

TEST_P(LevelUpRows, GainListsEveryChangeAndTheOpenedActivities) {
  auto* levelUp = dynamic_cast<PlayerLevelUpLayer*>(game->layerByType(kGameStatePlayerLevelUp, 0));
  ASSERT_NE(levelUp, nullptr);
  game->getPopUpLayer()->addChild(levelUp, 10);
  levelUp->loadPlayerInfo(4, 15);
  engine::ui::Widget* info = levelUp->getInfoPanel();
  ASSERT_NE(info, nullptr);

  // Rows by height on the panel, top first; a pair row is two widgets.
  std::map<float, std::vector<engine::Node*>, std::greater<float>> rows;
  for (engine::Node* n : info->getChildren()) rows[n->getPositionY()].push_back(n);
  std::vector<std::string> said;
  bool staminaPicture = false;
  for (auto& [y, parts] : rows) {
    std::sort(parts.begin(), parts.end(), [](engine::Node* a, engine::Node* b) { return a->getPositionX() < b->getPositionX(); });
    std::string line;
    for (engine::Node* part : parts) {
      if (auto* image = dynamic_cast<engine::ui::ImageView*>(part)) {
        staminaPicture = image->getSize().width > 0 && image->getTextureFile() == "UI/main_960/icon_tili.png" && line.empty();
        line += "[stamina]";
      }
      line += textOf(part);
    }
    said.push_back(line);
  }
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  auto act = [loc](const char* kind, int id) {
    return loc->getFormattedDataByKey("PlayerLvUp_Act", loc->getDataByKey(kind),
                                      loc->getDataByKey("ActivtyName_" + std::to_string(id)));
  };
  // Levels 4 to 15 of the sample table; activities 1 and 2 are reward
  // activities opening at 5 and 10, activity 8 a main one at 15.
  const std::vector<std::string> want = {
      std::string(loc->getDataByKey("PlayerLvUp_Lead")) + "+22",
      "[stamina]+128",
      std::string(loc->getDataByKey("PlayerLvUp_CardBag")) + "+11",
      std::string(loc->getDataByKey("PlayerLvUp_Friend")) + "+5",
      loc->getFormattedDataByKey("PlayerLvUp_CardColumn", 1),
      act("Main_RewardActivity", 1),
      act("Main_RewardActivity", 2),
      act("Main_Act", 8),
  };
  EXPECT_EQ(said, want);
  EXPECT_TRUE(staminaPicture) << "the stamina row shows its picture before the value";
  EXPECT_NE(act("Main_Act", 8).find(loc->getDataByKey("ActivtyName_8")), std::string::npos);

  // The leadership row first, the rest after it.
  auto shown = [&](size_t row) {
    auto it = rows.begin();
    std::advance(it, row);
    return std::all_of(it->second.begin(), it->second.end(), [](engine::Node* n) { return n->isVisible(); });
  };
  step(15, 1.0f / 30);
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_FALSE(shown(rows.size() - 1));
  step(6, 1.0f / 30);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(shown(i)) << "row " << i;
  step(30, 1.0f / 30);

  // Stacked downwards without overlap, inside the panel and the window.
  auto [panelLo, panelHi] = windowBox(info);
  float below = 1e9f;
  for (auto& [y, parts] : rows) {
    float top = -1e9f, bottom = 1e9f;
    for (engine::Node* part : parts) {
      auto* w = dynamic_cast<engine::ui::Widget*>(part);
      ASSERT_NE(w, nullptr);
      auto [lo, hi] = windowBox(w);
      top = std::max(top, hi.y);
      bottom = std::min(bottom, lo.y);
      EXPECT_GE(lo.x, panelLo.x) << textOf(part);
      EXPECT_LE(hi.x, panelHi.x) << textOf(part);
      EXPECT_GE(lo.y, panelLo.y) << textOf(part);
      EXPECT_LE(hi.y, panelHi.y) << textOf(part);
    }
    EXPECT_LE(top, below + 0.5f) << "row at " << y << " overlaps the one above";
    below = bottom;
  }
  expectInsideWindow(levelUp, "level-up", {.skipHolders = true});
  auto* dim = dynamic_cast<engine::ui::Layout*>(info->getParent());  // the full-window "panel"
  ASSERT_NE(dim, nullptr);
  clearDialogs();
  std::optional<engine::Vec2> undimmed = firstUndimmedPoint(dim);
  EXPECT_FALSE(undimmed) << "the level-up leaves " << undimmed->x << "," << undimmed->y << " undimmed";
  std::optional<engine::Vec2> bare = firstBarePoint();
  EXPECT_FALSE(bare) << "nothing drawn at " << bare->x << "," << bare->y;
  screenshot(std::string("levelup_rows_") + GetParam().name);
  levelUp->removeFromParent();
}

INSTANTIATE_TEST_SUITE_P(Classes, LevelUpRows, resolutionClasses(), resolutionClassName);

}  // namespace
}  // namespace zr::test

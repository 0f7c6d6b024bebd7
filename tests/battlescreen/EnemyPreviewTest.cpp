// The enemies shown beside the field before a battle, for a campaign level
// (its own formation) and a tower floor (the tower's monsters, one card per
// battle uid): a view per card type and lane, in the order of their cells,
// counting its cards; the lane bubbles counting the lane's classes; a tap on
// a view opens its card; the battle fields the same enemies.
// Cases:
//   Levels/EnemyPreview.ViewsBubblesAndFieldAgree   campaign 30202, tower floor 70101
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "battle/BattleBubble.h"
#include "battle/BattleCardView.h"
#include "data/model/InfinityLevelData.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelBMFont.h"
#include "screens/cards/CardDetailLayer.h"

namespace zr::test {
namespace {

struct ShownEnemy {
  int cardType;
  int count;
};

struct PreviewCase {
  const char* name;
  int mapId;
  bool tower;
  // By lane, in the order of their cells.
  std::map<int, std::vector<ShownEnemy>> lanes;
  std::set<int> fieldIds;  // ids of the enemy cards in the rules; empty: not checked
  size_t fieldCount;
};

class EnemyPreview : public BattleScreen, public ::testing::WithParamInterface<PreviewCase> {
 protected:
  void beforeBattle() override {
    const PreviewCase& c = GetParam();
    if (!c.tower) return;
    // Two goblins in lane 1; in lane 3 a goblin behind a shaman.
    GetGameData()->getInfinityLevelData()->parse(jsonDict(
        R"({"info":{"level":0,"subLevel":0,"state":0,"mapId":70101,"monsters":[)"
        R"({"id":1,"idx":0,"row":1,"col":6,"uid":[11,12]},)"
        R"({"id":1,"idx":0,"row":3,"col":9,"uid":[13]},)"
        R"({"id":2,"idx":0,"row":3,"col":5,"uid":[14]}]}})"));
    GetGameData()->getMapData()->setIsActMap(true);
    GetGameData()->getMapData()->setCurrentActMapId(c.mapId);
  }
};

TEST_P(EnemyPreview, ViewsBubblesAndFieldAgree) {
  const PreviewCase& c = GetParam();
  step(15, 1.0f / 30);
  ASSERT_EQ(screen->getState(), BattleLayer::kStateFormation);

  std::map<int, std::vector<BattleCardView*>> byLane;
  for (engine::Ref* r : *screen->getEnemyCardViews()) {
    auto* view = static_cast<BattleCardView*>(r);
    byLane[BattleMap::getPoint(view->getTag()).y].push_back(view);
  }
  ASSERT_EQ(byLane.size(), c.lanes.size());
  for (auto& [lane, views] : byLane) {
    ASSERT_EQ(views.size(), c.lanes.at(lane).size()) << "lane " << lane;
    std::sort(views.begin(), views.end(),
              [](BattleCardView* a, BattleCardView* b) { return a->getPositionX() < b->getPositionX(); });
    for (size_t i = 0; i < views.size(); ++i) {
      const ShownEnemy& want = c.lanes.at(lane)[i];
      ASSERT_NE(views[i]->getData(), nullptr);
      EXPECT_EQ(views[i]->getData()->getType(), want.cardType) << "lane " << lane << " view " << i;
      EXPECT_EQ(views[i]->getNum(), want.count) << "lane " << lane << " view " << i;
      EXPECT_EQ(views[i]->getCountImage()->isVisible(), want.count > 1) << "lane " << lane << " view " << i;
      if (i > 0) {
        EXPECT_NEAR(views[i]->getPositionX() - views[i - 1]->getPositionX(), 82, 0.5);
        EXPECT_LT(views[i - 1]->getTag(), views[i]->getTag()) << "the nearer cell first";
      }
    }
  }

  // Each lane's bubbles count its enemies; empty lanes show none.
  for (int lane = 0; lane < 5; ++lane) {
    BattleBubble* bubble = screen->getLaneBubble(lane);
    ASSERT_NE(bubble, nullptr);
    int counted = 0;
    for (int i = 0; i < 3; ++i) {
      if (!bubble->getBubble(i)->isVisible()) continue;
      const std::string& label = bubble->getCountLabel(i)->getStringValue();
      ASSERT_EQ(label.rfind("x", 0), 0u) << label;
      counted += std::stoi(label.substr(1));
    }
    int want = 0;
    if (c.lanes.count(lane))
      for (const ShownEnemy& e : c.lanes.at(lane)) want += e.count;
    EXPECT_EQ(counted, want) << "lane " << lane;
  }

  // Looking at the enemies, a tap on a view opens its card.
  screen->lookEnemyCards();
  step(60, 1.0f / 30);
  BattleCardView* first = byLane.begin()->second.front();
  ASSERT_TRUE(first->isVisible());
  engine::Size size = first->getContentSize();
  tap(first->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  step(2, 1.0f / 30);
  auto* detail = dynamic_cast<CardDetailLayer*>(game->layerByType(kGameStateCardDetail, 2));
  ASSERT_NE(detail, nullptr);
  EXPECT_NE(detail->getParent(), nullptr) << "the detail opens";
  ASSERT_NE(detail->getCardData(), nullptr);
  EXPECT_EQ(detail->getCardData()->getType(), first->getData()->getType());
  screenshot(std::string("enemies_") + c.name);
  detail->removeFromParent();
  screen->lookBack();
  step(90, 1.0f / 30);

  startBattle();
  std::set<int> ids;
  for (engine::Ref* r : *screen->getEnemyBattleCards()) ids.insert(static_cast<BattleCard*>(r)->getOnlyId());
  EXPECT_EQ(ids.size(), c.fieldCount);
  if (!c.fieldIds.empty()) {
    EXPECT_EQ(ids, c.fieldIds) << "a tower card is known by its battle uid";
  }
  step(20, 1.0f / 60);
  EXPECT_EQ(screen->getState(), BattleLayer::kStateRunning) << "the enemies hold the field";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, EnemyPreview,
    ::testing::Values(PreviewCase{"campaign", kMap, false,
                                  {{1, {{61001, 1}}}, {2, {{61003, 1}, {61004, 1}}}, {3, {{61001, 1}}}},
                                  {},
                                  4},
                      PreviewCase{"tower", 70101, true,
                                  {{1, {{61001, 2}}}, {3, {{61004, 1}, {61001, 1}}}},
                                  {11, 12, 13, 14},
                                  4}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr::test

// The assistant row's hire button: it moves the tutorial on only while the
// main tutorial runs; elsewhere it asks the overlay for nothing (it would
// skip a step of a tutorial that is not there). Either way it takes the
// assistant into the battle.
#include "FriendsRoad.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/Array.h"
#include "screens/hub/HireFriendCellView.h"
#include "screens/hub/HireFriendLayer.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;
using zr::test::FriendsRoad;

namespace {

class HireButton : public FriendsRoad, public ::testing::WithParamInterface<bool> {};

TEST_P(HireButton, MovesTheTutorialOnOnlyInTheTutorial) {
  const bool inTutorial = GetParam();
  TutorialData* tutorial = GetGameData()->getTutorialData();
  if (inTutorial) tutorial->setStep(1);
  ASSERT_EQ(HubTutorial::inMainTutorial(), inTutorial);
  game->showHireUI(0);
  auto* hire = dynamic_cast<HireFriendLayer*>(game->layerByType(kGameStateHireFriend, 0));
  ASSERT_TRUE(until([&] { return hire && hire->getParent() && hire->getAssistants()->count() > 0; }));
  frames(15);
  TableViewCell* cell = hire->getTable()->cellAtIndex(0);
  ASSERT_NE(cell, nullptr);
  auto* row = dynamic_cast<HireFriendCellView*>(cell->getChildByTag(HireFriendLayer::kCellTag));
  ASSERT_NE(row, nullptr);
  const int before = HubTutorial::requestCount();
  const std::string lastBefore = HubTutorial::lastRequest().kind;
  hire->touchCellAt(cell, centreOf(row->getHireButton()));
  EXPECT_EQ(game->getNextState(), kGameStateBattle);
  EXPECT_EQ(GetGameData()->getFriendsData()->getCurrAssistData(), row->getAssistant());
  if (inTutorial) {
    EXPECT_EQ(HubTutorial::requestCount(), before + 1);
    EXPECT_EQ(HubTutorial::lastRequest().kind, "next");
  } else {
    EXPECT_EQ(HubTutorial::requestCount(), before);
    EXPECT_EQ(HubTutorial::lastRequest().kind, lastBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(InAndOutOfTheTutorial, HireButton, ::testing::Bool());

}  // namespace

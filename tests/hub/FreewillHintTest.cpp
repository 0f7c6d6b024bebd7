// The feature guide's click hint: the town puts it on the main-quest button
// for a running main quest, the level selection on its start button while
// the guide runs, and takes it off once the guide ends; the hint plays the
// pointer style looped, centred on the widget, hidden under the overlay;
// each pointer style's name says the animation it plays.
#include <utility>

#include "HubFixture.h"
#include "NetRecorder.h"
#include "animation/ZRCharaInst.h"
#include "data/model/FreewillTutorialData.h"
#include "data/model/MapData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "network/NetManager.h"
#include "screens/hub/HubTutorial.h"
#include "screens/hub/SelectLevelLayer.h"
#include "screens/hub/TownLayer.h"
#include "screens/login/TutorialLayer.h"

using namespace engine;
using zr::animation::ZRCharaInst;
using zr::test::HubTest;

namespace {

class FreewillHint : public HubTest {
 protected:
  // The quest list from the server, its main quest running.
  void runningMainQuest() {
    zr::test::NetRecorder rec({"gamelogic.questHandler.quests"});
    NetManager::getInstance()->requestGetQuestList();
    ASSERT_TRUE(until([&] { return rec.count("gamelogic.questHandler.quests") >= 1; })) << session.log();
    // No reply still on its way replaces the list after the change.
    ASSERT_TRUE(until([&] { return !game->isTouchProtected(); }));
    QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
    ASSERT_NE(quest, nullptr);
    quest->setQuestState(0);
  }
  static FreewillTutorialData* guide() { return GetGameData()->getFwTutorialData(); }
  // The hint sits on the widget's centre and loops the named animation.
  static void expectOn(Node* hint, Node* widget, const std::string& animation) {
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(hint->getParent(), widget);
    EXPECT_EQ(hint->getZOrder(), 100);
    EXPECT_TRUE(hint->isVisible());
    const Size size = widget->getContentSize();
    EXPECT_FLOAT_EQ(hint->getPositionX(), size.width / 2);
    EXPECT_FLOAT_EQ(hint->getPositionY(), size.height / 2);
    auto* inst = dynamic_cast<ZRCharaInst*>(hint);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->getCurrentAnimationName(), animation);
    EXPECT_NE(inst->getActionByTag(ZRCharaInst::kPlayActionTag), nullptr) << "looped";
  }
};

// Each pointer style the screens name plays the animation of that name.
TEST(HubPointerStyle, EachNamePlaysItsOwnAnimation) {
  const std::pair<int, const char*> styles[] = {{HubTutorial::kPointerClick03, "ui_click03"},
                                                {HubTutorial::kPointerClick04, "ui_click04"},
                                                {HubTutorial::kPointerClick02, "ui_click02"},
                                                {HubTutorial::kPointerClick, "ui_click"}};
  for (const auto& [style, animation] : styles) EXPECT_STREQ(TutorialLayer::clickHintAnimation(style), animation);
}

// A main quest without a guide of its own leads to the guide screen on the
// first visit, and the hint goes once that visit is no longer due.
TEST_F(FreewillHint, TheTownPointsAtTheMainQuestButtonUntilTheGuideNoLongerApplies) {
  guide()->reset();
  TownLayer* t = open<TownLayer>(kGameStateTown);
  ASSERT_NE(t, nullptr);
  // The town asks for the quests itself; the quest is set on the answer.
  ASSERT_NO_FATAL_FAILURE(runningMainQuest());
  guide()->setFirstTutorialToHelper(true);
  t->checkFreewillTutorial();
  frames(2);
  EXPECT_EQ(guide()->getStep(), 11);
  Node* hint = t->getFreewillHint();
  ASSERT_NE(hint, nullptr);
  expectOn(hint, find(t, "main_quest_btn"), TutorialLayer::clickHintAnimation(HubTutorial::kPointerClick02));
  frames(12);
  EXPECT_FALSE(screenshot("freewill-town").empty());

  // A second check keeps the one hint where it is.
  t->checkFreewillTutorial();
  EXPECT_EQ(t->getFreewillHint(), hint);
  expectOn(hint, find(t, "main_quest_btn"), TutorialLayer::clickHintAnimation(HubTutorial::kPointerClick02));

  guide()->setFirstTutorialToHelper(false);
  guide()->reset();
  t->checkFreewillTutorial();
  EXPECT_EQ(hint->getParent(), nullptr);
  EXPECT_EQ(guide()->getStep(), 0) << "nothing set";
}

TEST_F(FreewillHint, TheLevelSelectionPointsAtStartWhileTheGuideRunsAndLetsGoWhenItEnds) {
  guide()->startTutorial(1);
  GetGameData()->getMapData()->setCurrentMapBigId(1);
  GetGameData()->getMapData()->manualSelectLevelId(1);
  zr::test::NetRecorder replies({"gamelogic.mapHandler.mapsInfo"});
  SelectLevelLayer* s = open<SelectLevelLayer>(kGameStateSelectLevel);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(until([&] { return replies.count("gamelogic.mapHandler.mapsInfo") > 0; }));
  frames(3);
  Node* hint = s->getFreewillHint();
  expectOn(hint, find(s, "start_btn"), TutorialLayer::clickHintAnimation(HubTutorial::kPointerClick));
  EXPECT_FALSE(screenshot("freewill-level").empty());

  guide()->setSubStepComplete();
  s->checkFreewillTutorial();
  EXPECT_EQ(hint->getParent(), nullptr) << "the guide ended";
  EXPECT_EQ(s->getFreewillHint(), hint) << "kept for the next guide";
}

// Null hint or widget leaves everything as it was.
TEST_F(FreewillHint, AMissingHintOrWidgetDoesNothing) {
  Node* parent = Node::create();
  Node* hint = Node::create();
  parent->addChild(hint, 3);
  guide()->setFinger(hint, nullptr, 2);
  guide()->setFinger(nullptr, parent, 2);
  EXPECT_EQ(hint->getParent(), parent);
  EXPECT_EQ(hint->getZOrder(), 3);
}

}  // namespace

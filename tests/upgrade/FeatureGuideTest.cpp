// The feature guides' finger after the main tutorial, on a model filled in
// the test: the upgrade guide (main quest 1001) and the evolution guide (main
// quest 1003) followed tap by tap across the growth screens and the card
// list, the finger on the widget to tap at each sub-step and off once the
// guided action is taken; the guide screen starting a guide by the current
// main quest with its finger on the quest button.
// Cases: FeatureGuide.UpgradeGuideFollowsThePick, FeatureGuide.EvolutionGuideFollowsThePick,
// FeatureGuide.HelperInTheMainTutorialPointsAtTheQuestButton, HelperGuide.StartsByTheMainQuest (table).
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "data/config/EvoConfig.h"
#include "data/config/QuestConfig.h"
#include "data/model/BagData.h"
#include "data/model/FreewillTutorialData.h"
#include "data/model/QuestsData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "screens/cards/CardSetLayer.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/EvolutionLayer.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/UpgradeLayer.h"
#include "screens/hub/HelperLayer.h"
#include "screens/hub/HubTutorial.h"
#include "support/TutorialHint.h"

using namespace engine;
using namespace zr::test;

namespace {

// The sample's first quest row under the guides' quest ids.
const char* const kGuideQuests[] = {
    "1001,q,q,1,30,0,1,1,10104,0,0,1000,1,10,0,0,1",
    "1003,q,q,1,30,0,1,1,10104,0,0,1000,1,10,0,0,1",
    "1020,q,q,1,30,0,1,1,10104,0,0,1000,1,10,0,0,1",
};

// Shared ground for both suites: SetUp loads the evolution and quest tables before the scene
// starts, and a test then sets its quest and opens a screen. Screens are reached through the game
// object, so after a tap that changes screen the old pointer must be replaced by what switched()
// returns.
class GuideTest : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    loadText(*GetEvoConfig(), sampleTable("evolution.txt"));
    std::string quests = sampleTable("quest.txt");
    // Without a closing newline the first guide row would run on from the sample's last row and
    // neither would read as a row of its own.
    if (!quests.empty() && quests.back() != '\n') quests += '\n';
    for (const char* row : kGuideQuests) quests += std::string(row) + "\n";
    loadText(*GetQuestConfig(), quests);
    NetManager::getInstance()->reset();
    startScene();
  }
  static FreewillTutorialData* guide() { return GetGameData()->getFwTutorialData(); }
  // The player's only quest: the current main quest.
  static void mainQuest(int id, int state) {
    // Builds the body that parse() reads, with numbers as strings: mainQuest(1001, 0) gives one
    // entry in quests, with questId "1001" and state "0".
    Dictionary* quest = Dictionary::create();
    quest->setObject(String::create(std::to_string(id)), "questId");
    quest->setObject(String::create(std::to_string(state)), "state");
    Array* list = Array::create();
    list->addObject(quest);
    Dictionary* body = Dictionary::create();
    body->setObject(list, "quests");
    GetGameData()->getQuestsData()->parse(body);
  }
  // The screen a tap switched to, once it is on show.
  template <class T>
  T* switched() {
    // Waits until no next state is pending and the fade is idle, for at most 300 frames or 10
    // seconds of game time. At the limit it goes on without failing by itself; the cast below then
    // decides.
    for (int i = 0; i < 300 && (game->getNextState() != kGameStateNone || game->getFadeState() != kFadeStateIdle); ++i)
      step(1, 1.0f / 30);
    settle();
    // Null when the current layer is of another type, so callers assert on the result before using
    // it.
    return dynamic_cast<T*>(game->getCurLayer());
  }
  // A missing widget is reported by name here and null is returned, since a function with a return
  // value cannot use ASSERT. tapOn() stops on that null.
  static ui::Widget* named(Node* screen, const std::string& name) {
    ui::Widget* w = ui::Helper::seekWidgetByName(rootOf(screen), name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Null when the screen has no child with the tag, which the tests take as the sign that the
  // finger is gone.
  static Node* finger(Node* screen, int tag) { return screen->getChildByTag(tag); }
  // Settles first, so that the centre is read where the node comes to rest. A null node ends only
  // this helper; the calling test carries on with the failure recorded.
  void tapOn(Node* n) {
    ASSERT_NE(n, nullptr);
    settle();
    tap(worldCentre(n));
  }
};

class FeatureGuide : public GuideTest {};

// Quest 1001 is expected to open step 2, whose sub-steps run from 1 to 4: main card button, card
// in the list, auto button, upgrade button. The quest is set before the screen opens because the
// step is checked straight after opening.
TEST_F(FeatureGuide, UpgradeGuideFollowsThePick) {
  // Level 10 keeps the card under the level 30 limit by which the list picks the card to point at.
  own(1, 11001, 10);
  mainQuest(1001, 0);
  auto* upgrade = dynamic_cast<UpgradeLayer*>(open(kGameStateUpgrade, 0));
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(guide()->getStep(), 2);
  EXPECT_EQ(guide()->getSubStep(), 1);
  EXPECT_TRUE(hintOn(finger(upgrade, UpgradeLayer::kClickHintTag), named(upgrade, "main_card_button"),
                     HubTutorial::kPointerClick));
  screenshot("guide_upgrade_1_main_card");
  tapOn(named(upgrade, "main_card_button"));

  auto* list = switched<CardSetLayer>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getType(), kCardSetUpgradeMain);
  EXPECT_EQ(guide()->getSubStep(), 2);
  // No card of the suggested type: the first card below level 30.
  MainCardView* card = list->viewOfUid(1);
  EXPECT_TRUE(hintOn(list->getGuideFinger(), card, HubTutorial::kPointerClick));
  screenshot("guide_upgrade_2_card_list");
  tapOn(card);

  upgrade = switched<UpgradeLayer>();
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(sharer()->getUpgradeMainCardId(), 1);
  EXPECT_EQ(guide()->getSubStep(), 3);
  EXPECT_TRUE(hintOn(finger(upgrade, UpgradeLayer::kClickHintTag), named(upgrade, "auto_btn"),
                     HubTutorial::kPointerClick));
  screenshot("guide_upgrade_3_auto");
  // Given only now, so that the list above was checked with card 1 as the only card from this
  // test, and the auto button has a card other than the main one to take.
  own(2, 40102);
  tapOn(named(upgrade, "auto_btn"));
  // The auto pick stays on this screen, so two frames are enough and the pointer in upgrade is
  // still good; no switched() is needed.
  step(2, 1.0f / 30);
  EXPECT_EQ(sharer()->getUpgradeCardIds(), std::vector<int>({2}));
  EXPECT_EQ(guide()->getSubStep(), 4);
  // The closing sub-step expects another pointer kind than the earlier ones, as does sub-step 10
  // of the evolution guide.
  EXPECT_TRUE(hintOn(finger(upgrade, UpgradeLayer::kClickHintTag), named(upgrade, "upgrade_button"),
                     HubTutorial::kPointerClick03));
  screenshot("guide_upgrade_4_upgrade");
  tapOn(named(upgrade, "upgrade_button"));
  EXPECT_FALSE(guide()->isInTutorial());
  EXPECT_EQ(finger(upgrade, UpgradeLayer::kClickHintTag), nullptr);
}

// Quest 1003 is expected to open step 4, whose sub-steps go on from 6 to 10. The card list is
// visited twice, first for the main card and then for the material, with a return to the evolution
// screen after each pick.
TEST_F(FeatureGuide, EvolutionGuideFollowsThePick) {
  // An evolution the player can make now: level, material and items.
  own(1, 11001, 30);
  own(2, 40102);
  // Just the first recipe's amounts, two of item 2001 and five of item 1002; one fewer of either
  // would leave the recipe short.
  GetGameData()->getBagData()->addItem(2001, 2);
  GetGameData()->getBagData()->addItem(1002, 5);
  GetGameData()->getPlayerData()->setCoin(100000);
  mainQuest(1003, 0);
  auto* evolution = dynamic_cast<EvolutionLayer*>(open(kGameStateEvolution, 0));
  ASSERT_NE(evolution, nullptr);
  EXPECT_EQ(guide()->getStep(), 4);
  EXPECT_EQ(guide()->getSubStep(), 6);
  EXPECT_TRUE(hintOn(finger(evolution, EvolutionLayer::kClickHintTag), named(evolution, "evo_card_button1"),
                     HubTutorial::kPointerClick));
  screenshot("guide_evolution_6_card");
  tapOn(named(evolution, "evo_card_button1"));

  auto* list = switched<CardSetLayer>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getType(), kCardSetEvolutionMain);
  EXPECT_EQ(guide()->getSubStep(), 7);
  EXPECT_TRUE(hintOn(list->getGuideFinger(), list->viewOfUid(1), HubTutorial::kPointerClick));
  screenshot("guide_evolution_7_card_list");
  tapOn(list->viewOfUid(1));

  evolution = switched<EvolutionLayer>();
  ASSERT_NE(evolution, nullptr);
  EXPECT_EQ(guide()->getSubStep(), 8);
  EXPECT_TRUE(hintOn(finger(evolution, EvolutionLayer::kClickHintTag), named(evolution, "evo_detail_button"),
                     HubTutorial::kPointerClick));
  tapOn(named(evolution, "evo_detail_button"));

  list = switched<CardSetLayer>();
  ASSERT_NE(list, nullptr);
  // Both visits give the same layer class, so the type is what tells the material list from the
  // main card list.
  EXPECT_EQ(list->getType(), kCardSetEvolutionResource);
  EXPECT_EQ(guide()->getSubStep(), 9);
  // Calling front() on an empty list is undefined, so the test stops here if nothing is listed.
  ASSERT_FALSE(list->getListedCards().empty());
  // Takes the card by its place in the list, not by a fixed uid, because the finger is expected on
  // whichever card comes first.
  MainCardView* first = list->viewOfUid(list->getListedCards().front()->getUid());
  EXPECT_TRUE(hintOn(list->getGuideFinger(), first, HubTutorial::kPointerClick));
  screenshot("guide_evolution_9_material");
  tapOn(first);

  evolution = switched<EvolutionLayer>();
  ASSERT_NE(evolution, nullptr);
  EXPECT_EQ(guide()->getSubStep(), 10);
  EXPECT_TRUE(hintOn(finger(evolution, EvolutionLayer::kClickHintTag), named(evolution, "confirm_button"),
                     HubTutorial::kPointerClick03));
  screenshot("guide_evolution_10_confirm");
  tapOn(named(evolution, "confirm_button"));
  EXPECT_FALSE(guide()->isInTutorial());
  EXPECT_EQ(finger(evolution, EvolutionLayer::kClickHintTag), nullptr);
}

// The main tutorial's last step points at the quest button instead, and
// starts no guide.
TEST_F(FeatureGuide, HelperInTheMainTutorialPointsAtTheQuestButton) {
  // In the table below this same quest starts the upgrade guide on this screen, so a guide that
  // stays off here is due to the main tutorial.
  mainQuest(1001, 0);
  GetGameData()->getTutorialData()->setStep(8);
  auto* overlay = dynamic_cast<TutorialLayer*>(game->getTutorialLayer());
  ASSERT_NE(overlay, nullptr);
  overlay->setTutorialSubStep(72);
  auto* helper = dynamic_cast<HelperLayer*>(open(kGameStateHelper, 0));
  ASSERT_NE(helper, nullptr);
  // Looked up in the overlay's panel, not in the helper screen: here the overlay carries the
  // finger, and the screen's own arrow must be absent.
  ui::Widget* button = ui::Helper::seekWidgetByName(overlay->getPanel(), "Button_13");
  EXPECT_TRUE(overlayHintOn(overlay, button, HubTutorial::kPointerClick));
  EXPECT_FALSE(guide()->isInTutorial());
  EXPECT_EQ(finger(helper, HelperLayer::kArrowTag), nullptr);
  screenshot("tutorial_helper_72");
  overlay->reset();
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct HelperCase {
  const char* name;
  int quest;  // 0: none
  // In the table 0 and 1 let a guide start, while 2 starts none, even on a first visit.
  int state;
  // Leads to step 11 for quest 1, which has no guide otherwise; with no quest or a closed one it
  // changes nothing.
  bool firstVisit;
  int step;  // the guide started; 0: none and no finger
  // Can be 0 with a guide running, as in first_visit with step 11, so the test decides by step
  // whether to expect a finger.
  int subStep;
};

class HelperGuide : public GuideTest, public ::testing::WithParamInterface<HelperCase> {};

TEST_P(HelperGuide, StartsByTheMainQuest) {
  const HelperCase& c = GetParam();
  if (c.quest) mainQuest(c.quest, c.state);
  // Set before the screen opens, as the guide is checked right after opening.
  guide()->setFirstTutorialToHelper(c.firstVisit);
  auto* helper = dynamic_cast<HelperLayer*>(open(kGameStateHelper, 0));
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(guide()->getStep(), c.step) << c.name;
  EXPECT_EQ(guide()->getSubStep(), c.subStep) << c.name;
  Node* hint = finger(helper, HelperLayer::kArrowTag);
  // Rows without a guide end here, once the missing finger is confirmed; they take no screenshot.
  if (c.step == 0) {
    EXPECT_EQ(hint, nullptr) << c.name;
    return;
  }
  EXPECT_TRUE(hintOn(hint, named(helper, "Button_13"), HubTutorial::kPointerClick)) << c.name;
  screenshot(std::string("guide_helper_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Quests, HelperGuide,
    ::testing::Values(HelperCase{"upgrade", 1001, 0, false, 2, 1}, HelperCase{"evolution_done", 1003, 1, false, 4, 6},
                      HelperCase{"chapter_two", 1020, 0, false, 8, 14},
                      HelperCase{"first_visit", 1, 0, true, 11, 0}, HelperCase{"other_quest", 1, 0, false, 0, 0},
                      HelperCase{"quest_closed", 1001, 2, true, 0, 0}, HelperCase{"no_quest", 0, 0, true, 0, 0}),
    [](const ::testing::TestParamInfo<HelperCase>& info) { return std::string(info.param.name); });

}  // namespace

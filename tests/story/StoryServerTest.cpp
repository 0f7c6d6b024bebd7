// Story battles on the battle screen against the stand-in game server.
// Cases:
//   StoryServer.OpeningBattleForANewPlayerEndsInTheTown   a new player (step 0): the opening story, then the
//                       scripted battle with its story cards, event dialogues tapped away, an unlocked super
//                       skill fired; every event fires, one completion request, the town once
//   Completion/TutorialCompletion.ResendIsBounded         the server's -9999 once: one resend and the town;
//                       always: three resends, then the player is told and no town
//   StoryServer.StoryLevelFiresEventsPastItsDialoguesAndSettles   a story level from the level screen: the
//                       event with a dialogue waits for its tap, the later ones fire without one, the end
//                       request carries the rules' result and the settlement follows
#include "StoryServerFixture.h"
#include "animation/ZRCharaInst.h"
#include "app/GameState.h"
#include "battle/BattleLayer.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/GameLogic.h"
#include "data/config/StoryDat.h"
#include "data/model/MapData.h"
#include "data/model/LevelData.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "screens/hub/SelectLevelLayer.h"
#include "screens/hub/TownLayer.h"
#include "screens/login/TutorialLayer.h"

namespace zr::test {
namespace {

constexpr const char* kComplete = "gamelogic.tutorialHandler.stepComplete";

class StoryServer : public StoryServerTest {
 protected:
  TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(game->getTutorialLayer()); }

  // A player at the very start: the server's record and the client's agree.
  void becomeNewPlayer() {
    engine::Dictionary* reply = operate("gamelogic.testHandler.setTutorial", R"({"nowStep":0,"branches":0})");
    ASSERT_NE(reply, nullptr);
    GetGameData()->getTutorialData()->setStep(0);
    GetGameData()->getTutorialData()->setBranchs(0);
    ASSERT_NE(overlay(), nullptr);
    overlay()->setTutorialSubStep(0);
  }

  // Frames of the running battle; an event's dialogue is tapped away and an
  // unlocked super skill is fired, as a player would.
  void playStory(BattleLayer* b, const std::string& name) {
    bool dialogueShot = false;
    for (int i = 0; i < 30000 && b->getState() == BattleLayer::kStateRunning; ++i) {
      if (b->isEventPaused() && b->getStoryEventIndex() < b->getStoryEvents().size()) {
        const BattleStoryEvent& event = b->getStoryEvents()[b->getStoryEventIndex()];
        if (b->getClickHint() && b->getClickHint()->isVisible() && event.row) {
          b->touchBattleCards(BattleMap::getPos(event.row->getColumn(), event.row->getRow()));
        } else if (overlay()->isActive() && !overlay()->isTextAnimating()) {
          if (!dialogueShot) dialogueShot = !shot("story", name + "_event_dialogue").empty();
          tapAt(engine::Vec2(480, 320));
        }
      }
      frames(1, 1.0f / 30);
    }
  }
};

TEST_F(StoryServer, OpeningBattleForANewPlayerEndsInTheTown) {
  becomeNewPlayer();
  BattleLayer* b = open<BattleLayer>(kGameStateBattle);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getState(), BattleLayer::kStateRunning);
  EXPECT_FALSE(b->isTickScheduled()) << "the opening story plays first";
  EXPECT_EQ(b->getEnemyBattleCards()->count(), 0u);
  // The opening story ends (its skip button moves the overlay on).
  overlay()->moveToNextStep();
  frames(2);
  ASSERT_TRUE(b->isTickScheduled());
  EXPECT_EQ(b->getEnemyBattleCards()->count(), 3u);
  EXPECT_EQ(b->getPlayerBattleCards()->count(), 2u);
  ASSERT_EQ(b->getStoryEvents().size(), 3u);
  EXPECT_TRUE(GetGameData()->getBattleData()->getRandomNumbers().empty()) << "the fixed table, not a stale seed";
  frames(60);
  shot("story", "opening_battle");
  mark();
  playStory(b, "opening");
  EXPECT_EQ(b->getStoryEventIndex(), b->getStoryEvents().size()) << "every story event fired";
  EXPECT_EQ(b->getPlayerBattleCards()->count(), 4u) << "both story cards joined";
  shot("story", "opening_battle_end");
  ASSERT_TRUE(until([&] { return dynamic_cast<TownLayer*>(game->getCurLayer()) != nullptr; })) << b->getState();
  std::vector<std::string> sent = bodiesOf(kComplete);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], R"({"step":0})");
  EXPECT_EQ(overlay()->getTutorialSubStep(), 2) << "the overlay moved on once";
  // A late twin of the reply moves nothing.
  engine::NotificationCenter::getInstance()->postNotification(
      kComplete, JsonUtil::getCCObjectFromString(R"({"status":0,"response":{"code":"0"}})"));
  frames(5);
  EXPECT_EQ(overlay()->getTutorialSubStep(), 2);
}

struct Refusal {
  const char* name;
  int times;
  size_t requests;
  bool town;
};

class TutorialCompletion : public StoryServer, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TutorialCompletion, ResendIsBounded) {
  const Refusal& r = GetParam();
  becomeNewPlayer();
  BattleLayer* b = open<BattleLayer>(kGameStateBattle);
  ASSERT_NE(b, nullptr);
  failNext("tutorialHandler.stepComplete", -9999, r.times);
  overlay()->moveToNextStep();
  playStory(b, std::string("completion_") + r.name);
  auto inTown = [&] { return dynamic_cast<TownLayer*>(game->getCurLayer()) != nullptr; };
  bool town = false;
  if (r.town) {
    town = until(inTown);
  } else {
    // Every bounded resend is answered; then nothing more is sent.
    EXPECT_TRUE(until([&] { return bodiesOf(kComplete).size() >= r.requests; }));
    frames(60);
    town = inTown();
  }
  EXPECT_EQ(town, r.town);
  EXPECT_EQ(bodiesOf(kComplete).size(), r.requests);
  EXPECT_EQ(overlay()->getTutorialSubStep(), r.town ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Completion, TutorialCompletion,
                         ::testing::Values(Refusal{"RefusedOnce", 1, 2, true}, Refusal{"AlwaysRefused", 10, 4, false}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(StoryServer, StoryLevelFiresEventsPastItsDialoguesAndSettles) {
  operate("gamelogic.testHandler.openAllMaps", "{}");
  MapData* map = GetGameData()->getMapData();
  map->setCurrentMapBigId(1);
  map->manualSelectLevelId(4);
  map->setCurrentModeId(1);
  NetRecorder replies({"gamelogic.mapHandler.mapsInfo"});
  SelectLevelLayer* s = open<SelectLevelLayer>(kGameStateSelectLevel);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(until([&] { return replies.count("gamelogic.mapHandler.mapsInfo") > 0; }));
  frames(3);
  LevelData* level = map->getLevelDetailData(10104);
  ASSERT_NE(level, nullptr);
  // The sample player has cleared it: played again as the first time.
  level->setState(kLevelStateOpen);
  ASSERT_TRUE(level->isStoryMode());
  tap(s, "start_btn");
  // The level's begin dialogues come first, one per "next".
  ASSERT_TRUE(until([&] {
    if (dynamic_cast<BattleLayer*>(game->getCurLayer()) && game->getFadeState() == kFadeStateIdle) return true;
    engine::NotificationCenter::getInstance()->postNotification(TutorialLayer::kStoryNextNotification);
    return false;
  }));
  auto* b = dynamic_cast<BattleLayer*>(game->getCurLayer());
  ASSERT_TRUE(b->isStoryBattle());
  EXPECT_EQ(b->getBattleSpeed(), 1);
  EXPECT_EQ(b->getPlayerBattleCards()->count(), 0u) << "every story card of this level enters later";
  ASSERT_EQ(b->getStoryEvents().size(), 3u);
  ASSERT_TRUE(until([&] { return b->isTickScheduled(); }));
  mark();
  playStory(b, "story_level");
  shot("story", "story_level_end");
  EXPECT_EQ(b->getStoryEventIndex(), 3u) << "the events after the last dialogue fired too";
  EXPECT_EQ(b->getPlayerBattleCards()->count(), 2u);
  ASSERT_TRUE(waitFor("gamelogic.battleHandler.startBattle2StepEnd2"));
  std::vector<std::string> ends = bodiesOf("gamelogic.battleHandler.startBattle2StepEnd2");
  ASSERT_EQ(ends.size(), 1u);
  bool won = GetGameLogic()->isWin();
  EXPECT_NE(ends[0].find(won ? "\"win\":1" : "\"win\":0"), std::string::npos) << ends[0];
  EXPECT_EQ(GetGameData()->getBattleData()->getIsWin(), won) << "the shown result is the rules' own";
  EXPECT_TRUE(until([&] { return game->getNextState() == kGameStateSettlement || game->m_currentState == kGameStateSettlement; }));
}

}  // namespace
}  // namespace zr::test

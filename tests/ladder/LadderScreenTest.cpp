// The ladder screen against the stand-in game server.
// Cases: OpponentsToAFightAndBackWithTheResultAndAReplay, CoolDownThenFightsEachBoughtOnceBeforeTheFight,
// APurchaseReplyWithoutAnOpponentStartsNothing, TimerRankAndUnrankedTexts,
// TutorialPointsAtTheLowestHeldOpponentAndSkipsTheChecks.
#include "LadderFixture.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/DialogText.h"
#include "app/widgets/MaskSprite.h"
#include "screens/cards/MainCardSetView.h"
#include "data/model/LadderBattleData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderEnemy.h"
#include "data/model/LadderRecordData.h"
#include "engine/TableView.h"
#include "network/NetManager.h"
#include "screens/hub/HubTutorial.h"
#include "screens/social/LadderRecordView.h"
#include "screens/social/LadderResultPopUp.h"
#include "screens/social/LadderVideoCell.h"
#include "screens/social/LadderVideoPopUp.h"
#include "screens/social/PvpEnemyView.h"

namespace zr::test {
namespace {

constexpr const char* kCleanCd = "gamelogic.ladderHandler.cleanCD";
constexpr const char* kBuyCount = "gamelogic.ladderHandler.buyPlayCount";
constexpr const char* kRecords = "gamelogic.battleHandler.records";

class LadderScreen : public LadderTest {
 protected:
  // Waits for touch protection to lift first, since a tap made while it is on would not reach the
  // button. A failed wait returns only from this helper, so the calling test runs on and fails at
  // its own checks.
  void tapFight(PvpLayer* pvp, int tile) {
    frames(1);
    ASSERT_TRUE(until([&] { return !game->isTouchProtected(); }));
    tapAt(centreOf(pvp->getEnemyView(tile)->getChallengeBtn()));
  }
  // A node that reads as the dialog's OK button.
  static engine::Node* okButton() {
    // The tag alone marks the node as OK, so a handler can be called again without a dialog on
    // screen.
    engine::Node* n = engine::Node::create();
    n->setTag(kButtonTagOk);
    return n;
  }
};

TEST_F(LadderScreen, OpponentsToAFightAndBackWithTheResultAndAReplay) {
  PvpLayer* pvp = openLadder();
  ASSERT_NE(pvp, nullptr);
  // The replay rows are filled by a server reply, so the checks below wait for the first row to
  // hold data.
  ASSERT_TRUE(until([&] { return pvp->getRecordView(0)->getData() != nullptr; }));
  frames(3);
  shot("ladder");
  // Two strangers are offered, the lower-placed one second; the third tile is off.
  ASSERT_EQ(ladder()->getEnemies()->count(), 2u);
  // Kept for the whole test: the tile, the chosen opponent and the later result texts are all
  // compared with this one object.
  auto* second = dynamic_cast<LadderEnemy*>(ladder()->getEnemies()->objectAtIndex(1));
  EXPECT_EQ(pvp->getEnemyView(1)->getEnemy(), second);
  EXPECT_EQ(text(pvp->getEnemyView(1), "name"), second->getNick());
  EXPECT_NE(pvp->getEnemyView(1)->getHead(), nullptr);
  EXPECT_TRUE(pvp->getEnemyView(1)->getHead()->isVisible()) << "the leader card's head";
  EXPECT_FALSE(pvp->getEnemyView(2)->isEnabled());
  EXPECT_EQ(text(pvp, "my_rank_value"), "120");
  EXPECT_EQ(text(pvp, "remain_value"), "10/10");
  EXPECT_FALSE(shown(pvp, "timer_value"));
  // The sample's one replay: Dara attacked and lost.
  EXPECT_TRUE(pvp->getRecordView(0)->isVisible());
  EXPECT_EQ(text(pvp->getRecordView(0), "desc"), DialogText::format("PVP_Opt_Lose_Me_Txt", std::string("Dara")));
  EXPECT_FALSE(pvp->getRecordView(1)->isVisible());

  tapFight(pvp, 1);
  EXPECT_EQ(game->getNextState(), kGameStatePvpBattle);
  EXPECT_EQ(ladder()->getCurEnemy(), second);

  // The ladder battle screen's part: the fight on the server, then the way back.
  mark();
  LadderCardGroupData* group = ladder()->getLadderCardGroup();
  ASSERT_GT(NetManager::getInstance()->requestLadderStartBattle(second->getUserId(), group->getSaveCardGroupJSON()), 0);
  ASSERT_TRUE(until([&] { return ladder()->getLadderBattleData()->getIsDirty(); }));
  // The server decides the fight, so the outcome is read here and picks the expected texts below.
  // It is read before the return to the ladder, which clears the dirty flag.
  bool won = ladder()->getLadderBattleData()->getIsWin();
  mark();
  game->setNextState(kGameStatePvp, 0);
  LadderResultPopUp* result = nullptr;
  // The lambda stores what it finds, so the pop-up that ended the wait is the one checked
  // afterwards.
  ASSERT_TRUE(until([&] { return (result = childOf<LadderResultPopUp>(pvp)) != nullptr; }));
  EXPECT_FALSE(ladder()->getLadderBattleData()->getIsDirty()) << "shown once";
  EXPECT_EQ(text(result, "title_label"), loc(won ? "PVP_RESULT_WIN" : "PVP_RESULT_LOSE"));
  ASSERT_TRUE(waitFor(kRecords));
  // The request reaching the server does not mean its reply has been read. Two records are the
  // sample's one plus the fight just played.
  ASSERT_TRUE(until([&] { return GetGameData()->getRecords()->getLadderRecords()->count() == 2; }));
  frames(12);
  shot("ladder_result");
  tap(result, "button_1");
  ASSERT_TRUE(until([&] { return result->getParent() == nullptr; }));
  // The newest fight heads the rows.
  EXPECT_EQ(text(pvp->getRecordView(0), "desc"),
            DialogText::format(won ? "PVP_Me_Win_Opt_Txt" : "PVP_Me_Lose_Opt_Txt", second->getNick()));
  EXPECT_TRUE(pvp->getRecordView(1)->isVisible());

  tap(pvp, "more_replay");
  LadderVideoPopUp* videos = nullptr;
  ASSERT_TRUE(until([&] { return (videos = childOf<LadderVideoPopUp>(pvp)) != nullptr; }));
  frames(12);
  shot("ladder_replays");
  ASSERT_EQ(videos->getTable()->getCellCount(), 2u);
  // The oldest replay is the top row.
  engine::TableViewCell* top = videos->getTable()->cellAtIndex(1);
  ASSERT_NE(top, nullptr);
  auto* row = dynamic_cast<LadderVideoCell*>(top->getChildByTag(LadderVideoPopUp::kCellTag));
  ASSERT_NE(row, nullptr);
  // Records are stored oldest first while the table counts its cells from the bottom: of two, cell
  // 1 at the top carries record 0.
  auto* oldest = dynamic_cast<LadderRecordData*>(GetGameData()->getRecords()->getLadderRecords()->objectAtIndex(0));
  EXPECT_EQ(row->getData(), oldest);
  EXPECT_EQ(text(row, "name"), "Dara");
  EXPECT_FALSE(shown(row, "winlabel")) << "the rank did not move";
  tapAt(centreOf(find(row, "name")));
  frames(2);
  EXPECT_EQ(game->getNextState(), kGameStateNone) << "only the watch button plays";
  tapAt(centreOf(find(row, "video")));
  EXPECT_EQ(game->getNextState(), kGameStatePvpBattle);
  // The battle state carries no record itself; the replay to play is handed over through the
  // shared object, and it must be the row's own.
  EXPECT_EQ(UIDataSharer::getInstance()->getLadderRecordData(), oldest);
}

TEST_F(LadderScreen, CoolDownThenFightsEachBoughtOnceBeforeTheFight) {
  PvpLayer* pvp = openLadder();
  ASSERT_NE(pvp, nullptr);
  ladder()->setCdTime(100);
  // With every daily fight used as well as the cool-down running, both checks stand in the way,
  // and the cool-down is asked about first.
  ladder()->setPlayCount(LadderData::kDailyFights);
  tapFight(pvp, 0);
  CommonPopUpView* ask = dialog();
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(hasText(ask, loc("LADDER_CLEAR_CD_POPUP_MSG")));
  frames(12);
  shot("ladder_clear_cd");
  mark();
  pressOk(ask);
  pvp->onClearCdConfirm(okButton(), nullptr);  // a second OK while the first is out
  ASSERT_TRUE(until([&] { return !ladder()->isInCD(); }));
  EXPECT_EQ(game->getNextState(), kGameStateNone) << "no fight left yet";
  // No second tap on the tile is needed: the reply that clears the cool-down tries the same fight
  // again, which then stops at the missing play count.
  CommonPopUpView* buy = nullptr;
  // The message is part of the wait, so the cool-down dialog cannot be mistaken for the purchase
  // one.
  ASSERT_TRUE(until([&] { return (buy = dialog()) != nullptr && hasText(buy, loc("LADDER_BUY_PLAYCOUNT_POPUP_MSG")); }));
  pressOk(buy);
  pvp->onBuyPlayCountConfirm(okButton(), nullptr);
  ASSERT_TRUE(until([&] { return game->getNextState() == kGameStatePvpBattle; }));
  // One bought fight lifts the remainder from 0 to 1, and moving on to the battle state does not
  // use it up.
  EXPECT_EQ(ladder()->getTodayRemainCount(), 1);
  // Gives a repeated request time to show up before the routes are counted.
  frames(2);
  std::vector<std::string> r = routes();
  EXPECT_EQ(std::count(r.begin(), r.end(), kCleanCd), 1);
  EXPECT_EQ(std::count(r.begin(), r.end(), kBuyCount), 1);
}

TEST_F(LadderScreen, APurchaseReplyWithoutAnOpponentStartsNothing) {
  PvpLayer* pvp = openLadder();
  ASSERT_NE(pvp, nullptr);
  ladder()->setCdTime(100);
  tapFight(pvp, 0);
  pressOk(dialog());
  // Drops the opponent while the reply is still out. The cool-down must clear all the same, but
  // there is nobody left to fight.
  ladder()->setCurEnemy(nullptr);
  ASSERT_TRUE(until([&] { return !ladder()->isInCD(); }));
  frames(3);
  EXPECT_EQ(game->getNextState(), kGameStateNone);
  pvp->tryFightEnemy(nullptr);
  EXPECT_EQ(game->getNextState(), kGameStateNone);
}

TEST_F(LadderScreen, TimerRankAndUnrankedTexts) {
  PvpLayer* pvp = openLadder();
  ASSERT_NE(pvp, nullptr);
  // 125.9 seconds are 2 minutes and 5.9 seconds; the fraction is cut, not rounded up to 02:06.
  ladder()->setCdTime(125.9);
  frames(1, 0);
  EXPECT_EQ(text(pvp, "timer_value"), "02:05");
  EXPECT_TRUE(shown(pvp, "timer_title"));
  shot("ladder_timer");
  ladder()->setCdTime(0);
  frames(1, 0);
  EXPECT_FALSE(shown(pvp, "timer_value"));
  EXPECT_FALSE(shown(pvp, "timer_title"));
  ladder()->setMyRank(12345);
  pvp->refreshMyLadderInfo();
  EXPECT_EQ(text(pvp, "my_rank_value"), "9999+");
  // Rank 0 means unranked. The cool-down is set as well, so the timer would show if the missing
  // rank did not hide it.
  ladder()->setMyRank(0);
  ladder()->setCdTime(30);
  pvp->refreshMyLadderInfo();
  frames(1, 0);
  for (const char* hidden : {"my_rank_value", "remain_value", "timer_value", "timer_title"}) {
    EXPECT_FALSE(shown(pvp, hidden)) << hidden;
  }
  EXPECT_FALSE(pvp->getDefenseView()->isVisible());
}

TEST_F(LadderScreen, TutorialPointsAtTheLowestHeldOpponentAndSkipsTheChecks) {
  ASSERT_NE(game->getTutorialLayer(), nullptr);
  // Set before the screen opens, because opening it is what places the arrow and decides whether
  // replays are requested.
  HubTutorial::setSubStep(PvpLayer::kTutorialSubStep);
  PvpLayer* pvp = openLadder();
  ASSERT_NE(pvp, nullptr);
  frames(2);
  EXPECT_EQ(sent(kRecords), 0) << "no replays during the tutorial";
  // Two opponents: the arrow goes to the second tile, not the empty third.
  EXPECT_EQ(HubTutorial::lastRequest().kind, "arrow");
  EXPECT_EQ(HubTutorial::lastRequest().target, pvp->getEnemyView(1)->getChallengeBtn());
  pvp->tryFightEnemy(pvp->getEnemyView(2)->getEnemy());
  EXPECT_EQ(game->getNextState(), kGameStateNone) << "an empty tile starts no fight";
  // The same cool-down brings up the clearing dialog outside the tutorial.
  ladder()->setCdTime(100);
  // Opening the screen has already made tutorial requests, so only the growth in their number
  // shows that the tap made another.
  int before = HubTutorial::requestCount();
  tapFight(pvp, 1);
  EXPECT_EQ(game->getNextState(), kGameStatePvpBattle) << "no cool-down check in the tutorial";
  EXPECT_GT(HubTutorial::requestCount(), before);
  EXPECT_EQ(dialog(), nullptr);
  // The sub-step is static and would carry over into the next test.
  HubTutorial::setSubStep(HubTutorial::kSubStepIdle);
}

}  // namespace
}  // namespace zr::test

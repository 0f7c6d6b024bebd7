// The reply and push handlers judged by what they leave in the game data,
// with replies delivered as the wrapper delivers them (numbers as texts).
// Cases: LoginSnapshot.FillsTheModel, TutorialResultsReplayedAtEntryAndStepEnd, Settlement.* (table: before values
// given or missing, the messenger VIP flag's forms, a manual loss),
// BattleDraw.* (table: a medal prize, a card from the first card array, a
// draw slot out of bounds), Replies.ReplaceWholeLists, MissingKeys.* (table of
// replies and pushes that lack their keys, draws without their results),
// Replies.FailedReplyWritesNothing,
// StartWithoutRecord.* (table: the battle starts whose reply lacks its
// battle record keep nothing of the last battle),
// PostLogin.* (table: tutorial, level 11, level 12), VipPush.RefreshesOnlyOnChange,
// MissingLists.* (table: upgrade, evolution, draw and ladder purchase
// successes that lack a list ask for it again; whole or refused replies ask
// nothing),
// TimeoutReply.DropsSecrets,
// CodelessReplies.ChangeNothingAndReportFailure (table: the handlers that act
// on the reply alone or on what was sent, given a body without "code"),
// Handlers.LadderPurchasesTakeTheirGems (the cool-down cleared, a fight bought).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NetRecorder.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "battle/rules/BattleDrawResult.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LadderData.h"
#include "data/model/LuckyData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "data/model/UserData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "network/PomeloWrapper.h"
#include "network/ZRNetMsg.h"

using engine::Dictionary;
using zr::test::NetRecorder;

namespace {

// The helpers fetch the singletons anew on each call. Every case in this file works on the same
// net manager and game data, so a value one case leaves behind would reach the next if the fixture
// did not reset both.
NetManager* net() { return NetManager::getInstance(); }
GameData* game() { return GetGameData(); }
PlayerData* player() { return GetGameData()->getPlayerData(); }

// A reply (type 1) or push (type 3) as the wrapper posts it.
void deliver(int type, const std::string& route, const std::string& responseJson,
             const std::string& requestJson = "") {
  // The dictionary carries the same six keys whatever the route, except that "request" is left out
  // altogether when no request text is given. A handler that reads what was sent then finds no
  // such key, which is not the same as finding an empty record.
  auto* dict = Dictionary::create();
  dict->setObject(engine::Integer::create(type), "type");
  dict->setObject(engine::Integer::create(0), "status");
  dict->setObject(engine::Integer::create(0), "id");
  dict->setObject(engine::String::create(route), "route");
  dict->setObject(JsonUtil::getCCObjectFromString(responseJson.c_str()), "response");
  if (!requestJson.empty()) dict->setObject(JsonUtil::getCCObjectFromString(requestJson.c_str()), "request");
  // Posting goes straight through the notification centre, with no socket involved. The cases read
  // the model on the line after a delivery, so they rely on the handlers having run by the time
  // this call returns.
  engine::NotificationCenter::getInstance()->postNotification(PomeloWrapper::kNetworkNotification, dict);
}
void reply(const std::string& route, const std::string& json, const std::string& request = "") {
  deliver(1, route, json, request);
}
void push(const std::string& name, const std::string& json) { deliver(3, name, json); }

// Both the settlement table and the BattleEnd row of the missing-keys table use this route, so the
// two look at the same handler from different sides.
const char* const kEnd = "gamelogic.battleHandler.startBattle2StepEnd2";

// Base of every case here. Each test, and each row of a table, gets its own SetUp and TearDown, so
// rows may be added, removed or run alone without leaning on one another.
class Handlers : public ::testing::Test {
 protected:
  // Both resets come before the values, which they would otherwise wipe. The numbers are baselines
  // that later checks repeat as literals: coins 5000, gems 100, friendship points 20, strength 40,
  // level 12, exp 300, lucks 80 and 4. Changing one means changing the settlement and missing-keys
  // expectations with it.
  void SetUp() override {
    game()->reset();
    net()->reset();
    PlayerData* p = player();
    p->setLevel(12);
    p->setExp(300);
    p->setCoin(5000);
    p->setGem(100);
    p->setFriendPoint(20);
    p->setStrength(40);
    game()->getLuckyData()->setBattleLucky(80);
    game()->getLuckyData()->setDrawCardLucky(4);
    // A finished tutorial is the neutral state: postLogin sends nothing while a step is still
    // open, and an entry or a completed step in the middle of the script would overwrite coins and
    // points with the tutorial's own.
    game()->getTutorialData()->setStep(TutorialData::kStepDone);
  }
  // The client is destroyed so that the next case starts with it closed; the cases that count
  // requests on the resend list need sends to fail. The autorelease pool is emptied last, once the
  // managers and the model have been reset.
  void TearDown() override {
    net()->reset();
    PomeloWrapper::getInstance()->destroyClient();
    game()->reset();
    engine::AutoreleasePool::getInstance()->clear();
  }
};

// One entry reply feeds many models, so each expected value is picked to differ from the
// fixture's: level 14 against 12, coins 777 against 5000, gems 55 against 100. A section that was
// skipped would show its old number.
TEST_F(Handlers, LoginSnapshotFillsTheModel) {
  reply("gamelogic.enterHandler.enterServer",
        R"({"code":0,"userdata":{"userid":7,"username":"aster","nick":"Aster","email":"a@b.c"},)"
        R"("cards":[[1001,12002,0,20,3,0,3,0],[1002,11002,0,20,3,0,3,0]],)"
        R"("playerdata":{"userid":7,"level":14,"exp":9,"money":777,"coin":55,"cardGroupMax":2},)"
        R"("bag":[{"itemId":1001,"count":3}],"cardGroup":{"usingId":1,"groups":{"1":{"1001":"7","leaderCardUid":"1001","friendPos":"13"}}},)"
        R"("vip":{"level":2,"exp":40},"tutorial":{"nowStep":9,"branches":3},)"
        R"("drawInfo":{"mapId":30202,"dropId":101,"drawTimes":1},"serverId":3,"zoneid":4})");
  EXPECT_EQ(game()->getUserData()->getNickName(), "Aster");
  EXPECT_EQ(game()->getUserData()->getEmail(), "a@b.c");
  EXPECT_EQ(game()->getCardBagData()->getCards()->count(), 2u);
  EXPECT_EQ(player()->getLevel(), 14);
  // The wire names are crossed with the model's: "money" becomes the coins and "coin" becomes the
  // gems. The same mapping holds in the battle draw and ladder cases, so swapping the two here
  // would look right by name and be wrong.
  EXPECT_EQ(player()->getCoin(), 777);
  EXPECT_EQ(player()->getGem(), 55);
  EXPECT_EQ(game()->getCardBagData()->getUsingGroupId(), 1);
  ASSERT_NE(game()->getCardBagData()->getCardGroup(1), nullptr);
  // The group record holds its ids as texts, and "1001" must come out as the number 1001. The
  // assertion before it stops the test if group 1 was not built, since the next line follows the
  // pointer.
  EXPECT_EQ(game()->getCardBagData()->getCardGroup(1)->getCaptainId(), 1001);
  EXPECT_EQ(game()->getVipData()->getVipLv(), 2);
  EXPECT_EQ(game()->getTutorialData()->getBranchs(), 3);
  EXPECT_EQ(game()->getBattleDrawCard()->getMapId(), 30202);
  EXPECT_EQ(game()->getBattleDrawCard()->getDrawTimes(), 1);
  EXPECT_EQ(game()->getServerId(), 3);
  EXPECT_EQ(game()->getZoneId(), 4);
}

// A player entering mid-tutorial gets the tutorial's results replayed after
// the snapshot; a finished main step replays the next one's.
TEST_F(Handlers, TutorialResultsReplayedAtEntryAndStepEnd) {
  // The snapshot's numbers are chosen to lose. Money 777, 60 friendship points and 4 free draws
  // are all replaced by the results for step 2, so if the replay ran before the snapshot was
  // stored, those three would still be standing.
  reply("gamelogic.enterHandler.enterServer",
        R"({"code":0,"userdata":{"userid":7,"username":"aster","nick":"Aster","email":""},)"
        R"("playerdata":{"userid":7,"level":14,"money":777,"friendPoint":60,"freeFPDrawCount":4},)"
        R"("tutorial":{"nowStep":2}})");
  EXPECT_EQ(game()->getTutorialData()->getStep(), 2);
  EXPECT_EQ(player()->getCoin(), TutorialData::getCoinInTutorialStart(2));
  EXPECT_EQ(player()->getFriendPoint(), 5);
  EXPECT_EQ(player()->getCoinFreeDrawCount(), 5);

  // The reply holds nothing but its code, so the finished step can only come from the echoed
  // request. Step 6 was sent, the model moves to 7, and the results for step 7 are replayed:
  // friendship points go from 5 to 0 and free draws from 5 to 4.
  reply("gamelogic.tutorialHandler.stepComplete", R"({"code":0})", R"({"step":6})");
  EXPECT_EQ(game()->getTutorialData()->getStep(), 7);
  EXPECT_EQ(player()->getCoin(), TutorialData::getCoinInTutorialStart(7));
  EXPECT_EQ(player()->getFriendPoint(), 0);
  EXPECT_EQ(player()->getCoinFreeDrawCount(), 4);
  EXPECT_NE(game()->getMapData()->getBigMapData()->objectForKey(2), nullptr) << "second big map opened";

  // Finishing step 8 ends the script, so the step becomes kStepDone. The points and free draws
  // must keep the 0 and 4 left by the previous replay.
  reply("gamelogic.tutorialHandler.stepComplete", R"({"code":0})", R"({"step":8})");
  EXPECT_EQ(game()->getTutorialData()->getStep(), TutorialData::kStepDone);
  EXPECT_EQ(player()->getFriendPoint(), 0) << "past the script nothing is replayed";
  EXPECT_EQ(player()->getCoinFreeDrawCount(), 4);
}

// One row of the settlement table: a reply to deliver and the complete result it must leave, with
// the win flag held apart because the battle data keeps it outside the settle result.
struct SettleCase {
  const char* name;
  const char* route;
  const char* json;
  // The table fills this by position, in the order level before, level after, exp before, exp
  // after, coins, friendship points, VIP. In the first row 11 and 13 are the levels, 200 and 50
  // the exp. Reordering the fields of SettleResult would quietly change what every row means.
  SettleResult want;
  bool win;
};

// Joining the fixture with the parameter interface gives each row a freshly reset model, which the
// rows without before values need, because they fall back to the fixture's numbers.
class Settlement : public Handlers, public ::testing::WithParamInterface<SettleCase> {};

// Coins and friendship points are gains, after minus before. With given values, 5500 - 4000 = 1500
// and 25 - 10 = 15. Without them the model's own numbers stand in, 5600 - 5000 = 600 and 21 - 20 =
// 1, so the handler must read those before it stores the new totals. With no player record the
// after values equal the before values and both gains are 0.
TEST_P(Settlement, RecordsBeforeAndAfter) {
  const SettleCase& c = GetParam();
  reply(c.route, c.json);
  const SettleResult& got = game()->getBattleData()->getSettleResult();
  EXPECT_EQ(got.expBefore, c.want.expBefore);
  EXPECT_EQ(got.levelBefore, c.want.levelBefore);
  EXPECT_EQ(got.expAfter, c.want.expAfter);
  EXPECT_EQ(got.levelAfter, c.want.levelAfter);
  EXPECT_EQ(got.coins, c.want.coins);
  EXPECT_EQ(got.friendshipPoints, c.want.friendshipPoints);
  EXPECT_EQ(got.vip, c.want.vip);
  // What counts as a win depends on the route. A step end wins in the row whose "battledata" has
  // result 1 and not in the rows without it, a level rush wins with no battle data at all, and a
  // manual end wins when a player record came. The manual loss also carries a stray top-level
  // money of 9999, which must not become a gain.
  EXPECT_EQ(game()->getBattleData()->getIsWin(), c.win);
}

// Before the reply: level 12, exp 300, coins 5000, friendship points 20.
INSTANTIATE_TEST_SUITE_P(
    Ends, Settlement,
    ::testing::Values(
        SettleCase{"BeforeValuesGiven", kEnd,
                   R"({"code":0,"beforeMoney":"4000","beforeFP":"10","beforeLV":"11","beforeExp":"200",)"
                   R"("player":{"money":5500,"friendPoint":25,"exp":50,"level":13},"battledata":{"result":1}})",
                   {11, 13, 200, 50, 1500, 15, false}, true},
        SettleCase{"BeforeValuesMissingFallBackToTheModel", kEnd,
                   R"({"code":0,"player":{"money":5600,"friendPoint":21,"exp":400,"level":12}})",
                   {12, 12, 300, 400, 600, 1, false}, false},
        SettleCase{"NoPlayerRecordGainsNothing", kEnd, R"({"code":0})", {12, 12, 300, 300, 0, 0, false}, false},
        SettleCase{"VipFlagAsTextOne", kEnd, R"({"code":0,"isLumoVip":"1"})", {12, 12, 300, 300, 0, 0, true}, false},
        SettleCase{"VipFlagAsTrue", kEnd, R"({"code":0,"isLumoVip":true})", {12, 12, 300, 300, 0, 0, true}, false},
        SettleCase{"VipFlagAsTextZero", kEnd, R"({"code":0,"isLumoVip":"0"})", {12, 12, 300, 300, 0, 0, false},
                   false},
        SettleCase{"VipFlagAsFalse", kEnd, R"({"code":0,"isLumoVip":false})", {12, 12, 300, 300, 0, 0, false},
                   false},
        SettleCase{"LevelRushSettlesToo", "gamelogic.battleHandler.levelRush",
                   R"({"code":0,"drops":[1001],"player":{"money":5100}})", {12, 12, 300, 300, 100, 0, false}, true},
        SettleCase{"ManualWinSettles", "gamelogic.battleHandler.startBattleByHandEnd",
                   R"({"code":0,"player":{"money":5300,"exp":310}})", {12, 12, 300, 310, 300, 0, false}, true},
        SettleCase{"ManualEndWithoutPlayerIsALoss", "gamelogic.battleHandler.startBattleByHandEnd",
                   R"({"code":0,"money":9999})", {12, 12, 300, 300, 0, 0, false}, false}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.name); });

// The reply carries no medal total, only a prize of 3, so the medals must be added to the model's
// own: 4 + 3 = 7. The other numbers in the reply are totals and replace what was there.
TEST_F(Handlers, BattleDrawMedalGrowsBeforeTotalsAreTaken) {
  player()->setTriumphMedal(4);
  reply("gamelogic.battleHandler.draw",
        R"({"code":0,"dropId":7,"dropCount":3,"money":4900,"coin":90,"lucky":81,"friendPoint":22,)"
        R"("strength":39,"drawTime":1,"mapId":30202})");
  EXPECT_EQ(player()->getTriumphMedal(), 7);
  EXPECT_EQ(player()->getCoin(), 4900);
  EXPECT_EQ(player()->getGem(), 90);
  EXPECT_EQ(game()->getLuckyData()->getBattleLucky(), 81);
  EXPECT_EQ(player()->getFriendPoint(), 22);
  EXPECT_EQ(player()->getStrength(), 39);
  BattleDrawCardData* draw = game()->getBattleDrawCard();
  EXPECT_EQ(draw->getMapId(), 30202);
  // "drawTime" is the zero-based slot being filled, while getDrawTimes counts the draws made. Slot
  // 1 therefore gives 2 draws, and the prize is found under index 1.
  EXPECT_EQ(draw->getDrawTimes(), 2);
  ASSERT_NE(draw->getDrawResult(1), nullptr);
  EXPECT_EQ(draw->getDrawResult(1)->getDropId(), 7);
  EXPECT_EQ(draw->getDrawResult(1)->getDropCount(), 3);
}

// The list opens with a text, which must be passed over and not taken for the card. The first real
// array, uid 2005, is added to the bag and linked to slot 0; the second array, 2006, must leave no
// trace.
TEST_F(Handlers, BattleDrawCardComesFromTheFirstCardArray) {
  reply("gamelogic.battleHandler.draw",
        R"({"code":0,"dropId":12001,"dropCount":1,"cards":["junk",[2005,12001,0,1,1,0,1,0],[2006,11001,0,1,1,0,1,0]],)"
        R"("drawTime":0,"mapId":30202})");
  CardBagData* bag = game()->getCardBagData();
  EXPECT_NE(bag->getCardByUid(2005), nullptr);
  EXPECT_EQ(bag->getCardByUid(2006), nullptr) << "only the first card array is the drawn card";
  EXPECT_EQ(game()->getBattleDrawCard()->getDrawResult(0)->getCardId(), 2005);
  EXPECT_EQ(player()->getCoin(), 5000) << "a draw reply without money keeps the coins";
}

// The values cover one below the range, a small index past it, and the largest 32-bit int, where
// working out drawTime + 1 would overflow. The rounds share one model, so a slot filled by an
// earlier value would fail the later rounds as well.
TEST_F(Handlers, BattleDrawSlotOutOfBoundsFillsNone) {
  for (const char* time : {"-1", "3", "2147483647"}) {
    SCOPED_TRACE(time);
    reply("gamelogic.battleHandler.draw",
          std::string(R"({"code":0,"dropId":6,"dropCount":2,"drawTime":)") + time + R"(,"mapId":30202})");
    // Every slot is looked at, not just the one asked for, because a clamped or wrapped index
    // would land the prize in a valid slot. getDrawResult is expected to give an object for each
    // index below kSlotCount, drawn or not.
    for (int slot = 0; slot < BattleDrawCardData::kSlotCount; ++slot) {
      EXPECT_FALSE(game()->getBattleDrawCard()->getDrawResult(slot)->isDrawn()) << slot;
    }
  }
}

// In a card row the first number is the uid and the fourth the level. The second list holds uids 2
// and 9, so 1 and 3 must go, 2 must move from level 1 to 5, and the count must be 2 and not the 4
// a merge would give.
TEST_F(Handlers, RepliesReplaceWholeLists) {
  reply("gamelogic.cardHandler.getCardInfo",
        R"({"code":0,"cards":[[1,11001,0,1,1,0,1,0],[2,11002,0,1,1,0,1,0],[3,12001,0,1,1,0,1,0]]})");
  reply("gamelogic.cardHandler.getCardInfo", R"({"code":0,"cards":[[2,11002,0,5,1,0,1,0],[9,13001,0,1,1,0,1,0]]})");
  CardBagData* bag = game()->getCardBagData();
  EXPECT_EQ(bag->getCards()->count(), 2u);
  EXPECT_EQ(bag->getCardByUid(1), nullptr);
  ASSERT_NE(bag->getCardByUid(2), nullptr);
  EXPECT_EQ(bag->getCardByUid(2)->getLevel(), 5);
  reply("gamelogic.cardHandler.getCardInfo", R"({"code":0})");
  EXPECT_EQ(bag->getCards()->count(), 2u) << "a reply without the list keeps it";
}

TEST_F(Handlers, FailedReplyWritesNothing) {
  reply("gamelogic.cardHandler.sellCard", R"({"code":4001,"money":1})");
  push("onMoneyChange", R"({"money":"oops"})");
  reply("gamelogic.cardHandler.sellCard", R"({"code":0,"money":6000})");
  EXPECT_EQ(player()->getCoin(), 6000);
  // The code arrives as the text "12" here and must still be read as a failure. Coins stand at
  // 6000 from the success just before, so a wrongly taken money of 1 would show at once.
  reply("gamelogic.cardHandler.sellCard", R"({"code":"12","money":1})");
  EXPECT_EQ(player()->getCoin(), 6000);
}

// A draw reply's totals and cards, every one different from the fixture's.
#define DRAW_TOTALS                                                                            \
  R"({"code":0,"cards":[[1001,12002,0,20,3,0,3,0]],"bag":[{"itemId":1001,"count":3}],)" \
  R"("player":{"level":13,"exp":1,"money":1,"coin":1,"friendPoint":1,"strength":1},"lucky":9)"

// One row of the missing-keys table. The type tells replies (1) from pushes (3), and an empty
// request means that none is attached.
struct MissingCase {
  const char* name;
  int type;
  const char* route;
  const char* json;
  const char* request;
};

class MissingKeys : public Handlers, public ::testing::WithParamInterface<MissingCase> {};

// Every total is compared with the fixture's literal, whichever route the row uses, so a handler
// that writes a zero for an absent key is caught even when the total is not the one its route is
// about.
TEST_P(MissingKeys, ChangeNothing) {
  const MissingCase& c = GetParam();
  // The card count is the one value the fixture does not set, so it is read before the delivery
  // and compared with itself afterwards.
  const size_t cards = game()->getCardBagData()->getCards()->count();
  deliver(c.type, c.route, c.json, c.request);
  EXPECT_EQ(game()->getCardBagData()->getCards()->count(), cards);
  EXPECT_EQ(player()->getCoin(), 5000);
  EXPECT_EQ(player()->getGem(), 100);
  EXPECT_EQ(player()->getFriendPoint(), 20);
  EXPECT_EQ(player()->getStrength(), 40);
  EXPECT_EQ(player()->getLevel(), 12);
  EXPECT_EQ(player()->getExp(), 300);
  EXPECT_EQ(game()->getLuckyData()->getBattleLucky(), 80);
  EXPECT_EQ(game()->getLuckyData()->getDrawCardLucky(), 4);
  EXPECT_EQ(game()->getTutorialData()->getStep(), TutorialData::kStepDone);
  // Entry rows that do carry the account record use the nick Aster. A handler that stored the
  // account before noticing that the entry was incomplete would leave that name here.
  EXPECT_EQ(game()->getUserData()->getNickName(), "");
}

// DRAW_TOTALS leaves its JSON object open, so each draw row has to add its own closing brace, with
// or without a "dropList" before it. Its totals all differ from the fixture's (money 1 against
// 5000, lucky 9 against 4), so a draw that is refused only in part still fails the row.
INSTANTIATE_TEST_SUITE_P(
    Replies, MissingKeys,
    ::testing::Values(
        MissingCase{"SellCard", 1, "gamelogic.cardHandler.sellCard", R"({"code":0})", ""},
        MissingCase{"ChangeNick", 1, "gamelogic.userHandler.changeNick", R"({"code":0})", ""},
        MissingCase{"BuyMapCount", 1, "gamelogic.mapHandler.buyPlayCount", R"({"code":0})", R"({"mapId":10101})"},
        MissingCase{"BattleDraw", 1, "gamelogic.battleHandler.draw", R"({"code":0})", ""},
        MissingCase{"DrawCard", 1, "gamelogic.cardHandler.draw", R"({"code":0})", ""},
        // A draw without one result a card drew nothing: its totals and cards are not taken.
        MissingCase{"DrawWithoutResults", 1, "gamelogic.cardHandler.draw", DRAW_TOTALS "}", R"({"type":1})"},
        MissingCase{"DrawResultsAsObject", 1, "gamelogic.cardHandler.draw",
                    DRAW_TOTALS R"(,"dropList":{"0":{"itemId":12002,"count":1}}})", R"({"type":1})"},
        MissingCase{"DrawResultsEmpty", 1, "gamelogic.cardHandler.draw", DRAW_TOTALS R"(,"dropList":[]})",
                    R"({"type":1})"},
        MissingCase{"DrawResultsNotRecords", 1, "gamelogic.cardHandler.draw", DRAW_TOTALS R"(,"dropList":[12002]})",
                    R"({"type":1})"},
        MissingCase{"DrawResultsShort", 1, "gamelogic.cardHandler.draw",
                    DRAW_TOTALS R"(,"dropList":[{"itemId":12002,"count":1},{"itemId":12002,"count":1}]})",
                    R"({"type":2})"},
        MissingCase{"LuckyInfo", 1, "gamelogic.playerHandler.getLuckyInfo", R"({"code":0})", ""},
        MissingCase{"ProduceMoney", 1, "gamelogic.snsLumoHandler.gainProduceMoney", R"({"code":0})", ""},
        MissingCase{"CardFragment", 1, "gamelogic.itemHandler.compositeHeroFragment", R"({"code":0})", ""},
        MissingCase{"PlayerInfo", 1, "gamelogic.playerHandler.getPlayerInfo", R"({"code":0})", ""},
        MissingCase{"BattleEnd", 1, kEnd, R"({"code":0})", ""},
        // A logic-server entry without whole account and player records is refused whole.
        MissingCase{"EntryWithoutUser", 1, "gamelogic.enterHandler.enterServer",
                    R"({"code":0,"playerdata":{"userid":7,"level":14,"money":777},"tutorial":{"nowStep":3}})", ""},
        MissingCase{"EntryWithoutPlayer", 1, "gamelogic.enterHandler.enterServer",
                    R"({"code":0,"userdata":{"userid":7,"username":"aster","nick":"Aster","email":""}})", ""},
        MissingCase{"EntryUserWithoutEmail", 1, "gamelogic.enterHandler.enterServer",
                    R"({"code":0,"userdata":{"userid":7,"username":"aster","nick":"Aster"},)"
                    R"("playerdata":{"userid":7,"money":777}})", ""},
        MissingCase{"EntryUserAsList", 1, "gamelogic.enterHandler.enterServer",
                    R"({"code":0,"userdata":[7,"aster","Aster",""],"playerdata":{"userid":7,"money":777}})", ""},
        MissingCase{"TutorialStepWithoutSentStep", 1, "gamelogic.tutorialHandler.stepComplete", R"({"code":0})",
                    R"({"other":1})"},
        MissingCase{"MoneyPush", 3, "onMoneyChange", R"({})", ""},
        MissingCase{"GemPush", 3, "onCoinChange", R"({})", ""},
        MissingCase{"StrengthPush", 3, "onAddStrength", R"({})", ""},
        MissingCase{"LevelPush", 3, "onLevelUp", R"({})", ""},
        MissingCase{"FriendPointPush", 3, "onFriendPointChange", R"({})", ""},
        MissingCase{"BattleLuckPush", 3, "onBattleDrawLuckyChange", R"({})", ""},
        MissingCase{"DrawLuckPush", 3, "onDrawLuckyChange", R"({})", ""}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// The last battle was a win with drops; a start reply without its
// "battle" record must not hand that stream, result and drops to the next.
class StartWithoutRecord : public Handlers, public ::testing::WithParamInterface<const char*> {};

// The first reply sets up a full last battle: a win, one drop and a random stream. The assertions
// on it matter as much as the final checks, because with no win, drop or stream to forget the test
// would pass without proving anything.
TEST_P(StartWithoutRecord, ForgetsTheLastBattle) {
  BattleData* battle = game()->getBattleData();
  reply("gamelogic.battleHandler.startBattle2StepBegin2",
        R"({"code":0,"battle":{"seed":99,"result":1,"drops":[{"battleUid":3,"objId":1001}]}})");
  ASSERT_TRUE(battle->getIsWin());
  ASSERT_EQ(battle->getDrops()->count(), 1u);
  // This has to be a copy and not a reference, since the next reply changes the battle data's own
  // numbers and would otherwise change both sides of the comparison.
  const std::vector<int> last = battle->getRandomNumbers();
  ASSERT_FALSE(last.empty());

  reply(GetParam(), R"({"code":0})");
  EXPECT_FALSE(battle->getIsWin());
  // Only a difference is asked for. The handler may leave the stream empty or fill it with new
  // numbers, as long as the old ones are not played again.
  EXPECT_NE(battle->getRandomNumbers(), last);
  EXPECT_EQ(battle->getDrops()->count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Routes, StartWithoutRecord,
                         ::testing::Values("gamelogic.battleHandler.startBattle2StepBegin2",
                                           "gamelogic.battleHandler.startBattleByHandBegin",
                                           "gamelogic.ladderHandler.startBattle",
                                           "gamelogic.friendHandler.challengeCloseFriend"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c; ++c) {
                             // Googletest accepts only letters, digits and underscores in a
                             // parameter name, so the dots of the route are dropped. The cast is
                             // needed because isalnum is undefined for a negative char.
                             if (isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

// One row of the login table; "requests" is the exact number of messages expected, and 0 means
// that the player is still in the tutorial.
struct PostLoginCase {
  const char* name;
  int level;
  int tutorialStep;
  size_t requests;
};

class PostLogin : public Handlers, public ::testing::WithParamInterface<PostLoginCase> {};

// With the client closed every send fails and waits on the resend list, in order.
TEST_P(PostLogin, SendsItsRequestsInOrder) {
  // Level and step are set before the call because postLogin decides from them what to send. They
  // replace the fixture's level 12 and finished tutorial.
  player()->setLevel(GetParam().level);
  game()->getTutorialData()->setStep(GetParam().tutorialStep);
  net()->postLogin();
  engine::Array* sent = net()->getFailedMsgs();
  ASSERT_EQ(sent->count(), GetParam().requests);
  // The tutorial row ends here: front, back and the fixed indices below would read past an empty
  // list.
  if (sent->count() == 0) return;
  std::vector<std::string> routes;
  for (engine::Ref* m : *sent) routes.push_back(static_cast<ZRNetMsg*>(m)->getRoute());
  EXPECT_EQ(routes.front(), "gamelogic.mapHandler.bigMapInfo");
  // Index 0 is the big map request, and the thirteen map requests follow it at 1 to 13. The
  // positions are fixed, so a new request put in anywhere ahead of the ladder's place moves the
  // indices below and the totals in the table.
  for (int g = 1; g <= 13; ++g) EXPECT_EQ(routes[g], "gamelogic.mapHandler.mapsInfo");
  EXPECT_EQ(static_cast<ZRNetMsg*>(sent->objectAtIndex(13))->getData()->valueForKey("mapGroupId")->getString(), "");
  EXPECT_EQ(routes[22], "gamelogic.chatHandler.history");
  EXPECT_EQ(routes[23], "gamelogic.iapHandler.items");
  // Index 24 is the only place where the two levels part. At level 12 it holds the ladder request
  // and the list has 29 entries; at level 11 another request moves up and the list has 28.
  // Comparing with a bool checks both the presence and the absence.
  bool ladder = GetParam().level > 11;
  EXPECT_EQ(routes[24] == "gamelogic.ladderHandler.ladderInfo", ladder);
  EXPECT_EQ(routes.back(), "gamelogic.snsLumoHandler.showSurvey");
}

INSTANTIATE_TEST_SUITE_P(Levels, PostLogin,
                         ::testing::Values(PostLoginCase{"InTutorial", 12, 4, 0},
                                           PostLoginCase{"Level11", 11, TutorialData::kStepDone, 28},
                                           PostLoginCase{"Level12", 12, TutorialData::kStepDone, 29}),
                         [](const ::testing::TestParamInfo<PostLoginCase>& info) {
                           return std::string(info.param.name);
                         });

// The first push repeats the stored level 2 and changes only the exp, so nothing may be sent. The
// second raises the level to 3 and must bring exactly one request. The count is never cleared in
// between, so the 1 also proves that the first push added none.
TEST_F(Handlers, VipPushRefreshesThePlayerOnlyOnChange) {
  game()->getVipData()->setVipLv(2);
  push("onVipChange", R"({"level":2,"exp":50})");
  EXPECT_EQ(net()->getFailedMsgs()->count(), 0u);
  push("onVipChange", R"({"level":3,"exp":0})");
  ASSERT_EQ(net()->getFailedMsgs()->count(), 1u);
  EXPECT_EQ(static_cast<ZRNetMsg*>(net()->getFailedMsgs()->objectAtIndex(0))->getRoute(),
            "gamelogic.playerHandler.getPlayerInfo");
}

// A card or ladder purchase reply's success that lacks a list it changed
// asks for that list again, so the bag, the items and the totals do not stay
// stale; a draw without its results asks for everything a draw changes. With
// the client closed each request waits on the resend list.
struct AskedAgainCase {
  const char* name;
  const char* route;
  const char* json;
  // The complete list of routes expected on the resend list, in order. An empty list states that
  // the reply must cause no request at all.
  std::vector<std::string> asked;
};

class MissingLists : public Handlers, public ::testing::WithParamInterface<AskedAgainCase> {};

TEST_P(MissingLists, AreAskedForAgain) {
  const AskedAgainCase& c = GetParam();
  // Every row is sent with the same request. It matters for the draws, where a type 1 draw with a
  // single result counts as whole; the short row of the missing-keys table shows a type 2 draw
  // with two results being refused.
  reply(c.route, c.json, R"({"type":1})");
  std::vector<std::string> routes;
  for (engine::Ref* m : *net()->getFailedMsgs()) routes.push_back(static_cast<ZRNetMsg*>(m)->getRoute());
  // Comparing whole vectors makes order and repeats count: asking for the right list twice, or for
  // one list too many, fails as well.
  EXPECT_EQ(routes, c.asked);
}

// The three pieces are bare JSON members with no braces or commas around them. Adjacent string
// literals join up, so a row writes the braces and commas itself and leaves out the piece it wants
// missing. They are undefined after the table, which keeps such short names out of the rest of the
// file.
#define CARDS R"("cards":[[1001,12002,0,20,3,0,3,0]])"
#define BAG R"("bag":[{"itemId":1001,"count":3}])"
#define PLAYER R"("player":{"level":13,"money":1})"
const char* const kAllCards = "gamelogic.cardHandler.getCardInfo";
const char* const kBagInfo = "gamelogic.itemHandler.getBagInfo";
const char* const kPlayerInfo = "gamelogic.playerHandler.getPlayerInfo";
const char* const kLuckInfo = "gamelogic.playerHandler.getLuckyInfo";

// What counts as whole differs by route: an upgrade needs cards and player, an evolution the bag
// as well, a ladder purchase only the player. DrawWithoutResults does bring cards, bag and player,
// yet asks for all of them and the luck, because a draw without results has none of its lists
// taken.
INSTANTIATE_TEST_SUITE_P(
    Replies, MissingLists,
    ::testing::Values(
        AskedAgainCase{"UpgradeWhole", "gamelogic.cardHandler.cardAddExp", "{\"code\":0," CARDS "," PLAYER "}", {}},
        AskedAgainCase{"UpgradeWithoutCards", "gamelogic.cardHandler.cardAddExp", "{\"code\":0," PLAYER "}",
                       {kAllCards}},
        AskedAgainCase{"UpgradeCardsNotAList", "gamelogic.cardHandler.cardAddExp",
                       R"({"code":0,"cards":{"0":[1001,12002,0,20,3,0,3,0]},)" PLAYER "}", {kAllCards}},
        AskedAgainCase{"UpgradeWithoutPlayer", "gamelogic.cardHandler.cardAddExp", "{\"code\":0," CARDS "}",
                       {kPlayerInfo}},
        AskedAgainCase{"UpgradeRefused", "gamelogic.cardHandler.cardAddExp", R"({"code":4001})", {}},
        AskedAgainCase{"EvolutionWhole", "gamelogic.cardHandler.cardEvolve",
                       "{\"code\":0," CARDS "," BAG "," PLAYER "}", {}},
        AskedAgainCase{"EvolutionWithoutBag", "gamelogic.cardHandler.cardEvolve", "{\"code\":0," CARDS "," PLAYER "}",
                       {kBagInfo}},
        AskedAgainCase{"EvolutionHollow", "gamelogic.cardHandler.cardEvolve", R"({"code":0})",
                       {kAllCards, kBagInfo, kPlayerInfo}},
        AskedAgainCase{"DrawWhole", "gamelogic.cardHandler.draw",
                       "{\"code\":0," CARDS "," BAG "," PLAYER R"(,"lucky":3,"dropList":[{"itemId":12002,"count":1}]})",
                       {}},
        AskedAgainCase{"DrawWithoutResults", "gamelogic.cardHandler.draw", "{\"code\":0," CARDS "," BAG "," PLAYER "}",
                       {kAllCards, kBagInfo, kPlayerInfo, kLuckInfo}},
        AskedAgainCase{"DrawRefused", "gamelogic.cardHandler.draw", R"({"code":4002})", {}},
        AskedAgainCase{"LadderClearCDWhole", "gamelogic.ladderHandler.cleanCD", "{\"code\":0," PLAYER "}", {}},
        AskedAgainCase{"LadderClearCDHollow", "gamelogic.ladderHandler.cleanCD", R"({"code":0})", {kPlayerInfo}},
        AskedAgainCase{"LadderClearCDRefused", "gamelogic.ladderHandler.cleanCD", R"({"code":4003})", {}},
        AskedAgainCase{"LadderFightWhole", "gamelogic.ladderHandler.buyPlayCount", "{\"code\":0," PLAYER "}", {}},
        AskedAgainCase{"LadderFightHollow", "gamelogic.ladderHandler.buyPlayCount", R"({"code":0})",
                       {kPlayerInfo}},
        AskedAgainCase{"LadderFightRefused", "gamelogic.ladderHandler.buyPlayCount", R"({"code":4003})", {}}),
    [](const ::testing::TestParamInfo<AskedAgainCase>& info) { return std::string(info.param.name); });

#undef CARDS
#undef BAG
#undef PLAYER

TEST_F(Handlers, LadderPurchasesTakeTheirGems) {
  LadderData* ladder = game()->getLadderData();
  ladder->setCdTime(100);
  // The fixture sets no fight count, so the starting number is read here and the purchase is
  // checked as one more than that.
  const int fights = ladder->getTodayRemainCount();
  reply("gamelogic.ladderHandler.cleanCD", R"({"code":0,"player":{"coin":70}})");
  EXPECT_EQ(ladder->getCdTime(), 0);
  EXPECT_EQ(player()->getGem(), 70);
  reply("gamelogic.ladderHandler.buyPlayCount", R"({"code":0,"player":{"coin":40}})");
  EXPECT_EQ(ladder->getTodayRemainCount(), fights + 1);
  EXPECT_EQ(player()->getGem(), 40);
  // Nothing charged (no cool-down left): the gems stay.
  reply("gamelogic.ladderHandler.cleanCD", R"({"code":0})");
  // The gems stay at the 40 left by the second purchase, not the fixture's 100, so a missing
  // player record must mean no change and not a reset or a zero.
  EXPECT_EQ(player()->getGem(), 40);
}

TEST_F(Handlers, TimeoutReplyDropsSecrets) {
  // The recorder has to exist before the broadcast, as it only hears what is posted while it is
  // registered. It also retains the posted dictionary, which keeps the echo read below alive until
  // the test ends.
  NetRecorder rec({"gamelogic.userHandler.bindEmail"});
  auto* params = dynamic_cast<Dictionary*>(
      JsonUtil::getCCObjectFromString(R"({"email":"a@b.c","pwd":"s","pwdRepeat":"s","openkey":"k"})"));
  broadcastFakeMsgResponse(9, "gamelogic.userHandler.bindEmail", params);
  // This must stop the test on failure, because the next statement follows the pointer from
  // rec.object, which is null when nothing was recorded under that name.
  ASSERT_EQ(rec.count("gamelogic.userHandler.bindEmail"), 1u);
  auto* echo = dynamic_cast<Dictionary*>(rec.object("gamelogic.userHandler.bindEmail")->objectForKey(std::string("request")));
  ASSERT_NE(echo, nullptr);
  EXPECT_EQ(echo->valueForKey("email")->getString(), "a@b.c");
  for (const char* key : {"pwd", "pwdRepeat", "openkey"}) EXPECT_EQ(echo->objectForKey(std::string(key)), nullptr);
  // The passwords and the key must be gone from the echo yet still be in params, so the stripping
  // has to work on a copy. Removing them in place would send a later retry without its password.
  EXPECT_NE(params->objectForKey(std::string("pwd")), nullptr) << "the kept request is untouched for a resend";
}

// A body without "code" (an envelope that did not decipher comes on as it
// came, or a careless server's plain body) is no success: the handlers that
// act on any reply, or on what was sent, change nothing, and the reply is
// reported as failed.
struct CodelessCase {
  const char* name;
  const char* route;
  const char* request;
  // Brings the model to a state where acting on the reply would show. It may be empty when the
  // fixture's state will do.
  std::function<void()> prepare;
  // Reads the one value that the handler would touch. The wide return type lets counts, ids, steps
  // and flags share one table.
  std::function<long long()> stored;
};

class CodelessReplies : public Handlers, public ::testing::WithParamInterface<CodelessCase> {};

TEST_P(CodelessReplies, ChangeNothingAndReportFailure) {
  const CodelessCase& c = GetParam();
  // The second body looks like a proper result with only its code missing. Coins and gems of 1, an
  // empty card list and a cool-down of 0 would each show in the checks if the handler took them.
  const char* const bodies[] = {R"({"data":"bm90IHNlYWxlZA=="})",
                                R"({"player":{"money":1,"coin":1},"cards":[],"ladder":{"cdTime":0}})"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    // Preparing again for each body gives both the same start. It must come before the recorder is
    // made, because the SellCard row delivers a reply of its own here. The test guards an empty
    // std::function, which would throw when called.
    if (c.prepare) c.prepare();
    const long long before = c.stored();
    // Made inside the loop, so it is unregistered at the end of each round and the counts for the
    // second body begin at zero.
    NetRecorder rec({"notify_msgerror", c.route});
    reply(c.route, body, c.request);
    EXPECT_EQ(c.stored(), before);
    EXPECT_EQ(player()->getCoin(), 5000);
    EXPECT_EQ(player()->getGem(), 100);
    // Both notices must arrive, and once each: the general error and the one under the route
    // itself, so that whoever waits for that route still gets an answer, which isMsgSuccess must
    // then judge a failure.
    EXPECT_EQ(rec.count("notify_msgerror"), 1u);
    ASSERT_EQ(rec.count(c.route), 1u);
    EXPECT_FALSE(net()->isMsgSuccess(rec.object(c.route)));
  }
}

// A plain function, so the lambdas in the table need no capture. The model is looked up when a
// case runs and not when the table is built, which is before any fixture has reset it.
LadderData* ladder() { return GetGameData()->getLadderData(); }

// Each start value is chosen to move if the handler acts. A cool-down of 100 would drop to 0, and
// a sent step of 3 would take the tutorial to 4; the flags start as true because that is the state
// their handlers would clear.
INSTANTIATE_TEST_SUITE_P(
    Handlers, CodelessReplies,
    ::testing::Values(
        CodelessCase{"LadderClearCD", "gamelogic.ladderHandler.cleanCD", "", [] { ladder()->setCdTime(100); },
                     [] { return static_cast<long long>(ladder()->getCdTime()); }},
        CodelessCase{"LadderBuyPlayCount", "gamelogic.ladderHandler.buyPlayCount", "", nullptr,
                     [] { return static_cast<long long>(ladder()->getTodayRemainCount()); }},
        CodelessCase{"GiveUpBattleDraw", "gamelogic.battleHandler.giveUpDraw", "",
                     [] { game()->getBattleDrawCard()->setMapId(10203); },
                     [] { return static_cast<long long>(game()->getBattleDrawCard()->getMapId()); }},
        CodelessCase{"SurveyFilled", "gamelogic.snsLumoHandler.fillSurvey", "", [] { game()->setbShowInquiry(true); },
                     [] { return static_cast<long long>(game()->getbShowInquiry()); }},
        CodelessCase{"SaveUsingCardGroup", "gamelogic.cardHandler.saveUsingCardGroup", "",
                     [] { game()->getCardBagData()->setIsUsingGroupIdDirty(true); },
                     [] { return static_cast<long long>(game()->getCardBagData()->getIsUsingGroupIdDirty()); }},
        CodelessCase{"SellCard", "gamelogic.cardHandler.sellCard", R"({"cardUids":[1,2]})",
                     [] {
                       // The two cards carry the very uids named in the request, 1 and 2, so a
                       // handler that sold what was sent would lower the count. A card list reply
                       // replaces the whole list, so the second round starts from two cards again.
                       reply("gamelogic.cardHandler.getCardInfo",
                             R"({"code":0,"cards":[[1,11001,0,1,1,0,1,0],[2,11002,0,1,1,0,1,0]]})");
                     },
                     [] { return static_cast<long long>(game()->getCardBagData()->getCards()->count()); }},
        CodelessCase{"TutorialStep", "gamelogic.tutorialHandler.stepComplete", R"({"step":3})",
                     [] { game()->getTutorialData()->setStep(3); },
                     [] { return static_cast<long long>(game()->getTutorialData()->getStep()); }}),
    [](const ::testing::TestParamInfo<CodelessCase>& info) { return std::string(info.param.name); });

}  // namespace

// The game's road through the stand-in game server: login through gate,
// connector and logic-server entry, the pull after login, and a campaign
// battle whose end is answered late, resent and resent again.
// Cases: GameServerRoad.LoginAndPostLoginFillTheModel,
// GameServerRoad.CampaignBattleSettlesOnceAcrossResends (and its three draws, each paid once),
// GameServerRoad.RecordsCarryReplayableSeeds,
// GameServerRoad.UndecipherableBodyIsRefused,
// GameServerRoad.ResentPurchaseAndClaimAnswerAsTheFirst,
// GameServerForPlayers.RefusesOperatorAndTestRoutes (a server not started for tests).
#include <gtest/gtest.h>

#include <string>

#include "GameServerSession.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "battle/rules/BattleDrawResult.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/ChatData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/GiftsData.h"
#include "data/model/IapData.h"
#include "data/model/LadderData.h"
#include "data/model/LevelData.h"
#include "data/model/LuckyData.h"
#include "data/model/MailsData.h"
#include "data/model/MapData.h"
#include "data/model/OSAActDatas.h"
#include "data/model/LadderRecordData.h"
#include "data/model/NormalMapRecordData.h"
#include "data/model/NormalRecordData.h"
#include "data/model/PlayerData.h"
#include "data/model/RecordBattleData.h"
#include "data/model/Records.h"
#include "data/model/TutorialData.h"
#include "data/model/UserData.h"
#include "engine/Array.h"
#include "network/AES256Cryptor.h"
#include "network/JsonUtil.h"
#include "engine/Integer.h"

using engine::Dictionary;
using zr::test::GameServerSession;
using zr::test::NetRecorder;

namespace {

// Drives the client's NetManager against a running game server process and checks what the replies
// leave in the shared game data. A suite starts one server, and each of its tests logs in through
// the session before it begins. Most steps go through ask(), which sends a request and runs frames
// until the NetRecorder has counted a reply for that route; the test then reads the model.
// Balances are compared with values read earlier in the same test, often after asking the server
// for the player's info again.
GameServerSession g_road;
const char* const kStart = "gamelogic.battleHandler.startBattle2StepBegin2";
const char* const kEnd = "gamelogic.battleHandler.startBattle2StepEnd2";
// The login test checks that this stage is open to the player and not yet completed. The campaign
// test then fights and wins it.
constexpr int kStage = 30202;

// The server process lives as long as the suite, while login() resets the client side alone. A new
// test should therefore read its starting balances instead of assuming that earlier tests left
// them untouched.
class GameServerRoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(g_road.start()) << g_road.log(); }
  static void TearDownTestSuite() { g_road.stop(); }
  // A failed ASSERT inside login() returns from login() and no further. The wrapper makes it a
  // fatal failure here as well, and googletest then skips the test body.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(g_road.login()); }
  // Empties the pool between tests, so an autoreleased object that nothing else retains is gone
  // before the next login.
  void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
  static NetManager* net() { return NetManager::getInstance(); }
  // In these tests 0 means success, -9999 a request that timed out in the client, and 403 a route
  // the server refuses.
  static int codeOf(Dictionary* result) { return net()->getLogicErrorCode(result); }
};

TEST_F(GameServerRoad, LoginAndPostLoginFillTheModel) {
  GameData* g = GetGameData();
  EXPECT_EQ(g->getUserData()->getNickName(), "Aster");
  EXPECT_EQ(g->getPlayerData()->getLevel(), 12);
  EXPECT_EQ(g->getCardBagData()->getCards()->count(), 13u) << "seven in groups and six spares";
  EXPECT_NE(g->getCardBagData()->getCardGroup(1), nullptr);
  EXPECT_FALSE(g->getTutorialData()->isInTutorial());

  // The recorder has to exist before postLogin() sends, or early replies would go uncounted.
  NetRecorder rec({"notify_responseMsg", "notify_msgerror"});
  net()->postLogin();
  // Read before any frame is pumped, so none of the requests has been answered yet. The same 29 is
  // awaited below; a request added to postLogin() changes both numbers.
  EXPECT_EQ(net()->getSendedMsgs()->count(), 29u) << "level 12: the ladder too";
  ASSERT_TRUE(GameServerSession::pumpUntil([&] { return rec.count("notify_responseMsg") == 29; })) << g_road.log();
  EXPECT_EQ(rec.count("notify_msgerror"), 0u);

  EXPECT_GT(g->getMapData()->getBigMapData()->count(), 0u);
  LevelData* stage = g->getMapData()->getLevelDetailData(kStage);
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(stage->isLevelEnable());
  EXPECT_FALSE(stage->isLevelComplete());
  EXPECT_EQ(g->getMailsData()->getMails()->count(), 3u);
  // Two friends and a close friend; one player asking to be a friend.
  EXPECT_EQ(g->getFriendsData()->getFriends()->count(), 3u);
  EXPECT_EQ(g->getFriendsData()->getTempFriends()->count(), 1u);
  EXPECT_EQ(g->getFriendsData()->getFriendRequestNum(), 1);
  EXPECT_EQ(g->getInviteCode(), "ASTER42");
  EXPECT_EQ(g->getLuckyData()->getBattleLucky(), 20);
  EXPECT_EQ(g->getLuckyData()->getDrawCardLucky(), 2);
  EXPECT_EQ(g->getChatDataMgr()->getLastGlobalChatId(), 2);
  EXPECT_EQ(g->getChatDataMgr()->getLastPrivateChatId(), 1);
  // The server's ISO time shown in its zone, not a number read as a year.
  auto* lastChat = static_cast<ChatData*>(g->getChatDataMgr()->getGlobalChats()->lastObject());
  ASSERT_NE(lastChat, nullptr);
  EXPECT_EQ(lastChat->getTimeStr(), "2023-11-15 06:13:22");
  EXPECT_EQ(g->getIapData()->getIapList()->count(), 5u);
  EXPECT_EQ(g->getLadderData()->getMyRank(), 120);
  EXPECT_EQ(g->getOpenServerActs()->getDatas()->count(), 4u);
  EXPECT_FALSE(g->getInquiryURL().empty());
  EXPECT_EQ(g->getGiftsData()->getGifts()->count(), 8u);
  EXPECT_NE(g->getGiftsData()->getSignInData(), nullptr);
}

TEST_F(GameServerRoad, CampaignBattleSettlesOnceAcrossResends) {
  GameData* g = GetGameData();
  PlayerData* p = g->getPlayerData();
  const MapInfoDat* stage = GetMapInfoConfig()->getDatByID(kStage);
  ASSERT_NE(stage, nullptr);
  // The client's total before the battle. Each later check compares against this one value, so a
  // reward paid twice would show up as twice the stage's gain.
  const int coins = p->getCoin();
  // Each route passed to ask() together with this recorder must be listed here. ask() waits for
  // the recorder's count of that route to grow, so an unlisted one would run into the deadline.
  NetRecorder rec({kStart, kEnd, "notify_responseMsg", "gamelogic.gameHandler.holdNext",
                   "gamelogic.playerHandler.getPlayerInfo"});

  Dictionary* start = g_road.ask(kStart, [] { return net()->requestNormalBattleStart(kStage, 0, 0, nullptr, nullptr); },
                                 rec);
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(codeOf(start), 0) << g_road.log();
  EXPECT_EQ(g->getBattleData()->getRandomNumbers().size(), static_cast<size_t>(BattleData::kRandomCount));
  EXPECT_TRUE(g->getBattleData()->getIsWin());

  // The first end is applied by the server but answered after the client's time-out.
  auto* hold = Dictionary::create();
  // The held route is named without the "gamelogic." prefix that the client puts in front when
  // sending.
  hold->setObject(engine::String::create("battleHandler.startBattle2StepEnd2"), "route");
  hold->setObject(engine::Integer::create(1500), "ms");
  ASSERT_NE(g_road.ask("gamelogic.gameHandler.holdNext",
                       [&] { return net()->request("gamelogic.gameHandler.holdNext", hold); }, rec),
            nullptr);
  // The same arguments go out three times, so to the server the later sends look like repeats of
  // one battle end. The lambda returns the message id that the late reply is matched by.
  auto sendEnd = [] { return net()->requestNormalBattleEnd(kStage, 0, true, 6, {}, 0, 0, nullptr); };
  // Sent directly and not through ask(), which would pump frames until the real answer came. This
  // request has to time out first.
  int late = sendEnd();
  ASSERT_GT(late, 0);
  // Moves the client's request clock past its limit in one call, without waiting in real time. The
  // server's 1500 ms hold is still running, so the single reply recorded next is the client's own
  // time-out.
  net()->update(NetManager::kRequestTimeout + 1);
  ASSERT_EQ(rec.count(kEnd), 1u);
  EXPECT_EQ(codeOf(rec.object(kEnd)), -9999);
  // Counts the response notifications that carry one message id. Counting by id keeps the reply to
  // holdNext and other traffic out of the result.
  auto answered = [&](int id) {
    size_t n = 0;
    for (size_t i = 0; i < rec.count("notify_responseMsg"); ++i) {
      auto* ids = rec.object("notify_responseMsg", i);
      auto* msgid = dynamic_cast<engine::Integer*>(ids->objectForKey(std::string("msgid")));
      n += msgid && msgid->getValue() == id;
    }
    return n;
  };
  // The time-out accounts for one notification with this id and the late answer for the second.
  // Waiting for two proves that the real reply has arrived before the next lines check that it
  // changed nothing.
  ASSERT_TRUE(GameServerSession::pumpUntil([&] { return answered(late) == 2; })) << "the late real reply";
  EXPECT_EQ(rec.count(kEnd), 1u) << "a late battle end reaches no observer";
  EXPECT_EQ(p->getCoin(), coins) << "nor the handler";

  // The screen resends: the server answers with the settlement it made once.
  Dictionary* end = g_road.ask(kEnd, sendEnd, rec);
  ASSERT_NE(end, nullptr);
  ASSERT_EQ(codeOf(end), 0);
  EXPECT_EQ(p->getCoin(), coins + stage->getGainCoin());
  EXPECT_EQ(g->getBattleData()->getSettleResult().coins, stage->getGainCoin());

  // A further resend, this time after a reply that was applied. It shows that the client does not
  // add the reward again either.
  Dictionary* again = g_road.ask(kEnd, sendEnd, rec);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(codeOf(again), 0);
  EXPECT_EQ(p->getCoin(), coins + stage->getGainCoin()) << "a resent end settles once";
  EXPECT_EQ(g->getBattleData()->getSettleResult().coins, stage->getGainCoin());

  // The server's own record agrees, and the won stage offers its draw.
  Dictionary* info = g_road.ask("gamelogic.playerHandler.getPlayerInfo", [] { return net()->requestPlayerInfo(); }, rec);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(p->getCoin(), coins + stage->getGainCoin());
  NetRecorder draw({"gamelogic.battleHandler.drawInfo"});
  ASSERT_NE(g_road.ask("gamelogic.battleHandler.drawInfo", [] { return net()->requestBattleDrawInfo(); }, draw),
            nullptr);
  EXPECT_EQ(g->getBattleDrawCard()->getMapId(), kStage);
  EXPECT_TRUE(g->getBattleDrawCard()->canDraw());

  // The free draw, the second paid in coins (the same request as the free
  // one: the server's count tells them apart), the third in gems ("useCoin");
  // a repeat of a paid draw's request gets the same answer and pays nothing.
  const char* const kDraw = "gamelogic.battleHandler.draw";
  NetRecorder drawn({kDraw});
  // One draw request and its expected effect. The slot is the index of the result it fills, money
  // and gemPrice are what it must cost, and repeat marks a request whose answer must match the
  // earlier one for that slot.
  struct Draw {
    bool gems;
    int slot;
    int money;
    int gemPrice;
    bool repeat;
  };
  // The order of the rows matters. After the free and the coin draw, another coin request does not
  // open slot 2 but repeats slot 1, so the draw count stays at 2. The gem request then takes slot
  // 2 and is repeated in turn.
  const Draw draws[] = {{false, 0, 0, 0, false},
                        {false, 1, stage->getDrawCostCoin(), 0, false},
                        {false, 1, 0, 0, true},
                        {true, 2, 0, stage->getDrawCostGem(), false},
                        {true, 2, 0, 0, true}};
  // Indexed by slot. A first draw stores its reply text and the repeat row reads it, so a repeat
  // has to come after the row it repeats.
  std::string drawReplies[3];
  for (const Draw& d : draws) {
    // The trace number is slot times ten, plus one for a repeat: 11 is the repeated coin draw and
    // 20 the first gem draw.
    SCOPED_TRACE(d.slot * 10 + d.repeat);
    const int money = p->getCoin();
    const int gemCount = p->getGem();
    const size_t cards = g->getCardBagData()->getCards()->count();
    const bool gems = d.gems;
    Dictionary* reply = g_road.ask(kDraw, [gems] { return net()->requestBattleDraw(gems); }, drawn);
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(codeOf(reply), 0) << g_road.log();
    // Slots count from zero and draws from one. Slot 1 gives 2 for both the coin draw and its
    // repeat, which shows that the repeat was not counted.
    EXPECT_EQ(g->getBattleDrawCard()->getDrawTimes(), d.slot + 1);
    BattleDrawResult* result = g->getBattleDrawCard()->getDrawResult(d.slot);
    EXPECT_TRUE(result->isDrawn());
    const std::string text = JsonUtil::getStringFromCCObject(reply->objectForKey(std::string("response")));
    if (d.repeat) {
      EXPECT_EQ(text, drawReplies[d.slot]);
      EXPECT_EQ(p->getCoin(), money);
      EXPECT_EQ(p->getGem(), gemCount);
      EXPECT_EQ(g->getCardBagData()->getCards()->count(), cards);
      continue;
    }
    drawReplies[d.slot] = text;
    // A coin or gem drop of the draw itself counts on top of its price.
    const int drop = result->getDropCount();
    // Drop id 0 is coins and 1 is gems; other drops leave both balances to the price alone. For
    // example, 500 coins less a price of 100 plus a drop of 30 coins must leave 430.
    EXPECT_EQ(p->getCoin(), money - d.money + (result->getDropId() == 0 ? drop : 0));
    EXPECT_EQ(p->getGem(), gemCount - d.gemPrice + (result->getDropId() == 1 ? drop : 0));
  }
  EXPECT_NE(drawReplies[1], drawReplies[0]) << "the coin draw is a draw of its own";
  // The three slots are used up, so no further draw is offered.
  EXPECT_FALSE(g->getBattleDrawCard()->canDraw());
}

TEST_F(GameServerRoad, RecordsCarryReplayableSeeds) {
  NetRecorder rec({"gamelogic.battleHandler.records"});
  ASSERT_NE(g_road.ask("gamelogic.battleHandler.records", [] { return net()->requestNormalRecords(30201); }, rec),
            nullptr);
  // Stage and ladder records share one route. ask() notes the count before sending and waits for
  // it to grow, so the reply to the first request cannot be taken for this one.
  ASSERT_NE(g_road.ask("gamelogic.battleHandler.records", [] { return net()->requestLadderRecords(0); }, rec),
            nullptr);
  Records* records = GetGameData()->getRecords();
  NormalMapRecordData* stage = records->getMapRecords(30201);
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(stage->getData()->count(), 0u);
  // One record with the known seed is enough, as the stage may hold others. An element of another
  // type gives null from the cast and is passed over.
  bool seeded = false;
  for (const engine::DictElement& e : stage->getData()->elements()) {
    auto* record = dynamic_cast<NormalRecordData*>(e.object);
    seeded = seeded || (record && record->getRecordBattleData()->getSeed() == 777123);
  }
  EXPECT_TRUE(seeded);
  ASSERT_EQ(records->getLadderRecords()->count(), 1u);
  auto* ladder = dynamic_cast<LadderRecordData*>(records->getLadderRecords()->objectAtIndex(0));
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(ladder->getRecordBattleData()->getSeed(), 424299);
  EXPECT_EQ(records->getMaxLadderRecordId(), 1);
}

TEST_F(GameServerRoad, UndecipherableBodyIsRefused) {
  PlayerData* p = GetGameData()->getPlayerData();
  const int coins = p->getCoin();
  NetRecorder rec({"gamelogic.testHandler.playerAddMoney", "gamelogic.playerHandler.getPlayerInfo"});
  // A client with another key: the server cannot read what it sends.
  AES256Cryptor::initialize("another-message-key-0123456789ab");
  Dictionary* refused = g_road.ask("gamelogic.testHandler.playerAddMoney",
                                   [] { return net()->requestPlayerAddMoney(1000); }, rec);
  // The key is restored before the first assertion. A failing ASSERT leaves the test at once, and
  // login() does not set the key, so later tests would otherwise go on with the wrong one.
  DataCryptoUtil::initialize();
  ASSERT_NE(refused, nullptr);
  EXPECT_FALSE(net()->isMsgSuccess(refused));
  // Fetches the total from the server again, so the comparison does not rest on the client's older
  // copy.
  ASSERT_NE(g_road.ask("gamelogic.playerHandler.getPlayerInfo", [] { return net()->requestPlayerInfo(); }, rec),
            nullptr);
  EXPECT_EQ(p->getCoin(), coins) << "the unreadable request reached no handler";
  // Sends the identical request with the right key. Its success shows that the earlier refusal
  // came from the key and not from the route or the amount.
  ASSERT_NE(g_road.ask("gamelogic.testHandler.playerAddMoney", [] { return net()->requestPlayerAddMoney(1000); }, rec),
            nullptr);
  EXPECT_EQ(p->getCoin(), coins + 1000) << "the same request, readable, is answered";
}

// Each is sent twice as a resend would be: the second answer is the first
// one, and the server applied it once.
TEST_F(GameServerRoad, ResentPurchaseAndClaimAnswerAsTheFirst) {
  // One request to send twice. The before and prepare fields belong together: the first names the
  // route whose reply is awaited, the second sends it. Setting before alone would make ask() call
  // an empty std::function, which throws.
  struct Twice {
    const char* route;
    std::function<int()> send;
    // Set for requests whose first sending must lower the gem balance. Without that check, a
    // purchase that charged nothing would pass as being charged once.
    bool paysGems = false;
    const char* before = nullptr;  // a request that makes the first one count
    std::function<int()> prepare = nullptr;
  };
  const Twice twice[] = {
      {"gamelogic.itemHandler.buyShopItem", [] { return net()->requestShopBuyItem(1, 1); }},
      {"gamelogic.mailHandler.gainRewards", [] { return net()->requestGainMailReward(1); }},
      {"gamelogic.iapHandler.verify", [] { return net()->requestIapVerify(3, "receipt-7"); }},
      {"gamelogic.mapHandler.buyPlayCount", [] { return net()->requestBuyMapCount(30201); }, true},
      {"gamelogic.ladderHandler.buyPlayCount", [] { return net()->requestLadderBuyPlayCount(); }, true},
      // A fight first: the cool-down to clear.
      {"gamelogic.ladderHandler.cleanCD", [] { return net()->requestLadderClearCD(); }, true,
       "gamelogic.ladderHandler.startBattle",
       [] { return net()->requestLadderStartBattle(4001, Dictionary::create()); }},
  };
  // The rows run on one player, each starting from the balances the previous one left, so the
  // baselines are read anew inside the loop.
  for (const Twice& t : twice) {
    SCOPED_TRACE(t.route);
    if (t.before) {
      NetRecorder ready({t.before});
      Dictionary* done = g_road.ask(t.before, t.prepare, ready);
      ASSERT_NE(done, nullptr);
      ASSERT_EQ(codeOf(done), 0) << g_road.log();
    }
    // Created before the first send and kept through the second, so a balance push caused by
    // either one is counted.
    NetRecorder rec({t.route, "gamelogic.playerHandler.getPlayerInfo", "onCoinChange"});
    ASSERT_NE(g_road.ask("gamelogic.playerHandler.getPlayerInfo", [] { return net()->requestPlayerInfo(); }, rec),
              nullptr);
    const int gemsBefore = GetGameData()->getPlayerData()->getGem();
    Dictionary* first = g_road.ask(t.route, t.send, rec);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(codeOf(first), 0) << g_road.log();
    // The push is separate from the reply to verify and may come after it. It must have arrived
    // before the balances are read as the state after one purchase.
    if (std::string(t.route) == "gamelogic.iapHandler.verify") {
      // The backend's push reaches the client through the connector.
      ASSERT_TRUE(GameServerSession::pumpUntil([&] { return rec.count("onCoinChange") == 1; })) << g_road.log();
    }
    // A request still unanswered here could change the model after the balances have been read, so
    // the pending list has to be empty first.
    ASSERT_TRUE(GameServerSession::pumpUntil([] { return net()->getSendedMsgs()->count() == 0; }));
    ASSERT_NE(g_road.ask("gamelogic.playerHandler.getPlayerInfo", [] { return net()->requestPlayerInfo(); }, rec),
              nullptr);
    // The state after one application, taken from a fresh player info. The second sending must
    // leave exactly these values.
    const int coins = GetGameData()->getPlayerData()->getCoin();
    const int gems = GetGameData()->getPlayerData()->getGem();
    if (t.paysGems) { EXPECT_LT(gems, gemsBefore) << "the first one is paid"; }
    std::string firstText = JsonUtil::getStringFromCCObject(first->objectForKey(std::string("response")));
    Dictionary* second = g_road.ask(t.route, t.send, rec);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(codeOf(second), 0);
    EXPECT_EQ(JsonUtil::getStringFromCCObject(second->objectForKey(std::string("response"))), firstText);
    ASSERT_TRUE(GameServerSession::pumpUntil([] { return net()->getSendedMsgs()->count() == 0; }));
    ASSERT_NE(g_road.ask("gamelogic.playerHandler.getPlayerInfo", [] { return net()->requestPlayerInfo(); }, rec),
              nullptr);
    EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), coins);
    EXPECT_EQ(GetGameData()->getPlayerData()->getGem(), gems);
    // At most one, because the rows share this check and the verify row alone waits for a push.
    EXPECT_LE(rec.count("onCoinChange"), 1u) << "no second credit";
  }
}

// Rewards credit by object id: 0 coins, 1 gems, items by their id; the
// first sign-in day of the table pays 1000 coins, the sample's season mail
// 800 coins, 20 gems and a book.
TEST_F(GameServerRoad, RewardsCreditCoinsGemsAndItemsByObjectId) {
  NetRecorder rec({"gamelogic.mailHandler.gainRewards", "gamelogic.playerHandler.getPlayerInfo",
                   "gamelogic.itemHandler.getBagInfo", "gamelogic.giftHandler.signIn"});
  // Both reads are needed: coins and gems are checked on the player data, the book on the bag.
  auto refresh = [&] {
    ASSERT_NE(g_road.ask("gamelogic.playerHandler.getPlayerInfo", [] { return net()->requestPlayerInfo(); }, rec),
              nullptr);
    ASSERT_NE(g_road.ask("gamelogic.itemHandler.getBagInfo", [] { return net()->requestBagInfo(); }, rec), nullptr);
  };
  refresh();
  PlayerData* p = GetGameData()->getPlayerData();
  // Baselines for the whole test. Later expectations add up from here, so after sign-in and mail
  // the coins must have grown by 1000 + 800 = 1800.
  const int coins = p->getCoin(), gems = p->getGem(), points = p->getFriendPoint();
  const int books = GetGameData()->getBagData()->getItemNumById(1002);
  Dictionary* signedIn = g_road.ask("gamelogic.giftHandler.signIn", [] { return net()->requestSignIn(false); }, rec);
  ASSERT_NE(signedIn, nullptr);
  ASSERT_EQ(codeOf(signedIn), 0) << g_road.log();
  refresh();
  EXPECT_EQ(p->getCoin(), coins + 1000);
  // The sign-in day pays coins alone, so an amount credited to the wrong balance would show here.
  EXPECT_EQ(p->getGem(), gems);
  // Mail 3 is a different one from the mail 1 claimed in the resend test, so that claim does not
  // use up this reward.
  Dictionary* claimed = g_road.ask("gamelogic.mailHandler.gainRewards", [] { return net()->requestGainMailReward(3); }, rec);
  ASSERT_NE(claimed, nullptr);
  ASSERT_EQ(codeOf(claimed), 0) << g_road.log();
  refresh();
  EXPECT_EQ(p->getCoin(), coins + 1000 + 800);
  EXPECT_EQ(p->getGem(), gems + 20);
  // Friend points are part of neither reward and must stay as they were.
  EXPECT_EQ(p->getFriendPoint(), points);
  EXPECT_EQ(GetGameData()->getBagData()->getItemNumById(1002), books + 1);
}

GameServerSession g_players;

// The same login against a server started without test mode. Both sessions drive the one
// NetManager, so they cannot be logged in side by side; this suite has its own server object,
// started and stopped apart from the other.
class GameServerForPlayers : public ::testing::Test {
 protected:
  // Passing false leaves out the --test argument and the hollow-reply arguments when the server
  // process starts.
  static void SetUpTestSuite() { ASSERT_TRUE(g_players.start(false)) << g_players.log(); }
  static void TearDownTestSuite() { g_players.stop(); }
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(g_players.login()); }
  void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(GameServerForPlayers, RefusesOperatorAndTestRoutes) {
  NetManager* n = NetManager::getInstance();
  // The first entry is singled out by its index in the loop below, so it has to stay the money
  // request.
  const char* const kRefused[] = {"gamelogic.testHandler.playerAddMoney", "gamelogic.testHandler.openAllMaps",
                                  "connector.entryHandler.echo", "connector.netPeerHandler.answer",
                                  "gamelogic.gameHandler.echo"};
  NetRecorder rec({kRefused[0], kRefused[1], kRefused[2], kRefused[3], kRefused[4], "gamelogic.userHandler.time"});
  const int coins = GetGameData()->getPlayerData()->getCoin();
  for (const char* route : kRefused) {
    SCOPED_TRACE(route);
    Dictionary* reply = g_players.ask(route, [&] {
      // The money request goes through its own method and carries an amount, so the refusal is
      // tested with a body that would have an effect. The other routes are sent without one.
      return std::string(route) == kRefused[0] ? n->requestPlayerAddMoney(50) : n->request(route, nullptr);
    }, rec);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(n->getLogicErrorCode(reply), 403);
  }
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), coins);
  // Asked on the same connection after the five refusals, so it also shows that being refused does
  // not end the player's session.
  Dictionary* time = g_players.ask("gamelogic.userHandler.time", [&] { return n->requestTime(); }, rec);
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(n->isMsgSuccess(time)) << "the game's own routes are answered";
}

}  // namespace

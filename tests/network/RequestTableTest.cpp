// Every request method against the stand-in game server (servers/game) over
// the real envelope and cipher: the route and body the server received, and
// the route table itself (every route sent by exactly the methods below,
// with its handler). Then every server push through the push table to its
// handler. Cases: RequestTable.EveryMethodSendsItsRouteAndBody,
// RequestTable.SecretsNeverReachObservers, PushTable.EveryPushReachesItsHandler.
#include <gtest/gtest.h>
#include <jansson.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameServerSession.h"
#include "app/util/WordsFilter.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/GameData.h"
#include "data/model/GiftsData.h"
#include "data/model/LuckyData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestsData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Base64.h"
#include "engine/Integer.h"
#include "network/JsonUtil.h"
#include "platform/HardwareUtil.h"
#include "pc_json.h"

using engine::Dictionary;
using zr::test::GameServerSession;
using zr::test::NetRecorder;

namespace {

// One instance for the whole binary, because the static suite hooks, the fixture's login and the
// test bodies all need it. Its request log can already hold entries when a case starts, so the
// tests look for new entries by position and never assume an empty log.
GameServerSession g_server;

// The server process is brought up once for the suite, while login runs again before each test.
// Both the request tests and the push test rely on that login having finished before their bodies
// start.
class RequestTable : public ::testing::Test {
 protected:
  // The server's log is streamed into the assertion, so a start that fails prints what the server
  // said.
  static void SetUpTestSuite() { ASSERT_TRUE(g_server.start()) << g_server.log(); }
  static void TearDownTestSuite() { g_server.stop(); }
  // A fatal assertion inside login() only returns from login() itself. The wrapper turns it into a
  // fatal failure of SetUp, and gtest then skips the test body, so no case runs against a session
  // that was never logged in.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(g_server.login()); }
  // Nothing in these tests releases by hand what create() or ask() returns; the pool is emptied
  // here instead, after the body. Do not keep such a pointer in a static or a fixture field for a
  // later test.
  void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
  static NetManager* net() { return NetManager::getInstance(); }
};

// One expected exchange. Several cases may name the same route with different arguments, so a
// route does not identify a case, and the order of the list is the order of sending.
struct Case {
  const char* route;
  // Compared with the name stored in the route's slot. The test never calls a handler through this
  // string.
  const char* handler;
  // Kept as a callable so that nothing is sent, and no argument such as an ints() array is built,
  // until the loop reaches the case.
  std::function<int()> send;
  std::string body;  // JSON as the server must receive it
};

// Keeps the order and any duplicates of the list, which matters because arrays are compared
// element by element: ints({1006, 1007}) has to arrive as [1006,1007], not [1007,1006].
engine::Array* ints(std::initializer_list<int> values) {
  auto* a = engine::Array::create();
  for (int v : values) a->addObject(engine::Integer::create(v));
  return a;
}

// Each pair is key first, value second, the reverse of setObject's argument order. The cast picks
// the integer-key form of setObject. JSON has only string keys, so group({{1006, 2}}) is expected
// on the wire as {"1006":2}.
Dictionary* group(std::initializer_list<std::pair<int, int>> cells) {
  auto* d = Dictionary::create();
  for (const auto& c : cells) d->setObject(engine::Integer::create(c.second), static_cast<intptr_t>(c.first));
  return d;
}

// The result includes its own quotes, so it can be spliced in as a complete JSON value. Base64
// output needs no JSON escaping. For example "hi **" gives "aGkgKio=" with the quotes around it.
std::string b64(const std::string& s) { return "\"" + engine::Base64::encode(s) + "\""; }

// Call this only after login and keep the order of the rows: they run one after another in the
// same session, and some of them change player data that later rows read. The request for saving
// card group 1, for instance, passes only the group number, yet its expected body lists cards,
// positions and a leader, which must come from data the client already holds.
std::vector<Case> cases() {
  // The row lambdas capture by value, so each owns a copy of this pointer and of any string it
  // uses. They run after this function has returned; capturing by reference would leave them with
  // dangling locals.
  NetManager* n = NetManager::getInstance();
  // Looked up at send time: earlier replies replace the card bag's cards.
  auto assist = [] { return GetGameData()->getCardBagData()->getCardByUid(1002); };
  // The array form in which card 1002, the one assist() looks up, must arrive as assistCard. The
  // values are positional, so a change to that card's data or to the order of its fields breaks
  // both battle cases that splice this string in.
  const std::string card = "[1002,11002,0,20,3,0,3,0,false]";
  // The version and the address below depend on the build and the machine, so they are read at run
  // time from HardwareUtil instead of being written into the expected text. They are spliced in
  // unescaped and therefore must not contain quotes or backslashes.
  const std::string version = HardwareUtil::getBundleVersionName();
  const std::string ip = HardwareUtil::getIpAddress();
  // The first word of the filter list, appended to a nickname and to a chat line. The expected
  // bodies show exactly two asterisks in its place ("Ast**", "hi **"), so the filter must act
  // before sending. The "x" only avoids calling front() on an empty vector; with an empty list
  // those expectations could not be met.
  const std::string banned = WordsFilter::words().empty() ? "x" : WordsFilter::words().front();
  // The six fields shared by the Lumo entry and balance cases, without outer braces so that each
  // case can close the object itself. The entry case adds userip and vlog after them; the balance
  // case sends them alone. The values follow the order of the call's arguments.
  const std::string lumo = R"("openid":"o","openkey":"k","pay_token":"p","pf":"f","pfkey":"fk","vxType":2)";
  // Rows that repeat a route cover optional parts. Starting a battle with assist id 0 and a null
  // group must leave out assistId, assistCard and cardGroup altogether, not send nulls. An empty
  // skill list, by contrast, is still sent as []. In the mail rows an item pair whose id is -1 is
  // dropped: (1001, 2), (-1, 5), (2001, 1) becomes two items. The two records rows differ in type,
  // 1 for a map and 100 for the ladder.
  return {
      {"gate.gateHandler.queryEntry", "responseEnterGate", [=] { return n->requestEnterGate("aster"); },
       R"({"username":"aster","version":")" + version + R"(","vlog":{}})"},
      {"connector.entryHandler.entry", "responseEnterConnector", [=] { return n->requestEnterConnector("t-1"); },
       R"({"token":"t-1","vlog":{}})"},
      {"connector.entryHandler.LumoEntry", "responseEntryLumoConnector",
       [=] { return n->requestEntryLumoConnector("o", "k", "p", "f", "fk", 2); },
       "{" + lumo + R"(,"userip":")" + ip + R"(","vlog":{}})"},
      {"gamelogic.enterHandler.enterServer", "responseEnterLogicServer", [=] { return n->requestEnterLogicServer(); },
       R"({"vlog":{}})"},
      {"gamelogic.userHandler.time", "responseTime", [=] { return n->requestTime(); }, "{}"},
      {"gamelogic.userHandler.inviteCode", "responseInviteCode", [=] { return n->requestInviteCode(); }, "{}"},
      {"gamelogic.userHandler.randomNick", "responseRandomNickname", [=] { return n->requestRandomNickname(); }, "{}"},
      {"gamelogic.userHandler.changeNick", "responseChangeNickname",
       [=] { return n->requestChangeNickname("Ast" + banned); }, R"({"nick":"Ast**"})"},
      {"gamelogic.userHandler.bindEmail", "responseBindEmail", [=] { return n->requestBindEmail("a@b.c", "pw", "pw"); },
       R"({"email":"a@b.c","pwd":"pw","pwdRepeat":"pw"})"},
      {"gamelogic.userHandler.changePassword", "responseChangePassword",
       [=] { return n->requestChangePassword("o", "n", "n"); }, R"({"oldPwd":"o","newPwd":"n","newPwdRepeat":"n"})"},
      {"gamelogic.userHandler.shareToSns", "responseSNSShare", [=] { return n->requestSNSShare(); }, "{}"},
      {"gamelogic.userHandler.appstoreRate", "responseAppRate", [=] { return n->requestAppRate(); }, "{}"},
      {"gamelogic.snsLumoHandler.getBalance", "responseSNSBalance",
       [=] { return n->requestSNSBalance("o", "k", "p", "f", "fk", 2); }, "{" + lumo + "}"},
      {"gamelogic.snsLumoHandler.gainProduceMoney", "responseGainMyProduceMoney",
       [=] { return n->requestGainMyProduceMoney(); }, "{}"},
      {"gamelogic.snsLumoHandler.clientAction", "responseClientAction", [=] { return n->requestClientAction(3); },
       R"({"action":3})"},
      {"gamelogic.snsLumoHandler.showSurvey", "responseInquiryShow", [=] { return n->requestShowInquiry(); }, "{}"},
      {"gamelogic.snsLumoHandler.fillSurvey", "responseInquiryComplete", [=] { return n->requestInquiryComplete(); },
       "{}"},
      {"gamelogic.playerHandler.getPlayerInfo", "responsePlayerInfo", [=] { return n->requestPlayerInfo(); }, "{}"},
      {"gamelogic.playerHandler.buyStrength", "responseBuyStrength", [=] { return n->requestBuyStrength(); }, "{}"},
      {"gamelogic.playerHandler.getLuckyInfo", "responseLuckyInfo", [=] { return n->requestLuckyInfo(); }, "{}"},
      {"gamelogic.playerHandler.buyLimit", "responseBuyLimit", [=] { return n->requestBuyLimit(1); }, R"({"type":1})"},
      {"gamelogic.exchangeHandler.exchange", "responseExchange", [=] { return n->requestExchange("GIFT1"); },
       R"({"code":"GIFT1"})"},
      {"gamelogic.tutorialHandler.stepComplete", "responseTutorialComplete",
       [=] { return n->requestTutorialComplete(9); }, R"({"step":9})"},
      {"gamelogic.tutorialHandler.completeBranch", "responseTutorialBranchComplete",
       [=] { return n->requestTutorialBranchComplete(2); }, R"({"branch":2})"},
      {"gamelogic.cardHandler.getCardInfo", "responseAllCardInfo", [=] { return n->requestAllCardInfo(); }, "{}"},
      {"gamelogic.cardHandler.draw", "responseDrawCard", [=] { return n->requestDrawCard(1); }, R"({"type":1})"},
      {"gamelogic.cardHandler.cardAddExp", "responseCardAddExp",
       [=] { return n->requestCardAddExp(1001, ints({1007})); }, R"({"addExpCardUid":1001,"expCardUids":[1007]})"},
      {"gamelogic.cardHandler.sellCard", "responseCardsSell", [=] { return n->requestCardsSell(ints({1006, 1007})); },
       R"({"cardUids":[1006,1007]})"},
      {"gamelogic.cardHandler.cardEvolve", "responseCardEvo", [=] { return n->requestCardEvo(1001, 1003, true); },
       R"({"evoCardUid":1001,"needCardUid":1003,"useCoin":true})"},
      {"gamelogic.cardHandler.lock", "responseLockCard", [=] { return n->requestLockCard(1001, true); },
       R"({"cardUid":1001,"lock":true})"},
      {"gamelogic.cardHandler.saveCardGroup", "responseSaveCardGroup", [=] { return n->requestSaveCardGroup(1); },
       R"({"cardPos":{"1006":2,"1007":1},"leaderCardUid":1006,"friendPos":4,"groupId":1})"},
      {"gamelogic.cardHandler.saveUsingCardGroup", "responseSaveUsingCardGroup",
       [=] { return n->requestSaveUsingCardGroup(0); }, R"({"groupId":0})"},
      {"gamelogic.handbookHandler.handbook", "responseHandbook", [=] { return n->requestHandbook(); }, "{}"},
      {"gamelogic.itemHandler.getBagInfo", "responseBagInfo", [=] { return n->requestBagInfo(); }, "{}"},
      {"gamelogic.itemHandler.buyItem", "responseBuyItem", [=] { return n->requestBuyItem(1001, 2); },
       R"({"itemId":1001,"itemNum":2})"},
      {"gamelogic.itemHandler.compositeItem", "responseCompositeItem", [=] { return n->requestCompositeItem(2001); },
       R"({"itemId":2001})"},
      {"gamelogic.itemHandler.getFragments", "responseFragmentList", [=] { return n->requestFragmentList(); }, "{}"},
      {"gamelogic.itemHandler.compositeHeroFragment", "responseCompositeCardFrag",
       [=] { return n->requestCompositeCardFrag(3001); }, R"({"itemId":3001})"},
      {"gamelogic.itemHandler.compositeItemFragment", "responseCompositeItemFrag",
       [=] { return n->requestCompositeItemFrag(3001); }, R"({"itemId":3001})"},
      {"gamelogic.itemHandler.shop", "responseShopInfo", [=] { return n->requestShopInfo(1); }, R"({"type":1})"},
      {"gamelogic.itemHandler.refreshShop", "responseShopRefresh", [=] { return n->requestShopRefresh(1); },
       R"({"type":1})"},
      {"gamelogic.itemHandler.buyShopItem", "responseShopBuyItem", [=] { return n->requestShopBuyItem(1, 2); },
       R"({"type":1,"slot":2})"},
      {"gamelogic.iapHandler.items", "responseIapList", [=] { return n->requestIapList(); }, "{}"},
      {"gamelogic.iapHandler.verify", "responseIapVerify", [=] { return n->requestIapVerify(2, "r-1"); },
       R"({"iapId":2,"receipt":"r-1"})"},
      {"gamelogic.iapHandler.canBuyMonthCard", "responseIapCanBuyMonthCard",
       [=] { return n->requestIapCanBuyMonthCard(); }, "{}"},
      {"gamelogic.iapHandler.monthCardRemainDays", "responseMonthCardRemainDays",
       [=] { return n->requestMonthCardRemainDays(); }, "{}"},
      {"gamelogic.mapHandler.bigMapInfo", "responseMapInfo", [=] { return n->requestMapInfo(); }, "{}"},
      {"gamelogic.mapHandler.mapsInfo", "responseLevelInfo", [=] { return n->requestLevelInfo(3); },
       R"({"mapGroupId":3})"},
      {"gamelogic.mapHandler.buyPlayCount", "responseBuyMapCount", [=] { return n->requestBuyMapCount(10101); },
       R"({"mapId":10101})"},
      {"gamelogic.mapHandler.gainMapGroupStarReward", "responseStarReward",
       [=] { return n->requestGetMapStarReward(1); }, R"({"groupId":1})"},
      {"gamelogic.battleHandler.startBattle2StepBegin2", "responseNormalBattleStart",
       [=] { return n->requestNormalBattleStart(30202, 0, 0, assist(), nullptr); }, R"({"mapId":30202,"groupId":0})"},
      {"gamelogic.battleHandler.startBattle2StepBegin2", "responseNormalBattleStart",
       [=] { return n->requestNormalBattleStart(30202, 1, 3001, assist(), group({{1006, 2}})); },
       R"({"mapId":30202,"groupId":1,"assistId":3001,"assistCard":)" + card + R"(,"cardGroup":{"1006":2}})"},
      {"gamelogic.battleHandler.startBattle2StepEnd2", "responseNormalBattleEnd",
       [=] { return n->requestNormalBattleEnd(30202, 1, true, 7, {}, 0, 0, nullptr); },
       R"({"mapId":30202,"groupId":1,"win":1,"turn":7,"superskill":[],"freesuper":0})"},
      {"gamelogic.battleHandler.startBattle2StepEnd2", "responseNormalBattleEnd",
       [=] { return n->requestNormalBattleEnd(30202, 1, false, 9, {3, 1}, 2, 3001, assist()); },
       R"({"mapId":30202,"groupId":1,"win":0,"turn":9,"superskill":[3,1],"freesuper":2,"assistId":3001,)"
       R"("assistCard":)" + card + "}"},
      {"gamelogic.battleHandler.startBattleByHandBegin", "responseManualBattleBegin",
       [=] { return n->requestManualBattleBegin(10101, ints({1001, 1002})); },
       R"({"mapId":10101,"cardUids":[1001,1002]})"},
      {"gamelogic.battleHandler.startBattleByHandEnd", "responseManualBattleEnd",
       [=] { return n->requestManualBattleEnd(10101, ints({1001}), true); },
       R"({"mapId":10101,"cardUids":[1001],"win":true})"},
      {"gamelogic.battleHandler.levelRush", "responseLevelRush", [=] { return n->requestLevelRush(10101, false); },
       R"({"mapId":10101,"useCoin":false})"},
      {"gamelogic.battleHandler.drawInfo", "responseBattleDrawInfo", [=] { return n->requestBattleDrawInfo(); }, "{}"},
      {"gamelogic.battleHandler.draw", "responseBattleDraw", [=] { return n->requestBattleDraw(false); },
       R"({"useCoin":false})"},
      {"gamelogic.battleHandler.giveUpDraw", "responseGiveUpBattleDraw", [=] { return n->requestGiveUpBattleDraw(); },
       "{}"},
      {"gamelogic.battleHandler.records", "responseRecords", [=] { return n->requestNormalRecords(30202); },
       R"({"mapId":30202,"type":1})"},
      {"gamelogic.battleHandler.records", "responseRecords", [=] { return n->requestLadderRecords(4); },
       R"({"type":100,"maxRecordId":4})"},
      {"gamelogic.activityHandler.activities", "responseActList", [=] { return n->requestActList(); }, "{}"},
      {"gamelogic.activityHandler.actInfo", "responseActDetailInfo", [=] { return n->requestActDetailInfo(1); },
       R"({"actId":1})"},
      {"gamelogic.infiniteLevelHandler.info", "responseInfinityInfo", [=] { return n->requestInfinityInfo(); }, "{}"},
      {"gamelogic.infiniteLevelHandler.levelUp", "responseInfinityPromote",
       [=] { return n->requestInfinityPromote(); }, "{}"},
      {"gamelogic.infiniteLevelHandler.reset", "responseInfinityReset", [=] { return n->requestInfinityReset(); },
       "{}"},
      {"gamelogic.infiniteLevelHandler.topRanks", "responseInfinityTopRanks",
       [=] { return n->requestInfinityTopRanks(); }, "{}"},
      {"gamelogic.infiniteLevelHandler.topHistory", "responseInfinityTopHistory",
       [=] { return n->requestInfinityTopHistory(); }, "{}"},
      {"gamelogic.ladderHandler.ladderInfo", "responseLadderInfo", [=] { return n->requestLadderInfo(); }, "{}"},
      {"gamelogic.ladderHandler.randomEnemies", "responseLadderEnemy", [=] { return n->requestLadderEnemy(); }, "{}"},
      {"gamelogic.ladderHandler.startBattle", "responseLadderStartBattle",
       [=] { return n->requestLadderStartBattle(4001, group({{1001, 7}})); },
       R"({"enemyId":4001,"attackGroup":{"1001":7}})"},
      {"gamelogic.ladderHandler.saveDefendGroup", "responseLadderSaveCardGroup",
       [=] { return n->requestLadderSaveCardGroup(group({{101, 3}, {205, 7}}), 205); },
       R"({"defendGroup":{"101":3,"205":7,"leaderCardUid":205}})"},
      {"gamelogic.ladderHandler.getTopRanks", "responseLadderRanks", [=] { return n->requestLadderRanks(); }, "{}"},
      {"gamelogic.ladderHandler.cleanCD", "responseLadderClearCD", [=] { return n->requestLadderClearCD(); }, "{}"},
      {"gamelogic.ladderHandler.buyPlayCount", "responseLadderBuyPlayCount",
       [=] { return n->requestLadderBuyPlayCount(); }, "{}"},
      {"gamelogic.friendHandler.friendList", "responseFriendList", [=] { return n->requestFriendList(); }, "{}"},
      {"gamelogic.friendHandler.tempFriendList", "responseTempFriendList", [=] { return n->requestTempFriendList(); },
       "{}"},
      {"gamelogic.friendHandler.assistantList", "responseAssistantList",
       [=] { return n->requestAssistantList(true); }, R"({"useMoney":true})"},
      {"gamelogic.friendHandler.findUserByNick", "responseFindUserByName",
       [=] { return n->requestFindUserByName("Bryn"); }, R"({"nick":"Bryn"})"},
      {"gamelogic.friendHandler.findUserByInviteCode", "responseFindUserByCode",
       [=] { return n->requestFindUserByCode("BRYN01"); }, R"({"inviteCode":"BRYN01"})"},
      {"gamelogic.friendHandler.applyFriend", "responseApplyFriend", [=] { return n->requestApplyFriend(4001); },
       R"({"friendId":4001})"},
      {"gamelogic.friendHandler.acceptFriend", "responseAcceptFriend", [=] { return n->requestAcceptFriend(4001); },
       R"({"friendId":4001})"},
      {"gamelogic.friendHandler.deleteFriend", "responseDeleteFriend", [=] { return n->requestDeleteFriend(4001); },
       R"({"friendId":4001})"},
      {"gamelogic.friendHandler.sendFriendStrength", "responseSendFriendStrength",
       [=] { return n->requestSendFriendStrength(3001); }, R"({"friendId":3001})"},
      {"gamelogic.friendHandler.sendAllFriendStrength", "responseSendAllFriendStrength",
       [=] { return n->requestSendAllFriendStrength(); }, "{}"},
      {"gamelogic.friendHandler.recvFriendStrength", "responseRecvFriendStrength",
       [=] { return n->requestRecvFriendStrength(3001); }, R"({"friendId":3001})"},
      {"gamelogic.friendHandler.challengeCloseFriend", "responseChallengeCloseFriend",
       [=] { return n->requestChallengeCloseFriend(3001, group({{1001, 7}})); },
       R"({"friendId":3001,"attackGroup":{"1001":7}})"},
      {"gamelogic.chatHandler.globalChat", "responseGlobalChat", [=] { return n->requestGlobalChat("hi " + banned); },
       R"({"chat":)" + b64("hi **") + "}"},
      {"gamelogic.chatHandler.privateChat", "responsePrivateChat",
       [=] { return n->requestPrivateChat("你好", "Bryn"); }, R"({"chat":)" + b64("你好") + R"(,"target":"Bryn"})"},
      {"gamelogic.chatHandler.history", "responseChatHistory", [=] { return n->requestChatHistory(1, 0); },
       R"({"globalChatId":1,"privateChatId":0})"},
      {"gamelogic.mailHandler.mails", "responseMails", [=] { return n->requestMails(); }, "{}"},
      {"gamelogic.mailHandler.read", "responseReadMail", [=] { return n->requestReadMail(1); }, R"({"mailId":1})"},
      {"gamelogic.mailHandler.gainRewards", "responseGainMailReward", [=] { return n->requestGainMailReward(1); },
       R"({"mailId":1})"},
      {"gamelogic.mailHandler.delete", "responseDeleteMail", [=] { return n->requestDeleteMail(2); },
       R"({"mailId":2})"},
      {"gamelogic.questHandler.quests", "responseGetQuestList", [=] { return n->requestGetQuestList(); }, "{}"},
      {"gamelogic.questHandler.questGainReward", "responseGainQuestReward",
       [=] { return n->requestGainQuestReward(1); }, R"({"qId":1})"},
      {"gamelogic.questHandler.refreshRandomQuests", "responseRefreshRandomQuest",
       [=] { return n->requestRefreshRandomQuest(); }, "{}"},
      {"gamelogic.giftHandler.gifts", "responseGiftList", [=] { return n->requestGiftList(); }, "{}"},
      {"gamelogic.giftHandler.giftGainReward", "responseGainGiftReward", [=] { return n->requestGainGiftReward(1); },
       R"({"type":1})"},
      {"gamelogic.giftHandler.signIn", "responseSignIn", [=] { return n->requestSignIn(false); },
       R"({"useCoin":false})"},
      {"gamelogic.openServerActHandler.acts", "responseOpenServerActList",
       [=] { return n->requestOpenServerActList(); }, "{}"},
      {"gamelogic.openServerActHandler.gainReward", "responseOpenServerActGainRewards",
       [=] { return n->requestOpenServerActGainRewards(2); }, R"({"actId":2})"},
      {"gamelogic.testHandler.addSth", "responseBagInfo", [=] { return n->requestAddQuestScore(4); },
       R"({"itemId":10,"count":4})"},
      {"gamelogic.testHandler.addSth", "responseBagInfo", [=] { return n->requestAddVipExp(5); },
       R"({"itemId":9,"count":5})"},
      {"gamelogic.testHandler.addSth", "responseBagInfo", [=] { return n->requestAddTmedal(6); },
       R"({"itemId":7,"count":6})"},
      {"gamelogic.testHandler.addSth", "responseBagInfo", [=] { return n->requestAddCmedal(7); },
       R"({"itemId":6,"count":7})"},
      {"gamelogic.testHandler.addSth", "responseBagInfo", [=] { return n->requestAddHonor(8); },
       R"({"itemId":5,"count":8})"},
      {"gamelogic.testHandler.addSth", "responseBagInfo", [=] { return n->requestAddCard(12001, 1); },
       R"({"itemId":12001,"count":1})"},
      {"gamelogic.testHandler.addSth", "responseBagInfo", [=] { return n->requestPlayerAddItem(1002, 3); },
       R"({"itemId":1002,"count":3})"},
      {"gamelogic.testHandler.playerAddMoney", "onGMPlayerDataChange", [=] { return n->requestPlayerAddMoney(100); },
       R"({"money":100})"},
      {"gamelogic.testHandler.playerAddCoin", "onGMPlayerDataChange", [=] { return n->requestPlayerAddCoin(5); },
       R"({"coin":5})"},
      {"gamelogic.testHandler.playerAddExp", "onGMPlayerDataChange", [=] { return n->requestPlayerAddExp(10); },
       R"({"exp":10})"},
      {"gamelogic.testHandler.playerAddStrength", "onGMPlayerDataChange",
       [=] { return n->requestPlayerAddStrength(6); }, R"({"strength":6})"},
      {"gamelogic.testHandler.playerAddFriendPoint", "onGMPlayerDataChange",
       [=] { return n->requestPlayerAddFriendPoint(7); }, R"({"friendPoint":7})"},
      {"gamelogic.testHandler.playerAddUniversalFragment", "onGMPlayerDataChange",
       [=] { return n->requestPlayerAddUslFragment(8); }, R"({"universalFragment":8})"},
      {"gamelogic.testHandler.changeLevel", "responseBagInfo", [=] { return n->requestChangePlayerLevel(12); },
       R"({"level":12})"},
      {"gamelogic.testHandler.questComplete", "responseBagInfo", [=] { return n->requestQuestComplete(2); },
       R"({"qId":2})"},
      {"gamelogic.testHandler.giftComplete", "responseBagInfo", [=] { return n->requestGiftComplete(2); },
       R"({"gid":2})"},
      {"gamelogic.testHandler.openServerActComplete", "responseBagInfo",
       [=] { return n->requestServerActComplete(3); }, R"({"actId":3})"},
      {"gamelogic.testHandler.clearUserDailyData", "responseBagInfo", [=] { return n->requestClearDailyData(); },
       "{}"},
      {"gamelogic.testHandler.completeAllMaps", "responseMapInfo", [=] { return n->requestPlayerCompleteAllMaps(); },
       "{}"},
      {"gamelogic.testHandler.openAllMaps", "responseMapInfo", [=] { return n->requestPlayerOpenAllMaps(); }, "{}"},
      {"gamelogic.testHandler.sendSysMail", "responseBagInfo",
       [=] { return n->requestSendSysMail("T", "C", "2027-01-01"); },
       R"({"title":"T","content":"C","deleteType":1,"deleteDate":"2027-01-01","items":[]})"},
      {"gamelogic.testHandler.sendSysMail", "responseBagInfo",
       [=] { return n->requestSendSysMailWithPackage("T", "C", "2027-01-01", 1001, 2, -1, 5, 2001, 1); },
       R"({"title":"T","content":"C","deleteType":1,"deleteDate":"2027-01-01",)"
       R"("items":[{"itemId":1001,"count":2},{"itemId":2001,"count":1}]})"},
      {"gamelogic.testHandler.sendUserMail", "responseBagInfo",
       [=] { return n->requestSendMail("Bryn", "T", "C", "2027-01-01"); },
       R"({"nick":"Bryn","title":"T","content":"C","deleteType":0,"deleteDate":"2027-01-01","items":[]})"},
      {"gamelogic.testHandler.sendUserMail", "responseBagInfo",
       [=] { return n->requestSendMailWithPackage("Bryn", "T", "C", "2027-01-01", -1, 0, 1002, 4, -1, 0); },
       R"({"nick":"Bryn","title":"T","content":"C","deleteType":0,"deleteDate":"2027-01-01",)"
       R"("items":[{"itemId":1002,"count":4}]})"},
  };
}

// Feeds the recorder, which therefore listens to whatever is registered at the time of the call. A
// route added to the table is observed without any change here.
std::vector<std::string> routeNames() {
  std::vector<std::string> out;
  for (const auto& slot : NetManager::getInstance()->getResponseHandlers()) out.push_back(slot.first);
  return out;
}

// The n-th logged body of the route (a new reference), or null.
json_t* receivedBody(const std::vector<json_t*>& log, const std::string& route, size_t n) {
  // n is a by-value countdown that moves only on entries of the wanted route. With matches at log
  // positions 0 and 3 and n = 1, the first match lowers n to 0 and the second is returned. Fewer
  // than n + 1 matches falls through to null.
  for (json_t* entry : log) {
    // Each log entry must hold a string under "route": json_string_value gives null for anything
    // else, and a std::string cannot be compared with a null pointer.
    if (route != json_string_value(json_object_get(entry, "route"))) continue;
    // json_object_get only lends its result, which would die with the log entry. The extra
    // reference lets the caller release the log and the body in either order, and obliges it to
    // call json_decref. An entry without a body yields null, just like a missing entry.
    if (n-- == 0) return json_incref(json_object_get(entry, "body"));
  }
  return nullptr;
}

// The count doubles as an index: taken before a send, it is the zero-based position that the next
// request of this route will get, ready to be passed to receivedBody as n.
size_t receivedCount(const std::vector<json_t*>& log, const std::string& route) {
  size_t count = 0;
  // The comparison binds tighter than +=, so each match adds 1 and each other entry adds 0.
  for (json_t* entry : log) count += route == json_string_value(json_object_get(entry, "route"));
  return count;
}

// The vector from received() owns one reference per entry, and the caller has to give them back.
// Clearing it afterwards leaves no stale pointers behind, so releasing the same vector twice does
// no harm.
void release(std::vector<json_t*>& log) {
  for (json_t* j : log) json_decref(j);
  log.clear();
}

// Each case checks the table slot first, then sends, waits until the traffic settles and compares
// what the server logged. A failed ASSERT ends the whole test, so the cases after it are not
// tried; a failed EXPECT lets the loop go on.
TEST_F(RequestTable, EveryMethodSendsItsRouteAndBody) {
  NetRecorder rec(routeNames());
  // A set, because several cases share a route and the comparison at the end is about distinct
  // names.
  std::set<std::string> covered;
  const auto& table = net()->getResponseHandlers();
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.route);
    covered.insert(c.route);
    auto slot = table.find(c.route);
    // Has to be fatal, since the next lines dereference the iterator.
    ASSERT_NE(slot, table.end()) << "not in the route table";
    EXPECT_EQ(slot->second.name, c.handler);
    // Name and callable are separate fields of the slot, so a matching name alone does not show
    // that there is anything to call.
    EXPECT_TRUE(static_cast<bool>(slot->second.handler));

    // Login, an earlier case or a handler's follow-up request may already have logged this route.
    // Counting first tells the new request from those: with two entries present, seen is 2 and the
    // request about to be sent is looked up at index 2.
    std::vector<json_t*> before = g_server.received();
    size_t seen = receivedCount(before, c.route);
    release(before);
    // Null here means that no reply was obtained for the route, so there would be nothing
    // dependable to compare below.
    ASSERT_NE(g_server.ask(c.route, c.send, rec), nullptr);
    // Follow-up requests of the handler are answered before the next case.
    ASSERT_TRUE(GameServerSession::pumpUntil([&] { return net()->getSendedMsgs()->count() == 0; }));

    // Fetched again because the earlier list was taken before sending. If the handler's follow-ups
    // used the same route they come after the case's own request, so index seen still points at
    // the right one.
    std::vector<json_t*> log = g_server.received();
    json_t* got = receivedBody(log, c.route, seen);
    // Returns a new reference, or null if the expected text is not valid JSON. The next assertion
    // prints that text, so a typing slip in a row is not mistaken for a wrong request.
    json_t* want = json_loads(c.body.c_str(), 0, nullptr);
    ASSERT_NE(want, nullptr) << c.body;
    ASSERT_NE(got, nullptr) << "the server logged no such request";
    // Used only in the failure message; sorting the keys makes it easier to read and has no
    // bearing on the comparison.
    char* text = json_dumps(got, JSON_SORT_KEYS | JSON_COMPACT);
    // A deep comparison that ignores the order of object keys but not of array elements, and fails
    // on extra or missing keys. Types count as well: the normal battle end must send win as the
    // number 1 or 0, while the manual one must send true or false.
    EXPECT_TRUE(json_equal(got, want)) << "received " << text << "\nexpected " << c.body;
    // Jansson allocated the text, so it goes back through the matching free function instead of
    // delete.
    pc_jsonp_free(text);
    json_decref(got);
    json_decref(want);
    release(log);
  }
  std::set<std::string> all;
  for (const auto& slot : table) all.insert(slot.first);
  // Works in both directions: a route in the table without a case fails, so a new route needs a
  // row in cases().
  EXPECT_EQ(covered, all) << "every route of the table is sent by a request method";
  // Catches what the set comparison cannot: if a route and its case are both removed, the sets
  // still agree but the size changes. Adding or removing a route on purpose means updating this
  // number.
  EXPECT_EQ(table.size(), 116u);
}

// The bind and password routes carry secrets out; what comes back to the
// route's observers (and its handler) no longer holds them.
TEST_F(RequestTable, SecretsNeverReachObservers) {
  NetRecorder rec({"gamelogic.userHandler.bindEmail", "gamelogic.userHandler.changePassword"});
  for (const char* route : {"gamelogic.userHandler.bindEmail", "gamelogic.userHandler.changePassword"}) {
    SCOPED_TRACE(route);
    Dictionary* reply = g_server.ask(route, [&] {
      // The route name decides which method runs: "bindEmail" contains "bind", "changePassword"
      // does not. Capturing by reference is enough because the lambda is used while ask() is
      // running, within the same loop pass.
      return std::string(route).find("bind") != std::string::npos ? net()->requestBindEmail("a@b.c", "s3", "s3")
                                                                   : net()->requestChangePassword("s1", "s2", "s2");
    }, rec);
    ASSERT_NE(reply, nullptr);
    EXPECT_TRUE(net()->isMsgSuccess(reply));
    // The reply carries a copy of the request under "request", which is where observers could read
    // the sent fields. The cast gives null both for a missing key and for a value of another type,
    // so the assertion below covers both.
    auto* echo = dynamic_cast<Dictionary*>(reply->objectForKey(std::string("request")));
    ASSERT_NE(echo, nullptr);
    // All five names are checked for both routes. Those a route never sends are absent anyway,
    // which keeps the list common to both. The key itself must be gone; a blanked value would
    // still fail.
    for (const char* secret : {"pwd", "pwdRepeat", "oldPwd", "newPwd", "newPwdRepeat"}) {
      EXPECT_EQ(echo->objectForKey(std::string(secret)), nullptr) << secret;
    }
    auto* response = dynamic_cast<Dictionary*>(reply->objectForKey(std::string("response")));
    ASSERT_NE(response, nullptr);
    // The server's response holds a second copy of the request, one level deeper. Clearing only
    // the outer copy would leave the passwords reachable here, so the main field of each route is
    // checked again.
    auto* inner = dynamic_cast<Dictionary*>(response->objectForKey(std::string("request")));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->objectForKey(std::string("pwd")), nullptr);
    EXPECT_EQ(inner->objectForKey(std::string("newPwd")), nullptr);
  }
  // Checked once after both requests, so it shows that the stored token ends up as the renewed
  // one, not which of the two replies brought it.
  EXPECT_EQ(AccountUtil::getInstance()->getToken(), "token-424242-renewed");
}

// The push counterpart of Case: body is what the server is told to push, and applied looks for its
// effect in the client's data afterwards. Where applied just returns true, the case proves only
// the handler's name and the delivery of the event.
struct PushCase {
  const char* name;
  const char* handler;
  const char* body;
  std::function<bool()> applied;
};

TEST_F(RequestTable, EveryPushReachesItsHandler) {
  // Both pointers are taken once and copied into the predicates, so handlers must update these
  // objects in place. If one replaced the player data, the checks would still look at the old
  // object.
  GameData* g = GetGameData();
  PlayerData* p = g->getPlayerData();
  // Wire names and getters do not always match: "coin" is read back through getGem, while "money"
  // is read back through getCoin. The two pushes carry different amounts, 321 and 6666, so
  // swapping them would show.
  const std::vector<PushCase> pushes = {
      {"onGlobalChat", "onEventGlobalChat", R"({"chatId":90,"from":"Bryn","chat":"aGk=","time":1})",
       [=] { return g->getChatDataMgr()->getLastGlobalChatId() == 90; }},
      {"onPrivateChat", "onEventPrivateChat", R"({"chatId":91,"from":"Bryn","target":"Aster","chat":"aGk=","time":1})",
       [=] { return g->getChatDataMgr()->getLastPrivateChatId() == 91; }},
      {"onAddStrength", "onEventAddStrength", R"({"strength":33,"cd":120})",
       [=] { return p->getStrength() == 33 && p->getStrengthRecoverSeconds() == 120; }},
      {"onHorseLamp", "onEventNotice", R"({"type":1,"name":"Bryn","cardType":12002})", [] { return true; }},
      {"onLevelUp", "onEventLevelUp", R"({"level":13,"exp":5})",
       [=] { return p->getLevel() == 13 && p->getExp() == 5; }},
      {"onCoinChange", "onEventAddGem", R"({"coin":321})", [=] { return p->getGem() == 321; }},
      {"onQuestChange", "onEventQuestComplete", R"({"questId":3,"state":1,"params":{"count":1}})",
       [] { return true; }},
      {"onVipChange", "onEventVipLvUp", R"({"level":1,"exp":40})", [=] { return g->getVipData()->getVipExp() == 40; }},
      {"onOpenServerActChange", "onEventOpenServerActChange", R"({"actId":1,"state":1,"count":1})",
       [] { return true; }},
      {"onItemChange", "onEventItemChange", R"({"item":{"itemId":1002,"count":9}})",
       [=] { return g->getBagData()->getItemNumById(1002) == 9; }},
      {"onBattleDrawLuckyChange", "onEventAddLucky", R"({"lucky":150})",
       [=] { return g->getLuckyData()->getBattleLucky() == 150; }},
      {"onDrawLuckyChange", "onEventAddDrawLucky", R"({"lucky":7})",
       [=] { return g->getLuckyData()->getDrawCardLucky() == 7; }},
      {"onGiftChange", "onEventGiftChange", R"({"gift":{"type":2,"state":1}})", [] { return true; }},
      {"onHonorChange", "onEventHonorChange", R"({"honor":44})", [=] { return p->getHonor() == 44; }},
      {"onFriendPointChange", "onEventFriendPointChange", R"({"friendPoint":55})",
       [=] { return p->getFriendPoint() == 55; }},
      {"onMoneyChange", "onEventMoneyChange", R"({"money":6666})", [=] { return p->getCoin() == 6666; }},
      {"onCourageMedalChange", "onEventCourageMedalChange", R"({"courageMedal":12})",
       [=] { return p->getCourageMedal() == 12; }},
      {"onTriumphMedalChange", "onEventTriumphMedalChange", R"({"triumphMedal":13})",
       [=] { return p->getTriumphMedal() == 13; }},
      {"onUniversalFragmentChange", "onEventUslFragmentChange", R"({"universalFragment":14})",
       [=] { return p->getUniFrag() == 14; }},
  };
  const auto& table = net()->getEventHandlers();
  std::set<std::string> covered = {"disconnect", "onKick", "timeout"};  // the client's own events
  for (const PushCase& c : pushes) {
    SCOPED_TRACE(c.name);
    covered.insert(c.name);
    auto slot = table.find(c.name);
    ASSERT_NE(slot, table.end());
    EXPECT_EQ(slot->second.name, c.handler);
    // A fresh recorder for each pass starts its count at zero, so the wait below cannot be
    // satisfied by the push of an earlier case.
    NetRecorder rec({c.name, "connector.entryHandler.push"});
    // The parameters tell the server what to send back: "route" is the name of the event and
    // "body" its parsed content. setObject takes the value first and the key second.
    auto* params = Dictionary::create();
    params->setObject(engine::String::create(c.name), "route");
    params->setObject(JsonUtil::getCCObjectFromString(c.body), "body");
    // A positive result means the request was accepted for sending. Without this check a refused
    // request would show up only as a timeout in the wait below.
    ASSERT_GT(net()->request("connector.entryHandler.push", params), 0);
    // Waits for the pushed event itself, not for the reply to the request that triggered it, since
    // the reply alone would not show that the push arrived.
    ASSERT_TRUE(GameServerSession::pumpUntil([&] { return rec.count(c.name) == 1; })) << g_server.log();
    // Evaluated straight after the wait with no further pumping, so the handler must have stored
    // its data by the time the recorder has counted the event.
    EXPECT_TRUE(c.applied());
  }
  std::set<std::string> all;
  for (const auto& slot : table) all.insert(slot.first);
  // The three client events were put into covered beforehand because the server does not push them
  // here. Any other name in the event table needs a row in pushes, and a row whose name is not in
  // the table has already failed above.
  EXPECT_EQ(covered, all);
}

}  // namespace

// NetManager without a server: the route table, sending while closed, and the
// dispatch of results posted as the wrapper posts them.
// Cases: RouteTable.HoldsEveryRouteAndPush, RouteTable.RegisteringTwiceKeepsOne,
// SendWhileClosed.FailsAndKeepsForResend (table of routes),
// ReplyDispatch.Order (table: success, missing code, error code, malformed
// code, transport failure, no response, unknown route, no-handler-yet slot),
// PushDispatch.HandlerThenNotification, ReplyReaders.Table,
// Connect.RefusesBadAddress (table), Connect.FailedConnectorPostsFail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "network/PomeloWrapper.h"
#include "network/ZRNetMsg.h"
#include "NetRecorder.h"
#include "support/Deadline.h"

using engine::Dictionary;
using zr::test::NetRecorder;

namespace {

// The route shared by most dispatch cases. ReplyDispatch puts its recording handler in this
// route's slot.
const char* const kTestRoute = "gamelogic.userHandler.time";

// NetManager and PomeloWrapper are singletons that outlive each test, so the fixture resets them
// on both sides of a test rather than making new ones.
class NetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { net()->reset(); }
  void TearDown() override {
    net()->reset();
    // Joins the client's network thread, which a closed client keeps until replaced.
    PomeloWrapper::getInstance()->destroyClient();
    // A handler left by the test captured locals of the test body by reference, and those are gone
    // by now. The empty Handler stops later dispatches from calling it; the handler the slot held
    // at first is not put back.
    net()->registerResponse(kTestRoute, "responseTime", NetManager::Handler());
    engine::AutoreleasePool::getInstance()->clear();
  }
  static NetManager* net() { return NetManager::getInstance(); }

  // A result as the wrapper delivers it.
  static Dictionary* result(int type, int status, int id, const char* route, const char* responseJson,
                            const char* requestJson = nullptr) {
    auto* dict = Dictionary::create();
    dict->setObject(engine::Integer::create(type), "type");
    dict->setObject(engine::Integer::create(status), "status");
    dict->setObject(engine::Integer::create(id), "id");
    if (route) dict->setObject(engine::String::create(route), "route");
    if (responseJson) dict->setObject(JsonUtil::getCCObjectFromString(responseJson), "response");
    if (requestJson) dict->setObject(JsonUtil::getCCObjectFromString(requestJson), "request");
    return dict;
  }
  static void deliver(Dictionary* dict) {
    // The tests look at the outcome right after this returns, with no frame in between, so they
    // count on the post running NetManager's observer before it comes back.
    engine::NotificationCenter::getInstance()->postNotification(PomeloWrapper::kNetworkNotification, dict);
  }
};

TEST_F(NetManagerTest, RouteTableHoldsEveryRouteAndPush) {
  const auto& routes = net()->getResponseHandlers();
  const auto& events = net()->getEventHandlers();
  // Exact counts, so adding or removing a route or a push means changing these numbers too.
  EXPECT_EQ(routes.size(), 116u);
  EXPECT_EQ(events.size(), 22u);
  EXPECT_EQ(net()->getHttpHandlers().size(), 6u);
  for (const auto& slot : routes) EXPECT_FALSE(slot.second.name.empty()) << slot.first;
  // Routes whose handler name does not follow from the route, such as startBattle2StepBegin2,
  // which goes to responseNormalBattleStart.
  struct Expect {
    const char* route;
    const char* handler;
  } checks[] = {{"gate.gateHandler.queryEntry", "responseEnterGate"},
                {"gamelogic.battleHandler.startBattle2StepBegin2", "responseNormalBattleStart"},
                {"gamelogic.cardHandler.lock", "responseLockCard"},
                {"gamelogic.testHandler.addSth", "responseBagInfo"},
                {"gamelogic.testHandler.openAllMaps", "responseMapInfo"},
                {"gamelogic.testHandler.playerAddUniversalFragment", "onGMPlayerDataChange"},
                {"gamelogic.userHandler.shareToSns", "responseSNSShare"}};
  for (const Expect& e : checks) {
    auto it = routes.find(e.route);
    // Stops the test on a missing route, since the next line would otherwise read through the end
    // iterator.
    ASSERT_NE(it, routes.end()) << e.route;
    EXPECT_EQ(it->second.name, e.handler);
  }
  // Every route and push slot has its handler.
  for (const auto& slot : routes) EXPECT_TRUE(static_cast<bool>(slot.second.handler)) << slot.first;
  for (const auto& slot : events) EXPECT_TRUE(static_cast<bool>(slot.second.handler)) << slot.first;
  EXPECT_EQ(events.at("onHorseLamp").name, "onEventNotice");
  EXPECT_EQ(events.at("onUniversalFragmentChange").name, "onEventUslFragmentChange");
}

TEST_F(NetManagerTest, RegisteringTwiceKeepsOne) {
  size_t before = net()->getResponseHandlers().size();
  int calls = 0;
  net()->registerResponse("gamelogic.testHandler.addSth", "responseBagInfo", [&](engine::Ref*) { calls += 1; });
  // The two handlers add different amounts so that the sum tells what ran: 10 means only the
  // second, 1 only the first, and 11 both.
  net()->registerResponse("gamelogic.testHandler.addSth", "responseBagInfo", [&](engine::Ref*) { calls += 10; });
  EXPECT_EQ(net()->getResponseHandlers().size(), before);
  deliver(result(1, 0, 0, "gamelogic.testHandler.addSth", "{\"code\": 0}"));
  EXPECT_EQ(calls, 10);
  // The handler holds a reference to calls, and TearDown empties only the slot of kTestRoute, so
  // this slot has to be emptied here.
  net()->registerResponse("gamelogic.testHandler.addSth", "responseBagInfo", NetManager::Handler());
}

struct SendCase {
  const char* route;
  // Whether the failed request should go on the failed list, from which it can be sent again.
  bool kept;
};

class SendWhileClosed : public NetManagerTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(SendWhileClosed, FailsAndKeepsForResend) {
  NetRecorder rec({"notify_requestMsg", "notify_responseMsg"});
  auto* params = Dictionary::create();
  params->setObject(engine::Integer::create(7), "mapId");
  EXPECT_EQ(net()->request(GetParam().route, params), -1);
  // A request that never went out is announced neither as sent nor as answered; the caller learns
  // of it from the -1.
  EXPECT_TRUE(rec.names().empty());
  EXPECT_EQ(net()->getSendedMsgs()->count(), 0u);
  engine::Array* failed = net()->getFailedMsgs();
  ASSERT_EQ(failed->count(), GetParam().kept ? 1u : 0u);
  if (GetParam().kept) {
    auto* msg = dynamic_cast<ZRNetMsg*>(failed->objectAtIndex(0));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->getRoute(), GetParam().route);
    // Compares pointers: the kept message holds the caller's own dictionary, not a copy, so
    // changing params after the call would change what is sent again.
    EXPECT_EQ(msg->getData(), params);
  }
}

// The game logic routes are kept. The chat routes and the ones that enter the gate or the
// connector are not, so a later resend does not repeat them.
INSTANTIATE_TEST_SUITE_P(Routes, SendWhileClosed,
                         ::testing::Values(SendCase{"gamelogic.battleHandler.startBattle2StepEnd2", true},
                                           SendCase{"gamelogic.userHandler.time", true},
                                           SendCase{"gamelogic.chatHandler.globalChat", false},
                                           SendCase{"gamelogic.chatHandler.privateChat", false},
                                           SendCase{"connector.entryHandler.LumoEntry", false},
                                           SendCase{"connector.entryHandler.entry", false},
                                           SendCase{"gate.gateHandler.queryEntry", false}));

struct ReplyCase {
  const char* name;
  int status;
  const char* route;
  const char* response;  // JSON, or null for none
  // True puts a recording handler in the slot of kTestRoute. With false the test adds none, so no
  // handler entry can appear in expected.
  bool filledSlot;
  // The sequence of what happened: "handler(null)", "handler(response)",
  // and the notifications.
  std::vector<std::string> expected;
};

class ReplyDispatch : public NetManagerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyDispatch, Order) {
  const ReplyCase& c = GetParam();
  // Listens on the case's own route as well, because a result is posted under its route name after
  // the general notifications.
  NetRecorder rec({"notify_responseMsg", "notify_msgerror", c.route});
  engine::Ref* seenRequest = nullptr;
  if (c.filledSlot) {
    net()->registerResponse(kTestRoute, "responseTime", [&](engine::Ref* reply) {
      // Handler calls go into the same list as the notifications, so one comparison checks the
      // order of both.
      rec.record(reply ? "handler(response)" : "handler(null)", nullptr);
      // The handler is given the response, not the outer result. NetManager has to put the request
      // inside it, since result() only placed the two side by side.
      if (auto* d = dynamic_cast<Dictionary*>(reply)) seenRequest = d->objectForKey(std::string("request"));
    });
  }
  deliver(result(1, c.status, 5, c.route, c.response, "{\"mapId\": 3}"));
  EXPECT_EQ(rec.names(), c.expected);
  // notify_responseMsg comes first, so a handler that ran is the second entry. Cases where it got
  // null have no request to look at.
  if (c.filledSlot && c.expected.size() > 1 && c.expected[1] == "handler(response)") {
    auto* request = dynamic_cast<Dictionary*>(seenRequest);
    ASSERT_NE(request, nullptr) << "the handler sees what was sent";
    EXPECT_EQ(request->valueForKey("mapId")->getString(), "3");
  }
  if (rec.count("notify_msgerror")) {
    // The error notification must say enough to act on by itself: the response with its code, and
    // the route it belongs to.
    Dictionary* error = rec.object("notify_msgerror");
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->objectForKey(std::string("response")), nullptr);
    EXPECT_EQ(error->valueForKey("route")->getString(), c.route);
  }
}

const std::string kR = kTestRoute;
// A status of -1 or an absent response skips both the handler and the error notification, even
// with a code of 0 in the body. With a response present, anything but a clean 0 is an error: no
// code, 4001, "0abc" (whose leading 0 must not count) or an array. The handler then runs with
// null. On the unknown route a code of 1 raises no notify_msgerror, while the mails route with a
// code of 2 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyDispatch,
    ::testing::Values(
        ReplyCase{"Success", 0, kTestRoute, "{\"code\": 0, \"time\": 5}", true,
                  {"notify_responseMsg", "handler(response)", kR}},
        ReplyCase{"MissingCode", 0, kTestRoute, "{\"time\": 5}", true,
                  {"notify_responseMsg", "handler(null)", "notify_msgerror", kR}},
        ReplyCase{"ErrorCode", 0, kTestRoute, "{\"code\": 4001}", true,
                  {"notify_responseMsg", "handler(null)", "notify_msgerror", kR}},
        ReplyCase{"MalformedCode", 0, kTestRoute, "{\"code\": \"0abc\"}", true,
                  {"notify_responseMsg", "handler(null)", "notify_msgerror", kR}},
        ReplyCase{"NotAnObject", 0, kTestRoute, "[0]", true,
                  {"notify_responseMsg", "handler(null)", "notify_msgerror", kR}},
        ReplyCase{"TransportFailure", -1, kTestRoute, "{\"code\": 0}", true, {"notify_responseMsg", kR}},
        ReplyCase{"NoResponse", 0, kTestRoute, nullptr, true, {"notify_responseMsg", kR}},
        ReplyCase{"UnknownRoute", 0, "gamelogic.nowhere.route", "{\"code\": 1}", false,
                  {"notify_responseMsg", "gamelogic.nowhere.route"}},
        ReplyCase{"NoHandlerYetStillTestsTheCode", 0, "gamelogic.mailHandler.mails", "{\"code\": 2}", false,
                  {"notify_responseMsg", "notify_msgerror", "gamelogic.mailHandler.mails"}}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(NetManagerTest, PushDispatchHandlerThenNotification) {
  NetRecorder rec({"onKick", "onHorseLamp"});
  int seen = 0;
  net()->registerEvent("onHorseLamp", "onEventNotice", [&](engine::Ref* body) {
    seen += 1;
    rec.record(body ? "handler(body)" : "handler(null)", nullptr);
  });
  Dictionary* push = result(3, 0, 0, "onHorseLamp", "{\"text\": \"hi\"}");
  deliver(push);
  deliver(result(3, 0, 0, "onKick", "{\"reason\": \"LOGIN\"}"));
  // The push runs its handler first and is then posted under its own name. Neither push adds a
  // notify_responseMsg step as a reply would.
  EXPECT_EQ(rec.names(), (std::vector<std::string>{"handler(body)", "onHorseLamp", "onKick"}));
  // The body has no code, yet the push counts as a success with code 0; a reply with the same body
  // would be a failure.
  EXPECT_TRUE(net()->isMsgSuccess(push));
  EXPECT_EQ(net()->getLogicErrorCode(push), 0);
  // The handler refers to seen and rec, which end with this test, and TearDown does not empty push
  // slots.
  net()->registerEvent("onHorseLamp", "onEventNotice", NetManager::Handler());
}

TEST_F(NetManagerTest, ReplyReadersTable) {
  // Success and code are separate answers. A reply with status -1 and code 0 is a failure although
  // its code reads 0, so the code alone must not be taken as success. A reply without a code reads
  // as 1. For a push neither status nor body counts: status -1 with code 7 is still a success with
  // code 0.
  struct Case {
    int type, status;
    const char* response;
    bool success;
    int code;
  } cases[] = {
      {1, 0, "{\"code\": 0}", true, 0},      {1, 0, "{\"code\": \"0\"}", true, 0},
      {1, 0, "{\"code\": 4001}", false, 4001}, {1, 0, "{\"code\": -9999}", false, -9999},
      {1, -1, "{\"code\": 0}", false, 0},    {1, 0, "{}", false, 1},
      {1, 0, nullptr, false, 1},             {3, 0, nullptr, true, 0},
      {3, -1, "{\"code\": 7}", true, 0},
  };
  for (const Case& c : cases) {
    Dictionary* dict = result(c.type, c.status, 1, kTestRoute, c.response);
    EXPECT_EQ(net()->isMsgSuccess(dict), c.success) << c.type << " " << (c.response ? c.response : "none");
    EXPECT_EQ(net()->getLogicErrorCode(dict), c.code) << c.type << " " << (c.response ? c.response : "none");
  }
  EXPECT_FALSE(net()->isMsgSuccess(nullptr));
}

TEST_F(NetManagerTest, ConnectRefusesBadAddress) {
  // The host must be a full dotted IPv4 address, so even "localhost" and an address with a
  // trailing space are refused. Ports 0, -1 and 65536 lie just outside the range 1 to 65535.
  struct Case {
    const char* host;
    int port;
  } cases[] = {{"", 3010},        {"localhost", 3010},  {"1.2.3", 3010},     {"256.1.1.1", 3010},
               {"1.2.3.4 ", 3010}, {"garbage", 3010},   {"127.0.0.1", 0},    {"127.0.0.1", 65536},
               {"127.0.0.1", -1},  {nullptr, 3010}};
  for (const Case& c : cases) {
    EXPECT_EQ(net()->connectConnector(c.host, c.port), -1) << (c.host ? c.host : "null") << ":" << c.port;
    // A refused address starts no attempt, so the phase stays at 0, whereas a started one moves it
    // to 1 at once, as the next test shows.
    EXPECT_EQ(net()->getConnectorPhase(), 0);
  }
  EXPECT_EQ(PomeloWrapper::getInstance()->request(kTestRoute, Dictionary::create()), -1);
}

TEST_F(NetManagerTest, FailedConnectorPostsFail) {
  NetRecorder rec({"notify_gate_success", "notify_gate_fail", "notify_connector_success", "notify_connector_fail",
                   "notify_connector_reconnect_fail"});
  // Port 1 on loopback: nothing listens there, so the attempt starts and then fails.
  ASSERT_EQ(net()->connectConnector("127.0.0.1", 1), 0);
  EXPECT_EQ(net()->getConnectorPhase(), 1);
  // Waits for whichever notification comes first, not for the expected one, so a wrong outcome
  // ends the wait at once and shows up in the comparison below.
  EXPECT_TRUE(zr::test::waitUntil([&] { return !rec.names().empty(); },
                                  [] { engine::Director::getInstance()->mainLoop(1.0f / 60); }));
  EXPECT_EQ(rec.names(), std::vector<std::string>{"notify_connector_fail"});
  EXPECT_TRUE(net()->isSocketDisconnect());
  EXPECT_FALSE(net()->isSocketWorking());
}

}  // namespace

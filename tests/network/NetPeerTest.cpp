// NetManager against the stand-in game server (servers/game) speaking
// the cipher envelope: real pomelo connections, real ciphered bodies.
// Cases: NetPeer.GateThenConnector, NetPeer.ReplyReachesObserversAfterHandler,
// NetPeer.ReplyBeforePushInOneFrame, NetPeer.UncipherableRequestIsNotSent,
// NetPeer.PlainReplyTakenAsItCame,
// NetPeer.WithheldReplyTimesOutPast20s (none at exactly 20 s, one in the first
// frame past it, the late reply still reaches its handler), NetPeer.DroppedConnectionResendsAfterReconnect,
// NetPeer.ResetAnswersPendingInSendOrder, NetPeer.TimeoutsInOneFrameInIdOrder,
// NetPeer.ReplacedClientResultsAreDropped, NetPeer.KickClosesAndCarriesTheReason,
// NetPeer.FourthReconnectAttemptFails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NetRecorder.h"
#include "ScopedProtectedStore.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/String.h"
#include "network/AccountUtil.h"
#include "network/DataCryptoUtil.h"
#include "network/NetManager.h"
#include "network/PomeloWrapper.h"
#include "network/ZRNetMsg.h"
#include "platform/JniStaticCall.h"
#include "support/Deadline.h"
#include "support/NodePeer.h"
#include "support/ScopedFileUtils.h"
#include "support/TempFolder.h"

using engine::Dictionary;
using zr::test::NetRecorder;

namespace {

const char* const kTime = "gamelogic.userHandler.time";
const char* const kHold = "connector.netPeerHandler.hold";
const char* const kPushThenReply = "connector.netPeerHandler.pushThenReply";
const char* const kDrop = "connector.netPeerHandler.drop";
const char* const kPlain = "connector.netPeerHandler.plain";
const char* const kAnswer = "connector.netPeerHandler.answer";
// The frame length TimeoutsInOneFrameInIdOrder counts with: 199 frames of 0.1 s make 19.9 s, just
// short of the limit.
constexpr float kFrame = 0.1f;

// What the suite shares: the peer, the folder it and the stored account live
// in (both outlive each test's own folder), and the file and store settings
// the suite found, put back when it ends.
struct Shared {
  // The order of the members matters. The store's path is built from folder, so folder must be
  // made first; destruction runs the other way, so the peer goes first and the folder it works in
  // goes last.
  zr::test::TempFolder folder{"zr-net-peer"};
  zr::test::ScopedFileUtils files;
  zr::test::ScopedProtectedStore store{folder.path() + "/protected"};
  zr::test::NodePeer peer;
};
// Held by pointer so that the suite's setup and teardown decide when it lives; a plain global
// would be made before main and changed settings would stay in place until exit.
std::unique_ptr<Shared> g_shared;
// Borrowed from g_shared, so it is valid only between the suite's setup and teardown.
zr::test::NodePeer* g_peer = nullptr;

class NetPeer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Set before SetUp first starts the server, so that the server process can inherit the key
    // that the ciphered bodies depend on.
    setenv("ZR_MESSAGE_KEY", ZR_TEST_MESSAGE_KEY, 1);
    DataCryptoUtil::initialize();
    JniStaticCall call("org/engine/lib/EngineHelper", "setNetworkReachable", "(Ljava/lang/Boolean;)V");
    // Null takes back a forced reachability answer. FourthReconnectAttemptFails uses the same call
    // to undo its forced FALSE.
    call.callVoid(static_cast<jobject>(nullptr));
    g_shared = std::make_unique<Shared>();
    engine::FileUtils::getInstance()->setWritablePath(g_shared->folder.path());
    // Dropped after the writable path has changed, so that the next use makes a new instance under
    // the suite's folder.
    engine::UserDefault::destroyInstance();
    g_peer = &g_shared->peer;
    g_peer->setWorkDir(g_shared->folder.path());
  }
  static void TearDownTestSuite() {
    net()->reset();
    // The client goes while the server it talks to is still there; only then does g_shared end the
    // peer and put the file and store settings back.
    PomeloWrapper::getInstance()->destroyClient();
    g_peer = nullptr;
    g_shared.reset();
  }
  void SetUp() override {
    ASSERT_FALSE(g_shared->folder.path().empty());
    ASSERT_TRUE(g_shared->store.found());
    // One server process serves the whole suite; it is started for the first test and again only
    // if it has stopped since.
    if (!g_peer->running()) {
      ASSERT_TRUE(g_peer->start(zr::test::NodePeer::gameServerScript(), {"--test"})) << g_peer->log();
    }
    // Ports are taken by position in the ready line: the gate first, then the connector.
    gatePort = g_peer->port(0);
    connectorPort = g_peer->port(1);
    net()->reset();
  }
  void TearDown() override {
    net()->reset();
    // These are the two slots the tests fill, with lambdas that refer to locals of a test body
    // that has ended. They are emptied before the frame below, which may still deliver a queued
    // result.
    for (const char* route : {kTime, kHold}) net()->registerResponse(route, "", NetManager::Handler());
    frame(0);
    engine::AutoreleasePool::getInstance()->clear();
  }

  static NetManager* net() { return NetManager::getInstance(); }
  // One frame as the game scene runs it: the engine's frame, then the network manager's update.
  static void frame(float dt = kFrame) {
    // Results are delivered before waiting times grow, so a reply already queued when the frame
    // starts is handled before update() could time its request out.
    engine::Director::getInstance()->mainLoop(dt);
    net()->update(dt);
  }
  // Frames of no simulated time until the condition holds.
  static bool pumpUntil(const std::function<bool()>& done) {
    // Only the engine's loop runs, with a step of 0, and net()->update() is not called. However
    // long this waits in real time, no request comes closer to its 20 s limit.
    return zr::test::waitUntil(done, [] { engine::Director::getInstance()->mainLoop(0); });
  }
  // Waits, without running a frame, until the network thread has queued that many results.
  static bool waitQueued(size_t count) {
    // Reads the size of the queue without emptying it. Tests use this to have several results
    // ready for one and the same frame.
    return zr::test::waitUntil([count] { return PomeloWrapper::getInstance()->queuedResults() >= count; });
  }
  void connectToConnector() {
    NetRecorder rec({"notify_connector_success", "notify_connector_fail"});
    ASSERT_EQ(net()->connectConnector("127.0.0.1", connectorPort), 0);
    // Waits for either outcome, so a failed connection is reported at once instead of after the
    // whole deadline.
    ASSERT_TRUE(pumpUntil([&] { return !rec.names().empty(); }));
    ASSERT_EQ(rec.names(), std::vector<std::string>{"notify_connector_success"});
    ASSERT_TRUE(net()->isSocketWorking());
  }
  // The values are stored as Integers. text() therefore gives "" for them in a dictionary that was
  // never turned into JSON, and digits once they have come back through JsonUtil.
  static Dictionary* params(std::initializer_list<std::pair<const char*, long long>> values) {
    auto* dict = Dictionary::create();
    for (const auto& v : values) dict->setObject(engine::Integer::create(v.second), v.first);
    return dict;
  }
  static std::string text(Dictionary* dict, const char* key) {
    // The marker differs from "", so a missing dictionary is not mistaken for a missing or
    // non-text value.
    return dict ? dict->valueForKey(key)->getString() : std::string("<no dictionary>");
  }
  static Dictionary* member(Dictionary* dict, const char* key) {
    // Gives null for a null dictionary, a missing key or a value of another type, so calls can be
    // nested and the failure shows up in text().
    return dict ? dynamic_cast<Dictionary*>(dict->objectForKey(std::string(key))) : nullptr;
  }

  int gatePort = -1;
  int connectorPort = -1;
};

TEST_F(NetPeer, GateThenConnector) {
  NetRecorder rec({"notify_gate_success", "notify_connector_success", "gate.gateHandler.queryEntry",
                   "connector.entryHandler.entry"});
  // connectGate() takes no address, so the stored account must hold the gate's host and port
  // before it is called. The token saved here is the one sent to the connector below.
  AccountUtil::getInstance()->saveAccountInfo("", "token-1", 1, "test", "127.0.0.1", gatePort, 1000, 1000);
  ASSERT_EQ(net()->connectGate(), 0);
  ASSERT_TRUE(pumpUntil([&] { return rec.count("notify_gate_success") == 1; })) << g_peer->log();
  // The phase tells the two connections apart: it is still 0 with the gate connected and becomes 1
  // with the connector.
  EXPECT_EQ(net()->getConnectorPhase(), 0);

  // A request that went out returns a positive id; one that did not returns -1.
  ASSERT_GT(net()->request("gate.gateHandler.queryEntry", Dictionary::create()), 0);
  ASSERT_TRUE(pumpUntil([&] { return rec.count("gate.gateHandler.queryEntry") == 1; }));
  Dictionary* reply = rec.object("gate.gateHandler.queryEntry");
  EXPECT_TRUE(net()->isMsgSuccess(reply));
  Dictionary* response = member(reply, "response");
  ASSERT_NE(response, nullptr);
  EXPECT_EQ(text(response, "host"), "127.0.0.1");
  int port = response->valueForKey("port")->intValue();
  EXPECT_EQ(port, connectorPort);

  // Uses the address from the gate's reply, as a login does, and takes the place of the gate
  // connection.
  ASSERT_EQ(net()->connectConnector(text(response, "host").c_str(), port), 0);
  ASSERT_TRUE(pumpUntil([&] { return rec.count("notify_connector_success") == 1; }));
  EXPECT_EQ(net()->getConnectorPhase(), 1);
  auto* entry = Dictionary::create();
  entry->setObject(engine::String::create(AccountUtil::getInstance()->getToken()), "token");
  ASSERT_GT(net()->request("connector.entryHandler.entry", entry), 0);
  ASSERT_TRUE(pumpUntil([&] { return rec.count("connector.entryHandler.entry") == 1; }));
  EXPECT_TRUE(net()->isMsgSuccess(rec.object("connector.entryHandler.entry")));
  AccountUtil::getInstance()->reset();
}

TEST_F(NetPeer, ReplyReachesObserversAfterHandler) {
  connectToConnector();
  NetRecorder rec({"notify_requestMsg", "notify_responseMsg", kTime});
  Dictionary* seen = nullptr;
  net()->registerResponse(kTime, "responseTime", [&](engine::Ref* reply) {
    rec.record("handler", nullptr);
    seen = dynamic_cast<Dictionary*>(reply);
    // The reply is read after the frame that delivered it is over, so the test keeps a reference
    // of its own until the release() at the end.
    if (seen) seen->retain();
  });
  int id = net()->request(kTime, params({{"probe", 5000000000LL}}));
  ASSERT_GT(id, 0);
  ASSERT_TRUE(pumpUntil([&] { return rec.count(kTime) == 1; }));
  // The order for a successful reply: the sent notice, the general answer notice, the route's
  // handler, and last the observers of the route.
  EXPECT_EQ(rec.names(), (std::vector<std::string>{"notify_requestMsg", "notify_responseMsg", "handler", kTime}));
  EXPECT_EQ(rec.object("notify_requestMsg")->valueForKey("msgid")->getString(), "");  // an Integer, not text
  EXPECT_EQ(dynamic_cast<engine::Integer*>(rec.object("notify_responseMsg")->objectForKey(std::string("msgid")))->getValue(), id);
  ASSERT_NE(seen, nullptr);
  // The server saw an envelope; the client deciphered the reply and the echo of what it sent.
  EXPECT_EQ(text(seen, "sealed"), "");
  // The flag is a Bool, which is why its text above is empty; both checks together show a real
  // true and not the word.
  EXPECT_NE(dynamic_cast<engine::Bool*>(seen->objectForKey(std::string("sealed"))), nullptr);
  EXPECT_TRUE(dynamic_cast<engine::Bool*>(seen->objectForKey(std::string("sealed")))->getValue());
  EXPECT_EQ(seen->objectForKey(std::string("data")), nullptr);
  // The probe went out as an Integer and comes back as text, because this copy has been through
  // JSON. It needs more than 32 bits, so a shortened number would show.
  EXPECT_EQ(text(member(seen, "request"), "probe"), "5000000000");
  EXPECT_TRUE(net()->isMsgSuccess(rec.object(kTime)));
  // An answered request must leave both the sent list and the table of waiting times; an entry
  // left in the table could still time out later.
  EXPECT_EQ(net()->getSendedMsgs()->count(), 0u);
  EXPECT_TRUE(net()->getMsgWaitTimes().empty());
  seen->release();
}

TEST_F(NetPeer, ReplyBeforePushInOneFrame) {
  connectToConnector();
  NetRecorder rec({kPushThenReply, "onHorseLamp"});
  auto* body = Dictionary::create();
  body->setObject(engine::String::create("hello"), "text");
  auto* p = Dictionary::create();
  p->setObject(engine::String::create("onHorseLamp"), "name");
  p->setObject(body, "body");
  ASSERT_GT(net()->request(kPushThenReply, p), 0);
  // No frame runs while both arrive (the push first, on the wire).
  ASSERT_TRUE(waitQueued(2));
  // A single frame delivers both results. The push was first on the wire, yet the reply must be
  // dispatched first, so arrival order alone does not decide.
  engine::Director::getInstance()->mainLoop(0);
  EXPECT_EQ(rec.names(), (std::vector<std::string>{kPushThenReply, "onHorseLamp"}));
  Dictionary* push = rec.object("onHorseLamp");
  EXPECT_EQ(text(member(push, "response"), "text"), "hello");
  EXPECT_TRUE(net()->isMsgSuccess(push));
}

TEST_F(NetPeer, UncipherableRequestIsNotSent) {
  connectToConnector();
  NetRecorder rec({"notify_requestMsg", kAnswer});
  // The cipher without a key fails every call, as a missing Java class would.
  JniStaticCall unkey("org/engine/lib/aes256", "initialize", "([B)V");
  ASSERT_TRUE(unkey.found());
  unkey.callVoid(static_cast<jobject>(nullptr));
  int id = net()->request(kAnswer, params({{"code", 0}, {"n", 1}}));
  // The key is put back before the first check on the result, so a failed check cannot leave the
  // cipher without a key for the tests that follow.
  DataCryptoUtil::initialize();
  EXPECT_EQ(id, -1) << "never sent in the clear";
  EXPECT_EQ(net()->getSendedMsgs()->count(), 0u);
  EXPECT_EQ(net()->getFailedMsgs()->count(), 1u) << "a failed send, kept for the resend";
  EXPECT_TRUE(net()->isSocketWorking());
  // With the key back the same connection carries the next request.
  ASSERT_GT(net()->request(kAnswer, params({{"code", 0}, {"n", 2}})), 0);
  ASSERT_TRUE(pumpUntil([&] { return rec.count(kAnswer) == 1; }));
  // A few more frames give a reply to the first request the chance to appear, had it been sent
  // after all; the list below would then have extra entries.
  for (int i = 0; i < 5; ++i) engine::Director::getInstance()->mainLoop(0);
  EXPECT_EQ(rec.names(), (std::vector<std::string>{"notify_requestMsg", kAnswer}));
  // The echoed number tells the two requests apart: 2 is the one made with the key back, 1 the one
  // that failed.
  EXPECT_EQ(text(member(member(rec.object(kAnswer), "response"), "echo"), "n"), "2");
}

TEST_F(NetPeer, PlainReplyTakenAsItCame) {
  connectToConnector();
  NetRecorder rec({kPlain});
  ASSERT_GT(net()->request(kPlain, Dictionary::create()), 0);
  ASSERT_TRUE(pumpUntil([&] { return rec.count(kPlain) == 1; }));
  Dictionary* response = member(rec.object(kPlain), "response");
  // The body came without an envelope and is handed on with its own fields, so its code still
  // counts and the result reads as error 500.
  EXPECT_EQ(text(response, "code"), "500");
  EXPECT_EQ(text(response, "reason"), "plain");
  EXPECT_EQ(net()->getLogicErrorCode(rec.object(kPlain)), 500);
}

TEST_F(NetPeer, WithheldReplyTimesOutPast20s) {
  connectToConnector();
  NetRecorder rec({"notify_responseMsg", kHold});
  int handled = 0;
  net()->registerResponse(kHold, "responseHold", [&](engine::Ref* reply) {
    handled += 1;
    rec.record(reply ? "handler(response)" : "handler(null)", nullptr);
  });
  // Held back longer than the frames below take, however slow the machine.
  int id = net()->request(kHold, params({{"ms", 4000}}));
  ASSERT_GT(id, 0);
  // Quarter seconds add up to exactly 20.0 s in a float; "over 20 s" is strict.
  for (int i = 0; i < 80; ++i) frame(0.25f);
  ASSERT_EQ(net()->getMsgWaitTimes().at(id), 20.0f);
  EXPECT_EQ(rec.count(kHold), 0u) << "no time-out at exactly 20 s";
  EXPECT_EQ(net()->getSendedMsgs()->count(), 1u);
  // The sum 20 + 1/1024 is exact in a float, so the wait becomes 20.0009765625 s, the smallest
  // step over the limit this test needs.
  frame(1.0f / 1024);  // the first frame past 20 s
  ASSERT_EQ(rec.count(kHold), 1u);
  Dictionary* timeout = rec.object(kHold);
  EXPECT_EQ(text(member(timeout, "response"), "code"), "-9999");
  EXPECT_EQ(text(member(timeout, "response"), "codeMsg"), "MSG_CLIENT_TIMEOUT");
  EXPECT_EQ(text(member(timeout, "request"), "ms"), "");  // the params as sent: an Integer
  EXPECT_EQ(dynamic_cast<engine::Integer*>(member(timeout, "request")->objectForKey(std::string("ms")))->getValue(), 4000);
  EXPECT_FALSE(net()->isMsgSuccess(timeout));
  EXPECT_EQ(net()->getLogicErrorCode(timeout), -9999);
  EXPECT_EQ(handled, 0) << "the time-out reply runs no handler";
  // A time-out posts the route first and notify_responseMsg second, the reverse of a real reply,
  // whose order is seen further down.
  EXPECT_EQ(rec.names(), (std::vector<std::string>{kHold, "notify_responseMsg"}));
  EXPECT_EQ(net()->getSendedMsgs()->count(), 0u);

  // The real reply comes later and still reaches the handler and the observers.
  ASSERT_TRUE(pumpUntil([&] { return rec.count(kHold) == 2; }));
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(rec.names(), (std::vector<std::string>{kHold, "notify_responseMsg", "notify_responseMsg",
                                                    "handler(response)", kHold}));
  EXPECT_TRUE(net()->isMsgSuccess(rec.object(kHold, 1)));
}

TEST_F(NetPeer, DroppedConnectionResendsAfterReconnect) {
  connectToConnector();
  NetRecorder rec({kDrop, kAnswer, "notify_connector_reconnect_success"});
  ASSERT_GT(net()->request(kDrop, Dictionary::create()), 0);
  // The server closes the connection without answering, so the kDrop request is still waiting when
  // the socket goes down.
  ASSERT_TRUE(pumpUntil([&] { return net()->isSocketDisconnect(); }));
  EXPECT_EQ(net()->request(kAnswer, params({{"code", 0}, {"n", 1}})), -1);
  EXPECT_EQ(net()->request(kAnswer, params({{"code", 0}, {"n", 2}})), -1);
  EXPECT_EQ(net()->request("gamelogic.chatHandler.globalChat", Dictionary::create()), -1);
  ASSERT_EQ(net()->getFailedMsgs()->count(), 2u) << "chat is never resent";

  ASSERT_TRUE(net()->checkReconnect());
  EXPECT_TRUE(net()->isReconnecting());
  // No frame has run since checkReconnect(), so the time-out reply was posted inside that call and
  // not after the new connection came up.
  EXPECT_EQ(rec.count(kDrop), 1u) << "the lost request is answered at once";
  EXPECT_EQ(text(member(rec.object(kDrop), "response"), "code"), "-9999");
  ASSERT_TRUE(pumpUntil([&] { return rec.count("notify_connector_reconnect_success") == 1; }));
  EXPECT_FALSE(net()->isReconnecting());
  // A successful reconnect sets the counter back, so the limit on attempts applies to each loss of
  // connection anew.
  EXPECT_EQ(net()->reconnectCount, 0);

  // What the game scene does after its entry requests: resend the kept list, oldest first.
  engine::Array* copy = engine::Array::createWithArray(net()->getFailedMsgs());
  net()->getFailedMsgs()->removeAllObjects();
  std::vector<int> ids;
  for (engine::Ref* item : *copy) {
    auto* msg = dynamic_cast<ZRNetMsg*>(item);
    ids.push_back(net()->request(msg->getRoute().c_str(), msg->getData()));
  }
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_GT(ids[0], 0);
  // Ids grow with each send, so this shows that the resend kept the order in which the requests
  // first failed.
  EXPECT_GT(ids[1], ids[0]);
  ASSERT_TRUE(pumpUntil([&] { return rec.count(kAnswer) == 2; }));
  EXPECT_EQ(text(member(member(rec.object(kAnswer, 0), "response"), "echo"), "n"), "1");
  EXPECT_EQ(text(member(member(rec.object(kAnswer, 1), "response"), "echo"), "n"), "2");
  EXPECT_TRUE(net()->getFailedMsgs()->empty());
}

TEST_F(NetPeer, ResetAnswersPendingInSendOrder) {
  connectToConnector();
  NetRecorder rec({kHold, kTime, "notify_responseMsg"});
  // The elements of a braced list are evaluated from left to right, so ids is in send order. The
  // 30 s hold keeps the server from answering the outer two during the test.
  std::vector<int> ids = {net()->request(kHold, params({{"ms", 30000}})), net()->request(kTime, params({{"n", 2}})),
                          net()->request(kHold, params({{"ms", 30000}}))};
  for (int id : ids) ASSERT_GT(id, 0);
  // All three are still pending even if the kTime reply has arrived by now, since no frame has run
  // to deliver it.
  ASSERT_EQ(net()->getSendedMsgs()->count(), 3u);
  // The answers are posted inside reset() itself, which is why the checks follow without a frame.
  net()->reset();
  ASSERT_EQ(rec.count("notify_responseMsg"), 3u);
  for (size_t i = 0; i < ids.size(); ++i) {
    Dictionary* note = rec.object("notify_responseMsg", i);
    EXPECT_EQ(dynamic_cast<engine::Integer*>(note->objectForKey(std::string("msgid")))->getValue(), ids[i]);
  }
  // Each pending request gets the same pair as a time-out, its route and then notify_responseMsg,
  // and one pair is finished before the next begins.
  EXPECT_EQ(rec.names(), (std::vector<std::string>{kHold, "notify_responseMsg", kTime, "notify_responseMsg", kHold,
                                                    "notify_responseMsg"}));
  EXPECT_EQ(text(member(rec.object(kTime), "response"), "code"), "-9999");
  EXPECT_EQ(net()->getSendedMsgs()->count(), 0u);
  EXPECT_TRUE(net()->getMsgWaitTimes().empty());
  EXPECT_TRUE(net()->getFailedMsgs()->empty());
  EXPECT_EQ(net()->getConnectorPhase(), 0);
}

TEST_F(NetPeer, TimeoutsInOneFrameInIdOrder) {
  connectToConnector();
  NetRecorder rec({"notify_responseMsg"});
  int first = net()->request(kHold, params({{"ms", 30000}}));
  frame();  // the second waits 0.1 s less
  int second = net()->request(kHold, params({{"ms", 30000}}));
  ASSERT_GT(first, 0);
  ASSERT_GT(second, first);
  for (int i = 0; i < 198; ++i) frame();  // 19.9 s and 19.8 s
  ASSERT_EQ(rec.count("notify_responseMsg"), 0u);
  // Calls update() alone, so the engine's own loop does not get a 5 s step. The waits go from 19.9
  // s and 19.8 s to 24.9 s and 24.8 s in one call, and the lower id must be answered first.
  net()->update(5.0f);  // one long frame takes both past 20 s
  ASSERT_EQ(rec.count("notify_responseMsg"), 2u);
  EXPECT_EQ(dynamic_cast<engine::Integer*>(rec.object("notify_responseMsg", 0)->objectForKey(std::string("msgid")))->getValue(), first);
  EXPECT_EQ(dynamic_cast<engine::Integer*>(rec.object("notify_responseMsg", 1)->objectForKey(std::string("msgid")))->getValue(), second);
}

TEST_F(NetPeer, ReplacedClientResultsAreDropped) {
  connectToConnector();
  NetRecorder rec({kPushThenReply, "onHorseLamp", "notify_connector_success", "notify_responseMsg"});
  auto* p = Dictionary::create();
  p->setObject(engine::String::create("onHorseLamp"), "name");
  ASSERT_GT(net()->request(kPushThenReply, p), 0);
  // The old client's reply and push are queued, not yet delivered, when a new connect replaces it.
  ASSERT_TRUE(waitQueued(2));
  // Connecting while the old connection is still up replaces the client, and the two results it
  // had queued must not reach any observer afterwards.
  ASSERT_EQ(net()->connectConnector("127.0.0.1", connectorPort), 0);
  ASSERT_TRUE(pumpUntil([&] { return rec.count("notify_connector_success") == 1; }));
  // Twenty more frames give stale results time to surface. The absence of notify_responseMsg also
  // shows that replacing the client does not by itself answer its pending request.
  for (int i = 0; i < 20; ++i) engine::Director::getInstance()->mainLoop(0);
  EXPECT_EQ(rec.names(), std::vector<std::string>{"notify_connector_success"});
}

TEST_F(NetPeer, KickClosesAndCarriesTheReason) {
  connectToConnector();
  NetRecorder rec({"onKick"});
  auto* p = Dictionary::create();
  p->setObject(engine::String::create("LOGIN"), "reason");
  ASSERT_GT(net()->request("connector.entryHandler.kick", p), 0);
  ASSERT_TRUE(pumpUntil([&] { return rec.count("onKick") == 1; }));
  Dictionary* kick = rec.object("onKick");
  EXPECT_EQ(text(member(kick, "response"), "reason"), "LOGIN");
  // A kick is a push, so it counts as a success although its body has no code.
  EXPECT_TRUE(net()->isMsgSuccess(kick));
  // Waited for separately, because the connection may close some frames after the kick itself is
  // delivered.
  ASSERT_TRUE(pumpUntil([&] { return net()->isSocketDisconnect(); })) << "the client closes on a kick";
}

TEST_F(NetPeer, FourthReconnectAttemptFails) {
  connectToConnector();
  JniStaticCall unreachable("org/engine/lib/EngineHelper", "setNetworkReachable", "(Ljava/lang/Boolean;)V");
  JNIEnv* env = unreachable.env();
  jclass booleanClass = env->FindClass("java/lang/Boolean");
  // The Java method takes a boxed Boolean, so the static object Boolean.FALSE is passed rather
  // than a primitive false.
  jobject no = env->GetStaticObjectField(booleanClass, env->GetStaticFieldID(booleanClass, "FALSE", "Ljava/lang/Boolean;"));
  unreachable.callVoid(no);
  EXPECT_FALSE(net()->checkReconnect()) << "no network, no attempt";
  // The attempt counts even though nothing was started, so this is the first of the four.
  EXPECT_EQ(net()->reconnectCount, 1);
  // Taken back at once, because the forced answer would otherwise hold for the attempts below and
  // for later tests.
  unreachable.callVoid(static_cast<jobject>(nullptr));
  env->DeleteLocalRef(no);
  env->DeleteLocalRef(booleanClass);

  NetRecorder rec({kHold});
  ASSERT_GT(net()->request(kHold, params({{"ms", 30000}})), 0);
  // The socket still works, so the attempts start nothing but still count.
  EXPECT_TRUE(net()->checkReconnect());
  // One answer, posted inside the call; the second attempt below finds nothing left to answer.
  EXPECT_EQ(rec.count(kHold), 1u) << "pending requests are answered when an attempt starts";
  EXPECT_TRUE(net()->checkReconnect());
  // With the refused one at the start, the attempts count 2, 3 and 4. Up to 3 are allowed, and the
  // fourth is refused but still raises the counter.
  EXPECT_FALSE(net()->checkReconnect());
  EXPECT_EQ(net()->reconnectCount, 4);
  EXPECT_TRUE(net()->isSocketWorking()) << "a refused attempt leaves the connection alone";
  net()->disconnect();
  // The allowed attempts left the reconnecting state on, and a deliberate disconnect ends it.
  EXPECT_FALSE(net()->isReconnecting());
}

}  // namespace

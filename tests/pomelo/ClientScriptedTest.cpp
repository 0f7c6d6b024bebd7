// The client against the scripted raw-TCP server (tests/peers/scripted-server.js),
// for what a real server never does.
// Cases: a reply split across three reads; pushes and a reply in one read,
// delivered in order; a push with a compressed route; a silent heartbeat
// emits "timeout" and stops the client no sooner than twice the interval
// after its own heartbeat; heartbeat 0 runs no timer; a kick hands the raw
// body to "onKick" listeners and the client keeps working; an unknown package
// type, a reply to no pending request and a reply that is not JSON stop the
// client; a connection dropped with requests pending leaves them until the
// client is destroyed, which answers each with -1; a rejected or unparsable
// handshake gives the connect callback -1; a notify is answered by its write;
// handshake options reach the server and the reply's "user" reaches the
// handshake callback, whose non-zero result holds the acknowledgement back;
// a cached "protoVersion" goes into the handshake; the blocking connect; many requests in flight are each answered once with
// their own reply; the reconnect mode reconnects after a drop, and while it
// waits to reconnect refuses a second connect from the caller; the first
// request of a process has id 1 and ids never repeat across clients.
#include <gtest/gtest.h>
#include <uv.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "ClientHarness.h"
#include "pc_client_impl.h"
#include "support/NodePeer.h"

using namespace pctest;
using zr::test::NodePeer;

namespace {

class ClientScripted : public ::testing::Test {
 protected:
  void SetUp() override { recorder().clear(); }
  void TearDown() override {
    for (pc_client_t* c : clients) pc_client_destroy(c);
  }

  // Starts the scripted server and connects one client listening to `listen`.
  pc_client_t* start(const std::vector<std::string>& args, const std::vector<std::string>& listen = {},
                     int expectStatus = 0) {
    if (!peer.start("scripted-server.js", args)) return nullptr;
    int status = 0;
    pc_client_t* c = connectTo(peer.port(), listen, &status);
    clients.push_back(c);
    EXPECT_EQ(status, expectStatus) << peer.log();
    return c;
  }

  NodePeer peer;
  std::vector<pc_client_t*> clients;
};

TEST_F(ClientScripted, ReplySplitAcrossReads) {
  pc_client_t* c = start({});
  ASSERT_NE(c, nullptr);
  int id = request(c, "script.split", R"({"n":1})");
  ASSERT_GT(id, 0);
  ASSERT_TRUE(recorder().waitForCount("reply", "", 1));
  Event reply = recorder().of("reply")[0];
  EXPECT_EQ(reply.status, 0);
  EXPECT_EQ(reply.id, static_cast<uint32_t>(id));
  EXPECT_EQ(reply.body, R"({"code":200,"echo":{"n":1},"pad":")" + std::string(40, 'x') + "\"}");
}

TEST_F(ClientScripted, PackagesInOneReadKeepTheirOrder) {
  pc_client_t* c = start({}, {"onBurst"});
  ASSERT_NE(c, nullptr);
  ASSERT_GT(request(c, "script.burst", "{}"), 0);
  ASSERT_TRUE(recorder().waitForCount("push", "onBurst", 3));
  std::vector<std::string> order;
  for (const Event& e : recorder().events()) {
    if (e.kind == "push" || e.kind == "reply") order.push_back(e.kind + e.body);
  }
  EXPECT_EQ(order, (std::vector<std::string>{R"(push{"n":1})", R"(push{"n":2})", R"(reply{"code":200})",
                                             R"(push{"n":3})"}));
}

TEST_F(ClientScripted, CompressedPushRoute) {
  pc_client_t* c = start({"--dict"}, {"onCompressed"});
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(pc__resolve_dictionary(c, 301), "onCompressed");
  ASSERT_GT(request(c, "script.pushCode", "{}"), 0);
  ASSERT_TRUE(recorder().waitForCount("push", "onCompressed", 1));
  EXPECT_EQ(recorder().of("push", "onCompressed")[0].body, R"({"compressed":true})");
  ASSERT_GT(request(c, "script.echo", R"({"via":"code 3"})"), 0) << "sent with its route code";
  ASSERT_TRUE(recorder().waitForCount("reply", "script.echo", 1));
  EXPECT_EQ(recorder().of("reply", "script.echo")[0].body, R"({"code":200,"echo":{"via":"code 3"}})");
}

TEST_F(ClientScripted, SilentHeartbeatTimesOut) {
  pc_client_t* c = start({"--heartbeat", "1", "--silent-heartbeat"}, {"timeout"});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->heartbeat, 1000);
  EXPECT_EQ(c->timeout, 2000);
  ASSERT_TRUE(recorder().waitForCount("push", "timeout", 1));
  EXPECT_TRUE(waitForState(c, PC_ST_CLOSED));
  // The server's one heartbeat armed ours; ours went out and nothing answered it.
  int received = 0;
  int sent = 0;
  pc__heartbeat_counts(c, &received, &sent);
  EXPECT_EQ(received, 1);
  EXPECT_EQ(sent, 1) << "the time-out follows our own heartbeat, not the server's";
  Event timeout = recorder().of("push", "timeout")[0];
  EXPECT_EQ(timeout.length, 0);
  EXPECT_EQ(timeout.body, "");
}

TEST_F(ClientScripted, HeartbeatZeroRunsNoTimer) {
  pc_client_t* c = start({"--heartbeat", "0"});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->heartbeat, -1);
  EXPECT_EQ(c->timeout, -1);
  ASSERT_GT(request(c, "script.echo", "{}"), 0);
  ASSERT_TRUE(recorder().waitForCount("reply", "", 1));
  EXPECT_FALSE(uv_is_active(reinterpret_cast<uv_handle_t*>(&c->heartbeat_timer)));
  EXPECT_FALSE(uv_is_active(reinterpret_cast<uv_handle_t*>(&c->timeout_timer)));
}

TEST_F(ClientScripted, KickPassesRawBodyAndKeepsRunning) {
  pc_client_t* c = start({}, {"onKick"});
  ASSERT_NE(c, nullptr);
  ASSERT_GT(request(c, "script.kick", R"({"raw":"bye \u00e9 now"})"), 0);
  ASSERT_TRUE(recorder().waitForCount("push", "onKick", 1));
  Event kick = recorder().of("push", "onKick")[0];
  EXPECT_EQ(kick.body, "bye \xc3\xa9 now");
  EXPECT_EQ(kick.length, 10);
  EXPECT_EQ(pc_client_get_state(c), PC_ST_WORKING);
  ASSERT_GT(request(c, "script.echo", R"({"after":"kick"})"), 0);
  ASSERT_TRUE(recorder().waitForCount("reply", "script.echo", 1));
}

TEST_F(ClientScripted, BadInputFromServerStopsClient) {
  for (const char* route : {"script.badType", "script.orphan", "script.badJson"}) {
    SCOPED_TRACE(route);
    recorder().clear();
    pc_client_t* c = start({});
    ASSERT_NE(c, nullptr);
    ASSERT_GT(request(c, route, "{}"), 0);
    EXPECT_TRUE(waitForState(c, PC_ST_CLOSED));
    EXPECT_TRUE(recorder().of("reply").empty()) << "pending requests wait for destroy";
    clients.pop_back();
    pc_client_destroy(c);
    auto replies = recorder().of("reply");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, -1);
    EXPECT_EQ(replies[0].body, "");
  }
}

TEST_F(ClientScripted, DroppedConnectionAnswersPendingOnDestroy) {
  pc_client_t* c = start({});
  ASSERT_NE(c, nullptr);
  int a = request(c, "script.hold", "{}");
  int b = request(c, "script.hold", "{}");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ASSERT_GT(request(c, "script.drop", "{}"), 0);
  EXPECT_TRUE(waitForState(c, PC_ST_CLOSED));
  EXPECT_TRUE(recorder().of("reply").empty());
  clients.clear();
  pc_client_destroy(c);
  std::set<uint32_t> answered;
  for (const Event& e : recorder().of("reply")) {
    EXPECT_EQ(e.status, -1);
    EXPECT_EQ(e.thread, std::this_thread::get_id()) << "answered on the destroying thread";
    answered.insert(e.id);
  }
  EXPECT_EQ(answered.size(), 3u);
  EXPECT_TRUE(answered.count(static_cast<uint32_t>(a)) && answered.count(static_cast<uint32_t>(b)));
}

TEST_F(ClientScripted, RejectedHandshakeFailsConnect) {
  for (std::vector<std::string> args : {std::vector<std::string>{"--handshake-code", "500"},
                                        std::vector<std::string>{"--handshake-garbage"}}) {
    SCOPED_TRACE(args[0]);
    pc_client_t* c = start(args, {}, -1);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(waitForState(c, PC_ST_CLOSED));
  }
  EXPECT_EQ(recorder().of("connect").size(), 2u);
}

TEST_F(ClientScripted, NotifyIsAnsweredByItsWrite) {
  pc_client_t* c = start({});
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(notify(c, "script.note", R"({"k":1})"), 0);
  ASSERT_TRUE(recorder().waitForCount("notify", "", 1));
  EXPECT_EQ(recorder().of("notify")[0].status, 0);
  ASSERT_GT(request(c, "script.notified", "{}"), 0);
  ASSERT_TRUE(recorder().waitForCount("reply", "", 1));
  EXPECT_EQ(recorder().of("reply")[0].body, R"({"code":200,"notifies":[{"body":{"k":1},"route":"script.note"}]})");
}

std::string g_handshakeUser;
std::atomic<int> g_handshakeCalls{0};
std::atomic<int> g_handshakeResult{0};

int recordHandshake(pc_client_t*, json_t* user) {
  g_handshakeUser = dump(user);
  g_handshakeCalls++;
  return g_handshakeResult;
}

TEST_F(ClientScripted, HandshakeOptionsAndCallback) {
  ASSERT_TRUE(peer.start("scripted-server.js", {}));
  FILE* cached = std::fopen("protoVersion", "w");
  std::fputs(R"({"protoVersion":"v-cached"})", cached);
  std::fclose(cached);

  pc_client_t* c = pc_client_new();
  clients.push_back(c);
  json_t* opts = parse(R"({"user":{"name":"zed"}})");
  pc_client_set_handshake_opts(c, opts);
  json_decref(opts);
  pc_client_set_handshake_cb(c, recordHandshake);
  g_handshakeResult = 0;
  int status = 0;
  connectTo(peer.port(), {}, &status, c);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g_handshakeUser,
            R"({"sys":{"protoVersion":"v-cached","type":"c","version":"0.0.1"},"user":{"name":"zed"}})");

  // A callback that answers non-zero keeps the client waiting before the acknowledgement.
  pc_client_t* held = pc_client_new();
  pc_client_set_handshake_cb(held, recordHandshake);
  g_handshakeResult = 1;
  struct sockaddr_in addr;
  uv_ip4_addr("127.0.0.1", peer.port(), &addr);
  pc_connect_t* req = pc_connect_req_new(&addr);
  int calls = g_handshakeCalls;
  ASSERT_EQ(pc_client_connect2(held, req, onConnect), 0);
  ASSERT_TRUE(zr::test::waitUntil([&] { return g_handshakeCalls > calls; }));
  EXPECT_EQ(pc_client_get_state(held), PC_ST_CONNECTED);
  pc_client_destroy(held);
  auto connects = recorder().of("connect");
  ASSERT_EQ(connects.size(), 2u);
  EXPECT_EQ(connects[1].status, -1);
  pc_connect_req_destroy(req);
  // An acknowledgement would have been written right after the callback, so
  // it would reach the server before the held client's close: once the
  // server has seen that close, it has had only the first client's.
  std::string stats;
  ASSERT_TRUE(zr::test::waitUntil([&] {
    int id = request(c, "script.stats", "{}");
    if (id < 0 || !recorder().waitFor([&](const std::vector<Event>& events) {
          for (const Event& e : events) {
            if (e.kind == "reply" && e.id == static_cast<uint32_t>(id)) return true;
          }
          return false;
        })) {
      return false;
    }
    stats = recorder().of("reply", "script.stats").back().body;
    return stats.find("\"closed\":1") != std::string::npos;
  }));
  EXPECT_EQ(stats, R"({"acks":1,"closed":1,"code":200})") << "the held client sent no acknowledgement";
}

TEST_F(ClientScripted, BlockingConnect) {
  ASSERT_TRUE(peer.start("scripted-server.js", {}));
  pc_client_t* c = pc_client_new();
  clients.push_back(c);
  struct sockaddr_in addr;
  uv_ip4_addr("127.0.0.1", peer.port(), &addr);
  ASSERT_EQ(pc_client_connect(c, &addr), 0);
  EXPECT_EQ(pc_client_get_state(c), PC_ST_WORKING);
  ASSERT_GT(request(c, "script.echo", "{}"), 0);
  EXPECT_TRUE(recorder().waitForCount("reply", "", 1));
}

TEST_F(ClientScripted, ManyRequestsInFlight) {
  pc_client_t* c = start({"--heartbeat", "1"}, {"onBurst"});
  ASSERT_NE(c, nullptr);
  constexpr int kRequests = 300;
  std::map<uint32_t, int> sent;
  for (int i = 0; i < kRequests; ++i) {
    int id = request(c, i % 10 == 0 ? "script.burst" : "script.echo", "{\"i\":" + std::to_string(i) + "}");
    ASSERT_GT(id, 0);
    sent[static_cast<uint32_t>(id)] = i;
  }
  ASSERT_TRUE(recorder().waitForCount("reply", "", kRequests));
  std::set<uint32_t> seen;
  for (const Event& e : recorder().of("reply")) {
    ASSERT_EQ(e.status, 0);
    ASSERT_TRUE(seen.insert(e.id).second) << "answered twice: " << e.id;
    ASSERT_TRUE(sent.count(e.id));
    if (e.name == "script.echo") {
      EXPECT_EQ(e.body, "{\"code\":200,\"echo\":{\"i\":" + std::to_string(sent[e.id]) + "}}");
    }
  }
  EXPECT_EQ(recorder().of("push", "onBurst").size(), 3u * kRequests / 10);
}

TEST_F(ClientScripted, ReconnectModeReconnectsAfterDrop) {
  ASSERT_TRUE(peer.start("scripted-server.js", {}));
  pc_client_t* c = pc_client_new_with_reconnect(1, 4, 0);
  clients.push_back(c);
  int status = 0;
  connectTo(peer.port(), {"reconnect_start", "reconnect"}, &status, c);
  ASSERT_EQ(status, 0);
  int held = request(c, "script.hold", "{}");
  ASSERT_GT(request(c, "script.drop", "{}"), 0);
  ASSERT_TRUE(recorder().waitForCount("push", "reconnect_start", 1));
  ASSERT_TRUE(recorder().waitForCount("push", "reconnect", 1));
  EXPECT_EQ(c->reconnects, 0);
  // The reset answered what the lost connection had pending.
  auto failed = recorder().of("reply");
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[0].status, -1);
  EXPECT_TRUE(failed[0].id == static_cast<uint32_t>(held) || failed[1].id == static_cast<uint32_t>(held));
  ASSERT_TRUE(waitForState(c, PC_ST_WORKING));
  ASSERT_GT(request(c, "script.echo", R"({"again":true})"), 0);
  ASSERT_TRUE(recorder().waitForCount("reply", "script.echo", 1));
  EXPECT_EQ(recorder().of("reply", "script.echo")[0].status, 0);
}

TEST_F(ClientScripted, ReconnectingClientRefusesSecondConnect) {
  ASSERT_TRUE(peer.start("scripted-server.js", {}));
  pc_client_t* c = pc_client_new_with_reconnect(30, 30, 0);
  clients.push_back(c);
  int status = 0;
  connectTo(peer.port(), {"reconnect_start"}, &status, c);
  ASSERT_EQ(status, 0);
  ASSERT_GT(request(c, "script.drop", "{}"), 0);
  ASSERT_TRUE(recorder().waitForCount("push", "reconnect_start", 1));
  // Back in state 1, but its loop still runs on the network thread.
  EXPECT_EQ(pc_client_get_state(c), PC_ST_INITED);
  struct sockaddr_in addr;
  uv_ip4_addr("127.0.0.1", peer.port(), &addr);
  pc_connect_t* again = pc_connect_req_new(&addr);
  EXPECT_EQ(pc_client_connect2(c, again, onConnect), -1);
  EXPECT_EQ(pc_client_connect(c, &addr), -1);
  pc_connect_req_destroy(again);
}

TEST_F(ClientScripted, IdsNeverRepeatAcrossClients) {
  ASSERT_TRUE(peer.start("scripted-server.js", {}));
  int status = 0;
  pc_client_t* a = connectTo(peer.port(), {}, &status);
  clients.push_back(a);
  pc_client_t* b = connectTo(peer.port(), {}, &status);
  clients.push_back(b);
  std::vector<int> ids;
  for (int i = 0; i < 10; ++i) ids.push_back(request(i % 2 ? a : b, "script.echo", "{}"));
  for (size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i - 1] + 1);
  pc_client_destroy(a);
  clients.erase(clients.begin());
  EXPECT_EQ(request(b, "script.echo", "{}"), ids.back() + 1);
}

// Runs in a fresh process (a death-test child), so its request is the first.
TEST(ClientScriptedDeathTest, FirstRequestOfProcessHasIdOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        NodePeer peer;
        if (!peer.start("scripted-server.js", {})) std::_Exit(2);
        int status = 0;
        pc_client_t* c = connectTo(peer.port(), {}, &status);
        int id = status == 0 ? request(c, "script.echo", "{}") : -1;
        pc_client_destroy(c);
        peer.stop();
        std::_Exit(id == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

// The client against the real pomelo server framework (servers/game/),
// one server instance per suite.
// Cases: the gate names the connector; entry, a "gamelogic" backend route and
// a fixture route answer; a route of a server type that does not exist gets
// {"code":500}; pushes arrive in order; the server's heartbeat keeps an idle
// client working past twice the interval; a kick hands "onKick" the raw reason
// body and the server then closes; with the route dictionary requests go out
// compressed; with protobuf definitions requests, replies and pushes use
// protobuf and the definitions are cached, and a second client that announces
// the cached version gets none and uses the files; a client given a proto
// directory keeps the three files there and reads them back from there;
// definitions that cannot be written leave no cached version behind, so the
// next client is sent them again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "ClientHarness.h"
#include "pc_client_impl.h"
#include "support/NodePeer.h"
#include "support/TempFolder.h"

using namespace pctest;
using zr::test::NodePeer;
namespace fs = std::filesystem;

namespace {

// One game server shared by a suite, running in a folder of its own.
struct SharedServer {
  std::unique_ptr<zr::test::TempFolder> folder;
  std::unique_ptr<NodePeer> peer;

  bool start(const std::vector<std::string>& args) {
    folder = std::make_unique<zr::test::TempFolder>("zr-game-server");
    if (folder->path().empty()) return false;
    peer = std::make_unique<NodePeer>();
    peer->setWorkDir(folder->path());
    std::vector<std::string> all = {"--test"};
    all.insert(all.end(), args.begin(), args.end());
    return peer->start(NodePeer::gameServerScript(), all, 60000);
  }
  void stop() {
    peer.reset();
    folder.reset();
  }
  int gatePort() const { return peer ? peer->port(0) : -1; }
  int connectorPort() const { return peer ? peer->port(1) : -1; }
};

class GameServerBase : public ::testing::Test {
 protected:
  void SetUp() override { recorder().clear(); }
  void TearDown() override {
    for (pc_client_t* c : clients) pc_client_destroy(c);
  }

  pc_client_t* connect(int port, const std::vector<std::string>& listen = {}) {
    int status = 0;
    pc_client_t* c = connectTo(port, listen, &status);
    clients.push_back(c);
    EXPECT_EQ(status, 0);
    return status == 0 ? c : nullptr;
  }
  // Sends and waits for the reply; its body, or "<failed>".
  std::string ask(pc_client_t* c, const char* route, const std::string& body) {
    int id = request(c, route, body);
    if (id < 0) return "<refused>";
    bool ok = recorder().waitFor([&](const std::vector<Event>& events) {
      for (const Event& e : events) {
        if (e.kind == "reply" && e.id == static_cast<uint32_t>(id)) return true;
      }
      return false;
    });
    if (!ok) return "<no reply>";
    for (const Event& e : recorder().of("reply")) {
      if (e.id == static_cast<uint32_t>(id)) return e.status == 0 ? e.body : "<failed>";
    }
    return "<lost>";
  }

  std::vector<pc_client_t*> clients;
};

class GameServer : public GameServerBase {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(server.start({"--heartbeat", "1"})); }
  static void TearDownTestSuite() { server.stop(); }
  void SetUp() override {
    GameServerBase::SetUp();
    if (server.gatePort() < 0) GTEST_SKIP() << "game server did not start";
  }
  static SharedServer server;
};
SharedServer GameServer::server;

TEST_F(GameServer, GateNamesConnectorThatAnswers) {
  pc_client_t* gate = connect(server.gatePort());
  ASSERT_NE(gate, nullptr);
  json_t* entry = parse(ask(gate, "gate.gateHandler.queryEntry", R"({"uid":"u1"})"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(json_integer_value(json_object_get(entry, "code")), 200);
  EXPECT_STREQ(json_string_value(json_object_get(entry, "host")), "127.0.0.1");
  int port = static_cast<int>(json_integer_value(json_object_get(entry, "port")));
  json_decref(entry);
  EXPECT_EQ(port, server.connectorPort());

  pc_client_t* c = connect(port);
  ASSERT_NE(c, nullptr);
  json_t* reply = parse(ask(c, "connector.entryHandler.entry", R"({"token":"t"})"));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(json_integer_value(json_object_get(reply, "code")), 200);
  EXPECT_STREQ(json_string_value(json_object_get(json_object_get(reply, "player"), "name")), "Aster");
  json_decref(reply);

  EXPECT_EQ(ask(c, "gamelogic.gameHandler.echo", R"({"x":[1,2]})"),
            R"({"code":200,"echo":{"x":[1,2]},"server":"gamelogic"})");
  std::string cards = ask(c, "gamelogic.gameHandler.fixture", R"({"name":"cards"})");
  EXPECT_NE(cards.find(R"("id":101)"), std::string::npos) << cards;
  EXPECT_EQ(ask(c, "nosuch.someHandler.call", "{}"), R"({"code":500})");
}

TEST_F(GameServer, PushesArriveInOrder) {
  pc_client_t* c = connect(server.connectorPort(), {"onPush"});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(ask(c, "connector.entryHandler.push", R"({"route":"onPush","count":3,"body":{"k":"v"}})"),
            R"({"code":200})");
  ASSERT_TRUE(recorder().waitForCount("push", "onPush", 3));
  auto pushes = recorder().of("push", "onPush");
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(pushes[n - 1].body, "{\"k\":\"v\",\"n\":" + std::to_string(n) + "}");
    EXPECT_EQ(pushes[n - 1].length, 0);
  }
}

TEST_F(GameServer, ServerHeartbeatKeepsIdleClientWorking) {
  pc_client_t* c = connect(server.connectorPort(), {"timeout"});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->heartbeat, 1000);
  // Four server heartbeats span three intervals, past interval + time-out:
  // without them the client would have timed out by now.
  ASSERT_TRUE(waitForHeartbeats(c, 4));
  int sent = 0;
  pc__heartbeat_counts(c, nullptr, &sent);
  EXPECT_GE(sent, 3) << "each server heartbeat answered after the interval";
  EXPECT_TRUE(recorder().of("push", "timeout").empty());
  EXPECT_EQ(pc_client_get_state(c), PC_ST_WORKING);
  EXPECT_EQ(ask(c, "connector.entryHandler.echo", R"({"alive":true})"), R"({"code":200,"echo":{"alive":true}})");
}

TEST_F(GameServer, KickDeliversRawReasonThenServerCloses) {
  pc_client_t* c = connect(server.connectorPort(), {"onKick"});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(ask(c, "connector.entryHandler.kick", R"({"reason":"bye"})"), R"({"code":200})");
  ASSERT_TRUE(recorder().waitForCount("push", "onKick", 1));
  Event kick = recorder().of("push", "onKick")[0];
  EXPECT_EQ(kick.body, R"({"reason":"bye"})");
  EXPECT_EQ(kick.length, 16);
  EXPECT_TRUE(waitForState(c, PC_ST_CLOSED));
}

class GameServerDict : public GameServerBase {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(server.start({"--dict"})); }
  static void TearDownTestSuite() { server.stop(); }
  void SetUp() override {
    GameServerBase::SetUp();
    if (server.gatePort() < 0) GTEST_SKIP() << "game server did not start";
  }
  static SharedServer server;
};
SharedServer GameServerDict::server;

TEST_F(GameServerDict, RequestsGoOutCompressed) {
  pc_client_t* c = connect(server.connectorPort());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->heartbeat, -1) << "this instance announces no heartbeat";
  json_t* code = json_object_get(c->route_to_code, "connector.entryHandler.entry");
  ASSERT_TRUE(json_is_integer(code));
  EXPECT_STREQ(pc__resolve_dictionary(c, static_cast<uint16_t>(json_integer_value(code))),
               "connector.entryHandler.entry");
  json_t* msg = parse("{}");
  pc_buf_t encoded = pc__default_msg_encode_cb(c, 1, "connector.entryHandler.entry", msg);
  json_decref(msg);
  ASSERT_GT(encoded.len, 0);
  EXPECT_EQ(encoded.base[0] & 1, 1) << "route compressed";
  pc__default_msg_encode_done_cb(c, encoded);

  json_t* reply = parse(ask(c, "connector.entryHandler.entry", "{}"));
  EXPECT_EQ(json_integer_value(json_object_get(reply, "code")), 200);
  json_decref(reply);
  EXPECT_EQ(ask(c, "gamelogic.gameHandler.echo", R"({"d":1})"), R"({"code":200,"echo":{"d":1},"server":"gamelogic"})");
}

class GameServerProtobuf : public GameServerBase {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(server.start({"--protobuf", "--dict"})); }
  static void TearDownTestSuite() { server.stop(); }
  void SetUp() override {
    GameServerBase::SetUp();
    if (server.gatePort() < 0) GTEST_SKIP() << "game server did not start";
  }
  static SharedServer server;
  static constexpr const char* kMsg =
      R"({"id":7,"items":[{"id":1,"label":"a"},{"id":2}],"name":"n","ratio":0.5,"values":[-1,2],"weight":1.5})";
  static constexpr const char* kReply =
      R"({"code":200,"id":7,"items":[{"id":1,"label":"a"},{"id":2}],"name":"n","ratio":0.5,"values":[-1,2],"weight":1.5})";
};
SharedServer GameServerProtobuf::server;

TEST_F(GameServerProtobuf, BodiesUseProtobufBothWays) {
  pc_client_t* c = connect(server.connectorPort(), {"onProtoPush"});
  ASSERT_NE(c, nullptr);
  ASSERT_NE(json_object_get(c->client_protos, "connector.entryHandler.protoEcho"), nullptr);
  ASSERT_NE(json_object_get(c->server_protos, "onProtoPush"), nullptr);
  for (const char* file : {"protoVersion", "serverProtos", "clientProtos"}) EXPECT_TRUE(fs::exists(file)) << file;

  EXPECT_EQ(ask(c, "connector.entryHandler.protoEcho", kMsg), kReply);
  ASSERT_TRUE(recorder().waitForCount("push", "onProtoPush", 1));
  EXPECT_EQ(recorder().of("push", "onProtoPush")[0].body, R"({"id":7,"items":[{"id":1,"label":"a"},{"id":2}]})");
  EXPECT_EQ(ask(c, "connector.entryHandler.echo", R"({"plain":"json"})"), R"({"code":200,"echo":{"plain":"json"}})");
}

TEST_F(GameServerProtobuf, CachedDefinitionsServeTheNextClient) {
  pc_client_t* first = connect(server.connectorPort());
  ASSERT_NE(first, nullptr);
  json_t* version = json_load_file("protoVersion", 0, nullptr);
  ASSERT_TRUE(json_is_string(json_object_get(version, "protoVersion")));
  json_decref(version);
  // Age the files: a second handshake that carried definitions would rewrite them.
  struct utimbuf old {1000000000, 1000000000};
  for (const char* file : {"protoVersion", "serverProtos", "clientProtos"}) utime(file, &old);

  pc_client_t* second = connect(server.connectorPort());
  ASSERT_NE(second, nullptr);
  for (const char* file : {"protoVersion", "serverProtos", "clientProtos"}) {
    struct stat st {};
    stat(file, &st);
    EXPECT_EQ(st.st_mtime, 1000000000) << file << " was rewritten";
  }
  ASSERT_NE(json_object_get(second->client_protos, "connector.entryHandler.protoEcho"), nullptr);
  EXPECT_EQ(ask(second, "connector.entryHandler.protoEcho", kMsg), kReply);
}

TEST_F(GameServerProtobuf, ProtoFilesLiveInTheChosenDirectory) {
  const char* files[] = {"protoVersion", "serverProtos", "clientProtos"};
  ASSERT_TRUE(fs::create_directory("cache"));
  pc_client_t* first = pc_client_new();
  ASSERT_EQ(pc_client_set_proto_dir(first, "cache"), 0);
  int status = 0;
  clients.push_back(connectTo(server.connectorPort(), {}, &status, first));
  ASSERT_EQ(status, 0);
  for (const char* file : files) {
    EXPECT_TRUE(fs::exists(fs::path("cache") / file)) << file;
    EXPECT_FALSE(fs::exists(file)) << file << " in the current directory";
  }

  // The next client announces the cached version, gets no definitions and
  // loads them from the same directory.
  pc_client_t* second = pc_client_new();
  ASSERT_EQ(pc_client_set_proto_dir(second, "cache/"), 0);
  clients.push_back(connectTo(server.connectorPort(), {}, &status, second));
  ASSERT_EQ(status, 0);
  ASSERT_NE(json_object_get(second->client_protos, "connector.entryHandler.protoEcho"), nullptr);
  EXPECT_EQ(ask(second, "connector.entryHandler.protoEcho", kMsg), kReply);
  for (const char* file : files) EXPECT_FALSE(fs::exists(file)) << file;
}

TEST_F(GameServerProtobuf, UnwritableDefinitionsAreAskedForAgain) {
  // A folder where the file should go: writing "serverProtos" fails.
  ASSERT_TRUE(fs::create_directory("serverProtos"));
  std::FILE* stale = std::fopen("protoVersion", "w");
  ASSERT_NE(stale, nullptr);
  std::fputs(R"({"protoVersion":"old"})", stale);
  std::fclose(stale);

  pc_client_t* first = connect(server.connectorPort());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ask(first, "connector.entryHandler.protoEcho", kMsg), kReply) << "the definitions it was sent";
  EXPECT_FALSE(fs::exists("protoVersion")) << "a version without its definitions";
  EXPECT_TRUE(fs::is_directory("serverProtos"));
  for (const auto& entry : fs::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string().find("Protos."), std::string::npos) << entry.path() << " left over";
  }

  pc_client_t* second = connect(server.connectorPort());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(json_object_get(second->server_protos, "connector.entryHandler.protoEcho"), nullptr);
  EXPECT_EQ(ask(second, "connector.entryHandler.protoEcho", kMsg), kReply);
}

}  // namespace

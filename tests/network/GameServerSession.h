// GameServerSession: one stand-in game server (servers/game, started for
// tests with a request log) shared by a suite, and the game's login road to
// it through NetManager: gate, connector entry, logic-server entry. Frames
// are pumped the way the game scene runs them.
#pragma once
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NetRecorder.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/TextScramble.h"
#include "data/config/ConfigManager.h"
#include "data/config/DataBaseReader.h"
#include "data/model/GameData.h"
#include "engine/FileUtils.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/String.h"
#include "network/AccountUtil.h"
#include "network/DataCryptoUtil.h"
#include "network/NetManager.h"
#include "network/PomeloWrapper.h"
#include "platform/JniStaticCall.h"
#include "support/Deadline.h"
#include "support/NodePeer.h"
#include "support/TempFolder.h"

namespace zr::test {

class GameServerSession {
 public:
  // Loads the sample tables the way the game launches, then starts the
  // server in a folder of its own (for tests: operator routes answered);
  // false (see log()) when either fails.
  bool start(bool forTests = true) {
    setenv("ZR_MESSAGE_KEY", ZR_TEST_MESSAGE_KEY, 1);
    DataCryptoUtil::initialize();
    DataBaseReader::installDecipherHook();
    TextScramble::installHook();
    engine::FileUtils::getInstance()->setSearchPaths({ZR_ASSETS_DIR});
    if (!LocalizationUtil::getInstance()->reloadData()) return false;
    ConfigManager::getInstance()->reloadData();
    if (ConfigManager::getInstance()->getFailedLoadCount() != 0) return false;
    JniStaticCall call("org/engine/lib/EngineHelper", "setNetworkReachable", "(Ljava/lang/Boolean;)V");
    call.callVoid(static_cast<jobject>(nullptr));
    folder_ = std::make_unique<TempFolder>("zr-game-session");
    if (folder_->path().empty()) return false;
    logPath_ = folder_->path() + "/requests.jsonl";
    forTests_ = forTests;
    return startServer();
  }
  // The server alone, stopped and started again (on new ports) while the
  // game's client stays; the request log goes on in the same file.
  void stopServer() { peer_.reset(); }
  bool startServer() {
    peer_ = std::make_unique<NodePeer>();
    peer_->setWorkDir(folder_->path());
    std::vector<std::string> args = {"--log-requests", logPath_};
    if (forTests_) args.insert(args.begin(), "--test");
    // ZR_HOLLOW_REPLIES runs a suite against hollow replies, the login road spared.
    if (forTests_) {
      for (const std::string& a : hollowReplyArgs(hollow_, hollowSpare_)) args.push_back(a);
    }
    return peer_->start(NodePeer::gameServerScript(), args, 60000);
  }
  // Hollow replies (SEED or SEED,KIND) for the next start, the given routes
  // (by default the login road) spared; overrides ZR_HOLLOW_REPLIES.
  void setHollow(const std::string& spec, const std::string& spare = kLoginRoad) {
    hollow_ = spec;
    hollowSpare_ = spare;
  }
  int connectorPort() const { return peer_ ? peer_->port(1) : -1; }
  void stop() {
    net()->reset();
    PomeloWrapper::getInstance()->destroyClient();
    peer_.reset();
    folder_.reset();
  }
  std::string log() const { return peer_ ? peer_->log() : std::string(); }
  int gatePort() const { return peer_ ? peer_->port(0) : -1; }
  // The payment platform's loopback port (where the payment stand-in posts bills).
  int paymentPort() const { return peer_ ? peer_->port(2) : -1; }

  static NetManager* net() { return NetManager::getInstance(); }

  // Frames of no simulated time until the condition holds.
  static bool pumpUntil(const std::function<bool()>& done) {
    return waitUntil(done, [] { engine::Director::getInstance()->mainLoop(0); });
  }

  // Whether the client waits on the server: a request unanswered or a
  // reconnect under way.
  static bool waitingOnServer() { return !net()->getMsgWaitTimes().empty() || net()->isReconnecting(); }

  // Runs frame(dt) until done() holds after one. While the client waits on
  // the server, game time runs no faster than the wall clock: the game gives
  // up on a request after so many game seconds, and cheap frames would reach
  // that limit long before the server of a loaded machine answers. Otherwise
  // each frame takes the whole dt, so animations still play out at once.
  static bool stepUntil(const std::function<bool()>& done, float dt,
                        const std::function<void(float)>& frame = nullptr) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    return waitUntil([&] {
      const Clock::time_point now = Clock::now();
      float step = dt;
      if (waitingOnServer()) step = std::min(dt, std::chrono::duration<float>(now - last).count());
      last = now;
      if (frame) {
        frame(step);
      } else {
        engine::Director::getInstance()->mainLoop(step);
      }
      return done();
    });
  }

  // The login road as the login screen drives it; the game data then holds
  // the login snapshot. viaPort, when given, turns the gate's connector port
  // into the one the client dials (a relay in front of it).
  void login(const std::function<int(int)>& viaPort = nullptr) {
    GetGameData()->reset();
    net()->reset();
    NetRecorder rec({"notify_gate_success", "notify_gate_fail", "notify_connector_success", "notify_connector_fail",
                     "gate.gateHandler.queryEntry", "connector.entryHandler.entry",
                     "gamelogic.enterHandler.enterServer"});
    AccountUtil::getInstance()->saveAccountInfo("", "token-aster", 1, "test", "127.0.0.1", gatePort(), 1000, 1000);
    ASSERT_EQ(net()->connectGate(), 0);
    ASSERT_TRUE(pumpUntil([&] { return rec.count("notify_gate_success") == 1; }))
        << "gate " << gatePort() << " gave " << ::testing::PrintToString(rec.names()) << "\n" << log();
    ASSERT_GT(net()->requestEnterGate("aster"), 0);
    ASSERT_TRUE(pumpUntil([&] { return rec.count("gate.gateHandler.queryEntry") == 1; })) << log();
    engine::Dictionary* gate = rec.object("gate.gateHandler.queryEntry");
    ASSERT_TRUE(net()->isMsgSuccess(gate)) << log();
    auto* response = dynamic_cast<engine::Dictionary*>(gate->objectForKey(std::string("response")));
    ASSERT_NE(response, nullptr);
    int port = response->valueForKey("port")->intValue();
    ASSERT_EQ(net()->connectConnector(response->valueForKey("host")->getCString(), viaPort ? viaPort(port) : port), 0);
    ASSERT_TRUE(pumpUntil([&] { return rec.count("notify_connector_success") == 1; })) << log();
    ASSERT_GT(net()->requestEnterConnector(AccountUtil::getInstance()->getToken()), 0);
    ASSERT_TRUE(pumpUntil([&] { return rec.count("connector.entryHandler.entry") == 1; })) << log();
    ASSERT_TRUE(net()->isMsgSuccess(rec.object("connector.entryHandler.entry")));
    ASSERT_GT(net()->requestEnterLogicServer(), 0);
    ASSERT_TRUE(pumpUntil([&] { return rec.count("gamelogic.enterHandler.enterServer") == 1; })) << log();
    ASSERT_TRUE(net()->isMsgSuccess(rec.object("gamelogic.enterHandler.enterServer"))) << log();
  }

  // Sends through `send` and waits for the reply of that route; the reply.
  engine::Dictionary* ask(const std::string& route, const std::function<int()>& send, NetRecorder& rec) {
    size_t before = rec.count(route);
    int id = send();
    EXPECT_GT(id, 0) << route;
    if (id <= 0) return nullptr;
    EXPECT_TRUE(pumpUntil([&] { return rec.count(route) > before; })) << route << "\n" << log();
    return rec.count(route) > before ? rec.object(route, before) : nullptr;
  }

  // The requests the server received so far, as {"route", "body"} objects (new references).
  std::vector<json_t*> received() const {
    std::vector<json_t*> out;
    std::ifstream in(logPath_);
    std::string line;
    while (std::getline(in, line)) {
      if (json_t* j = json_loads(line.c_str(), 0, nullptr)) out.push_back(j);
    }
    return out;
  }

 private:
  static constexpr const char* kLoginRoad =
      "gate.gateHandler.queryEntry,connector.entryHandler.entry,gamelogic.enterHandler.enterServer";

  std::unique_ptr<TempFolder> folder_;
  std::unique_ptr<NodePeer> peer_;
  std::string logPath_;
  bool forTests_ = true;
  std::string hollow_;
  std::string hollowSpare_ = kLoginRoad;
};

}  // namespace zr::test

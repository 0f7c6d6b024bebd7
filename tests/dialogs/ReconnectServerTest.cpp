// The reconnect road against the stand-in game server, stopped and started
// again behind one relay address: a request that fails on the lost
// connection brings the reconnect dialog (its OK waits out the countdown);
// once the server is back, OK reconnects, enters connector and logic server
// and resends the request; a logic-server entry without the player's records
// fails the attempt and keeps the request for the next; with the server gone
// for good the attempts run out into the disconnect dialog, whose OK leads
// back to the login state.
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameServerSession.h"
#include "TcpRelay.h"
#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/dialogs/ReconnectPopup.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TouchGroup.h"

using namespace engine;
using zr::test::GameServerSession;
using zr::test::TcpRelay;

namespace {

constexpr const char* kBuyStrength = "gamelogic.playerHandler.buyStrength";

class ReconnectRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.start()) << session.log();
    relay.setTarget(session.connectorPort());
    session.login([this](int) { return relay.port(); });
    Director* d = Director::getInstance();
    d->getOpenGLView()->setFrameSize(960, 640);
    d->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    d->runWithScene(game);
    
    // The scene opens on the logo: let that switch finish before playing in game.
    for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) {
      Director::getInstance()->mainLoop(1.0f / 30);
    }
    // Off stage the logo screen plays on no further (its next logo, the login).
    if (game->getCurLayer()) game->getCurLayer()->removeFromParentAndCleanup(false);
    game->m_currentState = kGameStateTown;  // in game: the town screen is not built yet
    seenBefore = session.received().size();
  }
  void TearDown() override {
    GameScene::destroyInstanceForTests();
    Director::getInstance()->end();
    Director::getInstance()->mainLoop(0);
    session.stop();
  }
  static void frames(int n, float dt = 1.0f / 30) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(dt);
  }
  // Frames of real network traffic until the condition holds (wall-clock bounded).
  static bool until(const std::function<bool()>& done) {
    return GameServerSession::stepUntil(done, 1.0f / 60);
  }
  // Waits out the countdown (and any shield) and taps the alert's button.
  void press(CommonPopUpView* dialog, const std::string& button) {
    frames(45, 0.1f);
    // The shield may wait on the server's reply.
    ASSERT_TRUE(until([&] { return !game->isTouchProtected(); }));
    ui::Widget* w = ui::Helper::seekWidgetByName(dialog->getRootPanel(), button);
    ASSERT_NE(w, nullptr);
    Vec2 at = w->convertToWorldSpace(Vec2(w->getSize().width / 2, w->getSize().height / 2));
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, at);
    touches->touchEnded(1, at);
  }
  // Routes the server received since the test began.
  std::vector<std::string> receivedRoutes() {
    std::vector<std::string> routes;
    std::vector<json_t*> all = session.received();
    for (size_t i = 0; i < all.size(); ++i) {
      if (i >= seenBefore) routes.push_back(json_string_value(json_object_get(all[i], "route")));
      json_decref(all[i]);
    }
    return routes;
  }
  void loseTheServer() {
    session.stopServer();
    relay.setTarget(-1);
    ASSERT_TRUE(until([] { return NetManager::getInstance()->isSocketDisconnect(); }));
    EXPECT_EQ(NetManager::getInstance()->requestBuyStrength(), -1);
    ASSERT_EQ(NetManager::getInstance()->getFailedMsgs()->count(), 1u);
  }

  GameServerSession session;
  TcpRelay relay;
  GameScene* game = nullptr;
  size_t seenBefore = 0;
};

TEST_F(ReconnectRoad, AfterTheServerIsBackOkReentersAndResends) {
  loseTheServer();
  ASSERT_TRUE(until([&] { return game->isReconnectPopupShown(); })) << session.log();
  ReconnectPopup* popup = game->getReconnectPopup();
  EXPECT_EQ(popup->getParent(), game->getTopPopUpLayer());
  EXPECT_FALSE(popup->getButton(1)->isTouchEnabled());
  EXPECT_EQ(game->touchProtectionCount(GameScene::kReconnectTouchProtect), 0);

  ASSERT_TRUE(session.startServer()) << session.log();
  relay.setTarget(session.connectorPort());
  seenBefore = session.received().size();
  press(popup, "button_1");
  EXPECT_TRUE(popup->isHiding());
  ASSERT_TRUE(until([&] {
    std::vector<std::string> r = receivedRoutes();
    return std::find(r.begin(), r.end(), kBuyStrength) != r.end();
  })) << session.log();
  EXPECT_EQ(receivedRoutes(), (std::vector<std::string>{"connector.entryHandler.entry",
                                                         "gamelogic.enterHandler.enterServer", kBuyStrength}));
  EXPECT_TRUE(NetManager::getInstance()->getFailedMsgs()->empty());
  EXPECT_FALSE(game->isReconnecting());
  EXPECT_TRUE(until([&] { return !game->isTouchProtected(); }));  // the resent request's reply came
  EXPECT_FALSE(game->isDisconnectShown());
}

TEST_F(ReconnectRoad, AHollowLogicServerEntryFailsTheReconnectAndKeepsTheRequestWaiting) {
  const int userId = GetGameData()->getUserData()->getUserId();
  ASSERT_NE(userId, 0);
  loseTheServer();
  ASSERT_TRUE(until([&] { return game->isReconnectPopupShown(); })) << session.log();

  // Back, but its logic-server entry carries nothing beside the code.
  session.setHollow("1,drop-all", "gate.gateHandler.queryEntry,connector.entryHandler.entry");
  ASSERT_TRUE(session.startServer()) << session.log();
  relay.setTarget(session.connectorPort());
  seenBefore = session.received().size();
  ASSERT_NO_FATAL_FAILURE(press(game->getReconnectPopup(), "button_1"));
  const auto resent = [&] {
    std::vector<std::string> r = receivedRoutes();
    return std::find(r.begin(), r.end(), kBuyStrength) != r.end();
  };
  ASSERT_TRUE(until([&] { return game->isReconnectPopupShown() || resent(); })) << session.log();
  EXPECT_TRUE(game->isReconnectPopupShown());
  EXPECT_EQ(receivedRoutes(),
            (std::vector<std::string>{"connector.entryHandler.entry", "gamelogic.enterHandler.enterServer"}));
  EXPECT_FALSE(game->isReconnecting());
  EXPECT_EQ(NetManager::getInstance()->getFailedMsgs()->count(), 1u) << "still waiting for a real entry";
  EXPECT_EQ(GetGameData()->getUserData()->getUserId(), userId);

  // A whole server again: the next attempt enters and resends.
  session.stopServer();
  session.setHollow("");
  ASSERT_TRUE(session.startServer()) << session.log();
  relay.setTarget(session.connectorPort());
  seenBefore = session.received().size();
  ASSERT_NO_FATAL_FAILURE(press(game->getReconnectPopup(), "button_1"));
  ASSERT_TRUE(until(resent)) << session.log();
  EXPECT_TRUE(NetManager::getInstance()->getFailedMsgs()->empty());
  EXPECT_FALSE(game->isDisconnectShown());
}

TEST_F(ReconnectRoad, WithTheServerGoneTheAttemptsEndInTheDisconnectDialog) {
  loseTheServer();
  for (int attempt = 1; attempt <= NetManager::kMaxReconnects; ++attempt) {
    ASSERT_TRUE(until([&] { return game->isReconnectPopupShown() || game->isDisconnectShown(); })) << attempt;
    ASSERT_TRUE(game->isReconnectPopupShown()) << attempt;
    ASSERT_NO_FATAL_FAILURE(press(game->getReconnectPopup(), "button_1"));
  }
  ASSERT_TRUE(until([&] { return game->isDisconnectShown(); }));
  CommonPopUpView* disconnect = game->getDisconnectPopUp();
  EXPECT_EQ(disconnect->getParent(), game->getTopPopUpLayer());
  EXPECT_TRUE(NetManager::getInstance()->getFailedMsgs()->empty());  // the reset answered and dropped them
  press(disconnect, "button_2");
  EXPECT_EQ(game->getNextState(), kGameStateLogin);
}

TEST_F(ReconnectRoad, AReconnectThatNeverAnswersLetsGoOfItsShieldAfterTheTimeOut) {
  // A listener that never accepts: the connection opens and stays silent.
  int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(silent, 4), 0);
  socklen_t len = sizeof addr;
  getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
  session.stopServer();
  relay.setTarget(ntohs(addr.sin_port));
  ASSERT_TRUE(until([] { return NetManager::getInstance()->isSocketDisconnect(); }));
  NetManager::getInstance()->requestBuyStrength();
  ASSERT_TRUE(until([&] { return game->isReconnecting(); }));
  EXPECT_EQ(game->touchProtectionCount(GameScene::kReconnectTouchProtect), 1);
  frames(static_cast<int>(GameScene::kReconnectShieldTimeout) + 2, 1.0f);
  EXPECT_EQ(game->touchProtectionCount(GameScene::kReconnectTouchProtect), 0);
  EXPECT_TRUE(game->isReconnectPopupShown());
  close(silent);
}

}  // namespace

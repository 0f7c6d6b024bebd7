// The road from the logos into the game against the stand-in servers, as a
// player's finger takes it. Each case asserts the login states passed, the
// requests each server received in order and the stored account afterwards.
// Cases, in order (one launched game for the suite):
//   LoginRoad.LogosThenPlatformChoice          the two logos, then the login screen waits at the platform choice
//   LoginRoad.ReturningOwnAccountReachesTown   stored own account: version check, its server, gate, connector, enter
//   LoginRoad.NewOwnAccountRegistersAndEnters  no account: server list, first recommended server, registration, enter
//   LoginRoad.StaleRegistrationReplyIsDropped  a registration given up before its reply stores and connects nothing
//   LoginRoad.MessengerLoginThroughSdk         the Lumo button through the SDK stand-in, messenger passport login
//   LoginRoad.PackageUpdateThenServerChoice    a newer resource package downloaded and installed, then the servers
//   LoginRoad.WrongMd5PackageBackToLogin       a package whose digest is wrong: state 0 and its toast, nothing installed
//   LoginRoad.NewPlayerGoesToTutorialBattle    a player at tutorial step 0 is sent to the tutorial battle
//   LoginRoad.WrongPasswordShowsServerMessage  e-mail login refused by the passport: state 0 with its message
//   LoginRoad.PassportDownFailsVersionCheck    the passport answering 500: back to the platform choice with its toast
//   LoginRoad.GateRefusingConnection           the stored gate refuses connections: back to the start, toast
//   LoginRoad.PlayerInfoSwitchesAndBindingForm  the binding form over the profile sends what was typed and stays
//                                              open when refused; the music switch
//   LoginRoad.LogoutResetsTheSession           player info's logout: pending requests answered, session and data reset
//   TutorialScript.CoinsAndLevelFromTheTables   the scripted coins and level by main step, over the sample tables
#include "animation/ZRCharaInst.h"
#include <gtest/gtest.h>

#include <algorithm>

#include "LoginRoad.h"
#include "app/GameScene.h"
#include "app/PackageManager.h"
#include "app/ResourceHelper.h"
#include "data/config/BirthConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "app/SettingCache.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/ServerData.h"
#include "data/model/TutorialData.h"
#include "data/model/UserData.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/TableView.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "network/AccountUtil.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "network/PomeloWrapper.h"
#include "platform/JniStaticCall.h"
#include "platform/PYLKManager.h"
#include "screens/hub/BindAccountLayer.h"
#include "screens/login/LoginAccountLayer.h"
#include "screens/login/LoginLayer.h"
#include "screens/login/TutorialLayer.h"
#include "support/JvmEnv.h"

namespace zr::test {
namespace {

using Lines = std::vector<std::string>;
constexpr const char* kSdkClass = "com/varnel/pylk/api/KXPlatform";

const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
AccountUtil* account() { return AccountUtil::getInstance(); }
GameScene* scene() { return GameScene::getInstance(); }

// The routes of a login through gate, connector and logic server.
const Lines kOwnEntry = {"gate.gateHandler.queryEntry", "connector.entryHandler.entry",
                         "gamelogic.enterHandler.enterServer"};

// No request of the game waits for its reply.
bool nothingPending() { return NetManager::getInstance()->getSendedMsgs()->count() == 0; }

// The first n entries (the pull after login follows the entry).
Lines head(const Lines& lines, size_t n) { return Lines(lines.begin(), lines.begin() + std::min(n, lines.size())); }

void storeOwnAccount(int gatePort) {
  account()->saveAccountInfo("", "token-returning", 1, "一区 晨曦", "127.0.0.1", gatePort, 1000, 1000);
}

class LoginRoadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::ui::Helper::setMissingWidgetHandler([](const std::string& scope, const std::string& name) {
      ADD_FAILURE() << "layout " << scope << " lacks " << name;
    });
    ASSERT_TRUE(LoginRoad::start()) << LoginRoad::log();
  }
  static void TearDownTestSuite() {
    engine::ui::Helper::setMissingWidgetHandler(nullptr);
    LoginRoad::stop();
  }
  void SetUp() override {
    LoginRoad::useGameServer(0);
    LoginRoad::setPassportPrefix("/pkg-none");
    JniStaticCall clear(kSdkClass, "clearRecord", "()V");
    clear.callVoid();
  }
  void TearDown() override {
    LoginRoad::takePassportRequests();
    LoginRoad::takeGameRoutes(0);
    LoginRoad::takeGameRoutes(1);
  }

  // The own account's way in: platform 1000 from the platform choice, then
  // the version check.
  static void startOwnAccount() {
    LoginLayer* login = LoginRoad::login();
    ASSERT_NE(login, nullptr);
    login->setPlatform(kLoginPlatformOwn);
    login->startCheckVersionUpdate();
  }
  static bool waitState(int state, float seconds = 30) {
    return LoginRoad::pumpUntil([&] { return LoginRoad::login() && LoginRoad::login()->getLoginState() == state; },
                                seconds);
  }
  static bool waitEntered() { return waitState(kLoginStateEntered); }
};

TEST_F(LoginRoadTest, LogosThenPlatformChoice) {
  // The launch asked for the first logo; the login screen comes after both.
  ASSERT_TRUE(LoginRoad::pumpUntil([] { return scene()->m_currentState == kGameStateLogo; }, 2));
  LoginRoad::frames(20);
  EXPECT_FALSE(LoginRoad::screenshot("01-logo-studio").empty());
  ASSERT_TRUE(LoginRoad::pumpUntil([] { return LoginRoad::login() != nullptr; }, 8));
  ASSERT_TRUE(waitState(kLoginStateChoosePlatform, 2));
  EXPECT_EQ(LoginRoad::states(), (std::vector<int>{kLoginStateInit, kLoginStateChoosePlatform}));
  LoginRoad::frames(20);
  EXPECT_NE(LoginRoad::widget("lumo_btn"), nullptr);
  EXPECT_EQ(LoginRoad::widget("guest_btn"), nullptr) << "hidden";
  EXPECT_FALSE(LoginRoad::screenshot("02-login-platforms").empty());
  // The login animation loops behind the panels.
  zr::animation::ZRCharaInst* ani = LoginRoad::login()->getLoginAnimation();
  ASSERT_NE(ani, nullptr);
  EXPECT_NE(ani->getParent(), nullptr);
  EXPECT_EQ(ani->getCurrentAnimationName(), "uidl_all");
  LoginRoad::frames(90);
  EXPECT_NE(ani->getActionByTag(zr::animation::ZRCharaInst::kPlayActionTag), nullptr) << "still playing past a cycle";
  EXPECT_TRUE(LoginRoad::takePassportRequests().empty()) << "nothing asked before a platform is chosen";
}

TEST_F(LoginRoadTest, ReturningOwnAccountReachesTown) {
  storeOwnAccount(LoginRoad::gatePort(0));
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  ASSERT_TRUE(waitState(kLoginStateSelectServer)) << LoginRoad::log();
  LoginLayer* login = LoginRoad::login();
  ASSERT_NE(login->getCurServer(), nullptr);
  EXPECT_EQ(login->getCurServer()->getServerId(), 1) << "the stored server";
  EXPECT_EQ(login->getRecentServer()->getServerId(), 1);
  // The list opens on the bar and asks for the servers once.
  ASSERT_TRUE(LoginRoad::tap("servers_cur_bg"));
  ASSERT_TRUE(LoginRoad::pumpUntil([&] { return login->getServerArray()->count() == 2; }));
  LoginRoad::frames(10);
  EXPECT_TRUE(login->isServerListShown());
  EXPECT_FALSE(LoginRoad::screenshot("03-login-server-list").empty());
  // The table fills from the bottom: its lowest cell shows the last server
  // of the order, the full one.
  engine::TableView* table = login->getServerTable();
  ASSERT_EQ(table->getCellCount(), 2u);
  for (unsigned int idx : {0u, 1u}) {
    engine::TableViewCell* cell = table->cellAtIndex(idx);
    ASSERT_NE(cell, nullptr);
    LoginRoad::tapAt(cell->convertToWorldSpace(engine::Vec2(192, 18)));
    LoginRoad::frames(1);
    EXPECT_EQ(login->getCurServer()->getServerId(), idx == 0 ? 2 : 1) << "cell " << idx;
  }
  ASSERT_TRUE(LoginRoad::tap("servers_cur_bg"));
  EXPECT_FALSE(login->isServerListShown());
  EXPECT_FALSE(LoginRoad::screenshot("04-login-server-chosen").empty());

  ASSERT_TRUE(LoginRoad::tap("press_to_login"));
  ASSERT_TRUE(waitEntered()) << LoginRoad::log();
  EXPECT_EQ(scene()->getNextState(), kGameStateTown) << "the town once the tutorial is done";
  EXPECT_EQ(LoginRoad::states(), (std::vector<int>{kLoginStateInit, kLoginStateChoosePlatform, kLoginStateCheckVersion,
                                                   kLoginStateSelectServer, kLoginStateLoggingIn, kLoginStateEntered}));
  EXPECT_EQ(LoginRoad::takePassportRequests(), (Lines{"POST /pkg-none/config/list", "GET /pkg-none/server/list"}));
  EXPECT_EQ(head(LoginRoad::takeGameRoutes(0), 3), kOwnEntry);
  EXPECT_EQ(GetGameData()->getUserData()->getNickName(), "Aster");
  EXPECT_EQ(account()->getPlatform(), 1000);
  EXPECT_EQ(account()->getServerId(), 1);
  EXPECT_EQ(account()->getToken(), "token-returning");
  auto* tutorial = dynamic_cast<TutorialLayer*>(scene()->getTutorialLayer());
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->getTutorialSubStep(), TutorialLayer::kTutorialSubStepIdle);
}

TEST_F(LoginRoadTest, NewOwnAccountRegistersAndEnters) {
  account()->reset();
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  ASSERT_TRUE(waitState(kLoginStateSelectServer));
  LoginLayer* login = LoginRoad::login();
  // A new player's list is asked for at once; the first recommended server
  // becomes current.
  ASSERT_TRUE(LoginRoad::pumpUntil([&] { return login->getCurServer() != nullptr; })) << LoginRoad::log();
  EXPECT_EQ(login->getCurServer()->getServerId(), 1);
  ASSERT_EQ(login->getServerArray()->count(), 2u);
  EXPECT_EQ(static_cast<ServerData*>(login->getServerArray()->objectAtIndex(0))->getServerState(), 1);
  ASSERT_TRUE(LoginRoad::tap("press_to_login"));
  EXPECT_EQ(login->getLoginState(), kLoginStateLoggingIn) << "registration waits where the gate is heard";
  ASSERT_TRUE(waitEntered()) << LoginRoad::log();
  EXPECT_EQ(LoginRoad::states(), (std::vector<int>{kLoginStateInit, kLoginStateChoosePlatform, kLoginStateCheckVersion,
                                                   kLoginStateSelectServer, kLoginStateLoggingIn, kLoginStateEntered}));
  EXPECT_EQ(LoginRoad::takePassportRequests(),
            (Lines{"POST /pkg-none/config/list", "GET /pkg-none/server/list", "POST /pkg-none/user/register"}));
  EXPECT_EQ(head(LoginRoad::takeGameRoutes(0), 3), kOwnEntry);
  EXPECT_FALSE(account()->isNewUser());
  EXPECT_EQ(account()->getPlatform(), 1000);
  EXPECT_EQ(account()->getServerId(), 1);
  EXPECT_FALSE(account()->getToken().empty());
  EXPECT_EQ(account()->getServerPort(), LoginRoad::gatePort(0));
}

TEST_F(LoginRoadTest, StaleRegistrationReplyIsDropped) {
  account()->reset();
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  LoginLayer* login = LoginRoad::login();
  ASSERT_TRUE(LoginRoad::pumpUntil([&] { return login->getCurServer() != nullptr; }));
  ASSERT_TRUE(LoginRoad::tap("press_to_login"));
  // Given up before the passport answers: the back button.
  login->setLoginState(kLoginStateSelectServer);
  ASSERT_TRUE(LoginRoad::tap("back_btn"));
  EXPECT_EQ(login->getLoginState(), kLoginStateChoosePlatform);
  ASSERT_TRUE(LoginRoad::pumpUntil([] {
    Lines sent = LoginRoad::takePassportRequests();
    return std::find(sent.begin(), sent.end(), "POST /pkg-none/user/register") != sent.end();
  }));
  LoginRoad::frames(60);
  EXPECT_TRUE(account()->isNewUser()) << "the late reply stored no account";
  EXPECT_FALSE(NetManager::getInstance()->isSocketWorking()) << "and opened no gate connection";
  EXPECT_TRUE(LoginRoad::takeGameRoutes(0).empty());
  EXPECT_EQ(login->getLoginState(), kLoginStateChoosePlatform);
}

TEST_F(LoginRoadTest, MessengerLoginThroughSdk) {
  account()->reset();
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_TRUE(LoginRoad::tap("lumo_btn"));
  ASSERT_TRUE(waitState(kLoginStateSelectServer)) << LoginRoad::log();
  LoginLayer* login = LoginRoad::login();
  EXPECT_EQ(login->getPlatform(), kLoginPlatformLumo);
  ASSERT_TRUE(LoginRoad::pumpUntil([&] { return login->getCurServer() != nullptr; }));
  ASSERT_TRUE(LoginRoad::tap("press_to_login"));
  ASSERT_TRUE(waitEntered()) << LoginRoad::log();
  // The SDK's wait (state 2) may end within the frame of the tap: it is
  // seen or not, the rest is the road.
  std::vector<int> seen = LoginRoad::states();
  seen.erase(std::remove(seen.begin(), seen.end(), kLoginStateSdkAuthorizing), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{kLoginStateInit, kLoginStateChoosePlatform, kLoginStateCheckVersion,
                                    kLoginStateSelectServer, kLoginStateLoggingIn, kLoginStateEntered}));
  EXPECT_EQ(LoginRoad::takePassportRequests(),
            (Lines{"POST /pkg-none/config/list", "GET /pkg-none/server/list", "POST /pkg-none/user/Lumo/login"}));
  EXPECT_EQ(head(LoginRoad::takeGameRoutes(0), 3),
            (Lines{"gate.gateHandler.queryEntry", "connector.entryHandler.LumoEntry",
                   "gamelogic.enterHandler.enterServer"}));
  EXPECT_EQ(account()->getPlatform(), kLoginPlatformLumo);
  EXPECT_EQ(account()->getOpenId(), PYLKManager::getInstance()->getOpenId());
  EXPECT_EQ(account()->getServerId(), 1);
}

TEST_F(LoginRoadTest, PackageUpdateThenServerChoice) {
  storeOwnAccount(LoginRoad::gatePort(0));
  engine::UserDefault::getInstance()->setIntegerForKey(PackageManager::kVersionKey, 100);
  LoginRoad::setPassportPrefix("/pkg-good");
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  ASSERT_TRUE(waitState(kLoginStateDownloadRes));
  EXPECT_FALSE(LoginRoad::screenshot("05-login-package-download").empty());
  ASSERT_TRUE(waitState(kLoginStateSelectServer)) << LoginRoad::log();
  EXPECT_EQ(LoginRoad::states(), (std::vector<int>{kLoginStateInit, kLoginStateChoosePlatform, kLoginStateCheckVersion,
                                                   kLoginStateDownloadRes, kLoginStateSelectServer}));
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(PackageManager::kVersionKey, 0), 101);
  const Lines sent = LoginRoad::takePassportRequests();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "POST /pkg-good/config/list");
  EXPECT_EQ(sent[1].rfind("GET ", 0), 0u) << "then the package itself";
  EXPECT_NE(sent[1].find("res-101.zip"), std::string::npos);
  EXPECT_EQ(account()->getServerId(), 1) << "the stored account is untouched";
}

TEST_F(LoginRoadTest, WrongMd5PackageBackToLogin) {
  storeOwnAccount(LoginRoad::gatePort(0));
  LoginRoad::setPassportPrefix("/pkg-badmd5");
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  ASSERT_TRUE(waitState(kLoginStateDownloadRes));
  ASSERT_TRUE(waitState(kLoginStateInit)) << LoginRoad::log();
  EXPECT_TRUE(LoginRoad::toastShown(loc("LOGIN_RES_UPDATE_ERROR")));
  EXPECT_FALSE(LoginRoad::screenshot("06-login-package-error").empty());
  ASSERT_TRUE(waitState(kLoginStateChoosePlatform, 2)) << "the login starts again";
  EXPECT_EQ(LoginRoad::states(),
            (std::vector<int>{kLoginStateInit, kLoginStateChoosePlatform, kLoginStateCheckVersion,
                              kLoginStateDownloadRes, kLoginStateInit, kLoginStateChoosePlatform}));
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(PackageManager::kVersionKey, 0), 101)
      << "the installed version stays";
  EXPECT_EQ(account()->getServerId(), 1);
}

TEST_F(LoginRoadTest, NewPlayerGoesToTutorialBattle) {
  LoginRoad::useGameServer(1);
  storeOwnAccount(LoginRoad::gatePort(1));
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  ASSERT_TRUE(waitState(kLoginStateSelectServer));
  ASSERT_TRUE(LoginRoad::tap("press_to_login"));
  ASSERT_TRUE(waitEntered()) << LoginRoad::log();
  EXPECT_EQ(GetGameData()->getTutorialData()->getStep(), 0);
  EXPECT_EQ(scene()->getNextState(), kGameStateBattle) << "the tutorial battle";
  auto* tutorial = dynamic_cast<TutorialLayer*>(scene()->getTutorialLayer());
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->getTutorialSubStep(), 0) << "the opening story";
  EXPECT_EQ(head(LoginRoad::takeGameRoutes(1), 3), kOwnEntry);
  EXPECT_TRUE(LoginRoad::takeGameRoutes(0).empty());
  EXPECT_EQ(account()->getServerPort(), LoginRoad::gatePort(1));
}

TEST_F(LoginRoadTest, WrongPasswordShowsServerMessage) {
  storeOwnAccount(LoginRoad::gatePort(0));
  ASSERT_TRUE(LoginRoad::enterLogin());
  // The e-mail panel over the login screen, as the own account's entry.
  auto* panel = dynamic_cast<LoginAccountLayer*>(scene()->layerByType(kGameStateLoginAccount, 0));
  ASSERT_NE(panel, nullptr);
  LoginRoad::login()->addChild(panel, 10);
  panel->getMailBox()->setText(LoginRoad::kEmail);
  panel->getPasswordBox()->setText("wrong-password");
  LoginRoad::frames(5);
  EXPECT_FALSE(LoginRoad::screenshot("07-login-email-panel").empty());
  ASSERT_TRUE(LoginRoad::tap("login_button"));
  EXPECT_EQ(panel->getParent(), nullptr) << "the panel closes";
  ASSERT_TRUE(waitState(kLoginStateInit)) << LoginRoad::log();
  EXPECT_TRUE(LoginRoad::toastShown(loc("MSGCODE1001")));
  EXPECT_EQ(LoginRoad::states(), (std::vector<int>{kLoginStateInit, kLoginStateChoosePlatform, kLoginStateLoggingIn,
                                                   kLoginStateInit}));
  EXPECT_EQ(LoginRoad::takePassportRequests(), (Lines{"POST /pkg-none/user/login"}));
  EXPECT_TRUE(LoginRoad::takeGameRoutes(0).empty());
  EXPECT_EQ(account()->getToken(), "token-returning") << "a refused login keeps the stored account";
}

TEST_F(LoginRoadTest, PassportDownFailsVersionCheck) {
  storeOwnAccount(LoginRoad::gatePort(0));
  LoginRoad::setPassportPrefix("/status500");
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  ASSERT_TRUE(LoginRoad::pumpUntil([] { return LoginRoad::states().size() >= 4; }));
  EXPECT_EQ(LoginRoad::states(), (std::vector<int>{kLoginStateInit, kLoginStateChoosePlatform, kLoginStateCheckVersion,
                                                   kLoginStateChoosePlatform}));
  EXPECT_TRUE(LoginRoad::toastShown(loc("LOGIN_RES_UPDATE_ERROR")));
  EXPECT_EQ(account()->getToken(), "token-returning");
}

TEST_F(LoginRoadTest, GateRefusingConnection) {
  // A port nobody listens on: the gate connection fails.
  storeOwnAccount(1);
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  ASSERT_TRUE(waitState(kLoginStateSelectServer));
  ASSERT_TRUE(LoginRoad::tap("press_to_login"));
  ASSERT_TRUE(LoginRoad::pumpUntil([] {
    const std::vector<int>& s = LoginRoad::states();
    return s.size() >= 6 && s.back() == kLoginStateChoosePlatform;
  })) << LoginRoad::log();
  const std::vector<int>& s = LoginRoad::states();
  EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 4),
            (std::vector<int>{kLoginStateInit, kLoginStateChoosePlatform, kLoginStateCheckVersion,
                              kLoginStateSelectServer}));
  EXPECT_NE(std::find(s.begin() + 4, s.end(), kLoginStateInit), s.end()) << "back to the start";
  EXPECT_TRUE(LoginRoad::toastShown(loc("LOGIN_FAIL_COMMON")));
  EXPECT_EQ(account()->getServerPort(), 1) << "the stored account stays";
}

TEST_F(LoginRoadTest, EntryReplyWithoutThePlayerFailsTheLogin) {
  LoginRoad::useGameServer(2);
  storeOwnAccount(LoginRoad::gatePort(2));
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  ASSERT_TRUE(waitState(kLoginStateSelectServer)) << LoginRoad::log();
  ASSERT_TRUE(LoginRoad::tap("press_to_login"));
  ASSERT_TRUE(LoginRoad::pumpUntil([] {
    const std::vector<int>& s = LoginRoad::states();
    return s.size() >= 6 && s[4] == kLoginStateLoggingIn;
  })) << LoginRoad::log();
  EXPECT_EQ(LoginRoad::states()[5], kLoginStateInit) << "back to the start, not into the game";
  EXPECT_TRUE(LoginRoad::toastShown(loc("LOGIN_FAIL_COMMON")));
  EXPECT_EQ(head(LoginRoad::takeGameRoutes(2), 3), kOwnEntry);
  EXPECT_EQ(account()->getServerId(), 1) << "the stored account stays";
  LoginRoad::useGameServer(0);
}

TEST_F(LoginRoadTest, PlayerInfoSwitchesAndBindingForm) {
  storeOwnAccount(LoginRoad::gatePort(0));
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  ASSERT_TRUE(waitState(kLoginStateSelectServer));
  ASSERT_TRUE(LoginRoad::tap("press_to_login"));
  ASSERT_TRUE(waitEntered());
  // Sub-state 1: the binding form over the profile; no e-mail yet, so the
  // bind form (type 0).
  scene()->setNextState(kGameStatePlayerInfo, 1);
  ASSERT_TRUE(LoginRoad::pumpUntil([] { return scene()->m_currentState == kGameStatePlayerInfo; }, 5));
  ASSERT_TRUE(LoginRoad::pumpUntil(nothingPending)) << "the pull and the screen's requests answered";
  auto* form = dynamic_cast<BindAccountLayer*>(scene()->layerByType(kGameStateBindAccount, 0));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->getParent(), scene()->getCurLayer());
  EXPECT_EQ(form->getType(), 0);
  EXPECT_EQ(LoginRoad::widget("title3"), nullptr) << "no third password to bind";
  LoginRoad::takeGameRoutes(0);

  // Sent as typed: a repeat that differs is the server's to refuse.
  form->getMailBox()->setText("aster@zr.test");
  form->getPasswordBox(1)->setText("secret-1");
  form->getPasswordBox(2)->setText("secret-2");
  LoginRoad::frames(5);
  EXPECT_FALSE(LoginRoad::screenshot("09-bind-account").empty());
  ASSERT_TRUE(LoginRoad::tap("done_button"));
  ASSERT_TRUE(LoginRoad::pumpUntil([] { return NetManager::getInstance()->getSendedMsgs()->count() == 0; }));
  EXPECT_EQ(LoginRoad::takeGameRoutes(0), (Lines{"gamelogic.userHandler.bindEmail"}));
  EXPECT_NE(form->getParent(), nullptr) << "a refused bind leaves the form open";
  form->getPasswordBox(2)->setText("secret-1");
  ASSERT_TRUE(LoginRoad::tap("done_button"));
  ASSERT_TRUE(LoginRoad::pumpUntil([&] { return form->getParent() == nullptr; })) << "accepted: the form goes";
  EXPECT_EQ(GetGameData()->getUserData()->getEmail(), "aster@zr.test");
  // The success alert, answered.
  LoginRoad::frames(30);
  EXPECT_FALSE(LoginRoad::screenshot("10-bind-success").empty());
  ASSERT_TRUE(LoginRoad::tap("button_2") || LoginRoad::tap("button_1") || LoginRoad::tap("button_3"));
  LoginRoad::frames(30);

  // The switches: the chosen side lit, stored in the settings.
  ASSERT_TRUE(LoginRoad::tap("music_off_img"));
  EXPECT_FALSE(SettingCache::getInstance()->isMusicEnable());
  EXPECT_FALSE(LoginRoad::widget("music_on_img")->isBright());
  EXPECT_TRUE(LoginRoad::widget("music_off_img")->isBright());
  EXPECT_FALSE(LoginRoad::screenshot("11-player-info-music-off").empty());
  ASSERT_TRUE(LoginRoad::tap("music_on_img"));
  EXPECT_TRUE(SettingCache::getInstance()->isMusicEnable());
  EXPECT_TRUE(LoginRoad::widget("music_on_img")->isBright());
}

TEST_F(LoginRoadTest, LogoutResetsTheSession) {
  storeOwnAccount(LoginRoad::gatePort(0));
  ASSERT_TRUE(LoginRoad::enterLogin());
  ASSERT_NO_FATAL_FAILURE(startOwnAccount());
  ASSERT_TRUE(waitState(kLoginStateSelectServer));
  ASSERT_TRUE(LoginRoad::tap("press_to_login"));
  ASSERT_TRUE(waitEntered());
  ASSERT_TRUE(LoginRoad::pumpUntil(nothingPending)) << "the pull after login answered";
  scene()->setNextState(kGameStatePlayerInfo, 0);
  ASSERT_TRUE(LoginRoad::pumpUntil([] { return scene()->m_currentState == kGameStatePlayerInfo; }, 5));
  ASSERT_TRUE(LoginRoad::pumpUntil(nothingPending)) << "the screen's own requests answered";
  // The notice pictures of the first town visit are not this test's.
  if (BaseLayer* pictures = scene()->layerByType(kGameStateNoticePicture, 0)) pictures->removeFromParent();
  LoginRoad::frames(20);
  EXPECT_FALSE(LoginRoad::screenshot("08-player-info").empty());
  ASSERT_NE(LoginRoad::widget("bind_email_btn"), nullptr);

  // Replies to the time request: the local time-out ones and real ones.
  int timedOut = 0, answered = 0;
  engine::NotificationCenter::getInstance()->addObserver(
      &timedOut,
      [&](engine::Ref* o) {
        auto* d = dynamic_cast<engine::Dictionary*>(o);
        const std::string text = d ? JsonUtil::getStringFromCCObject(d) : std::string();
        ++(text.find("\"-9999\"") != std::string::npos ? timedOut : answered);
      },
      "gamelogic.userHandler.time");
  // Gone with the test even when an assertion ends it early.
  struct Unobserve {
    void* observer;
    ~Unobserve() { engine::NotificationCenter::getInstance()->removeAllObservers(observer); }
  } unobserve{&timedOut};
  ASSERT_GT(NetManager::getInstance()->requestTime(), 0);
  // No frame between the request and the tap: its reply, however soon it
  // comes, stays queued until the logout drops it.
  ASSERT_TRUE(LoginRoad::tapAtOnce("bind_email_btn"));
  EXPECT_EQ(NetManager::getInstance()->getSendedMsgs()->count(), 0u) << "pending requests answered at once";
  EXPECT_EQ(timedOut, 1);
  EXPECT_FALSE(PYLKManager::getInstance()->isLogin());
  EXPECT_TRUE(account()->getToken().empty()) << "the session's token is gone";
  EXPECT_EQ(account()->getServerId(), 1) << "the server choice is kept";
  EXPECT_EQ(GetGameData()->getUserData()->getNickName(), "");
  ASSERT_TRUE(waitState(kLoginStateChoosePlatform, 5));
  LoginRoad::frames(60);
  EXPECT_EQ(answered, 0) << "no real reply lands after the logout";
}

}  // namespace
}  // namespace zr::test

namespace zr::test {
namespace {

// The scripted tutorial's coins and level against the sample tables the
// launched game loaded (the road suite above ran the launch).
TEST(TutorialScript, CoinsAndLevelFromTheTables) {
  MapInfoDat* first = GetMapInfoConfig()->getDatByID(10101);
  ASSERT_NE(first, nullptr) << "the sample tables hold the tutorial's first map";
  const int start = GetBirthConfig()->getInitCoin();
  EXPECT_EQ(TutorialData::getCoinInTutorialStart(0), start);
  EXPECT_EQ(TutorialData::getCoinInTutorialStart(1), start);
  EXPECT_EQ(TutorialData::getCoinInTutorialStart(2), start + first->getGainCoin() - first->getDrawCostCoin());
  EXPECT_EQ(TutorialData::getCoinInTutorialStart(9), TutorialData::getCoinInTutorialStart(8));
  EXPECT_EQ(TutorialData::getCoinInTutorialStart(8), TutorialData::getCoinInTutorialStart(7) + 10000);
  EXPECT_EQ(TutorialData::getCoinInTutorialStart(10), 0) << "past the script";

  int level = -1, exp = -1;
  TutorialData::getPlayerLvAndExpInTutorial(10, level, exp);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(exp, 0);
  TutorialData::getPlayerLvAndExpInTutorial(1, level, exp);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(exp, 0) << "no map played yet";
  TutorialData::getPlayerLvAndExpInTutorial(2, level, exp);
  int expected = 0, expectedExp = 0;
  ResourceHelper::getPlayerNextLevel(1, 0, first->getExp(), expected, expectedExp);
  EXPECT_EQ(level, expected);
  EXPECT_EQ(exp, expectedExp);
}

}  // namespace
}  // namespace zr::test

// The network manager's passport client against servers/passport over HTTPS.
// Cases: PassportRequests.EmailLoginStoresOwnAccount, ...WrongPasswordStoresNothing,
// ...RegisterWithoutServerSendsNoSid, ...RegisterOnChosenServer, ...InviteCodeRegistration,
// ...MessengerLoginStoresOpenIdAsToken, ...RefusedMessengerLoginStoresNothing,
// ...ServerListIsGetWithHeaderAndNoBody, ...PackageListSortedAndPicked,
// ...EchoedRequestCarriesNoSecrets, ...BadRepliesPostNoObject (table: non-200 status,
// no "code", empty body, HTML body, truncated body, stalled server),
// ...PlainHttpBaseUrlIsRefused, ...BaseUrlChangeInFlightKeepsThePath,
// ...UnknownAuthorityPostsNoObject.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "PassportPeer.h"
#include "data/model/GameData.h"
#include "data/model/ResUpdateData.h"
#include "data/model/ResUpdateDataMgr.h"
#include "data/model/ServerData.h"
#include "data/model/Servers.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/HttpClient.h"
#include "engine/String.h"
#include "network/AccountUtil.h"
#include "network/NetManager.h"
#include "network/NetRecorder.h"

using engine::Dictionary;
using zr::test::NetRecorder;
using zr::test::PassportPeer;
using zr::test::pumpUntil;

namespace {

NetManager* net() { return NetManager::getInstance(); }
AccountUtil* account() { return AccountUtil::getInstance(); }

std::string text(Dictionary* d, const char* key) {
  const engine::String* s = d ? d->valueForKey(key) : nullptr;
  return s ? s->getString() : "<none>";
}

class PassportRequests : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(PassportPeer::start()) << PassportPeer::log(); }
  static void TearDownTestSuite() {
    // The client singleton is torn down first, while the server it talks to is still running.
    engine::HttpClient::destroyInstance();
    PassportPeer::stop();
  }
  // The HTTP client and the network manager are singletons that tests repoint at other CA files
  // and base URLs, so both are set again before each test.
  void SetUp() override {
    engine::HttpClient::getInstance()->setCAFile(PassportPeer::caFile());
    net()->setPassportUrl(PassportPeer::baseUrl());
    // A known account to compare against: replies that fail must leave it.
    account()->saveAccountInfo("old-open-id", "old-token", 9, "旧服", "10.0.0.9", 9999, 2, 2);
    // Drops the lines logged by earlier tests, so lastRequestLine() and the check for an empty log
    // see this test's requests alone.
    PassportPeer::takeRequests();
  }
  void TearDown() override {
    // The bad-reply cases shorten this timeout on the shared client; without the reset it would
    // carry over into later tests.
    engine::HttpClient::getInstance()->setTimeoutForRead(engine::HttpClient::kDefaultReadTimeout);
    engine::AutoreleasePool::getInstance()->clear();
  }

  // Sends through `request` and waits for the notification of `path`;
  // false when none came. *object is the notification's object.
  bool roundTrip(const std::string& path, const std::function<void()>& request, Dictionary** object) {
    // The recorder has to exist before the request is sent, or a notification posted from inside
    // request() would be missed. A new one for each trip also restarts the count, so a second trip
    // on the same path cannot be satisfied by the first one's notification.
    recorder = std::make_unique<NetRecorder>(std::vector<std::string>{path});
    request();
    // On a timeout *object keeps whatever the caller put there. A true result with a null object
    // means something else: the notification came, but without a reply.
    if (!pumpUntil([&] { return recorder->count(path) > 0; })) return false;
    *object = recorder->object(path);
    return true;
  }
  // The expected values are the ones SetUp() saved, so this holds only while nothing in the test
  // has stored a new account.
  void expectOldAccount() {
    EXPECT_EQ(account()->getOpenId(), "old-open-id");
    EXPECT_EQ(account()->getToken(), "old-token");
    EXPECT_EQ(account()->getServerId(), 9);
    EXPECT_EQ(account()->getServerPort(), 9999);
  }
  // Consumes the log: a second call returns an empty string unless another request was recorded in
  // between. Tests that look at a line more than once keep it in a variable.
  std::string lastRequestLine() {
    auto lines = PassportPeer::takeRequests();
    return lines.empty() ? std::string() : lines.back();
  }

  // Outlives roundTrip(), so the recorder is still there while the test reads the object taken
  // from it.
  std::unique_ptr<NetRecorder> recorder;
};

TEST_F(PassportRequests, EmailLoginStoresOwnAccount) {
  Dictionary* reply = nullptr;
  ASSERT_TRUE(roundTrip("/user/login",
                        [] { net()->requestLoginWithNameAndPwd(PassportPeer::kEmail, PassportPeer::kPassword); },
                        &reply));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(text(reply, "code"), "0");
  // SetUp() saved "old-open-id", so an empty value shows that the login overwrote the field rather
  // than leaving it alone.
  EXPECT_EQ(account()->getOpenId(), "");
  EXPECT_EQ(account()->getToken(), text(reply, "token"));
  EXPECT_EQ(account()->getToken().size(), 32u);
  EXPECT_EQ(account()->getServerIp(), "127.0.0.1");
  EXPECT_EQ(account()->getServerPort(), PassportPeer::kGatePort);
  EXPECT_EQ(account()->getServerId(), 1);
  EXPECT_EQ(account()->getServerName(), "一区 晨曦");
  EXPECT_EQ(account()->getPlatform(), 1000) << "the own account is its login platform too";
  EXPECT_EQ(account()->getRealPlatform(), 1000);
  std::string line = lastRequestLine();
  EXPECT_NE(line.find(R"("vlog":{)"), std::string::npos) << line;
  // The search is for the password's value, not its key, so it would be noticed anywhere in the
  // recorded line.
  EXPECT_EQ(line.find(PassportPeer::kPassword), std::string::npos) << "the server log redacts it";
}

// A refusal is a well-formed reply with a non-zero code. The notification therefore carries its
// object, unlike in PassportBadReplies, and it is the account alone that must stay as it was.
TEST_F(PassportRequests, WrongPasswordStoresNothing) {
  Dictionary* reply = nullptr;
  ASSERT_TRUE(
      roundTrip("/user/login", [] { net()->requestLoginWithNameAndPwd(PassportPeer::kEmail, "guess"); }, &reply));
  ASSERT_NE(reply, nullptr) << "a refusal still carries its reply, for the screen's MSGCODE";
  EXPECT_EQ(text(reply, "code"), "1001");
  expectOldAccount();
}

// Here -1 means that no server was chosen. The key must be left out of the body altogether, not
// sent as -1, and the account then takes server 1 from the reply.
TEST_F(PassportRequests, RegisterWithoutServerSendsNoSid) {
  Dictionary* reply = nullptr;
  ASSERT_TRUE(roundTrip("/user/register", [] { net()->requestRegister(-1); }, &reply));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(text(reply, "code"), "0");
  std::string line = lastRequestLine();
  EXPECT_EQ(line.find(R"("sid")"), std::string::npos) << line;
  // The pattern has no quotes around the number, so a body with "os":"1" would not match.
  EXPECT_NE(line.find(R"("os":1)"), std::string::npos) << "os goes as a JSON integer: " << line;
  EXPECT_NE(line.find(R"("gameId":0)"), std::string::npos) << line;
  EXPECT_EQ(account()->getServerId(), 1);
  EXPECT_EQ(account()->getRealPlatform(), 1000);
  EXPECT_EQ(account()->getToken(), text(reply, "token"));
}

TEST_F(PassportRequests, RegisterOnChosenServer) {
  Dictionary* reply = nullptr;
  ASSERT_TRUE(roundTrip("/user/register", [] { net()->requestRegister(2); }, &reply));
  ASSERT_NE(reply, nullptr);
  // Unlike os, the sid travels as a JSON string: requestRegister(2) has to produce "sid":"2".
  EXPECT_NE(lastRequestLine().find(R"("sid":"2")"), std::string::npos);
  EXPECT_EQ(account()->getServerId(), 2) << "the server id comes from the reply's sid";
  EXPECT_EQ(account()->getServerName(), "二区 暮光");
}

// The refused code comes first because expectOldAccount() can only hold before a registration
// succeeds. The second trip then moves the same account from server 9 to server 1.
TEST_F(PassportRequests, InviteCodeRegistration) {
  Dictionary* reply = nullptr;
  ASSERT_TRUE(roundTrip("/user/registerByInviteCode", [] { net()->requestRegisterWithInviteCode("NOPE"); }, &reply));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(text(reply, "code"), "1003");
  expectOldAccount();
  ASSERT_TRUE(roundTrip("/user/registerByInviteCode",
                        [] { net()->requestRegisterWithInviteCode(PassportPeer::kInvite); }, &reply));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(text(reply, "code"), "0");
  EXPECT_EQ(account()->getServerId(), 1);
  EXPECT_EQ(account()->getRealPlatform(), 1000);
}

// This login stores the open id twice, as open id and as token. The access string "access-1" must
// end up in neither field.
TEST_F(PassportRequests, MessengerLoginStoresOpenIdAsToken) {
  Dictionary* reply = nullptr;
  ASSERT_TRUE(roundTrip("/user/Lumo/login",
                        [] { net()->requestLumoLogin("lumo-open-1", "access-1", "pay-1", "pf", "pfkey", 2, 2); },
                        &reply));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(text(reply, "code"), "0");
  EXPECT_EQ(account()->getOpenId(), "lumo-open-1");
  EXPECT_EQ(account()->getToken(), "lumo-open-1");
  EXPECT_EQ(account()->getPlatform(), 2);
  EXPECT_EQ(account()->getRealPlatform(), 2);
  EXPECT_EQ(account()->getServerId(), 2);
  EXPECT_EQ(account()->getServerIp(), "127.0.0.1");
  EXPECT_EQ(account()->getServerPort(), PassportPeer::kGatePort);
}

// The open id is filled in, but the four strings after it are empty. The server answers 1002, and
// the account from SetUp() has to survive.
TEST_F(PassportRequests, RefusedMessengerLoginStoresNothing) {
  Dictionary* reply = nullptr;
  ASSERT_TRUE(roundTrip("/user/Lumo/login", [] { net()->requestLumoLogin("lumo-open-1", "", "", "", "", 1, 2); },
                        &reply));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(text(reply, "code"), "1002");
  expectOldAccount();
}

TEST_F(PassportRequests, ServerListIsGetWithHeaderAndNoBody) {
  Dictionary* reply = nullptr;
  ASSERT_TRUE(roundTrip("/server/list", [] { net()->requestServerList(); }, &reply));
  ASSERT_NE(reply, nullptr);
  std::string line = lastRequestLine();
  EXPECT_NE(line.find(R"("method":"GET")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("contentType":"application/json; charset=utf-8")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("bodyLength":0)"), std::string::npos) << line;
  // The reply is not only posted: by the time the notification arrives, the list has also been
  // parsed into the shared game data, which is what the checks below read.
  Servers* servers = GetGameData()->getServers();
  ASSERT_EQ(servers->getServers()->count(), 2u);
  ServerData* first = servers->getServerById(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getServerAddr(), "127.0.0.1");
  EXPECT_EQ(first->getServerPort(), PassportPeer::kGatePort);
  EXPECT_EQ(first->getStatusString(), "推荐");
  // The two servers must show different status texts. ServerListsTest.cpp ties this one to an
  // isRecommend of 0.
  EXPECT_EQ(servers->getServerById(2)->getStatusString(), "爆满");
}

TEST_F(PassportRequests, PackageListSortedAndPicked) {
  Dictionary* reply = nullptr;
  // The prefix names three packages. Whatever order the reply lists them in, the manager must hold
  // them by ascending version.
  net()->setPassportUrl(PassportPeer::baseUrl() + "/pkg-climbing,badmd5,good");
  ASSERT_TRUE(roundTrip("/config/list", [] { net()->requestResCheck(100); }, &reply));
  ASSERT_NE(reply, nullptr);
  // requestResCheck() takes the integer 100, but the body carries it as the string "100".
  EXPECT_NE(lastRequestLine().find(R"("body":{"version":"100"})"), std::string::npos);
  ResUpdateDataMgr* packages = GetGameData()->getResUpdateDataMgr();
  ASSERT_EQ(packages->getLists()->count(), 3u);
  std::vector<int> versions;
  for (engine::Ref* p : *packages->getLists()) versions.push_back(static_cast<ResUpdateData*>(p)->getVersion());
  EXPECT_EQ(versions, (std::vector<int>{101, 102, 103}));
  // getData() picks the lowest version above the one given: 100 leads to 101, and 103, the highest
  // in the list, leads to null.
  ResUpdateData* next = packages->getData(100);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->getFilename(), "res-101.zip");
  EXPECT_EQ(next->getMD5().size(), 32u);
  // The download address has no package prefix, although the request itself was sent under one.
  EXPECT_EQ(next->getUrl(), PassportPeer::baseUrl() + "/res/res-101.zip");
  EXPECT_EQ(packages->getData(103), nullptr);
  EXPECT_EQ(packages->getLatestClientVersion(), "1.0.0.0");
}

TEST_F(PassportRequests, EchoedRequestCarriesNoSecrets) {
  Dictionary* reply = nullptr;
  ASSERT_TRUE(roundTrip("/user/Lumo/login",
                        [] { net()->requestLumoLogin("lumo-open-2", "access-2", "pay-2", "pf", "pfkey", 1, 2); },
                        &reply));
  // A missing "request" entry, or one that is not a dictionary, becomes null here and stops the
  // test at the assertion below.
  Dictionary* echoed = reply ? dynamic_cast<Dictionary*>(reply->objectForKey(std::string("request"))) : nullptr;
  ASSERT_NE(echoed, nullptr);
  EXPECT_EQ(text(echoed, "openid"), "lumo-open-2");
  // The open id proves that the echo really holds the sent fields; without that check an empty
  // dictionary would pass the two tests for absent keys.
  EXPECT_EQ(echoed->objectForKey(std::string("openkey")), nullptr);
  EXPECT_EQ(echoed->objectForKey(std::string("pay_token")), nullptr);
  ASSERT_TRUE(roundTrip("/user/login",
                        [] { net()->requestLoginWithNameAndPwd(PassportPeer::kEmail, PassportPeer::kPassword); },
                        &reply));
  // The second trip has replaced reply, so the echo must be fetched again from the new object.
  echoed = reply ? dynamic_cast<Dictionary*>(reply->objectForKey(std::string("request"))) : nullptr;
  ASSERT_NE(echoed, nullptr);
  EXPECT_EQ(text(echoed, "email"), PassportPeer::kEmail);
  EXPECT_EQ(echoed->objectForKey(std::string("password")), nullptr);
}

// The name ends up in the test's name, and the prefix is put after the base URL to choose how the
// server misbehaves.
struct BadReply {
  const char* name;
  const char* prefix;
};

// WithParamInterface adds the parameter without a second ::testing::Test base. As a suite of its
// own it runs SetUpTestSuite() again, so it gets a freshly started server.
class PassportBadReplies : public PassportRequests, public ::testing::WithParamInterface<BadReply> {};

TEST_P(PassportBadReplies, PostNoObjectAndStoreNothing) {
  // Lets the stalled case give up before pumpUntil() reaches its own deadline, which would make
  // roundTrip() fail instead.
  engine::HttpClient::getInstance()->setTimeoutForRead(1);
  net()->setPassportUrl(PassportPeer::baseUrl() + GetParam().prefix);
  // A non-null marker that must not be dereferenced. Since roundTrip() writes the object only when
  // a notification came, finding null afterwards proves that null was delivered and is not just
  // the initial value.
  Dictionary* reply = reinterpret_cast<Dictionary*>(1);
  ASSERT_TRUE(roundTrip("/user/login",
                        [] { net()->requestLoginWithNameAndPwd(PassportPeer::kEmail, PassportPeer::kPassword); },
                        &reply));
  EXPECT_EQ(reply, nullptr);
  expectOldAccount();
}

// The last argument turns each name into the test suffix, giving for example
// Replies/PassportBadReplies.PostNoObjectAndStoreNothing/Status500.
INSTANTIATE_TEST_SUITE_P(Replies, PassportBadReplies,
                         ::testing::Values(BadReply{"Status500", "/status500"}, BadReply{"Status404", "/status404"},
                                           BadReply{"NoCode", "/nocode"}, BadReply{"EmptyBody", "/empty"},
                                           BadReply{"HtmlBody", "/garbage"}, BadReply{"Truncated", "/truncate"},
                                           BadReply{"Stalled", "/stall"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path serves both as the notification to wait for and as the source of the test's name, so it
// has to match the request that send makes.
struct PathCase {
  const char* path;
  std::function<void()> send;
};

class PassportEveryPath : public PassportRequests, public ::testing::WithParamInterface<PathCase> {};

// Success-looking bodies under an error status: no path may take them.
TEST_P(PassportEveryPath, ErrorStatusIsFailure) {
  // Earlier tests may have filled these shared lists. Emptying them first makes the zero counts at
  // the end mean that the error reply was not parsed.
  GetGameData()->getServers()->parse(nullptr);
  GetGameData()->getResUpdateDataMgr()->reset();
  net()->setPassportUrl(PassportPeer::baseUrl() + "/status503");
  Dictionary* reply = reinterpret_cast<Dictionary*>(1);
  ASSERT_TRUE(roundTrip(GetParam().path, GetParam().send, &reply));
  EXPECT_EQ(reply, nullptr);
  expectOldAccount();
  EXPECT_EQ(GetGameData()->getServers()->getServers()->count(), 0u);
  EXPECT_EQ(GetGameData()->getResUpdateDataMgr()->getLists()->count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PassportEveryPath,
    ::testing::Values(PathCase{"/config/list", [] { net()->requestResCheck(100); }},
                      PathCase{"/server/list", [] { net()->requestServerList(); }},
                      PathCase{"/user/login",
                               [] { net()->requestLoginWithNameAndPwd(PassportPeer::kEmail, PassportPeer::kPassword); }},
                      PathCase{"/user/register", [] { net()->requestRegister(-1); }},
                      PathCase{"/user/registerByInviteCode",
                               [] { net()->requestRegisterWithInviteCode(PassportPeer::kInvite); }},
                      PathCase{"/user/Lumo/login", [] { net()->requestLumoLogin("o", "k", "p", "", "", 1, 2); }}),
    [](const auto& info) {
      // Test names may not contain slashes, so only letters and digits are kept:
      // "/user/Lumo/login" becomes "userLumologin". The paths must stay distinct after this, as
      // duplicate names are rejected.
      std::string name;
      for (char c : std::string(info.param.path)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

// Host and port are those of the running server and only the scheme differs. The refusal must
// still post the notification, so that whoever waits for "/user/login" gets an answer, though with
// a null object.
TEST_F(PassportRequests, PlainHttpBaseUrlIsRefused) {
  net()->setPassportUrl("http://127.0.0.1:" + std::to_string(PassportPeer::port()));
  Dictionary* reply = reinterpret_cast<Dictionary*>(1);
  ASSERT_TRUE(roundTrip("/user/login", [] { net()->requestLoginWithNameAndPwd(PassportPeer::kEmail, "secret"); },
                        &reply));
  EXPECT_EQ(reply, nullptr);
  EXPECT_TRUE(PassportPeer::takeRequests().empty()) << "nothing left the device";
  expectOldAccount();
}

TEST_F(PassportRequests, BaseUrlChangeInFlightKeepsThePath) {
  // Listens on three paths, so a reply announced under a wrong one of them is caught and reported
  // by name.
  NetRecorder all({"/server/list", "/user/login", "/config/list"});
  net()->requestServerList();
  // No frame is run between the request and this change, so the reply is announced under the new
  // base URL. A path worked out from the current URL, not the one used for sending, would come out
  // wrong.
  net()->setPassportUrl(PassportPeer::baseUrl() + "/some/longer/prefix");
  // Waits for whichever name comes first; a wrong one then fails the comparison below and shows
  // its value, instead of ending in a timeout.
  ASSERT_TRUE(pumpUntil([&] { return !all.names().empty(); }));
  EXPECT_EQ(all.names(), std::vector<std::string>{"/server/list"});
  EXPECT_NE(all.object("/server/list"), nullptr);
}

TEST_F(PassportRequests, UnknownAuthorityPostsNoObject) {
  // Trusts an authority that did not sign the server's certificate, so the connection must fail.
  // SetUp() puts the right file back for the next test.
  engine::HttpClient::getInstance()->setCAFile(PassportPeer::otherCaFile());
  Dictionary* reply = reinterpret_cast<Dictionary*>(1);
  ASSERT_TRUE(roundTrip("/user/login",
                        [] { net()->requestLoginWithNameAndPwd(PassportPeer::kEmail, PassportPeer::kPassword); },
                        &reply));
  EXPECT_EQ(reply, nullptr);
  expectOldAccount();
}

}  // namespace

// The engine's HTTP client against the passport server over HTTPS.
// Cases: HttpClient.GetReachesCallbackOnMainThreadInALaterFrame,
// HttpClient.PostSendsBodyAndHeaders, HttpClient.UnknownAuthorityIsRefused,
// HttpClient.StalledReplyEndsInReadTimeout, HttpClient.SilentPeerEndsInConnectTimeout,
// HttpClient.RedirectIsFollowed, HttpClient.NonOkStatusIsNoSuccess,
// HttpClient.TruncatedTransferFails, HttpClient.BinaryBodyArrivesWhole,
// HttpClient.DestroyDropsTransfersInFlight.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "PassportPeer.h"
#include "engine/AutoreleasePool.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using zr::test::PassportPeer;
using zr::test::pumpUntil;

namespace {

// Keeps what its callback saw.
class Catcher : public engine::Ref {
 public:
  // Copies each result out of the response into plain fields, so a test can check them after the
  // callback has returned. The thread id is taken here because the callback itself must be what
  // runs on the main thread.
  void onResponse(HttpClient*, HttpResponse* response) {
    ++calls;
    thread = std::this_thread::get_id();
    succeed = response->isSucceed();
    timedOut = response->isTimedOut();
    code = response->getResponseCode();
    body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
    error = response->getErrorBuffer();
  }
  int calls = 0;
  std::thread::id thread;
  bool succeed = false;
  bool timedOut = false;
  // Starts at -1 so that "no callback yet" differs from the 0 reported when no HTTP status was
  // received.
  long code = -1;
  std::string body;
  std::string error;
};

// Shares one passport server across the suite and gives each test a fresh Catcher. A test calls
// send(), then waitForCallback() to run frames until the Catcher has been called, then reads its
// fields.
class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(PassportPeer::start()) << PassportPeer::log(); }
  static void TearDownTestSuite() {
    // The client goes before the server stops, so no transfer outlives the peer it talks to.
    HttpClient::destroyInstance();
    PassportPeer::stop();
  }
  void SetUp() override {
    // The fixture owns this first reference and gives it up in TearDown; the last test relies on
    // the count being exactly 1 when nothing else holds the catcher.
    catcher = new Catcher();
    HttpClient::getInstance()->setCAFile(PassportPeer::caFile());
  }
  void TearDown() override {
    HttpClient* client = HttpClient::getInstance();
    // The client is a singleton that outlives the test, so a limit lowered to 1 in one test would
    // otherwise apply to the next.
    client->setTimeoutForConnect(HttpClient::kDefaultConnectTimeout);
    client->setTimeoutForRead(HttpClient::kDefaultReadTimeout);
    client->setCAFile("");
    catcher->release();
    engine::AutoreleasePool::getInstance()->clear();
  }

  // An empty base means the passport server; an empty body leaves the request data unset.
  void send(const std::string& path, HttpRequest::Type type = HttpRequest::Type::GET, const std::string& body = "",
            const std::string& base = "") {
    HttpRequest* request = HttpRequest::create();
    request->setUrl((base.empty() ? PassportPeer::baseUrl() : base) + path);
    request->setRequestType(type);
    request->setHeaders({"Content-Type: application/json; charset=utf-8"});
    if (!body.empty()) request->setRequestData(body.data(), body.size());
    request->setTag(path);
    request->setResponseCallback(catcher, engine::httpresponseSelector(&Catcher::onResponse));
    HttpClient::getInstance()->send(request);
  }
  // Returns at once if calls is already above zero, so a test that sends twice must reset the
  // counter in between.
  bool waitForCallback() {
    return pumpUntil([&] { return catcher->calls > 0; });
  }

  Catcher* catcher = nullptr;
};

TEST_F(HttpClientTest, GetReachesCallbackOnMainThreadInALaterFrame) {
  send("/server/list");
  // No frame has run since send(), so even a reply that has already arrived must not have been
  // delivered.
  EXPECT_EQ(catcher->calls, 0) << "the callback waits for a frame";
  ASSERT_TRUE(waitForCallback());
  EXPECT_EQ(catcher->calls, 1);
  EXPECT_EQ(catcher->thread, std::this_thread::get_id());
  EXPECT_TRUE(catcher->succeed) << catcher->error;
  EXPECT_EQ(catcher->code, 200);
  EXPECT_NE(catcher->body.find("\"serverId\":1"), std::string::npos) << catcher->body;
  EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
  // Empties the server's record first, so the size check below counts this request alone.
  PassportPeer::takeRequests();
  send("/config/list", HttpRequest::Type::POST, R"({"version":"100"})");
  ASSERT_TRUE(waitForCallback());
  EXPECT_TRUE(catcher->succeed) << catcher->error;
  auto lines = PassportPeer::takeRequests();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"("method":"POST")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(R"("contentType":"application/json; charset=utf-8")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(R"("body":{"version":"100"})"), std::string::npos) << lines[0];
}

TEST_F(HttpClientTest, UnknownAuthorityIsRefused) {
  for (const std::string& ca : {PassportPeer::otherCaFile(), std::string()}) {
    // Without this reset the second round would pass the wait on the first round's callback and
    // check old results.
    catcher->calls = 0;
    HttpClient::getInstance()->setCAFile(ca);
    PassportPeer::takeRequests();
    send("/server/list");
    ASSERT_TRUE(waitForCallback());
    EXPECT_FALSE(catcher->succeed) << "CA file '" << ca << "'";
    EXPECT_EQ(catcher->code, 0);
    EXPECT_FALSE(catcher->error.empty());
    EXPECT_TRUE(PassportPeer::takeRequests().empty()) << "no request may reach an unverified peer";
  }
}

TEST_F(HttpClientTest, StalledReplyEndsInReadTimeout) {
  HttpClient::getInstance()->setTimeoutForRead(1);
  send("/stall/server/list");
  ASSERT_TRUE(waitForCallback());
  EXPECT_FALSE(catcher->succeed);
  EXPECT_TRUE(catcher->timedOut) << catcher->error;
}

TEST_F(HttpClientTest, SilentPeerEndsInConnectTimeout) {
  HttpClient::getInstance()->setTimeoutForConnect(1);
  // Only the connect limit is lowered here, since timedOut does not tell which limit ran out.
  send("/server/list", HttpRequest::Type::GET, "", "https://127.0.0.1:" + std::to_string(PassportPeer::stallPort()));
  ASSERT_TRUE(waitForCallback());
  EXPECT_FALSE(catcher->succeed);
  EXPECT_TRUE(catcher->timedOut) << catcher->error;
}

TEST_F(HttpClientTest, RedirectIsFollowed) {
  send("/redirect/server/list");
  ASSERT_TRUE(waitForCallback());
  EXPECT_TRUE(catcher->succeed) << catcher->error;
  // The final status is reported, not that of the redirect.
  EXPECT_EQ(catcher->code, 200);
  EXPECT_NE(catcher->body.find("\"res\""), std::string::npos);
}

TEST_F(HttpClientTest, NonOkStatusIsNoSuccess) {
  send("/status500/server/list");
  ASSERT_TRUE(waitForCallback());
  EXPECT_FALSE(catcher->succeed);
  // The real status sets this case apart from a failed connection, which reports 0.
  EXPECT_EQ(catcher->code, 500);
  EXPECT_FALSE(catcher->body.empty()) << "the body still arrives";
}

TEST_F(HttpClientTest, TruncatedTransferFails) {
  send("/truncate/res/res-101.zip");
  ASSERT_TRUE(waitForCallback());
  EXPECT_FALSE(catcher->succeed);
  EXPECT_FALSE(catcher->error.empty());
}

TEST_F(HttpClientTest, BinaryBodyArrivesWhole) {
  send("/slow/res/res-101.zip");
  ASSERT_TRUE(waitForCallback());
  ASSERT_TRUE(catcher->succeed) << catcher->error;
  std::ifstream file(PassportPeer::dir() + "/www/res/res-101.zip", std::ios::binary);
  std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Requires more than 262144 bytes, so the comparison covers a large body; a file that could not
  // be opened reads as empty and fails here too.
  ASSERT_GT(expected.size(), 256u * 1024u);
  // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes instead of binary data.
  EXPECT_TRUE(catcher->body == expected) << catcher->body.size() << " of " << expected.size() << " bytes";
}

TEST_F(HttpClientTest, DestroyDropsTransfersInFlight) {
  send("/stall/server/list");
  unsigned int held = catcher->getReferenceCount();
  EXPECT_GT(held, 1u) << "the request holds its target while in flight";
  HttpClient::destroyInstance();
  // A request still held by the pool would keep its catcher retained, so the pool is cleared
  // before the count is checked.
  engine::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(catcher->calls, 0);
  EXPECT_EQ(catcher->getReferenceCount(), 1u) << "the dropped request let go of its target";
}

}  // namespace

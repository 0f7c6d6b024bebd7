// PomeloWrapper's per-frame delivery of what the network thread queued, fed
// through its network-thread entry points (no server needed).
// Cases: WrapperDelivery.PushBodies (table: kick body as JSON text, kick body
// that is not JSON, empty kick body, push without envelope, push whose "data"
// is not a text), WrapperDelivery.StaleGenerationDropped,
// WrapperDelivery.NetworkThreadQueuesWhileMainThreadDrains (every reply and
// push delivered once, in order; run under ThreadSanitizer, it also catches
// queues that are not locked).
#include <gtest/gtest.h>
#include <jansson.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "NetRecorder.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/String.h"
#include "network/JsonUtil.h"
#include "network/PomeloMsg.h"
#include "network/PomeloWrapper.h"
#include "support/Deadline.h"

using engine::Dictionary;
using zr::test::NetRecorder;

namespace {

class WrapperDelivery : public ::testing::Test {
 protected:
  void SetUp() override {
    // A connect that starts and fails gives the wrapper a current client generation.
    NetRecorder rec({PomeloWrapper::kNetworkNotification});
    ASSERT_EQ(wrapper()->connect("127.0.0.1", 1), 0);
    ASSERT_TRUE(zr::test::waitUntil([&] { return !rec.names().empty(); },
                                    [] { engine::Director::getInstance()->mainLoop(0); }));
    ASSERT_EQ(rec.names().size(), 1u) << "the failed connect's result";
  }
  void TearDown() override {
    wrapper()->destroyClient();
    engine::AutoreleasePool::getInstance()->clear();
  }
  static PomeloWrapper* wrapper() { return PomeloWrapper::getInstance(); }
  static long long integer(Dictionary* dict, const char* key) {
    auto* value = dynamic_cast<engine::Integer*>(dict->objectForKey(std::string(key)));
    return value ? value->getValue() : -1;
  }
};

TEST_F(WrapperDelivery, PushBodies) {
  struct Case {
    const char* name;
    const char* body;  // JSON for pushes, raw bytes for the kick
    const char* expected;  // the delivered "response" as JSON text, or null for none
  } cases[] = {
      {"onKick", "{\"reason\":\"LOGIN\"}", "{\"reason\":\"LOGIN\"}"},
      {"onKick", "kicked: LOGIN", nullptr},
      {"onKick", "", nullptr},
      {"onHorseLamp", "{\"text\":\"hi\",\"n\":2}", "{\"text\":\"hi\",\"n\":\"2\"}"},
      {"onHorseLamp", "{\"data\":5}", "{\"data\":\"5\"}"},
  };
  for (const Case& c : cases) {
    NetRecorder rec({PomeloWrapper::kNetworkNotification});
    if (std::strcmp(c.name, "onKick") == 0) {
      std::string raw = c.body;
      wrapper()->receiveEvent(c.name, raw.empty() ? nullptr : &raw[0], static_cast<int>(raw.size()),
                              wrapper()->currentGeneration());
    } else {
      json_t* body = json_loads(c.body, 0, nullptr);
      ASSERT_NE(body, nullptr) << c.body;
      wrapper()->receiveEvent(c.name, body, 0, wrapper()->currentGeneration());
      json_decref(body);
    }
    wrapper()->processInMainThread(0);
    ASSERT_EQ(rec.names().size(), 1u) << c.body;
    Dictionary* result = rec.object(PomeloWrapper::kNetworkNotification);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->valueForKey("route")->getString(), c.name);
    EXPECT_EQ(JsonUtil::getStringFromCCObject(result->objectForKey(std::string("type"))), "3");
    engine::Ref* response = result->objectForKey(std::string("response"));
    if (c.expected) {
      EXPECT_EQ(JsonUtil::getStringFromCCObject(response), c.expected) << c.body;
    } else {
      EXPECT_EQ(response, nullptr) << c.body;
    }
  }
}

TEST_F(WrapperDelivery, StaleGenerationDropped) {
  NetRecorder rec({PomeloWrapper::kNetworkNotification});
  uint64_t current = wrapper()->currentGeneration();
  json_t* body = json_pack("{s:i}", "code", 0);
  wrapper()->receiveMsg(kPomeloMsgResponse, 0, 7, current - 1, "gamelogic.userHandler.time", nullptr, body);
  wrapper()->receiveEvent("onHorseLamp", body, 0, current - 1);
  wrapper()->receiveMsg(kPomeloMsgResponse, 0, 8, current, "gamelogic.userHandler.time", nullptr, body);
  json_decref(body);
  EXPECT_EQ(wrapper()->queuedResults(), 3u);
  wrapper()->processInMainThread(0);
  EXPECT_EQ(wrapper()->queuedResults(), 0u);
  ASSERT_EQ(rec.names().size(), 1u) << "only the current client's reply";
  EXPECT_EQ(JsonUtil::getStringFromCCObject(
                rec.object(PomeloWrapper::kNetworkNotification)->objectForKey(std::string("id"))),
            "8");
}

// The network thread's side as the client's callbacks use it: replies and
// pushes appended one at a time while the main thread runs its frames.
TEST_F(WrapperDelivery, NetworkThreadQueuesWhileMainThreadDrains) {
  constexpr int kCount = 3000;
  NetRecorder rec({PomeloWrapper::kNetworkNotification});
  uint64_t generation = wrapper()->currentGeneration();
  std::atomic<bool> done{false};
  std::thread network([&] {
    for (int n = 1; n <= kCount; ++n) {
      json_t* body = json_pack("{s:i,s:i}", "code", 0, "n", n);
      wrapper()->receiveMsg(kPomeloMsgResponse, 0, n, generation, "gamelogic.userHandler.time", nullptr, body);
      wrapper()->receiveEvent("onHorseLamp", body, 0, generation);
      json_decref(body);
    }
    done = true;
  });
  bool drained = zr::test::waitUntil([&] { return done && wrapper()->queuedResults() == 0; },
                                     [] { engine::Director::getInstance()->mainLoop(0); });
  network.join();
  ASSERT_TRUE(drained);

  std::vector<long long> replies;
  std::vector<long long> pushes;
  const std::vector<std::string> names = rec.names();
  for (size_t i = 0; i < names.size(); ++i) {
    Dictionary* result = rec.object(PomeloWrapper::kNetworkNotification, i);
    ASSERT_NE(result, nullptr);
    auto* response = dynamic_cast<Dictionary*>(result->objectForKey(std::string("response")));
    ASSERT_NE(response, nullptr);
    long long n = std::stoll(response->valueForKey("n")->getString());
    if (integer(result, "type") == kPomeloMsgEvent) {
      pushes.push_back(n);
    } else {
      ASSERT_EQ(integer(result, "id"), n);
      replies.push_back(n);
    }
  }
  std::vector<long long> expected;
  for (int n = 1; n <= kCount; ++n) expected.push_back(n);
  EXPECT_EQ(replies, expected) << "each reply once, in the order the network thread queued them";
  EXPECT_EQ(pushes, expected) << "each push once, in order";
}

}  // namespace

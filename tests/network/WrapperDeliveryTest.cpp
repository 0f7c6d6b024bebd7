// PomeloWrapper's per-frame delivery of what the network thread queued, fed
// through its network-thread entry points (no server needed).
// Cases: WrapperDelivery.PushBodies (table: kick body as JSON text, kick body
// that is not JSON, empty kick body, push without envelope, push whose "data"
// is not a text), WrapperDelivery.StaleGenerationDropped.
#include <gtest/gtest.h>
#include <jansson.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "NetRecorder.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/String.h"
#include "network/JsonUtil.h"
#include "network/PomeloMsg.h"
#include "network/PomeloWrapper.h"

using engine::Dictionary;
using zr::test::NetRecorder;

namespace {

class WrapperDelivery : public ::testing::Test {
 protected:
  void SetUp() override {
    // A connect that starts and fails gives the wrapper a current client generation.
    NetRecorder rec({PomeloWrapper::kNetworkNotification});
    ASSERT_EQ(wrapper()->connect("127.0.0.1", 1), 0);
    for (int frame = 0; frame < 500 && rec.names().empty(); ++frame) {
      engine::Director::getInstance()->mainLoop(0);
      usleep(2000);
    }
    ASSERT_EQ(rec.names().size(), 1u) << "the failed connect's result";
  }
  void TearDown() override {
    wrapper()->destroyClient();
    engine::AutoreleasePool::getInstance()->clear();
  }
  static PomeloWrapper* wrapper() { return PomeloWrapper::getInstance(); }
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

}  // namespace

// The shop screens played through the game scene against the stand-in game
// server and the payment stand-in: the hub fixture's login, taps and route
// log, plus the request bodies, the currencies the server is asked to add,
// the payment outcome and screenshots into <build>/test-output/shop/.
#pragma once
#include <jansson.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "SdkFixture.h"
#include "app/util/AsyncNotificationCenter.h"
#include "app/dialogs/DialogText.h"
#include "data/model/IapData.h"
#include "data/model/IapItem.h"
#include "data/model/Shops.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "screens/shop/ShopText.h"
#include "network/NetManager.h"
#include "network/NetRecorder.h"
#include "platform/PYLKManager.h"

namespace zr::test {

class ShopTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(jniEnv()->PushLocalFrame(256), 0);
    AsyncNotificationCenter::getInstance()->start();
    journal(kIapClass);
    // Successful payments reach the server's payment platform, as on a phone.
    ASSERT_GT(session.paymentPort(), 0) << session.log();
    const std::string platform = "http://127.0.0.1:" + std::to_string(session.paymentPort());
    callJava<void>(kIapClass, "setPlatform", "(Ljava/lang/String;)V", jstr(platform.c_str()));
  }
  void TearDown() override {
    callJava<void>(kIapClass, "setPlatform", "(Ljava/lang/String;)V", jstr(""));
    callJava<void>(kIapClass, "setOutcome", "(Ljava/lang/String;)V", jstr("success"));
    PYLKManager::getInstance()->reset();
    jniEnv()->PopLocalFrame(nullptr);
    HubTest::TearDown();
  }

  // The bodies the server received for a route since mark().
  std::vector<json_t*> bodies(const std::string& route) {
    std::vector<json_t*> out;
    std::vector<json_t*> all = session.received();
    for (size_t i = 0; i < all.size(); ++i) {
      const char* r = json_string_value(json_object_get(all[i], "route"));
      if (i >= seen && r && route == r) out.push_back(json_incref(json_object_get(all[i], "body")));
      json_decref(all[i]);
    }
    return out;
  }
  int count(const std::string& route) {
    std::vector<json_t*> b = bodies(route);
    for (json_t* j : b) json_decref(j);
    return static_cast<int>(b.size());
  }
  static int intOf(json_t* body, const char* key) {
    json_t* v = json_object_get(body, key);
    if (json_is_integer(v)) return static_cast<int>(json_integer_value(v));
    return json_is_string(v) ? std::atoi(json_string_value(v)) : -1;
  }

  // An operator route and its answer.
  void grant(const std::function<int()>& send, const std::string& route) {
    NetRecorder rec({route});
    ASSERT_GT(send(), 0) << route;
    ASSERT_TRUE(until([&] { return rec.count(route) == 1; })) << route;
    frames(1);
  }
  void enoughForEveryDraw() {
    grant([] { return NetManager::getInstance()->requestPlayerAddCoin(20000); }, "gamelogic.testHandler.playerAddCoin");
    grant([] { return NetManager::getInstance()->requestPlayerAddFriendPoint(60000); },
          "gamelogic.testHandler.playerAddFriendPoint");
  }

  // The text of the newest common dialog's message, or empty.
  std::string dialogText() {
    CommonPopUpView* d = dialog();
    return d && d->getMessageLabel() ? d->getMessageLabel()->getStringValue() : std::string();
  }

  // A widget by name under a given node, failing the test on a miss.
  static engine::ui::Widget* in(engine::Node* root, const std::string& name) {
    engine::ui::Widget* w = find(root, name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Taps a widget found under a node (not only on the scene's screen).
  void tapIn(engine::Node* root, const std::string& name) {
    frames(1);
    EXPECT_TRUE(until([&] { return !game->isTouchProtected(); })) << "shielded before " << name;
    if (engine::ui::Widget* w = in(root, name)) tapAt(centreOf(w));
  }

  static std::string shot(const std::string& name) {
    std::string folder = binaryDir() + "/test-output/shop/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    if (!rt) return std::string();
    rt->beginWithClear(0.1f, 0.1f, 0.1f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string path = folder + name + ".png";
    return rt->saveToFile(path) ? path : std::string();
  }
};

}  // namespace zr::test

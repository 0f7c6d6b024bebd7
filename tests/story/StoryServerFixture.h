// The battle screen's story battles and tutorials, and the card-group
// editor, played through the game scene against the stand-in game server:
// the hub fixture's login, taps and screenshots, plus the server's test
// routes (a player's tutorial state, a refused next request).
#pragma once
#include <string>

#include "HubFixture.h"
#include "NetRecorder.h"
#include "engine/Dictionary.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "pc_json.h"

namespace zr::test {

class StoryServerTest : public HubTest {
 protected:
  // Sends a test route with a JSON body and waits for its answer (the reply).
  engine::Dictionary* operate(const std::string& route, const std::string& body) {
    NetRecorder rec({route});
    auto* params = dynamic_cast<engine::Dictionary*>(JsonUtil::getCCObjectFromString(body.c_str()));
    EXPECT_NE(params, nullptr) << body;
    if (!params) return nullptr;
    EXPECT_GT(NetManager::getInstance()->request(route.c_str(), params), 0) << route;
    EXPECT_TRUE(until([&] { return rec.count(route) == 1; })) << route << "\n" << session.log();
    return rec.count(route) == 1 ? rec.object(route) : nullptr;
  }
  // The server's next `times` requests of "handler.method" answer `code`.
  void failNext(const std::string& route, int code, int times = 1) {
    operate("gamelogic.gameHandler.failNext", "{\"route\":\"" + route + "\",\"code\":" + std::to_string(code) +
                                                  ",\"times\":" + std::to_string(times) + "}");
  }
  // The bodies the server received on the route since the test began.
  std::vector<std::string> bodiesOf(const std::string& route) {
    std::vector<std::string> out;
    for (json_t* entry : session.received()) {
      if (route == json_string_value(json_object_get(entry, "route"))) {
        char* text = json_dumps(json_object_get(entry, "body"), JSON_SORT_KEYS | JSON_COMPACT);
        out.push_back(text ? text : "");
        pc_jsonp_free(text);
      }
      json_decref(entry);
    }
    return out;
  }
  // The running scene into <build>/test-output/<folder>/<name>.png.
  static std::string shot(const std::string& folder, const std::string& name) {
    std::string dir = binaryDir() + "/test-output/" + folder + "/";
    engine::FileUtils::getInstance()->createDirectory(dir);
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    if (!rt) return std::string();
    rt->beginWithClear(0.1f, 0.1f, 0.1f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string path = dir + name + ".png";
    return rt->saveToFile(path) ? path : std::string();
  }
};

}  // namespace zr::test

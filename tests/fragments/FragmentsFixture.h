// The hub fixture (a logged-in sample player on the stand-in game server, the
// scene running, taps through the touch dispatcher) with what the fragment
// and draw-result screens need: operator grants, counts of the requests the
// server received by route, the dialogs on show by class, and screenshots
// into <build>/test-output/fragments/.
#pragma once
#include <string>

#include "HubFixture.h"
#include "engine/Integer.h"
#include "network/NetManager.h"

namespace zr::test {

class FragmentsTest : public HubTest {
 protected:
  // How many requests of the route the server has received in all.
  int count(const std::string& route) {
    int n = 0;
    for (json_t* r : session.received()) {
      const char* name = json_string_value(json_object_get(r, "route"));
      n += name && route == name;
      json_decref(r);
    }
    return n;
  }
  // An operator route with one integer field, answered before it returns.
  void grant(const std::string& route, const char* key, int value) {
    const int before = count(route);
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(engine::Integer::create(value), key);
    ASSERT_GT(NetManager::getInstance()->request(route.c_str(), body), 0);
    ASSERT_TRUE(until([&] { return count(route) == before + 1; }));
    frames(5);
  }
  // Fragments granted into their fragment bag.
  void grantFragments(int itemId, int n) {
    const int before = count("gamelogic.testHandler.addSth");
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(engine::Integer::create(itemId), "itemId");
    body->setObject(engine::Integer::create(n), "count");
    body->setObject(engine::Integer::create(1), "fragment");
    ASSERT_GT(NetManager::getInstance()->request("gamelogic.testHandler.addSth", body), 0);
    ASSERT_TRUE(until([&] { return count("gamelogic.testHandler.addSth") == before + 1; }));
    frames(5);
  }
  // The newest dialog of that class on the dialog layer, or null.
  template <class T>
  T* shown() const {
    T* last = nullptr;
    for (engine::Node* n : game->getPopUpLayer()->getChildren()) {
      if (auto* d = dynamic_cast<T*>(n)) last = d;
    }
    return last;
  }
  template <class T>
  int shownCount() const {
    int n = 0;
    for (engine::Node* c : game->getPopUpLayer()->getChildren()) n += dynamic_cast<T*>(c) != nullptr;
    return n;
  }
  // A tap at a widget's centre, once the scene's shield is down.
  void tapWidget(engine::ui::Widget* w) {
    ASSERT_NE(w, nullptr);
    frames(1);
    EXPECT_TRUE(until([&] { return !game->isTouchProtected(); }));
    tapAt(centreOf(w));
  }
  static std::string shot(const std::string& name) {
    std::string folder = binaryDir() + "/test-output/fragments/";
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

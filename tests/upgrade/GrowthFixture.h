// The growth screens (strengthen, upgrade, evolution) against the stand-in
// game server: the scene fixture's login and frames, screens opened by
// state, named taps (once or twice in a frame), the server's request bodies,
// cards, items and levels granted through the operator routes, and
// screenshots into <build>/test-output/upgrade/.
#pragma once
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneServerFixture.h"
#include "app/GameScene.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Integer.h"
#include "engine/RenderTexture.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"

namespace zr::test {

class GrowthServer : public zr::test::SceneServerFixture {
 protected:
  // The body of the last request of the route the server received (a new reference).
  json_t* lastBody(const std::string& route) {
    json_t* out = nullptr;
    for (json_t* r : session.received()) {
      const char* name = json_string_value(json_object_get(r, "route"));
      if (name && route == name) {
        if (out) json_decref(out);
        out = json_incref(json_object_get(r, "body"));
      }
      json_decref(r);
    }
    return out;
  }
  BaseLayer* open(int state, int sub) {
    game->setNextState(state, sub);
    until([&] { return game->getNextState() == kGameStateNone && game->getFadeState() == kFadeStateIdle; });
    until([&] { return !game->isTouchProtected(); });
    return game->getCurLayer();
  }
  static engine::ui::Widget* rootOf(engine::Node* screen) {
    for (engine::Node* node : screen->getChildren())
      for (engine::Node* inner : node->getChildren())
        if (auto* group = dynamic_cast<engine::ui::TouchGroup*>(inner)) return group->getRootWidget();
    return nullptr;
  }
  static void tapNow(engine::ui::Widget* root, const std::string& name) {
    engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(root, name);
    ASSERT_NE(w, nullptr) << name;
    engine::Vec2 at = w->convertToWorldSpace(engine::Vec2(w->getSize().width / 2, w->getSize().height / 2));
    engine::Director::getInstance()->getTouchDispatcher()->touchBegan(1, at);
    engine::Director::getInstance()->getTouchDispatcher()->touchEnded(1, at);
  }
  // Two taps in the same frame: what a double tap gives the screen.
  static void doubleTap(engine::ui::Widget* root, const std::string& name) {
    tapNow(root, name);
    tapNow(root, name);
  }
  // Until the screen takes taps again: the shield down and the last dialog
  // gone (a closing dialog still takes the taps meant for the screen).
  void untilScreenTakesTaps() {
    ASSERT_TRUE(until([&] {
      if (game->isTouchProtected()) return false;
      for (engine::Node* child : game->getPopUpLayer()->getChildren())
        if (dynamic_cast<CommonPopUpView*>(child)) return false;
      return true;
    }));
  }
  // The OK button of the cost or confirmation dialog on show, tapped twice.
  void confirmDialogTwice() {
    frames(15);
    CommonPopUpView* dialog = nullptr;
    for (engine::Node* child : game->getPopUpLayer()->getChildren())
      if (auto* d = dynamic_cast<CommonPopUpView*>(child); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr);
    doubleTap(dialog->getRootPanel(), "button_1");
  }
  void operatorCall(const std::string& route, engine::Dictionary* body) {
    const int before = received(route);
    ASSERT_GT(NetManager::getInstance()->request(route.c_str(), body), 0);
    ASSERT_TRUE(until([&] { return received(route) == before + 1; })) << session.log();
    frames(3);
  }
  // A new card of the type from the server, its uid once the bag holds it.
  int grantCard(int type) {
    CardBagData* bag = GetGameData()->getCardBagData();
    std::vector<int> known;
    for (const engine::DictElement& e : bag->getCards()->elements()) known.push_back(static_cast<CardData*>(e.object)->getUid());
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(engine::Integer::create(type), "itemId");
    body->setObject(engine::Integer::create(1), "count");
    operatorCall("gamelogic.testHandler.addSth", body);
    EXPECT_GT(NetManager::getInstance()->requestAllCardInfo(), 0);
    int uid = 0;
    until([&] {
      for (const engine::DictElement& e : bag->getCards()->elements()) {
        auto* c = static_cast<CardData*>(e.object);
        if (c->getType() == type && std::find(known.begin(), known.end(), c->getUid()) == known.end()) uid = c->getUid();
      }
      return uid != 0;
    });
    return uid;
  }
  void grantItem(int itemId, int count) {
    const int held = GetGameData()->getBagData()->getItemNumById(itemId);
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(engine::Integer::create(itemId), "itemId");
    body->setObject(engine::Integer::create(count), "count");
    operatorCall("gamelogic.testHandler.addSth", body);
    ASSERT_GT(NetManager::getInstance()->requestBagInfo(), 0);
    ASSERT_TRUE(until([&] { return GetGameData()->getBagData()->getItemNumById(itemId) == held + count; }));
  }
  // The bag without any of the item, on the server and here.
  void takeItems(int itemId) {
    const int held = GetGameData()->getBagData()->getItemNumById(itemId);
    if (held == 0) return;
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(engine::Integer::create(itemId), "itemId");
    body->setObject(engine::Integer::create(-held), "count");
    operatorCall("gamelogic.testHandler.addSth", body);
    ASSERT_GT(NetManager::getInstance()->requestBagInfo(), 0);
    ASSERT_TRUE(until([&] { return GetGameData()->getBagData()->getItemNumById(itemId) == 0; }));
  }
  void setCardLevel(int uid, int level, int vipLevel) {
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(engine::Integer::create(uid), "cardUid");
    body->setObject(engine::Integer::create(level), "level");
    body->setObject(engine::Integer::create(vipLevel), "vipLevel");
    operatorCall("gamelogic.testHandler.setCardLevel", body);
    GetGameData()->getVipData()->setVipLv(vipLevel);
    ASSERT_GT(NetManager::getInstance()->requestAllCardInfo(), 0);
    CardBagData* bag = GetGameData()->getCardBagData();
    ASSERT_TRUE(until([&] { return bag->getCardByUid(uid) && bag->getCardByUid(uid)->getLevel() == level; }));
  }
  // The running scene into <build>/test-output/upgrade/<name>.png.
  static void screenshot(const std::string& name) {
    const std::string folder = std::string(ZR_ASSETS_DIR) + "/../test-output/upgrade/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0.15f, 0.2f, 0.3f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    EXPECT_TRUE(rt->saveToFile(folder + name + ".png"));
  }
};

}  // namespace zr::test

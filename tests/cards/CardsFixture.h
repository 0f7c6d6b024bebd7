// A running game scene on the sample tables with a player of our own: cards
// owned by uid (grouped or locked at will), texts of our own, taps on named
// widgets and on card slots, the game's replies fed to the network manager
// as the server would send them, and screenshots into the test output.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SampleTables.h"
#include "SentRequests.h"
#include "app/GameScene.h"
#include "app/UIDataSharer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/TextScramble.h"
#include "data/config/CardLevelConfig.h"
#include "data/config/SkillInfoConfig.h"
#include "data/config/SkillLevelConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/LabelTTF.h"
#include "engine/NotificationCenter.h"
#include "app/dialogs/ReconnectPopup.h"
#include "engine/PlistReader.h"
#include "engine/RenderTexture.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "network/ZRNetMsg.h"
#include "ui/UiFixture.h"

namespace zr::test {

class CardsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::FileUtils::getInstance()->setSearchPaths({workDir() + "/", binaryDir() + "/assets/"});
    // The game's sample texts; a test may add its own.
    std::string bytes = engine::FileUtils::getInstance()->getStringFromFile(sourceDir() + "/assets/loc/zh-Hans.plist");
    texts = engine::PlistReader::dictionaryFromBuffer(bytes.data(), bytes.size());
    ASSERT_NE(texts, nullptr);
    texts->retain();
    LocalizationUtil::getInstance()->setTable(texts);
    loadSampleTables();
    loadText(*GetSkillInfoConfig(), sampleTable("skill.txt"));
    loadText(*GetCardLevelConfig(), sampleTable("cardlevel.txt"));
    loadText(*GetSkillLevelConfig(), sampleTable("skilllevel.txt"));
    GetGameData()->reset();
    UIDataSharer::getInstance()->resetAll();
    forgetSent();
    GetGameData()->getTutorialData()->setStep(TutorialData::kStepDone);
    PlayerData* player = GetGameData()->getPlayerData();
    player->setCardMax(40);
    player->setCardGroupMax(1);
    player->setCoin(500);
    engine::Dictionary* groups = engine::Dictionary::create();
    groups->setObject(engine::String::create("0"), "usingId");
    bag()->parseCardGroups(groups);
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 1000000, false,
                                                                    [this](float) { dropReconnectDialog(); });
  }
  void TearDown() override {
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    forgetSent();
    if (game) GameScene::destroyInstanceForTests();
    GetGameData()->reset();
    UIDataSharer::getInstance()->resetAll();
    LocalizationUtil::getInstance()->setTable(nullptr);
    if (texts) texts->release();
    UiTest::TearDown();
  }

  static CardBagData* bag() { return GetGameData()->getCardBagData(); }
  static UIDataSharer* sharer() { return UIDataSharer::getInstance(); }

  static CardData* own(int uid, int type, int level = 1, bool locked = false) {
    CardData* card = CardData::create();
    card->loadWithData(uid, 0, type, level, 1, 1, 100000);
    card->setLock(locked ? 1 : 0);
    bag()->addCardData(card);
    return card;
  }
  // Puts the owned cards into group 0 (the first is the captain).
  static void group(const std::vector<int>& uids) {
    engine::Dictionary* d = engine::Dictionary::create();
    for (size_t i = 0; i < uids.size(); ++i) {
      d->setObject(engine::String::create(std::to_string(i)), std::to_string(uids[i]));
    }
    if (!uids.empty()) d->setObject(engine::String::create(std::to_string(uids[0])), "leaderCardUid");
    bag()->getCardGroup(0)->parse(d);
  }

  void setText(const std::string& key, const std::string& text) {
    texts->setObject(engine::String::create(text), key);
    LocalizationUtil::getInstance()->setTable(texts);
  }

  // The scene on stage, past its logo, in game.
  void startScene() {
    TextScramble::installHook();
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    engine::Director::getInstance()->replaceScene(game);
    for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) {
      engine::Director::getInstance()->mainLoop(1.0f / 30);
    }
    game->m_currentState = kGameStateTown;
  }
  // Switches to a state and steps until it is on show and the cover is gone.
  BaseLayer* open(int state, int sub) {
    game->setNextState(state, sub);
    for (int i = 0; i < 300 && (game->getNextState() != kGameStateNone || game->getFadeState() != kFadeStateIdle ||
                                game->isTouchProtected());
         ++i) {
      step(1, 1.0f / 30);
    }
    settle();
    return game->getCurLayer();
  }
  // The frames after a tap; requests left unanswered (no server here) do
  // not keep the screen shielded.
  void settle() {
    step(20, 1.0f / 30);
    if (game) {
      game->clearTouchDelegates();
      game->clearProcessDelegates();
    }
    for (int i = 0; i < 300 && game && game->isTouchProtected(); ++i) step(1, 1.0f / 30);
  }
  void tapWidget(engine::ui::Widget* root, const std::string& name) {
    settle();
    engine::ui::Widget* w = engine::ui::Helper::seekWidgetByName(root, name);
    ASSERT_NE(w, nullptr) << name;
    tap(w->convertToWorldSpace(engine::Vec2(w->getSize().width / 2, w->getSize().height / 2)));
  }
  // A widget's box in window points, and whether two boxes share any area
  // (touching edges do not count).
  static engine::Rect worldBox(engine::ui::Widget* w) {
    const engine::Vec2 a = w->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = w->convertToWorldSpace(engine::Vec2(w->getSize().width, w->getSize().height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
  }
  static bool overlaps(engine::ui::Widget* a, engine::ui::Widget* b) {
    const engine::Rect r = worldBox(a).intersection(worldBox(b));
    return r.size.width > 0 && r.size.height > 0;
  }
  // The root widget of a screen's layout (its first node's touch group).
  static engine::ui::Widget* rootOf(engine::Node* screen) {
    for (engine::Node* node : screen->getChildren())
      for (engine::Node* inner : node->getChildren())
        if (auto* group = dynamic_cast<engine::ui::TouchGroup*>(inner)) return group->getRootWidget();
    return nullptr;
  }
  // The toast on show, or empty.
  std::string toast() {
    for (engine::Node* child : game->getMessageLayer()->getChildren()) {
      auto* plate = dynamic_cast<engine::Sprite*>(child);
      if (!plate || !plate->isVisible()) continue;
      for (engine::Node* inner : plate->getChildren())
        if (auto* label = dynamic_cast<engine::LabelTTF*>(inner)) return label->getString();
    }
    return std::string();
  }
  // Requests wait in the network manager's resend list without a server.
  int sentCount(const std::string& route) {
    int n = 0;
    for (const std::string& r : sentRoutes()) n += r == route;
    return n;
  }
  static engine::Dictionary* lastBody(const std::string& route) {
    engine::Dictionary* body = nullptr;
    for (engine::Ref* item : *NetManager::getInstance()->getFailedMsgs())
      if (auto* msg = dynamic_cast<ZRNetMsg*>(item); msg && msg->getRoute() == route) body = msg->getData();
    return body;
  }
  // The scene's reconnect watchdog answers the waiting requests with its
  // dialog once; the dialog is taken away at once so it never covers a tap.
  void dropReconnectDialog() {
    if (!game) return;
    std::vector<engine::Node*> shown = game->getTopPopUpLayer()->getChildren();
    for (engine::Node* child : shown) {
      if (dynamic_cast<ReconnectPopup*>(child) || child == game->getDisconnectPopUp()) {
        child->removeFromParentAndCleanup(false);
      }
    }
  }
  // A reply of the server to the route, with the request echoed.
  static void reply(const std::string& route, engine::Dictionary* response, engine::Dictionary* request,
                    const char* code = "0") {
    engine::Dictionary* result = engine::Dictionary::create();
    result->setObject(engine::Integer::create(1), "type");
    result->setObject(engine::Integer::create(0), "status");
    result->setObject(engine::String::create(route), "route");
    if (!response) response = engine::Dictionary::create();
    response->setObject(engine::String::create(code), "code");
    result->setObject(response, "response");
    if (request) result->setObject(request, "request");
    NetManager::getInstance()->onReceiveMsgFromServer(result);
  }
  // The running scene into <build>/test-output/cards/<name>.png.
  static std::string screenshot(const std::string& name) {
    std::string folder = binaryDir() + "/test-output/cards/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::RenderTexture* rt = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!rt) return std::string();
    rt->beginWithClear(0.15f, 0.2f, 0.3f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    std::string path = folder + name + ".png";
    return rt->saveToFile(path) ? path : std::string();
  }

  GameScene* game = nullptr;
  engine::Dictionary* texts = nullptr;
};

}  // namespace zr::test

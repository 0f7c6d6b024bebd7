// The battle screen opened through the game scene on the sample tables and
// assets, in the resolution class a derived fixture asks for, with the start
// and end replies delivered as the network layer delivers them (the battle
// data filled, then the route's notification).
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/TextScramble.h"
#include "battle/BattleLayer.h"
#include "animation/ZRCharaInst.h"
#include "battle/PlayerLevelUpLayer.h"
#include "battle/SettlementLayer.h"
#include "battle/rules/BattleDrawCardData.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "battle/support/BattleTables.h"
#include "battle/support/HeadlessBattle.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/PlayerConfig.h"
#include "data/config/ItemInfoConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "data/model/WireValue.h"
#include "dialogs/SentRequests.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/GLView.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"
#include "engine/String.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "network/ZRNetMsg.h"
#include "support/TestDirs.h"
#include "engine/ui/TouchGroup.h"
#include "ui/UiFixture.h"

namespace zr::test {

// The whole number is the key into the map table, where SetUpTestSuite checks that it exists and
// headless() reads the formation; fillPlayer splits the same number into the ids the model wants.
// Another map therefore needs a row in mapinfo.txt.
constexpr int kMap = 30202;
// startBattle and headless() share this seed, so a battle on the screen and one without it draw
// from the same random stream and their outcomes can be compared.
constexpr unsigned kSeed = 4242;
constexpr const char* kStart = "gamelogic.battleHandler.startBattle2StepBegin2";
constexpr const char* kEnd = "gamelogic.battleHandler.startBattle2StepEnd2";

// Gives null when the text parses to something other than a dictionary, an array for instance,
// because the cast fails.
inline engine::Dictionary* jsonDict(const std::string& json) {
  return dynamic_cast<engine::Dictionary*>(JsonUtil::getCCObjectFromString(json.c_str()));
}

// A reply as the network layer hands it to the screens.
inline engine::Dictionary* replyWithCode(int code) {
  // The code goes in as a string while status stays a plain 0: replyWithCode(0) parses
  // {"status":0,"response":{"code":"0"}}. A non-zero code thus stands for a refusal in the
  // response, not for a failed transport.
  return jsonDict(R"({"status":0,"response":{"code":")" + std::to_string(code) + R"("}})");
}

// A test usually calls startBattle, then runToEnd, then deliverEnd, and compares with headless().
// Derived fixtures steer the set-up through resolutionClass and beforeBattle, since SetUp already
// leaves the battle screen open in its formation.
class BattleScreen : public UiTest {
 protected:
  // Runs once per suite. A failure is kept in the static loaded and loadError, and SetUp asserts
  // on them, so each test reports the cause instead of running on missing tables.
  static void SetUpTestSuite() {
    TextScramble::installHook();
    loaded = loadSampleTables(sourceDir() + "/assets/tables", &loadError);
    // Opened in binary mode so the loader gets the bytes as they are in the file, with no line-end
    // translation; the two tables below are read the same way.
    std::ifstream in(sourceDir() + "/assets/tables/mapinfo.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    loadTableText(GetMapInfoConfig(), text.str());
    std::ifstream players(sourceDir() + "/assets/tables/player.txt", std::ios::binary);
    std::stringstream playerText;
    playerText << players.rdbuf();
    loadTableText(GetPlayerConfig(), playerText.str());
    std::ifstream items(sourceDir() + "/assets/tables/item.txt", std::ios::binary);
    std::stringstream itemText;
    itemText << items.rdbuf();
    loadTableText(GetItemInfoConfig(), itemText.str());
    // The lookup turns loaded false when the map table has no row for kMap, even if the sample
    // tables loaded.
    loaded = loaded && GetMapInfoConfig()->getDatByID(kMap);
  }
  // The resolution class the screen is laid out in; the window takes its
  // design size.
  virtual int resolutionClass() const { return kUIFileResourceType960; }
  // Model changes a derived fixture makes before the screen enters.
  virtual void beforeBattle() {}

  void SetUp() override {
    ASSERT_TRUE(loaded) << loadError;
    UiTest::SetUp();
    // Set before the scene is created, so its layers are built for this class. The setting is
    // global, and TearDown puts it back to 960 for the fixtures that follow.
    UIUtil::setUIFileResourceType(resolutionClass());
    engine::Size design = UIUtil::getDesignSize(resolutionClass());
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    view->setFrameSize(design.width, design.height);
    // Frame and design size are equal, so ExactFit scales by one and a point on the window is the
    // same point in the layout.
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
    auto* fu = engine::FileUtils::getInstance();
    fu->setSearchPaths({workDir() + "/", binaryDir() + "/assets/"});
    fu->setWritablePath(workDir() + "/");
    TextScramble::installHook();
    ASSERT_TRUE(LocalizationUtil::getInstance()->reloadData());
    // The game data is shared by the process, so it is emptied before fillPlayer; otherwise cards
    // or progress of an earlier test would mix with the sample player.
    GetGameData()->reset();
    fillPlayer();
    forgetSent();
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    engine::Director::getInstance()->replaceScene(game);
    // Waits for a first layer with its fade finished, for at most 300 steps of 1/30 second, which
    // is ten seconds of game time.
    for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) step(1, 1.0f / 30);
    // Written directly, so the scene changes to the battle as if from the level screen, without
    // that screen being opened.
    game->m_currentState = kGameStateSelectLevel;
    // The last moment to change the model: the sample player is in place and the battle layer does
    // not exist yet, so it is built from the changed values.
    beforeBattle();
    game->setNextState(kGameStateBattle, 0);
    // The condition also assigns: the cast gives null while another layer is current, so after the
    // loop screen is either the battle layer or null, which the assertion catches.
    for (int i = 0; i < 300 && !(screen = dynamic_cast<BattleLayer*>(game->getCurLayer())); ++i) step(1, 1.0f / 30);
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
  }
  // The scene is destroyed first, while the model and the localization table its layers use are
  // still there; only then are those cleared.
  void TearDown() override {
    forgetSent();
    GameScene::destroyInstanceForTests();
    HeadlessBattle::releaseAll();
    GetGameData()->reset();
    LocalizationUtil::getInstance()->setTable(nullptr);
    UIUtil::setUIFileResourceType(kUIFileResourceType960);
    UiTest::TearDown();
    zr::animation::ZRCharactorManager::purgeCharactorManager();
  }

  // The group refers to cards by the first number of their rows, 1001 to 1005, and the leader is
  // one of them, so a number changed in one place has to change in the others.
  static void fillPlayer() {
    GameData* g = GetGameData();
    const char* cards =
        "[[1001,12002,0,20,3,0,3,0],[1002,11002,0,20,3,0,3,0],[1003,13002,0,20,3,0,3,0],"
        "[1004,14002,0,20,3,0,3,0],[1005,15002,0,20,3,0,3,0]]";
    g->getCardBagData()->parse(dynamic_cast<engine::Array*>(JsonUtil::getCCObjectFromString(cards)));
    g->getPlayerData()->parse(jsonDict(R"({"userid":424242,"level":12,"exp":300,"money":5000,"coin":100,)"
                                       R"("leadership":80,"cardPosMax":14,"cardGroupMax":2,"strength":40})"));
    g->getCardBagData()->parseCardGroups(jsonDict(
        R"({"usingId":0,"groups":{"0":{"1001":"7","1002":"11","1003":"3","1004":"5","1005":"9",)"
        R"("leaderCardUid":"1001","friendPos":"13"}}})"));
    g->getTutorialData()->parse(jsonDict(R"({"nowStep":9,"branches":0})"));
    g->getMapData()->setIsActMap(false);
    // 30202 gives mode 30202 / 10000 = 3, big map 302 % 100 = 2 and level 30202 % 100 = 2.
    g->getMapData()->setCurrentModeId(kMap / 10000);
    g->getMapData()->setCurrentMapBigId(kMap / 100 % 100);
    g->getMapData()->setCurrentLevelId(kMap % 100);
  }

  // The start reply: the network layer seeds the battle data, then posts.
  void deliverStart(unsigned seed) {
    // The stream has to be filled before the post, because the screen begins the battle on it when
    // the notification arrives.
    GetGameData()->getBattleData()->fillRandomNumbers(seed);
    GetGameData()->getBattleData()->setIsWin(true);
    engine::NotificationCenter::getInstance()->postNotification(kStart, replyWithCode(0));
  }
  // Posts the code and nothing else. A test that looks at the gains has to fill the settlement in
  // the battle data before calling this.
  void deliverEnd(int code) { engine::NotificationCenter::getInstance()->postNotification(kEnd, replyWithCode(code)); }

  int sentCount(const std::string& route) {
    int n = 0;
    for (const std::string& r : sentRoutes()) n += r == route;
    return n;
  }
  // Looks through the manager's failed messages, and a later match replaces an earlier one, so the
  // result is the last in list order, or null when the route is not there.
  ZRNetMsg* lastOf(const std::string& route) {
    ZRNetMsg* found = nullptr;
    for (engine::Ref* item : *NetManager::getInstance()->getFailedMsgs())
      if (auto* m = dynamic_cast<ZRNetMsg*>(item); m && m->getRoute() == route) found = m;
    return found;
  }

  // One reply answers both taps, so a test can check with sentCount that the second tap sent
  // nothing. The assertion at the end returns from this helper alone; the calling test goes on
  // unless it checks for a fatal failure.
  void startBattle() {
    screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    screen->onStartBtnTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);  // a double tap
    deliverStart(kSeed);
    for (int i = 0; i < 600 && screen->getState() != BattleLayer::kStateRunning; ++i) step(1, 1.0f / 30);
    ASSERT_EQ(screen->getState(), BattleLayer::kStateRunning);
  }
  // Frames until the rules have ended (the screen's own schedule ticks them).
  void runToEnd(const std::function<void(int)>& onFrame = nullptr) {
    // onFrame runs before its frame is stepped, so a tap made there belongs to that frame. The
    // limit of 20000 frames at 1/60 is about 333 seconds of battle.
    for (int i = 0; i < 20000 && screen->getState() == BattleLayer::kStateRunning; ++i) {
      if (onFrame) onFrame(i);
      step(1, 1.0f / 60);
    }
    ASSERT_EQ(screen->getState(), BattleLayer::kStateEnded);
  }
  // Without a server the scene offers to reconnect; the pictures show the screen.
  // The overlay layers keep their own root widget, which holds the widgets
  // laid on them.
  void clearDialogs() {
    for (engine::Node* layer : {game->getPopUpLayer(), game->getTopPopUpLayer()}) {
      auto* group = dynamic_cast<engine::ui::TouchGroup*>(layer);
      // A copy of the child list, because removeFromParent changes the list being walked.
      std::vector<engine::Node*> shown(layer->getChildren().begin(), layer->getChildren().end());
      for (engine::Node* child : shown)
        if (!dynamic_cast<PlayerLevelUpLayer*>(child) && !(group && child == group->getRootWidget())) child->removeFromParent();
    }
  }
  // Removes the open dialogs from the scene for good, so a test that still needs one must take its
  // picture later.
  std::string screenshot(const std::string& name) {
    clearDialogs();
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::RenderTexture* rt = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    rt->beginWithClear(0, 0, 0, 0);
    // The scene is drawn by hand between begin and end, which sends the drawing into the texture
    // instead of the window.
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    engine::FileUtils::getInstance()->createDirectory(binaryDir() + "/test-output/battlescreen");
    std::string path = binaryDir() + "/test-output/battlescreen/" + name + ".png";
    rt->saveToFile(path);
    return path;
  }

  // The same battle without a screen: seed, cards in the group's order, the
  // map's formation and the player's recorded super-skill taps.
  BattleOutcome headless(const std::vector<int>& superSkills) {
    // The cards come from the model as it is at the time of the call, not from what the screen
    // sent, so a change made to the group after the start shows up here too.
    BattleSetup setup;
    setup.seed = kSeed;
    setup.embattleId = GetMapInfoConfig()->getDatByID(kMap)->getEmbattleId();
    CardBagData* bag = GetGameData()->getCardBagData();
    setup.cards = HeadlessBattle::cardsFromGroup(bag->getCurrCardGroup(), [bag](int uid) { return bag->getCardByUid(uid); },
                                                 nullptr);
    // The taps are a flat list read in pairs: {a, b, c, d} becomes (a, b) and (c, d). Testing i +
    // 1 against the size skips a last number without a partner and handles an empty list, where
    // size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < superSkills.size(); i += 2) setup.superOrders.emplace_back(superSkills[i], superSkills[i + 1]);
    return HeadlessBattle::run(setup, false, false);
  }

  // One copy for BattleScreen and the fixtures derived from it.
  static inline bool loaded = false;
  static inline std::string loadError;
  GameScene* game = nullptr;
  // Points at a layer the scene holds; nothing here keeps it alive once the scene moves to another
  // one.
  BattleLayer* screen = nullptr;
};

}  // namespace zr::test

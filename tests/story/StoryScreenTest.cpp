// Story battles and the battle screen's tutorials opened through the game
// scene on the sample tables and assets, with the game data filled as the
// server's replies fill it. Cases:
//   Pacing/StoryDeterminism.SameEndWhateverThePacing   a story level played at once, with slow dialogue
//                       taps, with pauses, or after a battle that left its own stream behind: the same turn,
//                       result and every card's cell, HP and buffs
//   Branches/BranchTutorial.TriggersOnceInItsMap   change position, melee, speed, heal: the dialogue, the
//                       overlay's sub-step and the kind saved, the lane marker on its enemy class;
//                       with every kind done, none
//   StoryScreen.HealHintPointsToTheEmptiestLane   lanes 1, 2, 3 holding 2, 1, 1 cards: lane 2's first free cell
//   StoryScreen.DragStepTakesOnlyTheTaughtCell    tutorial step 1: another card cannot be touched, another
//                       cell sends the card back, cell 12 places it and moves the tutorial on
//   StoryScreen.StoryHintReleasesTheRulesWhenASuperSkillFires   map 10202's hint holds the rules; a tap that
//                       fires the hinted card's super skill lets them run again; the energy bar shown
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/SettingCache.h"
#include "app/UserSetting.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/TextScramble.h"
#include "battle/BattleBubble.h"
#include "battle/BattleCardView.h"
#include "battle/BattleEnergyBar.h"
#include "battle/BattleLayer.h"
#include "battle/TutorialSubView1.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "battle/support/BattleTables.h"
#include "battle/support/HeadlessBattle.h"
#include "data/config/BattleDialogConfig.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/EnemyInfoConfig.h"
#include "data/config/MapEmbattleInfoConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/PlayerConfig.h"
#include "data/config/StoryConfig.h"
#include "data/config/TutorialConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"
#include "network/JsonUtil.h"
#include "screens/login/TutorialLayer.h"
#include "support/TestDirs.h"
#include "ui/UiFixture.h"

namespace zr::test {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

engine::Dictionary* jsonDict(const std::string& json) {
  return dynamic_cast<engine::Dictionary*>(JsonUtil::getCCObjectFromString(json.c_str()));
}

class StoryScreen : public UiTest {
 protected:
  static void SetUpTestSuite() {
    TextScramble::installHook();
    std::string dir = sourceDir() + "/assets/tables";
    loaded = loadSampleTables(dir, &loadError);
    // The taught card types, as copies of sample rows.
    std::string cards = readFile(dir + "/card.txt");
    std::string mage = cards.substr(cards.find("\n14001,") + 1);
    mage = mage.substr(0, mage.find('\n'));
    std::string tank = cards.substr(cards.find("11001,"));
    tank = tank.substr(0, tank.find('\n'));
    std::string orc = cards.substr(cards.find("\n61005,") + 1);
    orc = orc.substr(0, orc.find('\n'));
    // The orc's move cool-downs (columns 19 and 20) made very long.
    std::string slowOrc = "61999" + orc.substr(5);
    for (int i = 0, start = 0; i < 21; ++i) {
      size_t comma = slowOrc.find(',', start);
      if (i >= 19) slowOrc.replace(start, comma - start, "1000");
      start = static_cast<int>(slowOrc.find(',', start)) + 1;
    }
    loadTableText(GetCardInfoConfig(), cards + "14061" + mage.substr(5) + "\n11071" + tank.substr(5) + "\n" + slowOrc + "\n");
    loadTableText(GetMapInfoConfig(), readFile(dir + "/mapinfo.txt"));
    loadTableText(GetPlayerConfig(), readFile(dir + "/player.txt"));
    // Map 10202 as a story level: a story card on cell 6 facing, in its
    // lane, an enemy that hardly moves and has fifty times the HP, so the
    // battle lasts past the hint's turn.
    loadTableText(GetEnemyInfoConfig(),
                  readFile(dir + "/monster.txt") + "9991,61999,8,3,3,5000000,901\n9992,12002,8,3,3,5000000,901\n");
    loadTableText(GetMapEmbattleInfoConfig(), readFile(dir + "/monstergroup.txt") + "29999,1,4,9991\n");
    loadTableText(GetStoryConfig(), readFile(dir + "/storyrole.txt") + "10202,1,1,9992,0,0,0\n");
    loadTableText(GetBattleDialogConfig(), readFile(dir + "/mapdialogue.txt"));
    loadTableText(GetTutorialConfig(), readFile(dir + "/newplayer.txt"));
    if (MapInfoDat* row = GetMapInfoConfig()->getDatByID(10202)) row->setStoryEnemyId(29999);
    loaded = loaded && GetMapInfoConfig()->getDatByID(10104) && GetCardInfoConfig()->getDatByID(14061);
  }
  void SetUp() override {
    ASSERT_TRUE(loaded) << loadError;
    UiTest::SetUp();
    auto* fu = engine::FileUtils::getInstance();
    fu->setSearchPaths({workDir() + "/", binaryDir() + "/assets/"});
    fu->setWritablePath(workDir() + "/");
    fu->createDirectory(workDir() + "/user_setting");
    TextScramble::installHook();
    ASSERT_TRUE(LocalizationUtil::getInstance()->reloadData());
    GetGameData()->reset();
    fillPlayer();
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    engine::Director::getInstance()->replaceScene(game);
    for (int i = 0; i < 300 && (!game->getCurLayer() || game->getFadeState() != kFadeStateIdle); ++i) step(1, 1.0f / 30);
    // This test's own per-user settings (its working folder starts empty).
    auto* settings = new UserSetting();
    settings->load(GetGameData()->getPlayerData()->getUserId());
    SettingCache::getInstance()->setUserSetting(settings);
    // Past the main tutorial the overlay idles, as after a login.
    overlay()->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
  }
  void TearDown() override {
    GameScene::destroyInstanceForTests();
    SettingCache::getInstance()->setUserSetting(new UserSetting());
    HeadlessBattle::releaseAll();
    GetGameData()->reset();
    LocalizationUtil::getInstance()->setTable(nullptr);
    UiTest::TearDown();
    zr::animation::ZRCharactorManager::purgeCharactorManager();
  }

  static void fillPlayer() {
    GameData* g = GetGameData();
    const char* cards =
        "[[1001,12002,0,20,3,0,3,0],[1002,11002,0,20,3,0,3,0],[1003,13002,0,20,3,0,3,0],"
        "[1004,14002,0,20,3,0,3,0],[1005,15002,0,20,3,0,3,0],[1006,12001,0,5,1,0,1,0],"
        "[1007,15001,0,5,1,0,1,0],[1008,14061,0,5,1,0,1,0],[1009,11071,0,5,1,0,1,0]]";
    g->getCardBagData()->parse(dynamic_cast<engine::Array*>(JsonUtil::getCCObjectFromString(cards)));
    g->getPlayerData()->parse(jsonDict(R"({"userid":424242,"level":12,"exp":300,"money":5000,"coin":100,)"
                                       R"("leadership":200,"cardPosMax":19,"cardGroupMax":2,"strength":40})"));
    g->getCardBagData()->parseCardGroups(jsonDict(
        R"({"usingId":0,"groups":{"0":{"1001":"7","1002":"11","1003":"3","1004":"5","1005":"9",)"
        R"("leaderCardUid":"1001","friendPos":"13"}}})"));
    g->getTutorialData()->parse(jsonDict(R"({"nowStep":9,"branches":0})"));
  }
  // The level the battle screen opens on (its level data as the server's map list left it).
  void playLevel(int mapId, bool activity = false) {
    MapData* map = GetGameData()->getMapData();
    map->setIsActMap(activity);
    if (activity) map->setCurrentActMapId(mapId);
    map->setCurrentModeId(mapId / 10000);
    map->setCurrentMapBigId(mapId / 100 % 100);
    map->setCurrentLevelId(mapId % 100);
    if (LevelData* level = map->getLevelDetailData(mapId)) level->setState(kLevelStateOpen);
  }
  BattleLayer* openBattle() {
    game->m_currentState = kGameStateSelectLevel;
    game->setNextState(kGameStateBattle, 0);
    BattleLayer* screen = nullptr;
    for (int i = 0; i < 300 && !(screen = dynamic_cast<BattleLayer*>(game->getCurLayer())); ++i) step(1, 1.0f / 30);
    for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
    return screen;
  }
  TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(game->getTutorialLayer()); }
  // The text the overlay shows (empty: none).
  std::string overlayText() {
    std::string text;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
      if (auto* l = dynamic_cast<engine::ui::Label*>(n); l && l->isVisible() && l->getStringValue().size() > 9)
        text = l->getStringValue();
      for (engine::Node* c : n->getChildren()) walk(c);
    };
    if (overlay() && overlay()->isActive()) walk(overlay());
    return text;
  }
  static int setting(int kind) {
    UserSetting* s = SettingCache::getInstance()->getUserSetting();
    return s ? s->getValue(UserSetting::getKey(kind, 0), 0) : -1;
  }
  static void saveSetting(int kind, int value) {
    SettingCache::getInstance()->getUserSetting()->save(value, UserSetting::getKey(kind, 0), 424242);
  }
  // Without a server the scene offers to reconnect; the pictures show the screen.
  std::string screenshot(const std::string& name) {
    for (engine::Node* layer : {game->getPopUpLayer(), game->getTopPopUpLayer()}) {
      std::vector<engine::Node*> shown(layer->getChildren().begin(), layer->getChildren().end());
      for (engine::Node* child : shown) child->removeFromParent();
    }
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    rt->beginWithClear(0, 0, 0, 0);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    engine::FileUtils::getInstance()->createDirectory(binaryDir() + "/test-output/story");
    std::string path = binaryDir() + "/test-output/story/" + name + ".png";
    rt->saveToFile(path);
    return path;
  }

  static inline bool loaded = false;
  static inline std::string loadError;
  GameScene* game = nullptr;
};

// ---- determinism ----

struct Pacing {
  const char* name;
  int dialogueDelayFrames;
  bool pauses;
  bool staleStream;
};

struct StoryEnd {
  int turn = 0;
  bool win = false;
  std::vector<std::vector<int>> cards;
};

class StoryDeterminism : public StoryScreen, public ::testing::WithParamInterface<Pacing> {
 protected:
  StoryEnd play(const Pacing& p) {
    playLevel(10104);
    if (p.staleStream) {
      GetGameData()->getBattleData()->fillRandomNumbers(777);
      GetGameData()->getBattleData()->setReadIndex(55);
    }
    BattleLayer* b = openBattle();
    EXPECT_NE(b, nullptr);
    StoryEnd end;
    if (!b) return end;
    EXPECT_TRUE(b->isStoryBattle());
    int waited = 0;
    for (int i = 0; i < 40000 && b->getState() != BattleLayer::kStateEnded; ++i) {
      if (b->isEventPaused() && ++waited > p.dialogueDelayFrames) {
        engine::NotificationCenter::getInstance()->postNotification(TutorialLayer::kStoryNextNotification);
        waited = 0;
      }
      if (p.pauses && i % 200 == 100) {
        b->pauseBattle();
        step(15, 1.0f / 60);
        b->resumeBattle();
      }
      step(1, 1.0f / 60);
    }
    EXPECT_EQ(b->getState(), BattleLayer::kStateEnded);
    end.turn = GetGameLogic()->getTurn();
    end.win = GetGameLogic()->isWin();
    for (engine::Array* cards : {b->getEnemyBattleCards(), b->getPlayerBattleCards()})
      for (engine::Ref* r : *cards) {
        auto* c = static_cast<BattleCard*>(r);
        end.cards.push_back({c->getOnlyId(), c->getPosId(), c->getHP(), c->getBuffMask()});
      }
    return end;
  }
};

TEST_P(StoryDeterminism, SameEndWhateverThePacing) {
  StoryEnd reference = play(Pacing{"Reference", 0, false, false});
  ASSERT_GT(reference.turn, 30) << "the story cards had time to enter";
  ASSERT_EQ(reference.cards.size(), 3u) << "one enemy, two story cards";
  // Leave and come back as the player would.
  game->setNextState(kGameStateSelectLevel, 0);
  for (int i = 0; i < 300 && (game->m_currentState != kGameStateSelectLevel || game->getFadeState() != kFadeStateIdle); ++i)
    step(1, 1.0f / 30);
  StoryEnd again = play(GetParam());
  EXPECT_EQ(again.turn, reference.turn);
  EXPECT_EQ(again.win, reference.win);
  EXPECT_EQ(again.cards, reference.cards);
}

INSTANTIATE_TEST_SUITE_P(Pacing, StoryDeterminism,
                         ::testing::Values(Pacing{"AtOnce", 0, false, false}, Pacing{"SlowTaps", 90, false, false},
                                           Pacing{"Pauses", 3, true, false}, Pacing{"StaleStream", 0, false, true}),
                         [](const ::testing::TestParamInfo<Pacing>& info) { return std::string(info.param.name); });

// ---- branch tutorials ----

struct Branch {
  const char* name;
  int mapId;
  bool activity;
  const char* dialogue;
  int subStep;
  int kind;
  bool finger;  // a free destination cell exists for the taught card
  int markerLane, markerEntry;  // the enemy class the lane marker points at; -1 for none
};

class BranchTutorial : public StoryScreen, public ::testing::WithParamInterface<Branch> {};

TEST_P(BranchTutorial, TriggersOnceInItsMap) {
  const Branch& c = GetParam();
  playLevel(c.mapId, c.activity);
  BattleLayer* b = openBattle();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->getShownMapId(), c.mapId);
  EXPECT_EQ(overlay()->getTutorialSubStep(), c.subStep);
  EXPECT_EQ(overlayText(), LocalizationUtil::getInstance()->getDataByKey(c.dialogue));
  EXPECT_EQ(setting(c.kind), 1) << "done the moment it starts";
  screenshot(std::string("branch_") + c.name);
  // Its dialogue tapped away: the drag hint follows.
  overlay()->moveToNextStep();
  step(2, 1.0f / 30);
  EXPECT_EQ(overlay()->getTutorialSubStep(), c.subStep + 1);
  EXPECT_FALSE(overlay()->isActive());
  EXPECT_EQ(b->getBranchFinger() && b->getBranchFinger()->isVisible(), c.finger);
  if (c.markerLane >= 0) {
    TutorialSubView1* marker = b->getBranchMarker(0);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    engine::ui::Widget* entry = b->getLaneBubble(c.markerLane)->getBubble(c.markerEntry);
    engine::Vec2 want = entry->getParent()->convertToWorldSpace(entry->getPosition()) - engine::Vec2(5, 0);
    engine::Vec2 got = marker->getParent()->convertToWorldSpace(marker->getPosition());
    EXPECT_NEAR(got.x, want.x, 0.5) << "the lane marker circles the enemy class of its lane";
    EXPECT_NEAR(got.y, want.y, 0.5);
  }
  // Every shown callout can be read: its texts inside the window.
  const float width = engine::Director::getInstance()->getWinSize().width;
  for (int i = 0; i < 2; ++i) {
    TutorialSubView1* marker = b->getBranchMarker(i);
    if (!marker || !marker->isVisible()) continue;
    for (engine::ui::Label* label : {marker->getTitleLabel(), marker->getDescLabel()}) {
      engine::Size size = label->getContentSize();
      EXPECT_GE(label->convertToWorldSpace(engine::Vec2(0, 0)).x, -0.5) << label->getStringValue();
      EXPECT_LE(label->convertToWorldSpace(engine::Vec2(size.width, 0)).x, width + 0.5) << label->getStringValue();
    }
  }
  screenshot(std::string("branch_") + c.name + "_drag");
  // Leaving resets it; coming back shows it no more.
  overlay()->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
  game->setNextState(kGameStateSelectLevel, 0);
  for (int i = 0; i < 300 && game->m_currentState != kGameStateSelectLevel; ++i) step(1, 1.0f / 30);
  b = openBattle();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(overlay()->getTutorialSubStep(), TutorialLayer::kTutorialSubStepIdle);
  EXPECT_FALSE(overlay()->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    Branches, BranchTutorial,
    // Cells 7 and 11 hold cards of the group: the melee and speed hints have no destination.
    ::testing::Values(
        Branch{"ChangePosition", 10204, false, "NewPlayer_Dialogue14", 78, kUserSettingChangePosTutorial, true, 1, 0},
        Branch{"Melee", 10103, false, "NewPlayer_Dialogue23", 80, kUserSettingMeleeDpsTutorial, false, 2, 1},
        Branch{"Speed", 10207, false, "NewPlayer_Dialogue24", 82, kUserSettingSpeedMonsterTutorial, false, 1, 0},
        Branch{"Heal", 40101, true, "NewPlayer_Dialogue25", 84, kUserSettingHealClassTutorial, true, -1, 0}),
    [](const ::testing::TestParamInfo<Branch>& info) { return std::string(info.param.name); });

TEST_F(StoryScreen, EveryBranchDoneShowsNone) {
  for (int kind = kUserSettingChangePosTutorial; kind <= kUserSettingHealClassTutorial; ++kind) saveSetting(kind, 1);
  playLevel(10204);
  BattleLayer* b = openBattle();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(overlay()->getTutorialSubStep(), TutorialLayer::kTutorialSubStepIdle);
  EXPECT_FALSE(overlay()->isActive());
}

TEST_F(StoryScreen, HealHintPointsToTheEmptiestLane) {
  // Lanes 1, 2 and 3 hold 2, 1 and 1 cards (the friend's cell counted).
  GetGameData()->getCardBagData()->parseCardGroups(jsonDict(
      R"({"usingId":0,"groups":{"0":{"1001":"1","1002":"6","1003":"2","1004":"8",)"
      R"("leaderCardUid":"1001","friendPos":"13"}}})"));
  playLevel(40101, true);
  BattleLayer* b = openBattle();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(overlay()->getTutorialSubStep(), 84);
  overlay()->moveToNextStep();
  step(2, 1.0f / 30);
  ASSERT_NE(b->getBranchFinger(), nullptr);
  ASSERT_TRUE(b->getBranchFinger()->isVisible());
  // Lane 2's cells are 2, 7, 12...: 2 is taken, 7 is free.
  engine::Sprite* finger = b->getBranchFinger();
  engine::Size size = finger->getContentSize();
  BattleMap geometry;
  step(40, 1.0f / 30);  // the slide ends on the destination
  BattleMap::ScreenPoint cell = geometry.getCardPosition(7);
  EXPECT_NEAR(finger->getPositionX(), cell.x + size.width / 2, 1.0f);
  EXPECT_NEAR(finger->getPositionY(), cell.y - size.height / 2, 1.0f);
}

TEST_F(StoryScreen, DragStepTakesOnlyTheTaughtCell) {
  GetGameData()->getTutorialData()->setStep(1);
  BattleLayer* b = openBattle();
  ASSERT_NE(b, nullptr);
  overlay()->setTutorialSubStep(10);
  b->checkTutorial(nullptr);
  BattleCardView* tank = b->getTutorialDragTank();
  ASSERT_NE(tank, nullptr);
  EXPECT_TRUE(b->canAdjustCardGroup());
  CardData* other = GetGameData()->getCardBagData()->getCardByUid(1006);
  EXPECT_FALSE(b->isCardViewTouchDataValid(other));
  EXPECT_TRUE(b->isCardViewTouchDataValid(tank->getData()));
  CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
  EXPECT_TRUE(b->moveCardToPos(tank, 17)) << "another cell sends it back";
  EXPECT_EQ(group->getPosOf(1009), -1);
  screenshot("drag_step");
  EXPECT_FALSE(b->moveCardToPos(tank, 12));
  EXPECT_EQ(group->getPosOf(1009), 12);
  EXPECT_EQ(overlay()->getTutorialSubStep(), 11);
}

TEST_F(StoryScreen, StoryHintReleasesTheRulesWhenASuperSkillFires) {
  playLevel(10202);
  BattleLayer* b = openBattle();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isStoryBattle());
  for (int i = 0; i < 20000 && !b->isStoryHintShown() && b->getState() == BattleLayer::kStateRunning; ++i)
    step(1, 1.0f / 60);
  ASSERT_TRUE(b->isStoryHintShown()) << "turn " << GetGameLogic()->getTurn() << " win " << GetGameLogic()->isWin()
                                      << " cards " << b->getPlayerBattleCards()->count() << "/"
                                      << b->getEnemyBattleCards()->count();
  engine::Node* bar = b->getEnergyBar();
  for (; bar && bar->isVisible(); bar = bar->getParent()) {}
  EXPECT_EQ(bar, nullptr) << "a story battle shows its energy bar";
  int held = GetGameLogic()->getTurn();
  step(60, 1.0f / 60);
  EXPECT_EQ(GetGameLogic()->getTurn(), held) << "the hint holds the rules";
  // The story card can fire now: its tap fires it and the hint lets go.
  ASSERT_EQ(b->getPlayerBattleCards()->count(), 1u);
  auto* hinted = static_cast<BattleCard*>(b->getPlayerBattleCards()->objectAtIndex(0));
  ASSERT_EQ(hinted->getPosId() % 5, 1);
  hinted->setForceDisableSuperSkill(false);
  GetGameLogic()->setBattleEnergy(kCampPlayer, 30000);
  hinted->refreshSuperSkillStatus();
  ASSERT_EQ(hinted->getUseSuperSkillStatus(), kSuperSkillUsable)
      << hinted->getPosId() << " vs " << static_cast<BattleCard*>(b->getEnemyBattleCards()->objectAtIndex(0))->getPosId();
  screenshot("story_hint_10202");
  b->touchBattleCards(hinted->getPosId());
  EXPECT_FALSE(b->isStoryHintShown());
  step(120, 1.0f / 60);
  EXPECT_GT(GetGameLogic()->getTurn(), held) << "the rules run again";
}

}  // namespace
}  // namespace zr::test

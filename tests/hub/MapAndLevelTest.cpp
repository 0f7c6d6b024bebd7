// The world map and the level screen against the stand-in game server: the
// flags of the open big maps (a closed one toasts, an open one a big-map list
// lost stays open, a reply without its list is asked again once; with every reply hollow the level lists keep the reached flags open and count big map 1's stars), the star count and the map-star gift; the level screen's modes on big map 1 and later maps, its
// star tiers, the icon strip's real spacing, a paid rush into settlement, a
// play-count purchase that replays the start into the hire screen, the
// lucky-full confirmation that still asks for plays, and a story level; the
// map's flag mark (drawing the flag it stands in for), ambient effects and
// the opening of a new big map.
#include "HubFixture.h"
#include "animation/ZRCharaInst.h"
#include "app/UIDataSharer.h"
#include "NetRecorder.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/LuckyData.h"
#include "data/model/MapData.h"
#include "network/NetManager.h"
#include "engine/Array.h"
#include "engine/Image.h"
#include "engine/Integer.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/MapStarConfig.h"
#include "data/model/PlayerData.h"
#include "data/model/FriendMineData.h"
#include "data/model/FriendsData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/NotificationCenter.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/HireFriendLayer.h"
#include "screens/hub/HubTutorial.h"
#include "screens/hub/LevelIconView.h"
#include "screens/hub/MapFlagView.h"
#include "screens/hub/SelectLevelLayer.h"
#include "screens/hub/SelectMapLayer.h"
#include "screens/social/PassLevelShareLayer.h"
#include "support/WindowLayout.h"

using namespace engine;
using zr::test::HubTest;

namespace {

class MapAndLevel : public HubTest {
 protected:
  SelectMapLayer* worldMap() {
    SelectMapLayer* m = open<SelectMapLayer>(kGameStateSelectMap);
    EXPECT_TRUE(waitFor("gamelogic.mapHandler.bigMapInfo"));
    EXPECT_TRUE(until([&] { return m && m->getFlag(0)->isFlagEnable() && m->getFlag(1)->isFlagEnable(); }));
    frames(2);
    return m;
  }
  SelectLevelLayer* level(int big, int lv, int mode) {
    MapData* map = GetGameData()->getMapData();
    map->setCurrentMapBigId(big);
    map->manualSelectLevelId(lv);
    map->setCurrentModeId(mode);
    mark();
    zr::test::NetRecorder replies({"gamelogic.mapHandler.mapsInfo"});
    SelectLevelLayer* s = open<SelectLevelLayer>(kGameStateSelectLevel);
    EXPECT_TRUE(until([&] { return replies.count("gamelogic.mapHandler.mapsInfo") > 0; }));
    frames(3);
    // Before the reply the level's modes were locked and the mode fell back;
    // the player picks the mode again, as on a phone.
    if (mode != map->getCurrentModeId()) tap(s, "difficult" + std::to_string(mode) + "_btn");
    frames(2);
    return s;
  }
  static LevelData* levelData(int mapId) { return GetGameData()->getMapData()->getLevelDetailData(mapId); }
  static bool shown(Node* root, const std::string& name) {
    ui::Widget* w = find(root, name);
    return w && w->isVisible();
  }
};

TEST_F(MapAndLevel, FlagsOfOpenBigMapsStarsAndTheStarGift) {
  SelectMapLayer* m = worldMap();
  ASSERT_NE(m, nullptr);
  screenshot("world_map");
  Dictionary* open = GetGameData()->getMapData()->getBigMapData();
  for (int i = 0; i < SelectMapLayer::kFlagCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m->getFlag(i)->isFlagEnable(), open->objectForKey(static_cast<intptr_t>(i + 1)) != nullptr);
  }
  MapData* map = GetGameData()->getMapData();
  EXPECT_EQ(dynamic_cast<ui::Label*>(find(m, "star1_label"))->getStringValue(), std::to_string(map->getTotalGainedStar()));
  // The total counts every open big map's levels before any level list is
  // fetched, as the flags do.
  int openStars = 0;
  for (int i = 0; i < SelectMapLayer::kFlagCount; ++i) {
    if (open->objectForKey(static_cast<intptr_t>(i + 1))) openStars += map->getTotalStar(i + 1);
  }
  ASSERT_GT(open->count(), 1u) << "the sample player has one open big map only";
  EXPECT_EQ(dynamic_cast<ui::Label*>(find(m, "star2_label"))->getStringValue(), "/" + std::to_string(openStars));
  EXPECT_GE(openStars, map->getTotalGainedStar());
  // A closed big map says so and stays.
  MapFlagView* closed = m->getFlag(SelectMapLayer::kFlagCount - 1);
  ASSERT_FALSE(closed->isFlagEnable());
  m->getScrollView()->getInnerContainer()->setPosition(Vec2(960 - SelectMapLayer::kInnerWidth, 0));
  tap(closed, "flag_button");
  EXPECT_EQ(toast(), LocalizationUtil::getInstance()->getDataByKey("SelectLevel_NotOpen"));
  EXPECT_EQ(game->getNextState(), kGameStateNone);
  // The gift list arrives with today's map-star coins ready; the claim pays
  // what the dialog shows for the stars gained.
  ASSERT_TRUE(waitFor("gamelogic.giftHandler.gifts"));
  frames(3);
  ASSERT_TRUE(m->getRewardButton()->isEnabled());
  const int coins = GetMapStarConfig()->getCoinByStarNum(map->getTotalGainedStar());
  EXPECT_GT(coins, 0) << map->getTotalGainedStar() << " stars have no coins";
  const int before = GetGameData()->getPlayerData()->getMoney(0);
  zr::test::NetRecorder claimed({"gamelogic.giftHandler.giftGainReward"});
  tap(m, "get_reward_btn");
  ASSERT_TRUE(until([&] { return claimed.count("gamelogic.giftHandler.giftGainReward") == 1; }));
  frames(3);
  EXPECT_EQ(GetGameData()->getPlayerData()->getMoney(0), before + coins);
  ChallengeLootPopUp* loot = nullptr;
  for (Node* n : game->getPopUpLayer()->getChildren()) {
    if (auto* l = dynamic_cast<ChallengeLootPopUp*>(n)) loot = l;
  }
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->getRewardNum(0)->getStringValue(), "x" + std::to_string(coins));
  EXPECT_FALSE(m->getRewardButton()->isEnabled());
  frames(90);  // the closed flag's toast gone
  screenshot("world_map_star_gift");
  loot->hideAnimation();
  frames(20);
  // An open flag leads to its level screen.
  m->getScrollView()->getInnerContainer()->setPosition(Vec2(0, 0));
  tap(m->getFlag(1), "flag_button");
  EXPECT_EQ(game->getNextState(), kGameStateSelectLevel);
  EXPECT_EQ(GetGameData()->getMapData()->getCurrentMapBigId(), 2);
}

// A big-map list that lost the key of an open big map on its way (a first or
// a middle one) leaves no dead flag: the flag stays open with its stars and
// leads to its level screen, and the mark stays on the last open flag.
TEST_F(MapAndLevel, ABigMapListMissingAnOpenMapLeavesNoDeadFlag) {
  SelectMapLayer* m = worldMap();
  ASSERT_NE(m, nullptr);
  MapData* map = GetGameData()->getMapData();
  int lastOpen = -1;
  for (int i = 0; i < SelectMapLayer::kFlagCount; ++i) {
    if (m->getFlag(i)->isFlagEnable()) lastOpen = i;
  }
  ASSERT_GE(lastOpen, 1);
  auto starsOf = [&](int big) {
    return dynamic_cast<Integer*>(map->getBigMapData()->objectForKey(static_cast<intptr_t>(big)))->getValue();
  };
  for (int lost = 0; lost < lastOpen; ++lost) {
    SCOPED_TRACE(lost);
    const std::string starText = dynamic_cast<ui::Label*>(find(m->getFlag(lost), "star_label"))->getStringValue();
    // The list as the server sent it, in its wire form, less one big map.
    Dictionary* list = Dictionary::create();
    for (int i = 0; i <= lastOpen; ++i) {
      if (i != lost) list->setObject(Integer::create(starsOf(i + 1)), std::to_string(i + 1));
    }
    EXPECT_FALSE(map->parseBigMapData(list));
    m->refresh();
    for (int i = 0; i < SelectMapLayer::kFlagCount; ++i) EXPECT_EQ(m->getFlag(i)->isFlagEnable(), i <= lastOpen) << i;
    EXPECT_EQ(dynamic_cast<ui::Label*>(find(m->getFlag(lost), "star_label"))->getStringValue(), starText);
    EXPECT_EQ(m->getAnimatedFlag(), lastOpen);
  }
  m->getScrollView()->getInnerContainer()->setPosition(Vec2(0, 0));
  tap(m->getFlag(0), "flag_button");
  EXPECT_EQ(game->getNextState(), kGameStateSelectLevel);
  EXPECT_EQ(map->getCurrentMapBigId(), 1);
}

// The same through the stand-in server's hollow replies (seed 2, one key
// dropped from each): the world map's first big-map reply comes without its
// list and the next without big map 2. The map asks once more and keeps every
// big map the sample player reached open.
class HollowMapList : public MapAndLevel {
 protected:
  void SetUp() override {
    session.setHollow("2,drop-one");
    MapAndLevel::SetUp();
  }
};

TEST_F(HollowMapList, AListLostOnTheWayIsAskedAgainOnce) {
  zr::test::NetRecorder replies({"gamelogic.mapHandler.bigMapInfo"});
  SelectMapLayer* m = open<SelectMapLayer>(kGameStateSelectMap);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(until([&] { return replies.count("gamelogic.mapHandler.bigMapInfo") >= 2; }));
  frames(10);
  EXPECT_EQ(replies.count("gamelogic.mapHandler.bigMapInfo"), 2u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(m->getFlag(i)->isFlagEnable()) << i;
  screenshot("world_map_hollow_list");
}

// Every reply hollow in one of its kinds (seed 1): the level lists the login
// pulls arrive (those of big maps 2 and 3 readable), but both of the world
// map's big-map replies come without their list. The level lists show big
// maps 2 and 3 reached, so their flags are open and lead to their screens;
// big map 1 shows the stars its level list counts, not its starting 0.
class HollowEverything : public MapAndLevel {
 protected:
  void SetUp() override {
    session.setHollow("1");
    MapAndLevel::SetUp();
  }
};

TEST_F(HollowEverything, LevelListsKeepTheReachedFlagsOpen) {
  zr::test::NetRecorder replies({"gamelogic.mapHandler.bigMapInfo", "gamelogic.mapHandler.mapsInfo"});
  for (int group = 1; group <= MapData::kBigMapCount; ++group)
    ASSERT_GT(NetManager::getInstance()->requestLevelInfo(group), 0);
  ASSERT_TRUE(until([&] { return replies.count("gamelogic.mapHandler.mapsInfo") == MapData::kBigMapCount; }));
  SelectMapLayer* m = open<SelectMapLayer>(kGameStateSelectMap);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(until([&] { return replies.count("gamelogic.mapHandler.bigMapInfo") >= 2; }));
  frames(10);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(m->getFlag(i)->isFlagEnable()) << i;
  EXPECT_EQ(m->getAnimatedFlag(), 2);
  MapData* map = GetGameData()->getMapData();
  ASSERT_GT(map->getGainedStar(1), 0);
  EXPECT_EQ(dynamic_cast<ui::Label*>(find(m->getFlag(0), "star_label"))->getStringValue(),
            std::to_string(map->getGainedStar(1)) + "/" + std::to_string(map->getTotalStar(1)));
  screenshot("world_map_hollow_everything");
  m->getScrollView()->getInnerContainer()->setPosition(Vec2(0, 0));
  tap(m->getFlag(2), "flag_button");
  EXPECT_EQ(game->getNextState(), kGameStateSelectLevel);
  EXPECT_EQ(GetGameData()->getMapData()->getCurrentMapBigId(), 3);
}

// Every animation instance under a node, depth first.
void collect(Node* root, std::vector<zr::animation::ZRCharaInst*>& out) {
  for (Node* n : root->getChildren()) {
    if (auto* a = dynamic_cast<zr::animation::ZRCharaInst*>(n)) out.push_back(a);
    collect(n, out);
  }
}

TEST_F(MapAndLevel, TheMapAnimatesItsLastOpenFlagAndPlaysAnOpeningOnce) {
  using zr::animation::ZRCharaInst;
  SelectMapLayer* m = worldMap();
  ASSERT_NE(m, nullptr);
  frames(60);
  int lastOpen = -1;
  for (int i = 0; i < SelectMapLayer::kFlagCount; ++i) {
    if (m->getFlag(i)->isFlagEnable()) lastOpen = i;
  }
  ASSERT_GE(lastOpen, 1);
  EXPECT_EQ(m->getAnimatedFlag(), lastOpen);
  ZRCharaInst* mark = m->getFlagAnimation();
  ASSERT_NE(mark, nullptr);
  Node* picture = m->getFlag(lastOpen)->getFlagButton()->getVirtualRenderer();
  EXPECT_EQ(mark->getParent(), picture);
  EXPECT_EQ(picture->getOpacity(), 0) << "the animation stands in for the picture";
  EXPECT_EQ(m->getFlag(0)->getFlagButton()->getVirtualRenderer()->getOpacity(), 255);
  EXPECT_EQ(mark->getCurrentAnimationName(), "ui_mapflag");
  EXPECT_NE(mark->getActionByTag(ZRCharaInst::kPlayActionTag), nullptr) << "loops";
  std::vector<ZRCharaInst*> all;
  collect(m->getScrollView(), all);
  int ambient = 0;
  for (ZRCharaInst* a : all) {
    if (a->getCurrentAnimationName().rfind("ui_mapeffect_", 0) == 0 && a->getActionByTag(ZRCharaInst::kPlayActionTag)) {
      ++ambient;
    }
  }
  EXPECT_EQ(ambient, 14) << "every ambient effect still looping";

  UIDataSharer::getInstance()->setLastUnlockBigMapId(2);
  m->refresh();
  frames(10);
  EXPECT_EQ(m->getOpenAnimation(), nullptr) << "the opening waits half a second";
  frames(10);
  ZRCharaInst* opening = m->getOpenAnimation();
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(m->getOpenedFlag(), 1);
  EXPECT_EQ(opening->getParent(), m->getFlag(1)->getFlagButton()->getVirtualRenderer());
  EXPECT_EQ(opening->getCurrentAnimationName(), "ui_mapopen");
  m->getScrollView()->getInnerContainer()->setPosition(Vec2(0, 0));
  frames(5);
  const std::string shot = screenshot("world_map_animations");
  // The flag mark draws the flag itself where the hidden picture was: most of
  // the picture's box shows the flag's red, not the map behind it.
  {
    Image drawn;
    ASSERT_TRUE(drawn.initWithImageFile(shot));
    const auto [lo, hi] = zr::test::windowBox(m->getFlag(lastOpen)->getFlagButton());
    int red = 0, all = 0;
    for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y) {
      for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x); ++x) {
        const Color4B p = drawn.getPixel(x, drawn.getHeight() - 1 - y);
        red += p.r > 150 && p.g < 110 && p.b < 110;
        ++all;
      }
    }
    ASSERT_GT(all, 0);
    EXPECT_GT(red * 3, all) << red << " of " << all << " pixels of the flag's box in its red";
  }
  frames(40);
  EXPECT_EQ(opening->getActionByTag(ZRCharaInst::kPlayActionTag), nullptr) << "played once";
}

TEST_F(MapAndLevel, FirstBigMapHasOneModeAndLaterMapsThree) {
  SelectLevelLayer* s = level(1, 1, 3);
  ASSERT_NE(s, nullptr);
  // The start button loops its animation on its picture.
  auto* start = dynamic_cast<zr::animation::ZRCharaInst*>(
      dynamic_cast<ui::Button*>(find(s, "start_btn"))->getVirtualRenderer()->getChildByTag(SelectLevelLayer::kStartAniTag));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->getCurrentAnimationName(), "ui_battle");
  frames(40);
  EXPECT_NE(start->getActionByTag(zr::animation::ZRCharaInst::kPlayActionTag), nullptr);
  screenshot("level_map1");
  // The star tiers' heading is the star-reward title, not the VIP rows' level-formatted one.
  EXPECT_EQ(dynamic_cast<ui::Label*>(find(s, "owned_star_title_label"))->getStringValue(),
            LocalizationUtil::getInstance()->getDataByKey("StarReward_Title"));
  EXPECT_FALSE(shown(s, "difficult2_btn"));
  EXPECT_FALSE(shown(s, "difficult3_btn"));
  EXPECT_EQ(GetGameData()->getMapData()->getCurrentModeId(), 1);  // mode 3 of big map 1 does not exist
  LevelIconView* icon = s->getIcon(0);
  EXPECT_FALSE(icon->getStarBg(0)->isVisible());
  EXPECT_TRUE(icon->getStarBg(1)->isVisible());
  // Star tiers: shown for the rows the table has.
  EXPECT_TRUE(shown(s, "reward1_panel"));
  EXPECT_TRUE(shown(s, "bottom_ban1_img"));
  EXPECT_FALSE(shown(s, "bottom_ban2_img"));
  tap(s, "return_btn");
  settle();
  SelectLevelLayer* again = level(2, 1, 2);
  ASSERT_EQ(again, s);
  EXPECT_TRUE(shown(s, "difficult2_btn"));
  EXPECT_TRUE(shown(s, "difficult3_btn"));
  EXPECT_TRUE(shown(s, "bottom_ban2_img"));
  screenshot("level_map2");
}

TEST_F(MapAndLevel, TheStripScrollsByTheIconsRealSpacing) {
  SelectLevelLayer* s = level(1, 1, 1);
  ASSERT_NE(s, nullptr);
  MapData* map = GetGameData()->getMapData();
  int count = map->getLevelNum(1);
  ASSERT_GE(count, 3);
  for (int i = 0; i < count; ++i) EXPECT_FLOAT_EQ(s->getIcon(i)->getPositionX(), SelectLevelLayer::kIconSpacing * i);
  // The last level chosen far from view is centred: its icon lies inside the strip.
  map->manualSelectLevelId(count);
  s->refresh();
  ui::ScrollView* strip = s->getStrip();
  LevelIconView* last = s->getIcon(count - 1);
  float left = strip->getInnerContainer()->getPositionX() + last->getPositionX();
  EXPECT_GE(left, 0);
  EXPECT_LE(left + last->getSize().width, strip->getSize().width + 0.5f);
}

TEST_F(MapAndLevel, ARushWithoutFreeRushesAsksForAGemAndSettles) {
  SelectLevelLayer* s = level(1, 1, 1);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(levelData(10101)->isLevelComplete());
  mark();
  tap(s, "rush_btn");
  CommonPopUpView* cost = dialog();
  ASSERT_NE(cost, nullptr);
  screenshot("level_rush_cost");
  pressOk(cost);
  ASSERT_TRUE(waitFor("gamelogic.battleHandler.levelRush"));
  EXPECT_TRUE(until([&] { return game->getNextState() == kGameStateSettlement || game->getFadeState() != kFadeStateIdle; }));
}

// A won challenge map's loot waits on the level screen; closing it offers
// the pass-level share of the big map only once all its stars are in.
TEST_F(MapAndLevel, AChallengeMapsLootLeadsToTheShareOnceEveryStarIsIn) {
  MapData* map = GetGameData()->getMapData();
  // The player's own friend record, which keeps the perfectly cleared maps.
  zr::test::NetRecorder friends({"gamelogic.friendHandler.friendList"});
  ASSERT_GT(NetManager::getInstance()->requestFriendList(), 0);
  ASSERT_TRUE(until([&] { return friends.count("gamelogic.friendHandler.friendList") > 0; }));
  ASSERT_TRUE(GetGameData()->getFriendsData()->getFriendMineData()->isValid());
  auto* pass = dynamic_cast<PassLevelShareLayer*>(game->layerByType(kGameStatePassLevelShare, 0));
  ASSERT_NE(pass, nullptr);
  for (bool allStars : {false, true}) {
    SCOPED_TRACE(allStars ? "all stars" : "stars missing");
    UIDataSharer::getInstance()->setLastPassedChallengeMap(30202);
    SelectLevelLayer* s = level(2, 2, 3);
    ASSERT_NE(s, nullptr);
    auto* loot = dynamic_cast<ChallengeLootPopUp*>(game->popupByType(kPopUpChallengeLoot));
    ASSERT_NE(loot, nullptr);
    ASSERT_EQ(loot->getParent(), game->getTopPopUpLayer());
    EXPECT_EQ(loot->getMapId(), 30202);
    EXPECT_EQ(loot->getButtonTag(), ChallengeLootPopUp::kChallengeMapTag);
    EXPECT_EQ(UIDataSharer::getInstance()->getLastPassedChallengeMap(), 0) << "shown once";
    if (allStars) screenshot("level_challenge_loot");
    // Every level of big map 2 cleared, or all but one.
    for (int mode = 1; mode <= 3; ++mode) {
      for (int lv = 1; lv <= map->getLevelNum(2); ++lv) {
        if (LevelData* data = levelData(mode * 10000 + 200 + lv)) data->setState(kLevelStateComplete);
      }
    }
    if (!allStars) levelData(30203)->setState(kLevelStateOpen);
    ASSERT_EQ(map->getGainedStar(2) == map->getTotalStar(2), allStars);
    tap(loot, "button");
    ASSERT_TRUE(until([&] { return loot->getParent() == nullptr; }));
    frames(3);
    EXPECT_EQ(pass->getParent() != nullptr, allStars);
    if (allStars) {
      ASSERT_NE(pass->getMap(), nullptr);
      EXPECT_EQ(pass->getMap()->getMapId(), map->getLastMapId(2));
      EXPECT_TRUE(GetGameData()->getFriendsData()->getFriendMineData()->hasCompleteMap(2));
      screenshot("level_challenge_share");
      pass->removeFromParentAndCleanup(false);
    }
    tap(s, "return_btn");
    settle();
  }
}

TEST_F(MapAndLevel, APlayCountPurchaseReplaysTheStartIntoTheHireScreen) {
  SelectLevelLayer* s = level(2, 1, 2);
  ASSERT_NE(s, nullptr);
  LevelData* hard = levelData(20201);
  ASSERT_NE(hard, nullptr);
  ASSERT_TRUE(hard->isLevelEnable());
  hard->setCanPlayCount(0);
  hard->setCanBuyCount(2);
  GetGameData()->getLuckyData()->setBattleLucky(0);
  mark();
  tap(s, "start_btn");
  EXPECT_EQ(s->getLastOperation(), SelectLevelLayer::kOperationEnter);
  pressOk(dialog());
  ASSERT_TRUE(waitFor("gamelogic.mapHandler.buyPlayCount"));
  BaseLayer* hire = game->layerByType(kGameStateHireFriend, 0);
  EXPECT_TRUE(until([&] { return hire->getParent() != nullptr; }));
  EXPECT_EQ(s->getLastOperation(), SelectLevelLayer::kOperationNone);
  frames(10);
  screenshot("hire_after_purchase");
}

TEST_F(MapAndLevel, WithNoPlaysLeftAndNoPurchasesTheStartSaysSo) {
  SelectLevelLayer* s = level(2, 1, 2);
  ASSERT_NE(s, nullptr);
  levelData(20201)->setCanPlayCount(0);
  levelData(20201)->setCanBuyCount(0);
  tap(s, "start_btn");
  EXPECT_EQ(toast(), LocalizationUtil::getInstance()->getDataByKey("Error_BuyMapCount"));
}

TEST_F(MapAndLevel, AfterTheLuckyConfirmationPlaysAreStillCounted) {
  SelectLevelLayer* s = level(2, 1, 2);
  ASSERT_NE(s, nullptr);
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(20201);
  ASSERT_NE(row, nullptr);
  if (row->getGainLucky() <= 0) GTEST_SKIP() << "the sample level gives no lucky points";
  levelData(20201)->setCanPlayCount(0);
  levelData(20201)->setCanBuyCount(1);
  GetGameData()->getLuckyData()->setBattleLucky(200);
  tap(s, "start_btn");
  pressOk(dialog());  // use the full meter
  frames(20);
  // Not the hire screen: the play-count purchase comes first.
  EXPECT_EQ(game->layerByType(kGameStateHireFriend, 0)->getParent(), nullptr);
  EXPECT_EQ(s->getLastOperation(), SelectLevelLayer::kOperationEnter);
  ASSERT_NE(dialog(), nullptr);
}

TEST_F(MapAndLevel, AStoryLevelStartsWithoutAnAssistantAndGoesToBattle) {
  SelectLevelLayer* s = level(1, 4, 1);
  ASSERT_NE(s, nullptr);
  LevelData* story = levelData(10104);
  ASSERT_NE(story, nullptr);
  story->setState(kLevelStateOpen);
  ASSERT_TRUE(story->isStoryMode());
  mark();
  tap(s, "start_btn");
  ASSERT_TRUE(waitFor("gamelogic.battleHandler.startBattle2StepBegin2"));
  // Each begin dialogue waits for the overlay's "next" (what its tap posts).
  int rows = 0;
  EXPECT_TRUE(until([&] {
    if (game->getNextState() == kGameStateBattle) return true;
    ++rows;
    NotificationCenter::getInstance()->postNotification(HubTutorial::kStoryNextNotification);
    return game->getNextState() == kGameStateBattle;
  }));
  EXPECT_LE(rows, 50);
  EXPECT_EQ(GetGameData()->getFriendsData()->getCurrAssistData(), nullptr);
}

}  // namespace

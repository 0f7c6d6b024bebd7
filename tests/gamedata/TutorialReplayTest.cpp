// The local replay of what the scripted tutorial has granted, by main step,
// on a small world: an evolved captain, the card set aside until the group
// lesson, a real card of a scripted draw type, one scripted drop item held,
// the three tutorial maps locked and one unrelated quest held.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ModelFixture.h"
#include "data/config/BirthConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/TutorialConfig.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/LuckyData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestsData.h"
#include "data/model/TutorialData.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

namespace {

constexpr int kCaptain = 10010, kEvolved = 10011, kSetAside = 13091, kLesson = 11071;
constexpr int kDraw1 = 10020, kDraw2 = 10030, kDrop1 = 2001, kDrop2 = 2002;
constexpr int kCaptainUid = 1, kSetAsideUid = 2, kLessonUid = 3, kDrawTypeUid = 5;

// One row holds the state expected after a single replay from the SetUp world, not after the rows
// above it. A value equal to the one SetUp planted, such as 999 gems or 9 stars, therefore means
// the replay left it alone.
struct ReplayCase {
  int step;
  // Step 0 expects the progress of step 1, which is why this is kept apart from step.
  int progressStep;           // coins, level and experience as of this step; -1 untouched
  int captainType, captainLevel;
  bool setAsideOwned;
  // SetUp owns one such card, so 3 at step 2 means two were added and 0 from step 4 means even the
  // planted one is gone.
  int drawTypeCards;          // owned cards of either scripted draw type
  std::pair<int, int> drops;  // counts of the two scripted drop items
  int firstBigMapStars;
  int mapStates[3];           // 10101, 10102, 10103
  int currentLevel;
  // Checked twice: big map 2 must have an entry and its map 10201 must be open, or neither.
  bool secondBigMapOpen;
  int friendPoints, gems, coinDrawsLeft;
  int setAsidePos, lessonPos;  // in the current group, -1 when not in it
  // True wants quest 1006 held and 1000 gone; false wants exactly the reverse.
  bool onlyScriptedQuest;
  int starRewarded;  // -1 none recorded
};

// SetUp never calls GetParam(), which lets the TEST_F cases below share this fixture; googletest
// allows GetParam() only in parameterized tests.
class TutorialReplay : public ModelTest, public ::testing::WithParamInterface<ReplayCase> {
 protected:
  // Plants values that differ from what the script grants, so a changed field and an untouched one
  // can be told apart: 999 gems against the initial 50, 9 stars where the script gives at most 3.
  void SetUp() override {
    ModelTest::SetUp();
    TutorialConfig* script = GetTutorialConfig();
    script->reset();
    script->setCaptainId(kCaptain);
    script->setFakeDrawCardResult1(kDraw1);
    script->setFakeDrawCardResult2(kDraw2);
    script->setFakeDropItemId1(kDrop1);
    script->setFakeDropItemId2(kDrop2);
    GetBirthConfig()->setInitCoin(1000);
    GetBirthConfig()->setInitGem(50);
    GetBirthConfig()->setInitDrawCardLucky(3);
    for (int type : {kCaptain, kEvolved, kSetAside, kLesson, kDraw1, kDraw2}) addCardRow(type);
    int coins = 100;
    // The sum grows before it is used, so the maps gain 200, 300, 400 and 500 coins in turn;
    // distinct amounts keep one map from passing for another in a total.
    for (int id : {10101, 10102, 10103, 10201}) addMapRow(id)->setGainCoin(coins += 100);
    addItemRow(kDrop1, 1);
    addItemRow(kDrop2, 1);
    addQuestRow(1000, 0);
    // Quest 1006 gets a row but is not held, so finding it later shows that the replay added it.
    addQuestRow(1006, 0);

    MapData* maps = GetGameData()->getMapData();
    maps->reset();
    for (int id : {10101, 10102, 10103}) maps->getLevelDetailData(id)->setState(kLevelStateLocked);
    maps->openBigMap(1, 9);
    maps->setCurrentLevelId(5);
    // The captain starts evolved at level 35, so steps 0 to 2 have to take it back to the plain
    // type at level 20, and step 3 to the plain type at 35.
    own(kCaptainUid, kEvolved, 35);
    own(kSetAsideUid, kSetAside);
    own(kLessonUid, kLesson);
    own(kDrawTypeUid, kDraw1);
    GetGameData()->getPlayerData()->setCardGroupMax(1);
    GetGameData()->getCardBagData()->parseCardGroups(dict({{"usingId", "0"}}));
    // Keys are card uids and values are positions: the set-aside card, uid 2, stands at 3, while
    // the lesson card, uid 3, is in no position. The rows that change nothing expect just that, 3
    // and -1.
    group()->parse(dict({{"2", "3"}, {"leaderCardUid", "1"}}));
    GetGameData()->getBagData()->addItem(kDrop1, 4);
    holdQuest(1000, 0);
    PlayerData* player = GetGameData()->getPlayerData();
    player->setCoin(123456);
    player->setGem(999);
    player->setFriendPoint(77);
    player->setCoinFreeDrawCount(9);
  }
  // The configs are reached through global getters, so the scripted ids and initial amounts are
  // cleared here before a later test can read them.
  void TearDown() override {
    GetTutorialConfig()->reset();
    GetBirthConfig()->reset();
    ModelTest::TearDown();
  }
  static CardGroupData* group() { return GetGameData()->getCardBagData()->getCurrCardGroup(); }
  static int mapState(int id) { return GetGameData()->getMapData()->getLevelDetailData(id)->getState(); }
};

// The step is set first because prepareFakeData() takes no argument and works from the step stored
// in TutorialData.
TEST_P(TutorialReplay, LeavesWhatTheScriptGranted) {
  const ReplayCase& c = GetParam();
  GetGameData()->getTutorialData()->setStep(c.step);
  GetGameData()->getTutorialData()->prepareFakeData();

  CardBagData* cards = GetGameData()->getCardBagData();
  PlayerData* player = GetGameData()->getPlayerData();
  CardData* captain = cards->getCardByUid(kCaptainUid);
  ASSERT_NE(captain, nullptr);
  EXPECT_EQ(captain->getType(), c.captainType);
  EXPECT_EQ(captain->getLevel(), c.captainLevel);
  EXPECT_EQ(cards->isMyCard(kSetAsideUid), c.setAsideOwned);
  int drawTypeCards = 0;
  for (const engine::DictElement& e : cards->getCards()->elements()) {
    const int type = static_cast<CardData*>(e.object)->getType();
    // The comparison adds 1 for a card of either type and 0 otherwise.
    drawTypeCards += type == kDraw1 || type == kDraw2;
  }
  EXPECT_EQ(drawTypeCards, c.drawTypeCards);
  BagData* bag = GetGameData()->getBagData();
  EXPECT_EQ(std::make_pair(bag->getItemNumById(kDrop1), bag->getItemNumById(kDrop2)), c.drops);

  MapData* maps = GetGameData()->getMapData();
  auto* stars = static_cast<engine::Integer*>(maps->getBigMapData()->objectForKey(1));
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->getValue(), c.firstBigMapStars);
  EXPECT_EQ(mapState(10101), c.mapStates[0]);
  EXPECT_EQ(mapState(10102), c.mapStates[1]);
  EXPECT_EQ(mapState(10103), c.mapStates[2]);
  EXPECT_EQ(maps->getCurrentLevelId(), c.currentLevel);
  EXPECT_EQ(maps->getBigMapData()->objectForKey(2) != nullptr, c.secondBigMapOpen);
  EXPECT_EQ(mapState(10201) == kLevelStateOpen, c.secondBigMapOpen);
  auto* rewarded = static_cast<engine::Bool*>(maps->getStarRewardValData()->objectForKey(1));
  // Folds three outcomes into one number: -1 with no entry for big map 1, 0 for a recorded false
  // (step 7), 1 for a recorded true (step 8).
  EXPECT_EQ(rewarded ? static_cast<int>(rewarded->getValue()) : -1, c.starRewarded);

  if (c.progressStep >= 0) {
    // The expected amounts come from TutorialData's own functions, so this checks which step's
    // progress was applied, not the figures themselves.
    EXPECT_EQ(player->getCoin(), TutorialData::getCoinInTutorialStart(c.progressStep));
    int level = 0, exp = 0;
    TutorialData::getPlayerLvAndExpInTutorial(c.progressStep, level, exp);
    EXPECT_EQ(player->getLevel(), level);
    EXPECT_EQ(player->getExp(), exp);
  } else {
    EXPECT_EQ(player->getCoin(), 123456);
  }
  EXPECT_EQ(player->getFriendPoint(), c.friendPoints);
  EXPECT_EQ(player->getGem(), c.gems);
  EXPECT_EQ(player->getCoinFreeDrawCount(), c.coinDrawsLeft);
  // 9 is the planted count, so those rows skip the draw checks. With 5 draws left the coin
  // cooldown must be 0; with 4, from step 6 on, it must be 300. The luck of 3 is the initial value
  // from BirthConfig.
  if (c.coinDrawsLeft != 9) {
    EXPECT_EQ(player->getFreeDrawCD(), 172800);
    EXPECT_EQ(player->getCoinFreeDrawCD(), c.coinDrawsLeft == 5 ? 0 : 300);
    EXPECT_EQ(GetGameData()->getLuckyData()->getDrawCardLucky(), 3);
  }
  // The position is independent of ownership: at steps 0 to 2 the card is not owned, yet its place
  // 3 in the group must remain.
  EXPECT_EQ(group()->getPosOf(kSetAsideUid), c.setAsidePos);
  EXPECT_EQ(group()->getPosOf(kLessonUid), c.lessonPos);
  QuestsData* quests = GetGameData()->getQuestsData();
  EXPECT_EQ(quests->getQuestById(1006) != nullptr, c.onlyScriptedQuest);
  EXPECT_EQ(quests->getQuestById(1000) == nullptr, c.onlyScriptedQuest);
}

constexpr int L = kLevelStateLocked, O = kLevelStateOpen, C = kLevelStateComplete;

// From step 4 to 8 the stars equal the number of completed maps: {C, O, L} goes with 1 and {C, C,
// O} with 2. A new row needs its own step, since the test name is built from it.
INSTANTIATE_TEST_SUITE_P(
    MainSteps, TutorialReplay,
    ::testing::Values(
        // step, progress, captain, set aside, draws, drops, stars, maps, level, map 2, fp, gems, draws left, pos, quest, reward
        ReplayCase{0, 1, kCaptain, 20, false, 1, {4, 0}, 0, {O, L, L}, 5, false, 0, 50, 5, 3, -1, false, -1},
        ReplayCase{1, 1, kCaptain, 20, false, 1, {4, 0}, 0, {O, L, L}, 5, false, 0, 50, 5, 3, -1, false, -1},
        ReplayCase{2, 2, kCaptain, 20, false, 3, {4, 1}, 9, {L, L, L}, 5, false, 5, 999, 5, 3, -1, false, -1},
        ReplayCase{3, 3, kCaptain, 35, true, 2, {4, 1}, 9, {L, L, L}, 5, false, 5, 999, 5, 3, -1, false, -1},
        ReplayCase{4, 4, kEvolved, 35, true, 0, {0, 0}, 1, {C, O, L}, 2, false, 5, 999, 5, 3, -1, false, -1},
        ReplayCase{5, 5, kEvolved, 35, true, 0, {0, 0}, 2, {C, C, O}, 3, false, 5, 999, 5, 3, -1, false, -1},
        ReplayCase{6, 6, kEvolved, 35, true, 0, {0, 0}, 2, {C, C, O}, 3, false, 5, 999, 4, -1, 12, false, -1},
        ReplayCase{7, 7, kEvolved, 35, true, 0, {0, 0}, 3, {C, C, C}, 1, true, 0, 999, 4, 7, 12, true, 0},
        ReplayCase{8, 8, kEvolved, 35, true, 0, {0, 0}, 3, {C, C, C}, 1, true, 0, 999, 4, 7, 12, true, 1},
        // Past the script, or a step it never had: nothing changes.
        ReplayCase{9, -1, kEvolved, 35, true, 1, {4, 0}, 9, {L, L, L}, 5, false, 77, 999, 9, 3, -1, false, -1},
        ReplayCase{-1, -1, kEvolved, 35, true, 1, {4, 0}, 9, {L, L, L}, 5, false, 77, 999, 9, 3, -1, false, -1}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) {
      // A test name may not contain a minus sign, so a negative step gets a word; a second
      // negative row would repeat that name.
      return info.param.step < 0 ? std::string("Negative") : "Step" + std::to_string(info.param.step);
    });

// Set aside at the start, the card comes back as the same card with its uid.
TEST_F(TutorialReplay, SetAsideCardComesBackWhole) {
  // Level 17 marks this card, so its return can be checked by level as well as by pointer.
  own(kSetAsideUid, kSetAside, 17);
  CardData* original = GetGameData()->getCardBagData()->getCardByUid(kSetAsideUid);
  TutorialData* tutorial = GetGameData()->getTutorialData();
  tutorial->setStep(0);
  tutorial->prepareFakeData();
  // Without this check the test would also pass if the card had never been taken away.
  ASSERT_FALSE(GetGameData()->getCardBagData()->isMyCard(kSetAsideUid));
  tutorial->setStep(6);
  tutorial->prepareFakeData();
  EXPECT_EQ(GetGameData()->getCardBagData()->getCardByUid(kSetAsideUid), original);
  EXPECT_EQ(original->getLevel(), 17);
}

// Without the tutorial table nothing is made up: no card of type 0, no item 0.
TEST_F(TutorialReplay, MissingScriptRowsAddNothing) {
  // Clears the ids that SetUp wrote; the counts below are taken before the replay, so they show
  // its effect alone.
  GetTutorialConfig()->reset();
  const size_t cards = GetGameData()->getCardBagData()->getCardCount();
  const size_t items = GetGameData()->getBagData()->getItems()->count();
  // Step 2 is the telling one: with the script present it adds two draw cards and the second drop
  // item, and turns the captain back to its plain type.
  GetGameData()->getTutorialData()->setStep(2);
  GetGameData()->getTutorialData()->prepareFakeData();
  EXPECT_EQ(GetGameData()->getCardBagData()->getCardCount(), cards - 1);  // only the set-aside card left
  EXPECT_EQ(GetGameData()->getBagData()->getItems()->count(), items);
  EXPECT_EQ(GetGameData()->getCardBagData()->getCardByUid(kCaptainUid)->getType(), kEvolved);
}

}  // namespace

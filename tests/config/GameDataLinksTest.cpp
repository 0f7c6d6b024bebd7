// Where tables meet the localisation table and the game data:
//   LocalisedTexts.*   texts of the localisation table replace file texts; billboard keys resolve twice;
//                      keys spell every id
//   TutorialFakes.*    the scripted draw results and assistants built from the tutorial settings
//   OpenServerGoals.*  the big-map goal counts the levels the map data files for it
#include <gtest/gtest.h>

#include "app/util/LocalizationUtil.h"
#include "config/TableTestUtil.h"
#include "data/config/AllConfigs.h"
#include "data/model/AssistantData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

using zr::test::line;
using zr::test::loadText;

namespace {

// The fixture puts a small text table into the shared LocalizationUtil for the length of one test.
// Only the four keys set here have texts, so a test can tell a found text from a missing one,
// which comes back as the key itself.
class LocalisedTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Dictionary* texts = engine::Dictionary::create();
    texts->setObject(engine::String::create("Shieldbearer"), "CardName_11001");
    texts->setObject(engine::String::create("Text of key one"), "k1");
    texts->setObject(engine::String::create("News"), "billboard_2");
    texts->setObject(engine::String::create("Tower opens"), "opensystem_2");
    LocalizationUtil::getInstance()->setTable(texts);
  }
  void TearDown() override {
    // Unhook the table before the pool is cleared: the singleton outlives the test, and the table
    // came from create(), so the pool may drop it. Later tests then see bare keys again.
    LocalizationUtil::getInstance()->setTable(nullptr);
    engine::AutoreleasePool::getInstance()->clear();
  }
};

// Three ways of resolving are compared. Cards change only when updateLocalizedStrings runs, and
// 12001, which has no text, shows its key in place of "file". Open systems already resolve while
// loading, without that call.
TEST_F(LocalisedTexts, TableTextsReplaceFileTexts) {
  CardInfoConfig cards;
  loadText(cards, line(32, {{0, "11001"}, {1, "file"}}) + line(32, {{0, "12001"}, {1, "file"}}));
  cards.updateLocalizedStrings();
  EXPECT_EQ(cards.getDatByID(11001)->getCardName(), "Shieldbearer");
  EXPECT_EQ(cards.getDatByID(12001)->getCardName(), "CardName_12001");

  BillboardConfig billboard;
  // The second column is itself a key and is looked up during the load: k1 has a text, k2 stays as
  // written.
  loadText(billboard, "1,k1\n2,k2\n");
  EXPECT_EQ(billboard.getTexts().at(1), "Text of key one");
  EXPECT_EQ(billboard.getTexts().at(2), "k2");
  // The second pass looks up "billboard_" plus the row's id and overwrites what the load found.
  // Row 1 therefore loses "Text of key one" and shows the bare key billboard_1, while row 2 gains
  // "News".
  billboard.updateLocalizedStrings();
  EXPECT_EQ(billboard.getTexts().at(1), "billboard_1");
  EXPECT_EQ(billboard.getTexts().at(2), "News");

  OpenSystemConfig systems;
  loadText(systems, "2,file text,img,1,12,0\n");
  EXPECT_EQ(systems.getInfo(2)->getDes(), "Tower opens");
}

// The key's number is written by hand: every length, zero and signs must spell as the text table's keys do.
TEST_F(LocalisedTexts, KeysSpellEveryId) {
  // The values sit where the digit count changes (9 and 10, 99 and 100) and at both ends of int.
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal, and
  // it is the one value whose negation overflows int.
  const int kIds[] = {0,        7,         9,         10,         42,        99,       100,
                      305,      9999,      10000,     11001,      123456,    1000001,  99999999,
                      999999999, 1000000000, 2147483647, -5,       -9,        -10,      -2147483647 - 1};
  std::string text;
  for (int id : kIds) text += line(32, {{0, std::to_string(id)}});
  CardInfoConfig cards;
  loadText(cards, text);
  cards.updateLocalizedStrings();
  for (int id : kIds) {
    ASSERT_NE(cards.getDatByID(id), nullptr) << id;
    // Only CardName_11001 has a text in the fixture. The missing CardIntro_ texts return their
    // keys, which exposes the spelled number for every id.
    EXPECT_EQ(cards.getDatByID(id)->getCardName(), id == 11001 ? "Shieldbearer" : "CardName_" + std::to_string(id));
    EXPECT_EQ(cards.getDatByID(id)->getCardDetail(), "CardIntro_" + std::to_string(id));
  }
}

// The fakes take their card types from the tutorial rows, so the fixture fills the shared card
// table with those four types and keeps the tutorial table local. Teardown resets the shared table
// so that these cards do not reach other tests.
class TutorialFakes : public ::testing::Test {
 protected:
  void SetUp() override {
    loadText(*GetCardInfoConfig(), line(32, {{0, "13001"}, {10, "30"}}) + line(32, {{0, "15001"}, {10, "30"}}) +
                                       line(32, {{0, "14002"}, {10, "50"}}) + line(32, {{0, "12002"}, {10, "40"}}));
    loadText(tutorial, "5,1,12\n6,1,Fake_Nick\n7,1,14002\n8,1,20\n9,1,3\n10,1,4\n13,1,13001\n14,1,15001\n"
                       "15,1,12002\n16,1,15\n17,1,2\n18,1,1\n");
  }
  void TearDown() override {
    GetCardInfoConfig()->reset();
    engine::AutoreleasePool::getInstance()->clear();
  }
  TutorialConfig tutorial;
};

// Each expected value traces back to one tutorial row: argument 0 gives the card of row 13,
// argument 7 that of row 14, and the two cards have different negative uids. The first assistant
// reads rows 5 to 10 (level 12, the name, card 14002 at level 20, skills 3 and 4), the second rows
// 15 and 16.
TEST_F(TutorialFakes, DrawResultsAndAssistants) {
  CardData* first = tutorial.getFakeDrawResult(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getUid(), -999999);
  EXPECT_EQ(first->getType(), 13001);
  EXPECT_EQ(first->getLevel(), 1);
  EXPECT_EQ(first->getScaleFactor(), 100000);
  CardData* second = tutorial.getFakeDrawResult(7);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getUid(), -999998);
  EXPECT_EQ(second->getType(), 15001);

  AssistantData* friendAssistant = tutorial.getFakeAssistant();
  ASSERT_NE(friendAssistant, nullptr);
  EXPECT_EQ(friendAssistant->getUserId(), 0);
  EXPECT_EQ(friendAssistant->getKind(), 0);
  EXPECT_EQ(friendAssistant->getNickName(), "Fake_Nick");
  EXPECT_EQ(friendAssistant->getLevel(), 12);
  ASSERT_NE(friendAssistant->getCard(), nullptr);
  EXPECT_EQ(friendAssistant->getCard()->getType(), 14002);
  EXPECT_EQ(friendAssistant->getCard()->getLevel(), 20);
  EXPECT_EQ(friendAssistant->getCard()->getSpecialSkillLv(), 3);
  EXPECT_EQ(friendAssistant->getCard()->getPassiveSkillLv(), 4);

  AssistantData* mapAssistant = tutorial.getFake10103Assistant();
  ASSERT_NE(mapAssistant, nullptr);
  EXPECT_EQ(mapAssistant->getCard()->getType(), 12002);
  EXPECT_EQ(mapAssistant->getCard()->getLevel(), 15);
  EXPECT_EQ(mapAssistant->getCard()->getUid(), 0);
}

// The middle two digits of a map id pick the big map: 10101 to 10103, 20101, 30101 and 30102 give
// six levels for big map 1, and 10201 gives one for big map 2. 50101 has the same middle digits
// but is not counted.
TEST(OpenServerGoals, BigMapLevelsFromTheMapData) {
  std::string maps;
  for (int mapId : {10101, 10102, 10103, 20101, 30101, 30102, 10201, 50101}) maps += line(23, {{0, std::to_string(mapId)}});
  loadText(*GetMapInfoConfig(), maps);
  // The map data is built from the table's rows, so this call must follow the load.
  GetGameData()->getMapData()->initDetailData();
  OpenServerActDat act;
  act.setActType(4);
  act.setParam1(1);
  EXPECT_EQ(act.getProgressMax(), 6);
  act.setParam1(2);
  EXPECT_EQ(act.getProgressMax(), 1);
  // A big map without levels yields a goal of 0.
  act.setParam1(99);
  EXPECT_EQ(act.getProgressMax(), 0);
  GetMapInfoConfig()->reset();
  // Rebuild after the reset, not before it: the map data is shared, and the other order would file
  // these eight maps again for later tests.
  GetGameData()->getMapData()->initDetailData();
  engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

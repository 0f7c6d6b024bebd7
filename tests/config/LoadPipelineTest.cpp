// The load pipeline and the manager, on plain files in the test's working directory
// (the decipher step passes bytes through; the cipher itself is the JNI suite's):
//   LoadPipeline.*   "dat/" prefix, missing file or failed decipher leaves the table empty, NUL ends the text
//   RowList.*        rows appended in order; deleting one moves the later rows down, out of range does nothing
//   ConfigReload.*   every slot loads its file; a second reload holds each row once; a missing table is counted
//   Localisation.*   names replaced by their keys' texts after a load, losers of duplicate keys left alone
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/TableTestUtil.h"
#include "data/config/AllConfigs.h"
#include "engine/FileUtils.h"
#include "support/TestDirs.h"

using zr::test::line;
using zr::test::loadText;
using zr::test::usePlainTablesIn;
using zr::test::writeTable;

namespace {

class LoadPipeline : public ::testing::Test {
 protected:
  void SetUp() override { usePlainTablesIn(zr::test::workDir()); }
};

TEST_F(LoadPipeline, ReadsTheNamedFileUnderDat) {
  writeTable(zr::test::workDir(), "mapstar.dat", "1,100\r\n2,250\r\n");
  MapStarConfig stars;
  EXPECT_TRUE(stars.loadWithFileFullName("mapstar.dat"));
  EXPECT_EQ(stars.numOfRow(), 2);
  EXPECT_EQ(stars.getCoinByStarNum(2), 250);
}

TEST_F(LoadPipeline, MissingFileLeavesTheTableEmpty) {
  MapStarConfig stars;
  loadText(stars, "1,100\n");
  stars.reset();
  EXPECT_FALSE(stars.loadWithFileFullName("mapstar.dat"));
  EXPECT_EQ(stars.numOfRow(), 0);
  EXPECT_EQ(stars.getDatByStarNum(1), nullptr);
}

TEST_F(LoadPipeline, FailedOrEmptyDecipherIsAFailure) {
  writeTable(zr::test::workDir(), "mapstar.dat", "1,100\n");
  MapStarConfig stars;
  engine::FileUtils::getInstance()->setDecipherHook([](const engine::FileUtils::Bytes&, engine::FileUtils::Bytes&) {
    return false;
  });
  EXPECT_FALSE(stars.loadWithFileFullName("mapstar.dat"));
  engine::FileUtils::getInstance()->setDecipherHook([](const engine::FileUtils::Bytes&, engine::FileUtils::Bytes& out) {
    out.clear();
    return true;
  });
  EXPECT_FALSE(stars.loadWithFileFullName("mapstar.dat"));
  EXPECT_EQ(stars.numOfRow(), 0);
}

TEST_F(LoadPipeline, TextEndsAtTheFirstNul) {
  writeTable(zr::test::workDir(), "mapstar.dat", std::string("1,100\n2,200\0\n3,300\n", 19));
  MapStarConfig stars;
  EXPECT_TRUE(stars.loadWithFileFullName("mapstar.dat"));
  EXPECT_EQ(stars.numOfRow(), 2);
  EXPECT_EQ(stars.getDatByStarNum(3), nullptr);
}

TEST_F(LoadPipeline, TruncatedAndGarbledFilesNeverCrash) {
  const std::string card = line(32, {{0, "11001"}, {22, "2001"}});
  const std::string cases[] = {card.substr(0, card.size() / 2), std::string("\xff\xfe,,;;\r", 7), std::string(3, '\0'),
                               ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", std::string(100000, ';')};
  for (const std::string& text : cases) {
    writeTable(zr::test::workDir(), "card.dat", text);
    CardInfoConfig cards;
    cards.loadWithFileFullName("card.dat");
    for (int i = 0; i < cards.numOfRow(); ++i) EXPECT_NE(cards.rowAtIndex(i), nullptr);
  }
}

TEST(RowList, DeleteMovesLaterRowsDown) {
  MapStarConfig stars;
  stars.initWithString("1,100\n2,200\n3,300\n");
  ASSERT_EQ(stars.numOfRow(), 3);
  stars.deleteRow(1);
  ASSERT_EQ(stars.numOfRow(), 2);
  EXPECT_EQ(static_cast<MapStarDat*>(stars.rowAtIndex(0))->getCoin(), 100);
  EXPECT_EQ(static_cast<MapStarDat*>(stars.rowAtIndex(1))->getCoin(), 300);
  stars.deleteRow(2);
  stars.deleteRow(-1);
  EXPECT_EQ(stars.numOfRow(), 2);
  // Indexing after the deletion sees only the rows left.
  stars.loadDBFromLocal();
  EXPECT_EQ(stars.getDatByStarNum(2), nullptr);
  EXPECT_EQ(stars.getCoinByStarNum(3), 300);
}

// The plain sample sources, copied into the working directory as table files.
bool copySampleSet() {
  for (int slot = 0; slot < kCfgTypeCount; ++slot) {
    std::string name = ConfigManager::fileNameOf(static_cast<CfgType>(slot));
    std::ifstream in(zr::test::sourceDir() + "/assets/tables/" + name.substr(0, name.size() - 4) + ".txt");
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    writeTable(zr::test::workDir(), name, text.str());
  }
  return true;
}

TEST(ConfigReload, SecondReloadHoldsEachRowOnce) {
  usePlainTablesIn(zr::test::workDir());
  ASSERT_TRUE(copySampleSet());
  ConfigManager* manager = ConfigManager::getInstance();
  manager->reloadData();
  EXPECT_EQ(manager->getFailedLoadCount(), 0);
  int first[kCfgTypeCount];
  for (int slot = 0; slot < kCfgTypeCount; ++slot) first[slot] = manager->getConfig(static_cast<CfgType>(slot))->numOfRow();
  EXPECT_EQ(first[kCfgTypeCardInfo], 21);
  EXPECT_EQ(GetTutorialConfig()->getConversations().size(), 3u);

  manager->reloadData();
  for (int slot = 0; slot < kCfgTypeCount; ++slot) {
    EXPECT_EQ(manager->getConfig(static_cast<CfgType>(slot))->numOfRow(), first[slot]) << ConfigManager::fileNameOf(static_cast<CfgType>(slot));
  }
  EXPECT_EQ(GetTutorialConfig()->getConversations().size(), 3u);
  EXPECT_EQ(GetCardInfoConfig()->getBookSortedIds().size(), 7u);
  EXPECT_EQ(GetItemInfoConfig()->getSortedItems().size(), 3u);
}

TEST(ConfigReload, MissingTableIsCountedAndTheRestLoads) {
  usePlainTablesIn(zr::test::workDir());
  ASSERT_TRUE(copySampleSet());
  engine::FileUtils::getInstance()->removeFile(zr::test::workDir() + "/dat/skill.dat");
  ConfigManager* manager = ConfigManager::getInstance();
  manager->reloadData();
  EXPECT_EQ(manager->getFailedLoadCount(), 1);
  EXPECT_EQ(GetSkillInfoConfig()->numOfRow(), 0);
  EXPECT_EQ(GetSkillInfoConfig()->getDatByID(1001), nullptr);
  EXPECT_GT(GetSkillEffectConfig()->numOfRow(), 0);
  EXPECT_NE(GetOpenSystemConfig()->getInfo(1), nullptr);
  EXPECT_EQ(manager->getConfig(static_cast<CfgType>(kCfgTypeCount)), nullptr);
}

TEST(Localisation, NamesComeFromTheirKeysAfterALoad) {
  usePlainTablesIn(zr::test::workDir());
  writeTable(zr::test::workDir(), "card.dat",
             line(32, {{0, "11001"}, {1, "file name"}}) + line(32, {{0, "11001"}, {1, "loser"}, {2, "kept"}}));
  writeTable(zr::test::workDir(), "quest.dat", line(17, {{0, "4"}, {1, "q"}, {2, "d"}}));
  CardInfoConfig cards;
  ASSERT_TRUE(cards.loadWithFileFullName("card.dat"));
  EXPECT_EQ(cards.getDatByID(11001)->getCardName(), "file name");
  cards.updateLocalizedStrings();
  // Missing texts resolve to the key itself.
  EXPECT_EQ(cards.getDatByID(11001)->getCardName(), "CardName_11001");
  EXPECT_EQ(cards.getDatByID(11001)->getCardDetail(), "CardIntro_11001");
  auto* loser = static_cast<CardInfoDat*>(cards.rowAtIndex(1));
  EXPECT_EQ(loser->getCardName(), "loser");
  EXPECT_EQ(loser->getCardDetail(), "kept");

  QuestConfig quests;
  ASSERT_TRUE(quests.loadWithFileFullName("quest.dat"));
  quests.updateLocalizedStrings();
  EXPECT_EQ(quests.getDatById(4)->getQuestName(), "QuestName_4");
  EXPECT_EQ(quests.getDatById(4)->getQuestDesc(), "QuestIntro_4");
}

TEST(Localisation, EveryLocalisedTableUsesItsKeys) {
  struct Probe {
    DataBaseReader* table;
    std::string text;
  };
  ActivityConfig activities;
  ItemInfoConfig items;
  MapInfoConfig maps;
  OpenServerActConfig acts;
  SkillEffectConfig effects;
  SkillInfoConfig skills;
  loadText(activities, line(20, {{0, "3"}, {1, "n"}}));
  loadText(items, line(14, {{0, "1001"}, {1, "n"}}));
  loadText(maps, line(23, {{0, "10101"}, {1, "n"}}));
  loadText(acts, line(12, {{0, "2"}, {1, "n"}}));
  loadText(effects, line(15, {{0, "14"}, {1, "n"}}));
  loadText(skills, line(32, {{0, "2004"}, {1, "n"}}));
  for (DataBaseReader* table : std::initializer_list<DataBaseReader*>{&activities, &items, &maps, &acts, &effects, &skills}) {
    table->updateLocalizedStrings();
  }
  EXPECT_EQ(activities.getDatById(3)->getActivityName(), "ActivtyName_3");
  EXPECT_EQ(activities.getDatById(3)->getActivityDesc(), "ActivtyIntro_3");
  EXPECT_EQ(items.getDatByID(1001)->getItemName(), "ItemName_1001");
  EXPECT_EQ(items.getDatByID(1001)->getItemDetail(), "ItemIntro_1001");
  EXPECT_EQ(items.getDatByID(1001)->getUsageDesc(), "ItemUse_1001");
  EXPECT_EQ(maps.getDatByID(10101)->getMapName(), "MapName_10101");
  EXPECT_EQ(acts.getInfo(2)->getActName(), "OSAname_2");
  EXPECT_EQ(acts.getInfo(2)->getActDesc(), "OSAintro_2");
  EXPECT_EQ(effects.getDatByID(14)->getEffectDescribe(), "EffectDes_14");
  EXPECT_EQ(skills.getDatByID(2004)->getSkillName(), "SkillName_2004");
  EXPECT_EQ(skills.getDatByID(2004)->getSkillDetail(), "SkillIntro_2004");
}

}  // namespace

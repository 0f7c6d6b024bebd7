// The load pipeline and the manager, on plain files in the test's working directory
// (the decipher step passes bytes through; the cipher itself is the JNI suite's):
//   LoadPipeline.*   "dat/" prefix, missing file or failed decipher leaves the table empty, NUL ends the text;
//                    texts viewed in the kept file text stay right across loads, reloads and row copies
//   RowList.*        rows appended in order; deleting one moves the later rows down, out of range does nothing
//   ConfigReload.*   every slot loads its file; after a second reload the tables still hold exactly their
//                    sources' rows, column by column; a missing table is counted; the same with the
//                    parse on a second thread as on one
//   Localisation.*   names replaced by their keys' texts after a load, losers of duplicate keys left alone
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/SampleColumns.h"
#include "config/TableTestUtil.h"
#include "data/config/AllConfigs.h"
#include "engine/FileUtils.h"
#include "support/ScopedFileUtils.h"
#include "support/TestDirs.h"

using zr::test::line;
using zr::test::loadText;
using zr::test::usePlainTablesIn;
using zr::test::writeTable;

namespace {

class LoadPipeline : public ::testing::Test {
 protected:
  void SetUp() override { usePlainTablesIn(zr::test::workDir()); }
  zr::test::ScopedFileUtils files;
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

TEST_F(LoadPipeline, TextsFromTheFileStayRightAcrossLoads) {
  const std::string dir = zr::test::workDir();
  const std::string first = "a first picture longer than any inline text";
  writeTable(dir, "card.dat", line(32, {{0, "11001"}, {3, first}}));
  CardInfoConfig cards;
  ASSERT_TRUE(cards.loadWithFileFullName("card.dat"));
  // A second load without a reset adds its rows in a buffer of its own; the first rows keep theirs.
  writeTable(dir, "card.dat", line(32, {{0, "11002"}, {3, "second"}}) + line(32, {{0, "11003"}, {3, "third"}}));
  ASSERT_TRUE(cards.loadWithFileFullName("card.dat"));
  ASSERT_NE(cards.getDatByID(11001), nullptr);
  EXPECT_EQ(cards.getDatByID(11001)->getPicture(), first);
  EXPECT_EQ(cards.getDatByID(11003)->getPicture(), "third");
  const CardInfoDat copy = *cards.getDatByID(11001);
  // A reload into the same buffers, shorter than before: only the new file's texts show.
  cards.reset();
  writeTable(dir, "card.dat", line(32, {{0, "11004"}, {3, "new"}}));
  ASSERT_TRUE(cards.loadWithFileFullName("card.dat"));
  ASSERT_EQ(cards.numOfRow(), 1);
  EXPECT_EQ(cards.getDatByID(11004)->getPicture(), "new");
  EXPECT_EQ(cards.getDatByID(11001), nullptr);
  EXPECT_EQ(copy.getPicture(), first);
  // A text set after the load is the row's own.
  cards.getDatByID(11004)->setPicture(std::string(60, 'p'));
  EXPECT_EQ(cards.getDatByID(11004)->getPicture(), std::string(60, 'p'));

  MapInfoConfig maps;
  writeTable(dir, "mapinfo.dat", line(23, {{0, "10101"}, {4, "scene_1;fg_1"}}));
  ASSERT_TRUE(maps.loadWithFileFullName("mapinfo.dat"));
  const MapInfoDat mapCopy = *maps.getDatByID(10101);
  maps.reset();
  writeTable(dir, "mapinfo.dat", line(23, {{0, "10101"}, {4, "other"}}));
  ASSERT_TRUE(maps.loadWithFileFullName("mapinfo.dat"));
  EXPECT_EQ(maps.getDatByID(10101)->getScenePictures(), (std::vector<std::string>{"other"}));
  EXPECT_EQ(mapCopy.getScenePictures(), (std::vector<std::string>{"scene_1", "fg_1"}));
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
  struct Case {
    std::string text;
    bool loads;                // loadWithFileFullName's result
    std::vector<int> cardIds;  // the rows read, in order
  };
  const Case cases[] = {
      {card.substr(0, card.size() / 2), true, {}},           // a short line is skipped
      {std::string("\xff\xfe,,;;\r", 7), true, {}},          // so is a line of junk
      {std::string(3, '\0'), true, {}},                      // read, but NUL ends the text at once: no rows
      {std::string(40, ','), true, {0}},                     // enough empty columns: a row of zeroes
      {std::string(100000, ';'), true, {}},                  // one very long column
      {card + std::string("\xff\x01,2\n") + card.substr(0, 10), true, {11001}},  // the whole line survives
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    writeTable(zr::test::workDir(), "card.dat", c.text);
    CardInfoConfig cards;
    EXPECT_EQ(cards.loadWithFileFullName("card.dat"), c.loads);
    std::vector<int> ids;
    for (int i = 0; i < cards.numOfRow(); ++i) ids.push_back(static_cast<CardInfoDat*>(cards.rowAtIndex(i))->getCardType());
    EXPECT_EQ(ids, c.cardIds);
  }
  CardInfoConfig cards;
  writeTable(zr::test::workDir(), "card.dat", card);
  ASSERT_TRUE(cards.loadWithFileFullName("card.dat"));
  EXPECT_EQ(cards.getDatByID(11001)->getSpecialSkillId(), 2001) << "the columns of a good line after the garbled cases";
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

// The manager's tables are loaded from the test's folder; at the end the file
// settings are put back and the tables reload empty, as the suite found them.
class ConfigReload : public ::testing::Test {
 protected:
  void SetUp() override {
    files = std::make_unique<zr::test::ScopedFileUtils>();
    usePlainTablesIn(zr::test::workDir());
  }
  void TearDown() override {
    files.reset();
    ConfigManager::getInstance()->reloadData();
  }
  std::unique_ptr<zr::test::ScopedFileUtils> files;
};

TEST_F(ConfigReload, SecondReloadHoldsEachRowOnce) {
  ASSERT_TRUE(copySampleSet());
  ConfigManager* manager = ConfigManager::getInstance();
  manager->reloadData();
  EXPECT_EQ(manager->getFailedLoadCount(), 0);
  int first[kCfgTypeCount];
  for (int slot = 0; slot < kCfgTypeCount; ++slot) first[slot] = manager->getConfig(static_cast<CfgType>(slot))->numOfRow();
  EXPECT_EQ(first[kCfgTypeCardInfo], 23);
  for (const zr::test::SampleTable& table : zr::test::sampleTables()) {
    EXPECT_EQ(zr::test::differencesFromSource(table), std::vector<std::string>{}) << "first load";
  }
  EXPECT_EQ(GetTutorialConfig()->getConversations().size(), 3u);

  manager->reloadData();
  for (int slot = 0; slot < kCfgTypeCount; ++slot) {
    EXPECT_EQ(manager->getConfig(static_cast<CfgType>(slot))->numOfRow(), first[slot]) << ConfigManager::fileNameOf(static_cast<CfgType>(slot));
  }
  for (const zr::test::SampleTable& table : zr::test::sampleTables()) {
    EXPECT_EQ(zr::test::differencesFromSource(table), std::vector<std::string>{}) << "second load";
  }
  // The indexes point at the new rows, one per source row.
  for (const auto& cells : zr::test::sourceRows("card")) {
    CardInfoDat* card = GetCardInfoConfig()->getDatByID(std::stoi(cells[0]));
    ASSERT_NE(card, nullptr) << cells[0];
    EXPECT_EQ(card->getPicture(), cells[3]);
  }
  EXPECT_EQ(GetTutorialConfig()->getConversations().size(), 3u);
  EXPECT_EQ(GetCardInfoConfig()->getBookSortedIds().size(), 7u);
  size_t listedItems = 0;  // rows with a display order
  for (const auto& cells : zr::test::sourceRows("item")) listedItems += cells[3] != "0";
  EXPECT_EQ(GetItemInfoConfig()->getSortedItems().size(), listedItems);
}

TEST_F(ConfigReload, MissingTableIsCountedAndTheRestLoads) {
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

// Both ways of loading, twice each: the tables hold exactly their sources' rows whichever thread
// parsed them, and failed files are counted the same, at the first, last or any slot.
TEST_F(ConfigReload, EachLoadModeHoldsTheSameRowsAndCountsTheSameFailures) {
  using Mode = ConfigManager::LoadMode;
  const struct {
    std::vector<std::string> removed;
  } cases[] = {
      {{}},
      {{"card.dat"}},
      {{"opensystem.dat"}},
      {{"card.dat", "monster.dat", "opensystem.dat"}},
  };
  ConfigManager* manager = ConfigManager::getInstance();
  for (const auto& c : cases) {
    ASSERT_TRUE(copySampleSet());
    for (const std::string& file : c.removed) engine::FileUtils::getInstance()->removeFile(zr::test::workDir() + "/dat/" + file);
    for (Mode mode : {Mode::kOneThread, Mode::kOverlapped, Mode::kOverlapped, Mode::kOneThread}) {
      const std::string what = (mode == Mode::kOneThread ? "one thread, " : "overlapped, ") + std::to_string(c.removed.size()) + " removed";
      manager->reloadData(mode);
      EXPECT_EQ(manager->getFailedLoadCount(), static_cast<int>(c.removed.size())) << what;
      auto removed = [&](CfgType slot) {
        return std::find(c.removed.begin(), c.removed.end(), ConfigManager::fileNameOf(slot)) != c.removed.end();
      };
      for (int slot = 0; slot < kCfgTypeCount; ++slot) {
        DataBaseReader* config = manager->getConfig(static_cast<CfgType>(slot));
        if (removed(static_cast<CfgType>(slot))) {
          EXPECT_EQ(config->numOfRow(), 0) << what << ": " << slot;
        }
      }
      for (const zr::test::SampleTable& table : zr::test::sampleTables()) {
        if (!removed(table.slot)) {
          EXPECT_EQ(zr::test::differencesFromSource(table), std::vector<std::string>{}) << what;
        }
      }
    }
  }
  // Every file missing: every table empty, none left half-loaded.
  for (int slot = 0; slot < kCfgTypeCount; ++slot)
    engine::FileUtils::getInstance()->removeFile(zr::test::workDir() + "/dat/" + ConfigManager::fileNameOf(static_cast<CfgType>(slot)));
  manager->reloadData(Mode::kOverlapped);
  EXPECT_EQ(manager->getFailedLoadCount(), kCfgTypeCount);
  for (int slot = 0; slot < kCfgTypeCount; ++slot) EXPECT_EQ(manager->getConfig(static_cast<CfgType>(slot))->numOfRow(), 0) << slot;
}

class Localisation : public LoadPipeline {};

TEST_F(Localisation, NamesComeFromTheirKeysAfterALoad) {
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

TEST_F(Localisation, EveryLocalisedTableUsesItsKeys) {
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

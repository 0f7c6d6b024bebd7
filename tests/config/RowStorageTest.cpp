// Rows kept in a table's arena and indexed in sorted arrays, across reloads:
//   RowStorage.ReloadLeavesNoStaleKeys      a grouped table reloaded without a key no longer finds it
//   RowStorage.KeysOutOfOrderAndManyRows    keys in any order, enough rows to span many arena blocks
//   RowStorage.HandedInRowsMixWithParsed    rows made with new sit beside parsed ones; delete and reset free each rightly
//   RowStorage.LanguageSwitchesReuseTexts   localising again without a reload takes no more row memory once
//                                           each language was seen
//   RowStorage.TextsOutliveTheirSources     texts parsed from a caller's text stay after it is overwritten and
//                                           while later texts are parsed in; copies of rows and texts given to
//                                           setters are the rows' own, so they survive a reload
//   RowStorage.SceneListsFollowTheirSetters a map's scene lists read from the parsed column until one is set
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/util/LocalizationUtil.h"
#include "config/TableTestUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/DropListConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/ShopSlotConfig.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

using zr::test::line;
using zr::test::loadText;

namespace {

TEST(RowStorage, ReloadLeavesNoStaleKeys) {
  DropListConfig drops;
  loadText(drops, "5,1,1001,1,100,1\n7,1,1002,1,100,5\n7,1,1003,1,100,3\n");
  ASSERT_NE(drops.getDatById(5), nullptr);
  loadText(drops, "7,1,1004,1,100,2\n");
  EXPECT_EQ(drops.getDatById(5), nullptr);
  const std::vector<DropListDat*>* seven = drops.getDatById(7);
  ASSERT_NE(seven, nullptr);
  ASSERT_EQ(seven->size(), 1u);
  EXPECT_EQ((*seven)[0]->getDropObjId(), 1004);
  // A reset alone leaves nothing behind either.
  drops.reset();
  EXPECT_EQ(drops.getDatById(7), nullptr);

  ShopSlotConfig slots;
  loadText(slots, "1,1,201,0,0,0\n1,2,202,0,0,0\n2,1,203,0,0,0\n");
  loadText(slots, "2,1,204,0,0,0\n");
  EXPECT_TRUE(slots.getInfo(1).empty());
  EXPECT_EQ(slots.getInfo(1, 1), nullptr);
  ASSERT_NE(slots.getInfo(2, 1), nullptr);
  EXPECT_EQ(slots.getInfo(2, 1)->getRandomId(), 204);
}

TEST(RowStorage, KeysOutOfOrderAndManyRows) {
  // Descending keys with long texts: every insert lands before the others, and the rows fill
  // many arena blocks, so a row moved or overwritten by a later one shows as a wrong picture.
  const int kRows = 3000;
  auto picture = [](int key) { return "a picture name longer than any inline text " + std::to_string(key); };
  std::string text;
  for (int key = kRows; key >= 1; --key) text += line(32, {{0, std::to_string(key)}, {3, picture(key)}});
  CardInfoConfig cards;
  for (int load = 0; load < 2; ++load) {
    loadText(cards, text);
    ASSERT_EQ(cards.numOfRow(), kRows);
    int expected = 1;
    for (const auto& [key, row] : cards.getDats()) {
      ASSERT_EQ(key, expected++);
      ASSERT_EQ(row->getPicture(), picture(key));
    }
    EXPECT_EQ(cards.getDatByID(0), nullptr);
    EXPECT_EQ(cards.getDatByID(kRows + 1), nullptr);
  }
}

TEST(RowStorage, HandedInRowsMixWithParsed) {
  CardInfoConfig cards;
  loadText(cards, line(32, {{0, "11001"}, {3, "parsed picture with a long enough name"}}));
  auto* handed = new CardInfoDat();
  handed->setCardType(12001);
  handed->setPicture("handed picture with a long enough name");
  cards.addRow(handed);
  cards.loadDBFromLocal();
  ASSERT_EQ(cards.numOfRow(), 2);
  EXPECT_EQ(cards.getDatByID(12001)->getPicture(), "handed picture with a long enough name");
  EXPECT_EQ(cards.getDatByID(11001)->getPicture(), "parsed picture with a long enough name");
  // The parsed row is destroyed in place, the handed one deleted; the sanitiser builds check both.
  cards.reset();
  loadText(cards, line(32, {{0, "11002"}, {3, "x"}}));
  cards.addRow(new CardInfoDat());
  cards.deleteRow(1);
  cards.deleteRow(0);
  EXPECT_EQ(cards.numOfRow(), 0);
}

TEST(RowStorage, LanguageSwitchesReuseTexts) {
  const int kRows = 200;
  std::string text;
  for (int key = 1; key <= kRows; ++key) text += line(32, {{0, std::to_string(key)}, {1, "file name"}});
  CardInfoConfig cards;
  loadText(cards, text);
  // Three languages whose texts are longer than any inline string, each field longest in
  // a different one.
  auto language = [&](std::size_t nameLength, std::size_t detailLength) {
    engine::Dictionary* texts = engine::Dictionary::create();
    for (int key = 1; key <= kRows; ++key) {
      texts->setObject(engine::String::create(std::string(nameLength, 'n') + std::to_string(key)),
                       "CardName_" + std::to_string(key));
      texts->setObject(engine::String::create(std::string(detailLength, 'd') + std::to_string(key)),
                       "CardIntro_" + std::to_string(key));
    }
    texts->retain();
    return texts;
  };
  engine::Dictionary* languages[] = {language(40, 120), language(90, 30), language(60, 60)};
  const std::size_t nameLengths[] = {40, 90, 60};
  LocalizationUtil* texts = LocalizationUtil::getInstance();
  for (engine::Dictionary* one : languages) {
    texts->setTable(one);
    cards.updateLocalizedStrings();
  }
  const std::size_t settled = cards.rowMemoryInUse();
  const int order[] = {1, 0, 2, 2, 1, 0, 1, 2, 0, 1};
  for (int pass : order) {
    texts->setTable(languages[pass]);
    cards.updateLocalizedStrings();
    ASSERT_EQ(cards.rowMemoryInUse(), settled) << "language " << pass;
    ASSERT_EQ(cards.getDatByID(7)->getCardName(), std::string(nameLengths[pass], 'n') + "7");
  }
  texts->setTable(nullptr);
  for (engine::Dictionary* one : languages) one->release();
  engine::AutoreleasePool::getInstance()->clear();
}

TEST(RowStorage, TextsOutliveTheirSources) {
  const std::string first = "a first picture longer than any inline text";
  CardInfoConfig cards;
  std::string text = line(32, {{0, "11001"}, {3, first}});
  cards.initWithString(text);
  text.assign(text.size(), '9');
  // More texts parsed in without a reset: the earlier rows keep theirs.
  for (int key = 11002; key < 11040; ++key) {
    cards.initWithString(line(32, {{0, std::to_string(key)}, {3, "picture " + std::to_string(key)}}));
  }
  cards.loadDBFromLocal();
  ASSERT_NE(cards.getDatByID(11001), nullptr);
  EXPECT_EQ(cards.getDatByID(11001)->getPicture(), first);
  EXPECT_EQ(cards.getDatByID(11039)->getPicture(), "picture 11039");

  CardInfoDat copy = *cards.getDatByID(11001);
  CardInfoDat assigned;
  assigned = *cards.getDatByID(11002);
  {
    std::string picture(50, 'p');
    cards.getDatByID(11003)->setPicture(picture);
    picture.assign(50, 'q');
  }
  EXPECT_EQ(cards.getDatByID(11003)->getPicture(), std::string(50, 'p'));
  loadText(cards, line(32, {{0, "11001"}, {3, "another picture in the buffer the first one took"}}));
  EXPECT_EQ(copy.getPicture(), first);
  EXPECT_EQ(assigned.getPicture(), "picture 11002");
  EXPECT_EQ(cards.getDatByID(11001)->getPicture(), "another picture in the buffer the first one took");
  EXPECT_EQ(cards.getDatByID(11002), nullptr);
}

TEST(RowStorage, SceneListsFollowTheirSetters) {
  MapInfoConfig maps;
  loadText(maps, line(23, {{0, "10101"}, {4, "scene_1;;fg_1"}}));
  MapInfoDat* map = maps.getDatByID(10101);
  ASSERT_NE(map, nullptr);
  const std::vector<std::string> parsed{"scene_1", "", "fg_1"};
  EXPECT_EQ(map->getScenePictures(), parsed);
  EXPECT_EQ(map->getExtraNames(), parsed);
  map->setScenePictures({"other;name"});
  EXPECT_EQ(map->getScenePictures(), (std::vector<std::string>{"other;name"}));
  EXPECT_EQ(map->getExtraNames(), parsed);
  MapInfoDat copy = *map;
  map->setExtraNames({});
  EXPECT_TRUE(map->getExtraNames().empty());
  maps.reset();
  EXPECT_EQ(copy.getScenePictures(), (std::vector<std::string>{"other;name"}));
  EXPECT_EQ(copy.getExtraNames(), parsed);
}

}  // namespace

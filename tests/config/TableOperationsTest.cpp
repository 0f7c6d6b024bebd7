// Lookups and derived operations of the tables, each on the smallest text that shows it:
//   CardTable.*, SkillTables.*     book list, phase text, material rules, empty effect lists, buff kinds
//   MapTables.*, ActivityTable.*   formation id, class mask, campaign successors, activity of a map, unlocks
//   ItemTable.*                    fragments and dummies, the three sorted lists, pictures, combining
//   LadderTable.*, BillboardTable.*, BirthTable.*, VipTable.*, TutorialTable.*, TowerTables.*
//                                  (extreme ranks and factors saturate, never overflow or hang)
//   QuestTables.*, ShopTables.*, OpenServerTable.*, OpenSystemTable.*, SignInTable.*, SmallTables.*
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/TableTestUtil.h"
#include "data/config/AllConfigs.h"
#include "engine/Integer.h"

using zr::test::line;
using zr::test::loadText;

namespace {

// Column 4 is the book entry, with 0 for cards kept out of the book, and column 7 is the phase.
// The three cards of entry 5 come in phase order 2, 0, 1, and only 12001 with phase 0 is kept.
// Entry 2 sorts before entry 5, so 13001 leads although its id is higher, and although its lowest
// phase is 1 rather than 0.
TEST(CardTable, BookTakesTheLowestPhaseOfEachEntry) {
  CardInfoConfig cards;
  loadText(cards, line(32, {{0, "12003"}, {4, "5"}, {7, "2"}}) + line(32, {{0, "12001"}, {4, "5"}, {7, "0"}}) +
                      line(32, {{0, "12002"}, {4, "5"}, {7, "1"}}) + line(32, {{0, "11001"}, {4, "0"}}) +
                      line(32, {{0, "13001"}, {4, "2"}, {7, "1"}}));
  const std::vector<CardInfoDat*>& book = cards.getBookSortedIds();
  ASSERT_EQ(book.size(), 2u);
  EXPECT_EQ(book[0]->getCardType(), 13001);
  EXPECT_EQ(book[1]->getCardType(), 12001);
  // The book is a list of plain pointers to cards, so a reset has to empty it together with the
  // rows. Otherwise it would go on naming cards the table no longer has.
  cards.reset();
  EXPECT_TRUE(cards.getBookSortedIds().empty());
  EXPECT_EQ(cards.getDatByID(12001), nullptr);
}

// Nearly every value differs from the others, and neighbouring columns such as 19 and 20 hold 5
// and 12, so a reader that is off by one column gives a wrong number instead of passing by chance.
TEST(CardTable, FieldsFollowTheirColumns) {
  CardInfoConfig cards;
  std::initializer_list<std::pair<int, std::string>> columns = {
      {0, "14002"}, {3, "mage"}, {16, "10.5"}, {18, "35.25"}, {19, "5"}, {20, "12"}, {23, "10"}, {24, "3001"}, {31, "3000"}};
  loadText(cards, line(32, columns));
  CardInfoDat* card = cards.getDatByID(14002);
  ASSERT_NE(card, nullptr);
  EXPECT_DOUBLE_EQ(card->getAddAttack(), 10.5);
  EXPECT_DOUBLE_EQ(card->getAddHP(), 35.25);
  EXPECT_EQ(card->getMoveSpeedGcd(), 5);
  EXPECT_EQ(card->getMoveSpeed(), 12);
  EXPECT_EQ(card->getSpecialSkillLvLimit(), 10);
  EXPECT_EQ(card->getPassiveSkillId(), 3001);
  EXPECT_EQ(card->getPrice(), 3000);
  // Both picture paths are derived from the one name in column 3: "mage" gets the big folder as it
  // is, and the head folder with an extra "head_" in front.
  EXPECT_EQ(card->getBigImgName(), "card/big/mage");
  EXPECT_EQ(card->getHeadImgName(), "card/head/head_mage");
}

TEST(CardTable, DerivedFacts) {
  CardInfoDat card;
  EXPECT_EQ(card.getPhaseString(), "+0");
  card.setPhase(2);
  EXPECT_EQ(card.getPhaseString(), "+2");
  card.setPhase(3);
  EXPECT_EQ(card.getPhaseString(), "MAX");

  // Big types 2 and 3 qualify here even with card type 1. For big type 1 the card type decides:
  // 40302 and 40101 qualify, 40103 does not. Both cards of big type 4 are refused, even 40303,
  // which is right next to an accepted number.
  const struct {
    int bigType, cardType;
    bool autoSelect;
  } materials[] = {{2, 1, true}, {3, 1, true}, {1, 40302, true}, {1, 40101, true},
                   {4, 40303, false}, {4, 11001, false}, {1, 40103, false}};
  for (const auto& m : materials) {
    card.setBigType(m.bigType);
    card.setCardType(m.cardType);
    EXPECT_EQ(card.canAutoSelectForUpgrade(), m.autoSelect) << m.bigType << "/" << m.cardType;
  }

  // The pop-up starts at four stars, so 3 and 4 test both sides of the limit.
  card.setStars(3);
  EXPECT_FALSE(card.needShowInPopUpWhenGain());
  card.setStars(4);
  EXPECT_TRUE(card.needShowInPopUpWhenGain());

  // Each question holds only when its own experience is the single one above zero. A card giving
  // 500 card and 100 special skill experience therefore answers no to all three, as does a card
  // giving none.
  const struct {
    int exp, sExp, pExp;
    bool card, special, passive;
  } feeds[] = {{500, 0, 0, true, false, false}, {0, 100, 0, false, true, false}, {0, 0, 100, false, false, true},
               {500, 100, 0, false, false, false}, {0, 0, 0, false, false, false}};
  for (const auto& f : feeds) {
    card.setExp(f.exp);
    card.setSpecialSkillExp(f.sExp);
    card.setPassiveSkillExp(f.pExp);
    EXPECT_EQ(card.onlyAddCardExp(), f.card);
    EXPECT_EQ(card.onlyAddSSkillExp(), f.special);
    EXPECT_EQ(card.onlyAddPSkillExp(), f.passive);
  }
}

// The rows are loaded with the highest card type first, so a search that followed file order would
// give 12002 for group 120. Walking by card type gives 12001, which makes the answer independent
// of how the source is sorted.
TEST(CardTable, EvolutionSearchesWalkCardTypeOrder) {
  CardInfoConfig cards;
  loadText(cards, line(32, {{0, "12002"}, {6, "2"}, {7, "1"}, {9, "120"}}) +
                      line(32, {{0, "12001"}, {6, "2"}, {7, "0"}, {9, "120"}, {11, "12002"}}) +
                      line(32, {{0, "11001"}, {6, "2"}, {7, "0"}, {9, "110"}, {11, "11002"}}));
  ASSERT_NE(cards.getDatByEvoGroupId(120), nullptr);
  EXPECT_EQ(cards.getDatByEvoGroupId(120)->getCardType(), 12001);
  // This search goes backwards along an evolution: column 11 of 12001 names 12002, so asking for
  // 12002 gives 12001. A card that no row names as its next one gives null.
  ASSERT_NE(cards.getDatByEvoCardType(12002), nullptr);
  EXPECT_EQ(cards.getDatByEvoCardType(12002)->getCardType(), 12001);
  EXPECT_EQ(cards.getDatByEvoCardType(13002), nullptr);
  // All three values have to match one row: group 120 in column 9, 2 in column 6 and phase 1 in
  // column 7. Only 12002 fits, and changing the 2 to 3 leaves no match.
  ASSERT_NE(cards.getDatByEvoResource(120, 2, 1), nullptr);
  EXPECT_EQ(cards.getDatByEvoResource(120, 2, 1)->getCardType(), 12002);
  EXPECT_EQ(cards.getDatByEvoResource(120, 3, 1), nullptr);
}

// A single "0" is how a source row says that there are no effects, and an empty column means the
// same. Only the lone zero is treated this way: "0;0" stays a list of two zeros, so code that
// walks the list can still meet a 0.
TEST(SkillTables, ALoneZeroMeansNoEffects) {
  SkillInfoConfig skills;
  loadText(skills, line(32, {{0, "1"}, {22, "0"}, {23, "0"}, {30, "slash"}}) +
                       line(32, {{0, "2"}, {22, "0;0"}, {23, "5"}}) + line(32, {{0, "3"}, {22, "14;15"}, {23, ""}}));
  EXPECT_TRUE(skills.getDatByID(1)->getEffectList().empty());
  EXPECT_TRUE(skills.getDatByID(1)->getRandomEffectList().empty());
  EXPECT_EQ(skills.getDatByID(1)->getFullPathOfImg(), "skill/slash.jpg");
  EXPECT_EQ(skills.getDatByID(2)->getEffectList(), (std::vector<int>{0, 0}));
  EXPECT_EQ(skills.getDatByID(2)->getRandomEffectList(), (std::vector<int>{5}));
  EXPECT_EQ(skills.getDatByID(3)->getEffectList(), (std::vector<int>{14, 15}));
  EXPECT_TRUE(skills.getDatByID(3)->getRandomEffectList().empty());
}

TEST(SkillTables, EffectKindsAndFormulaParameters) {
  SkillEffectDat effect;
  const std::set<int> buffs = {2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18};
  // The range runs past the listed kinds on both sides, from -1 to 20, so unknown types are shown
  // to be neither buffs nor multi-show. Type 0 is the only one that can multi-show, and it is not
  // a buff.
  for (int type = -1; type <= 20; ++type) {
    effect.setEffectType(type);
    EXPECT_EQ(effect.isBuff(), buffs.count(type) == 1) << type;
    EXPECT_EQ(effect.canMultiShow(), type == 0) << type;
  }
  // An effect with no parameters yet must answer 0 rather than read the first element of an empty
  // list.
  EXPECT_EQ(effect.getEffectFormulaPm(), 0);

  SkillEffectConfig effects;
  loadText(effects, "9,immune,0,0,0,0,100000,30,0,9,0,0,6;8;18,7,2\n");
  SkillEffectDat* row = effects.getDatByID(9);
  ASSERT_NE(row, nullptr);
  // The single-value getter gives the first piece of "6;8;18", while the array keeps all three.
  // The 7 and the 2 come from the columns after it, not from further pieces.
  EXPECT_EQ(row->getEffectFormulaPm(), 6);
  EXPECT_EQ(std::vector<int>(row->getEffectFormulaPmArray().begin(), row->getEffectFormulaPmArray().end()),
            (std::vector<int>{6, 8, 18}));
  EXPECT_EQ(row->getEffectFormulaPm2(), 7);
  EXPECT_EQ(row->getEffectFormulaPm3(), 2);
}

// Only the columns the map tests vary are parameters: 7 is the map before, 8 the formation list
// and 18 the class mask. The empty piece inside "a;;b" is deliberate, since the test checks that
// it survives the split.
std::string mapLine(int mapId, const std::string& formations, int preMap, int condition) {
  return line(23, {{0, std::to_string(mapId)}, {3, "icon"}, {4, "a;;b"}, {7, std::to_string(preMap)}, {8, formations},
                   {18, std::to_string(condition)}, {19, "1001;3001"}});
}

TEST(MapTables, FormationClassesAndSuccessors) {
  MapInfoConfig maps;
  loadText(maps, mapLine(10101, "", 0, 5) + mapLine(10102, "10102;77", 10101, 0) + mapLine(10201, "7", 10101, 31) +
                     mapLine(50101, "50101", 10101, 0));
  MapInfoDat* first = maps.getDatByID(10101);
  ASSERT_NE(first, nullptr);
  // The formation id is the first number of its column, so "10102;77" gives 10102, and an empty
  // column gives 0.
  EXPECT_EQ(first->getEmbattleId(), 0);
  EXPECT_EQ(first->getMapIcon(), "card/middle/medium_icon");
  EXPECT_EQ(first->getExtraNames(), (std::vector<std::string>{"a", "", "b"}));
  // Class n is bit n - 1 of the mask: 5 is 1 + 4 and allows classes 1 and 3, while 31 sets all
  // five bits.
  EXPECT_EQ(first->getLimitClasses(), (std::vector<int>{1, 3}));
  // Each allowed class adds its name and a space, so the text ends with a space. A mask of 0 adds
  // nothing and leaves it empty.
  EXPECT_EQ(first->getConditionText(), "Cards_Class_Tank Cards_Class_Archer ");
  EXPECT_EQ(first->getLootShow(), (std::vector<int>{1001, 3001}));
  EXPECT_EQ(maps.getDatByID(10102)->getEmbattleId(), 10102);
  EXPECT_EQ(maps.getDatByID(10201)->getLimitClasses(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(maps.getDatByID(10102)->getConditionText(), "");

  EXPECT_FALSE(first->isActivity());
  EXPECT_TRUE(maps.getDatByID(50101)->isActivity());
  const std::vector<MapInfoDat*> next = maps.getDatByPrevId(10101);
  // Three maps name 10101 as the one before them, but 50101 is an activity map and is left out of
  // the campaign's successors.
  ASSERT_EQ(next.size(), 2u);
  EXPECT_EQ(next[0]->getMapId(), 10102);
  EXPECT_EQ(next[1]->getMapId(), 10201);
  EXPECT_TRUE(maps.getDatByPrevId(99).empty());
}

TEST(MapTables, FormationsAndStars) {
  MapEmbattleInfoConfig formations;
  // The first column is a formation id shared by several rows, not a unique key, so all three rows
  // have to be kept. The rows of 10101 are not adjacent and are still gathered in file order: 1121
  // with place 2 comes first, then 1122 with place 1.
  loadText(formations, "10101,2,7,1121\n10102,1,7,1131\n10101,1,8,1122\n");
  EXPECT_EQ(formations.getList().size(), 3u);
  const std::vector<MapEmbattleInfoDat*> rows = formations.getFormation(10101);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->getMonsterId(), 1122);
  EXPECT_TRUE(formations.getFormation(3).empty());

  MapStarConfig stars;
  loadText(stars, "1,100\n3,500\n");
  EXPECT_EQ(stars.getCoinByStarNum(3), 500);
  // A star count without a row is worth 0 coins; the nearest row is not used in its place.
  EXPECT_EQ(stars.getCoinByStarNum(2), 0);
}

std::string activityLine(int id, const std::string& levels, int openLv) {
  return line(20, {{0, std::to_string(id)}, {4, levels}, {6, std::to_string(openLv)}});
}

TEST(ActivityTable, MapsAndUnlocks) {
  ActivityConfig activities;
  // The activities are loaded out of id order, and map 50102 is listed by both 1 and 3. The lower
  // id, 1, is the expected answer.
  loadText(activities, activityLine(0, "50103", 1) + activityLine(2, "60101;60102", 5) + activityLine(1, "50101;50102", 5) +
                           activityLine(3, "50102", 9));
  ASSERT_NE(activities.getDatByMapId(50102), nullptr);
  EXPECT_EQ(activities.getDatByMapId(50102)->getActivityId(), 1);
  EXPECT_EQ(activities.getDatByMapId(50103)->getActivityId(), 0);
  EXPECT_EQ(activities.getActIdByMapId(50102), 1);
  EXPECT_EQ(activities.getActIdByMapId(60102), 2);
  // Listed only by activity 0, which never counts.
  EXPECT_EQ(activities.getActIdByMapId(50103), 0);
  // No row lists 60301, yet the answer is 8, so this result comes from the map id itself and not
  // from the table. The equally unlisted 50301 gives 0.
  EXPECT_EQ(activities.getActIdByMapId(60301), 8);
  EXPECT_EQ(activities.getActIdByMapId(50301), 0);
  // An activity counts as unlocked when its opening level is above the old level and not above the
  // new one. From 5 to 5 nothing opens, from 4 to 5 the two activities of level 5 do. From 0 to 30
  // all four open, activity 0 included, and the ids come back in ascending order.
  EXPECT_TRUE(activities.getUnlockAct(5, 5).empty());
  EXPECT_EQ(activities.getUnlockAct(4, 5), (std::vector<int>{1, 2}));
  EXPECT_EQ(activities.getUnlockAct(0, 30), (std::vector<int>{0, 1, 2, 3}));
}

std::string itemLine(int id, int node, int type, int synthesis = 0) {
  return line(14, {{0, std::to_string(id)}, {3, std::to_string(node)}, {5, "pic"}, {6, std::to_string(synthesis)},
                   {13, std::to_string(type)}});
}

TEST(ItemTable, FragmentsDummiesAndSortedLists) {
  ItemInfoConfig items;
  // Types 11 and 12 are the fragment types: 11 makes a card and 12 an item, with the target in
  // column 6. Items 9005, 2500 and 9006 have a fragment type but no target, which separates the
  // dummies from real fragments.
  loadText(items, itemLine(3002, 0, 11, 15002) + itemLine(1002, 2, 1) + itemLine(1001, 5, 1) + itemLine(3101, 0, 12, 2001) +
                      itemLine(3001, 0, 11, 14002) + itemLine(9005, 0, 11) + itemLine(2500, 3, 12) + itemLine(9006, 4, 12));
  ItemInfoDat* dummy = items.getDatByID(9005);
  ASSERT_NE(dummy, nullptr);
  EXPECT_TRUE(dummy->isDummy());
  EXPECT_TRUE(dummy->isDummyFrag());
  EXPECT_FALSE(dummy->isCardFrag());
  EXPECT_FALSE(dummy->isFrag());
  EXPECT_TRUE(items.getDatByID(3101)->isItemFrag());
  EXPECT_TRUE(items.getDatByID(3001)->isFrag());
  EXPECT_EQ(items.getDatByID(1001)->getPicture(), "item/pic.png");

  auto ids = [](const std::vector<ItemInfoDat*>& list) {
    std::vector<int> out;
    for (ItemInfoDat* dat : list) out.push_back(dat->getItemId());
    return out;
  };
  // Node wins over the fragment kinds; listed dummies are items too.
  EXPECT_EQ(ids(items.getSortedItems()), (std::vector<int>{1002, 2500, 9006, 1001}));
  // A fragment reaches these lists only with node 0 and a target. The items above are ordered by
  // node, 2, 3, 4, 5, not by id. Item 9005 has neither a node nor a target and so appears in none
  // of the three lists.
  EXPECT_EQ(ids(items.getSortedItemFrags()), (std::vector<int>{3101}));
  EXPECT_EQ(ids(items.getSortedCardFrags()), (std::vector<int>{3001, 3002}));
  ASSERT_NE(items.getNeedItemToCombine(14002), nullptr);
  EXPECT_EQ(items.getNeedItemToCombine(14002)->getItemId(), 3001);
  // No fragment makes card 11001, so the lookup gives null and callers have to test for it.
  EXPECT_EQ(items.getNeedItemToCombine(11001), nullptr);
  items.reset();
  EXPECT_TRUE(items.getSortedItems().empty());
  EXPECT_TRUE(items.getSortedCardFrags().empty());
}

TEST(LadderTable, RewardsAndNewBestGems) {
  LadderRewardConfig ladder;
  loadText(ladder, "1,1,1000,0,top\n2,10,300,20,ten\n");
  // The first rank of a bracket pays its third column and every other rank its fourth, and the old
  // best itself is not paid again. Climbing from 6 to 1 pays ranks 5, 4 and 3 with 20 each, rank 2
  // with 300 and rank 1 with 1000, 1360 in all.
  EXPECT_EQ(ladder.getNewHighestRankGem(6, 1), 1360);
  EXPECT_EQ(ladder.getNewHighestRankGem(6, 6), 0);
  EXPECT_EQ(ladder.getNewHighestRankGem(6, 7), 0);
  // Ranks outside every bracket add nothing.
  EXPECT_EQ(ladder.getNewHighestRankGem(15, 11), 0);
  EXPECT_EQ(ladder.getNewHighestRankGem(15, 10), 20);
  // The bounds start at -1 to show that a rank outside every bracket leaves both of them
  // untouched. A caller must therefore check for the empty reward text before using them.
  int lb = -1, ub = -1;
  EXPECT_EQ(ladder.getReward(11, lb, ub), "");
  EXPECT_EQ(lb, -1);
  EXPECT_EQ(ub, -1);
  EXPECT_EQ(ladder.getReward(4, lb, ub), "ten");
  EXPECT_EQ(lb, 2);
  EXPECT_EQ(ub, 10);

  // Rank 2 pays 0.25 and rank 1 pays 0.5, and the sum of 0.75 becomes 1. Cutting each amount to a
  // whole number first would give 0.
  LadderRewardConfig fractional;
  loadText(fractional, "1,10,0.5,0.25,x\n");
  EXPECT_EQ(fractional.getNewHighestRankGem(3, 1), 1);
}

// From INT_MAX to 1 only ranks 10 to 1 pay: eight times 20, then 300 and 1000, which is 1460.
// Walking rank by rank from INT_MAX would take billions of steps, so the work has to depend on the
// number of brackets.
TEST(LadderTable, ExtremeRanksWalkOnlyTheBrackets) {
  LadderRewardConfig ladder;
  loadText(ladder, "1,1,1000,0,top\n2,10,300,20,ten\n");
  // An unranked player's best may arrive as INT_MAX; ranks past the last bracket add nothing.
  EXPECT_EQ(ladder.getNewHighestRankGem(INT_MAX, 1), 1460);
  // A new rank below 1 pays the same as rank 1, since no bracket reaches lower.
  EXPECT_EQ(ladder.getNewHighestRankGem(6, INT_MIN), 1360);
  EXPECT_EQ(ladder.getNewHighestRankGem(INT_MIN, INT_MAX), 0);
  EXPECT_EQ(ladder.getNewHighestRankGem(INT_MAX, INT_MIN), 1460);

  LadderRewardConfig huge;
  // A total too large for an int is held at INT_MAX, and one that is not a number counts as 0.
  // Converting either directly to int would be undefined behaviour.
  loadText(huge, "1,3,1e300,1e300,x\n4,4,nan,nan,y\n");
  EXPECT_EQ(huge.getNewHighestRankGem(3, 1), INT_MAX);
  EXPECT_EQ(huge.getNewHighestRankGem(5, 4), 0);
  EXPECT_EQ(LadderRewardConfig().getNewHighestRankGem(INT_MAX, INT_MIN), 0);
}

TEST(BillboardTable, DrawsOneOfItsTexts) {
  BillboardConfig billboard;
  // A billboard with no texts must still give something to show, so the fixed greeting stands in.
  EXPECT_EQ(billboard.randomString(), "Welcome to this game!");
  // Id 1 appears twice and the first text stays, so four lines give three texts.
  loadText(billboard, "1,k1\n2,k2\n3,k3\n1,again\n");
  EXPECT_EQ(billboard.getTexts().size(), 3u);
  EXPECT_EQ(billboard.getTexts().at(1), "k1");
  billboard.updateLocalizedStrings();
  EXPECT_EQ(billboard.getTexts().at(2), "billboard_2");
  const std::set<std::string> texts = {"billboard_1", "billboard_2", "billboard_3"};
  // One draw could hit a valid text by luck, so it is repeated. The set holds only the localised
  // texts, which also shows that no old one is still drawn.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(texts.count(billboard.randomString()), 1u);

  // Ids other than 1..n still give one of the texts.
  loadText(billboard, "5,a\n9,b\n");
  for (int i = 0; i < 20; ++i) {
    const std::string text = billboard.randomString();
    EXPECT_TRUE(text == "a" || text == "b") << text;
  }
}

TEST(BirthTable, FirstRowWithTenColumnsCounts) {
  BirthConfig birth;
  // The first line has nine columns and is passed over, and the second is the first with at least
  // ten, so its values count. The third is long enough too but comes too late: its coin value of 1
  // must not replace 5000.
  loadText(birth, "1,2,3,4,5,6,7,8,9\n1,0,0,5000,100,0,0,0,0,10,0,0\n1,0,0,1,1,0,0,0,0,1\n");
  EXPECT_EQ(birth.getInitCoin(), 5000);
  EXPECT_EQ(birth.getInitGem(), 100);
  EXPECT_EQ(birth.getInitDrawCardLucky(), 10);
  loadText(birth, "1,2,3\n");
  // A load without a usable row leaves the earlier values in place instead of setting them to
  // zero.
  EXPECT_EQ(birth.getInitCoin(), 5000);
}

// The same factor goes into columns 7 and 8, so one argument sets both the map item and the card
// experience bonus.
std::string vipLine(int level, const std::string& itemFactor, const std::string& daily) {
  return line(17, {{0, std::to_string(level)}, {7, itemFactor}, {8, itemFactor}, {10, "50;100"}, {15, daily}});
}

TEST(VipTable, DailyRewardPairsAndDisplayedBonuses) {
  VipConfig vip;
  // With no rows the highest level is -1, because 0 is itself a real VIP level.
  EXPECT_EQ(vip.getMaxVipLv(), -1);
  // The daily reward counts only as exactly two pieces. "1;500" gives type 1 and number 500, while
  // "1" and "1;500;2" leave type and number at 0.
  loadText(vip, vipLine(0, "0.8", "1;500") + vipLine(1, "1.0", "1") + vipLine(2, "1.25", "1;500;2") + vipLine(3, "1.15", ""));
  EXPECT_EQ(vip.getDatByVipLv(0)->getPerDayRewardType(), 1);
  EXPECT_EQ(vip.getDatByVipLv(0)->getPerDayRewardNum(), 500);
  EXPECT_EQ(vip.getDatByVipLv(1)->getPerDayRewardType(), 0);
  EXPECT_EQ(vip.getDatByVipLv(2)->getPerDayRewardNum(), 0);
  EXPECT_EQ(vip.getDatByVipLv(0)->getBuyStrengthCost(), (std::vector<int>{50, 100}));
  EXPECT_EQ(vip.getDatByVipLv(0)->getDisplayMapItemFactor(), 0);
  EXPECT_EQ(vip.getDatByVipLv(1)->getDisplayMapItemFactor(), 0);
  EXPECT_EQ(vip.getDatByVipLv(2)->getDisplayMapItemFactor(), 25);
  EXPECT_EQ(vip.getDatByVipLv(2)->getDisplayExpFactor(), 25);
  // The display is the part above 1 in percent, and a factor below 1 shows 0. For 1.15 the
  // floating-point result is slightly under 15, so cutting off the fraction would show 14; it has
  // to be rounded.
  EXPECT_EQ(vip.getDatByVipLv(3)->getDisplayMapItemFactor(), 15);
  // Factors beyond any sensible bonus saturate rather than overflow the conversion.
  VipDat extreme;
  extreme.setMapItemFactor(1e300);
  extreme.setCardExpFactor(std::numeric_limits<double>::infinity());
  EXPECT_EQ(extreme.getDisplayMapItemFactor(), INT_MAX);
  EXPECT_EQ(extreme.getDisplayExpFactor(), INT_MAX);
  extreme.setMapItemFactor(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(extreme.getDisplayMapItemFactor(), 0);
  EXPECT_EQ(vip.getMaxVipLv(), 3);
  // Thirteen levels bring in two-digit numbers: compared as text, "9" would come after "12" and
  // the highest level would be wrong.
  std::string levels;
  for (int v = 0; v <= 12; ++v) levels += vipLine(v, "1", "");
  loadText(vip, levels);
  EXPECT_EQ(vip.getMaxVipLv(), 12);
}

TEST(TutorialTable, SettingsAndConversations) {
  TutorialConfig tutorial;
  // The first column picks the setting and the third holds its value. Key 7 is given twice and the
  // later card, 14002, wins.
  const std::string text =
      "1,1,bg_tutorial\n7,1,14001\n7,1,14002\n6,1,Nick_Key\n15,1,12002\n99,1,5\n"
      "101,101,npc;Talk_1;0;10;30;0\n102,101,npc;Talk_2;1;40;30;1\n103,101,npc;Talk_3\n104,101,a;b;1;2;3;4;extra\n";
  loadText(tutorial, text);
  EXPECT_EQ(tutorial.getFakeBattleBg(), "bg_tutorial.jpg");
  EXPECT_EQ(tutorial.getFakeFriendCardType(), 14002);
  EXPECT_EQ(tutorial.getFakeFriendNick(), "Nick_Key");
  EXPECT_EQ(tutorial.getMap10103AssistCardType(), 12002);
  // The conversation without six pieces is skipped.
  std::vector<BattleConversation> lines = tutorial.getConversations();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].text1, "npc");
  EXPECT_EQ(lines[1].text2, "Talk_2");
  EXPECT_EQ(lines[1].value1, 1);
  EXPECT_EQ(lines[1].value2, 40);
  EXPECT_EQ(lines[1].value4, 1);
  // The last conversation has seven pieces and is still taken, with value4 read from the sixth.
  // Too many pieces are accepted; only too few cause a skip.
  EXPECT_EQ(lines[2].value4, 4);

  // Loading the same text again must replace the conversations: a list that was only appended to
  // would now hold six.
  loadText(tutorial, text);
  EXPECT_EQ(tutorial.getConversations().size(), 3u);
  // A reset clears the settings but the map-10103 assistant keeps its values.
  tutorial.reset();
  EXPECT_EQ(tutorial.getFakeBattleBg(), "");
  EXPECT_EQ(tutorial.getFakeFriendCardType(), 0);
  EXPECT_TRUE(tutorial.getConversations().empty());
  EXPECT_EQ(tutorial.getMap10103AssistCardType(), 12002);
}

TEST(TowerTables, FloorsAndRankRewards) {
  InfinityLevelConfig floors;
  // Both rows have id 1 and the later one replaces the earlier completely, level list and reward
  // alike.
  loadText(floors, "1,70101,70102,70103,70104,70105,70106,70107,70108,70109,0,6,100,11\n"
                   "1,1,2,3,4,5,6,7,8,9,10,6,300,12\n");
  InfinityLevelDat* floor = floors.getDatById(1);
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->getLevelIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(floor->getRewardNum(), 300);
  loadText(floors, "2,70101,70102,70103,70104,70105,70106,70107,70108,70109,0,6,100,11\n");
  EXPECT_EQ(floors.getDatById(2)->getLevelIds().size(), 10u);
  // The 0 in the tenth place stays in the list, so a floor has ten entries even when the last
  // names no map.
  EXPECT_EQ(floors.getDatById(2)->getLevelIds().back(), 0);
  EXPECT_EQ(floors.getDatById(2)->getRewardId(), 6);
  EXPECT_EQ(floors.getDatById(2)->getQuestId(), 11);

  InfiRewardConfig rewards;
  EXPECT_EQ(rewards.getHighestReward(), nullptr);
  // The third column needs at least two pieces, so the row "6" is refused, while "6;300;9" is
  // taken and its last piece ignored. The highest reward is then the row starting at 2, the best
  // rank still in the list.
  loadText(rewards, "1,1,6\n2,10,1;200\n11,100,6;300;9\n");
  ASSERT_EQ(rewards.getList().size(), 2u);
  EXPECT_EQ(rewards.getHighestReward()->getUpBound(), 2);
  EXPECT_EQ(rewards.getHighestReward()->getRewardNum(), 200);
  EXPECT_EQ(rewards.getList()[1]->getRewardId(), 6);
}

TEST(QuestTables, GoalsAndRewards) {
  const struct {
    int checkType;
    const char* param1;
    int param2;
    int goal;
  } goals[] = {{1, "10104", 0, 4},  {1, "10201;10202", 0, 2}, {1, "20104", 0, 1}, {1, "", 0, 0},
               {9, "50", 0, 1},     {44, "0", 0, 1},          {41, "7", 5, 5},    {7, "3;9", 0, 3},
               {7, "", 0, 0}};
  QuestConfig quests;
  for (const auto& g : goals) {
    loadText(quests, line(17, {{0, "1"}, {7, std::to_string(g.checkType)}, {8, g.param1}, {9, std::to_string(g.param2)}}));
    ASSERT_NE(quests.getDatById(1), nullptr);
    EXPECT_EQ(quests.getDatById(1)->getProgressMax(), g.goal) << g.checkType << " " << g.param1;
  }
  // Columns 10 to 15 are three pairs of reward id and number: (0, 100), (1, 5) and (1001, 2),
  // indexed from 0. An index outside 0 to 2 gives 0. Column 16 shows the quest in town only when
  // it is 1, so 2 means no.
  loadText(quests, line(17, {{0, "2"}, {10, "0"}, {11, "100"}, {12, "1"}, {13, "5"}, {14, "1001"}, {15, "2"}, {16, "1"}}) +
                       line(17, {{0, "3"}, {16, "2"}}));
  QuestDat* quest = quests.getDatById(2);
  EXPECT_EQ(quest->getRewardIdByIndex(2), 1001);
  EXPECT_EQ(quest->getRewardNumByIndex(1), 5);
  EXPECT_EQ(quest->getRewardNumByIndex(3), 0);
  EXPECT_EQ(quest->getRewardIdByIndex(-1), 0);
  EXPECT_TRUE(quest->getIsShowInTown());
  EXPECT_FALSE(quests.getDatById(3)->getIsShowInTown());
  EXPECT_EQ(quest->getSingleCheckParam1(), 0);

  QuestScoreConfig scores;
  loadText(scores, "20,0,1000\n50,1,20\n");
  // Here the argument is a row's position counted from 0, so 1 is the second row, and 2 is already
  // past the end.
  EXPECT_EQ(scores.getInfo(1)->getRewardCount(), 20);
  EXPECT_EQ(scores.getInfo(2), nullptr);
  EXPECT_EQ(scores.getInfo(-1), nullptr);
}

TEST(ShopTables, PricePairsAndGoodsRange) {
  ShopConfig shops;
  // The third column is a currency with an optional cost: "1" alone gives type 1 at cost 0, and
  // "5;50" adds the cost of 50.
  loadText(shops, "1,1,1,1,09:00,,,,\n2,2,5;50,0,00:00,,,,\n3,3,,0,,,,,\n");
  ASSERT_NE(shops.getShopInfo(1), nullptr);
  EXPECT_EQ(shops.getShopInfo(1)->getRefreshCostType(), 1);
  EXPECT_EQ(shops.getShopInfo(1)->getRefreshCost(), 0);
  EXPECT_EQ(shops.getShopInfo(1)->getRefreshTime1(), "09:00");
  EXPECT_EQ(shops.getShopInfo(2)->getRefreshCost(), 50);
  // No refresh currency: the row is refused.
  EXPECT_EQ(shops.getShopInfo(3), nullptr);

  ShopRandomConfig goods;
  // The ids 200 and 299 are kept while 150 and 300 are dropped, so both ends of the range belong
  // to it. Unlike a shop without a refresh currency, goods with an empty price are kept, with type
  // and price 0, and "7" alone gives type 7 at price 0.
  loadText(goods, "150,1,1,1,0;5,0\n200,1001,1,5,,0\n299,1002,1,3,1;10,5\n300,1,1,1,0;5,0\n250,2001,1,2,7,1\n");
  EXPECT_EQ(goods.numOfRow(), 3);
  EXPECT_EQ(goods.getInfo(150), nullptr);
  EXPECT_EQ(goods.getInfo(300), nullptr);
  ASSERT_NE(goods.getInfo(200), nullptr);
  EXPECT_EQ(goods.getInfo(200)->getPriceType(), 0);
  EXPECT_EQ(goods.getInfo(200)->getPrice(), 0);
  EXPECT_EQ(goods.getInfo(299)->getPriceType(), 1);
  EXPECT_EQ(goods.getInfo(299)->getPrice(), 10);
  EXPECT_EQ(goods.getInfo(250)->getPriceType(), 7);
  EXPECT_EQ(goods.getInfo(250)->getPrice(), 0);
}

TEST(OpenServerTable, RewardsTypesAndGoals) {
  OpenServerActConfig acts;
  loadText(acts, "2,,,5,3,20,1000,5,1000,7,0,0\n1,,,1,10,0,0,5000,0,0,0,0\n3,,,6,4,0,0,0,0,0,0,0\n9,,,4,1,0,0,0,0,0,0,0\n");
  // The argument does not filter: the rows hold 5, 1, 6 and 4 in column 3, and asking for 3 or 0
  // gives all four. They come ordered by id, so activity 1 leads although it is loaded second.
  const std::vector<OpenServerActDat*> all = acts.getInfoByType(3);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->getActId(), 1);
  EXPECT_EQ(acts.getInfoByType(0).size(), 4u);
  EXPECT_EQ(acts.getActDats().size(), 4u);
  // Rewards are kept by id, so the second pair for 1000 replaces 5 with 7. Pairs with number 0 are
  // left out; otherwise the empty pairs of activity 1 would overwrite the 5000 stored under id 0.
  EXPECT_EQ(acts.getInfo(2)->getRewards(), (std::map<int, int>{{1000, 7}}));
  EXPECT_EQ(acts.getInfo(1)->getRewards(), (std::map<int, int>{{0, 5000}}));
  // The goal's column depends on the value in column 3: with 5 it is column 5, here 20, while with
  // 1 and 6 it is column 4, here 10 and 4.
  EXPECT_EQ(acts.getInfo(2)->getProgressMax(), 20);
  EXPECT_EQ(acts.getInfo(1)->getProgressMax(), 10);
  EXPECT_EQ(acts.getInfo(3)->getProgressMax(), 4);
}

TEST(OpenServerTable, CardRewardNeedsAPopUpCard) {
  // The reward looks its cards up in the shared table, so the test has to fill that one, and
  // resets it at the end so that later tests do not find these cards.
  CardInfoConfig* cards = GetCardInfoConfig();
  loadText(*cards, line(32, {{0, "12001"}, {8, "3"}}) + line(32, {{0, "14002"}, {8, "5"}}));
  OpenServerActDat act;
  act.setRewardId1(1001);
  act.setRewardId2(12001);
  act.setRewardId3(14002);
  // Id 1001 is no card in the table and 12001 has three stars, below the pop-up limit of four, so
  // the third reward is the answer. With 15002, which the table lacks, none is left and the result
  // is 0.
  EXPECT_EQ(act.getCardID(), 14002);
  act.setRewardId3(15002);
  EXPECT_EQ(act.getCardID(), 0);
  cards->reset();
}

TEST(OpenSystemTable, FlagsTextsAndQueries) {
  OpenSystemConfig systems;
  loadText(systems, "1,text,img,1,5,0\n2,text,img,1,12,0\n3,text,img,2,10104,10104\n4,text,img,2,5,20304\n");
  OpenSystemDat* first = systems.getInfo(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->getHasRuned());
  EXPECT_FALSE(first->getHasShow());
  EXPECT_EQ(first->getDes(), "opensystem_1");
  first->setHasShow(true);
  loadText(systems, "1,text,img,1,5,0\n2,text,img,1,12,0\n3,text,img,2,10104,10104\n4,text,img,2,5,20304\n");
  // The flag set above is gone after the second load, so whoever needs it has to set it again
  // after each reload.
  EXPECT_FALSE(systems.getInfo(1)->getHasShow());

  // Both ends of the range belong to it: rows 1 and 4 hold 5 and row 2 holds 12. Row 4 is found
  // although its fourth column is 2 and not 1, so that kind is not checked here.
  engine::Array* ids = systems.getInfoBy(5, 12);
  ASSERT_NE(ids, nullptr);
  std::vector<long long> values;
  for (engine::Ref* id : *ids) values.push_back(static_cast<engine::Integer*>(id)->getValue());
  EXPECT_EQ(values, (std::vector<long long>{1, 2, 4}));
  ASSERT_NE(systems.getInfoByMapID(20304), nullptr);
  EXPECT_EQ(systems.getInfoByMapID(20304)->getId(), 4);
  // Rows 1 and 2 have 0 in the map column, meaning no map, so a search for 0 must not find them.
  EXPECT_EQ(systems.getInfoByMapID(0), nullptr);
}

TEST(SignInTable, VipDoublesFromItsLevel) {
  // The count doubles once the player's level reaches the day's level: with 4, level 3 gets 3 and
  // level 4 gets 6. A day's level of 0 switches doubling off, so even level 10 gets 3.
  SignInDat day;
  day.setCount(3);
  day.setDoubleVip(4);
  EXPECT_EQ(day.getRealNum(3), 3);
  EXPECT_EQ(day.getRealNum(4), 6);
  day.setDoubleVip(0);
  EXPECT_EQ(day.getRealNum(10), 3);
  // An absurd count saturates instead of overflowing when doubled.
  day.setDoubleVip(1);
  day.setCount(2000000000);
  EXPECT_EQ(day.getRealNum(1), INT_MAX);
  day.setCount(-2000000000);
  EXPECT_EQ(day.getRealNum(1), INT_MIN);
}

TEST(SmallTables, LookupsOfTheRemainingTables) {
  DropListDat drop;
  drop.setDropId(7);
  drop.setDropObjId(1001);
  drop.setDropPriority(5);
  drop.setCustomDropProp(9);
  // The clone belongs to the caller, hence the unique_ptr. It takes over the drop's own values but
  // not the custom one, which starts again at 0.
  std::unique_ptr<DropListDat> copy(drop.clone());
  EXPECT_EQ(copy->getDropObjId(), 1001);
  EXPECT_EQ(copy->getDropPriority(), 5);
  EXPECT_EQ(copy->getCustomDropProp(), 0);

  DrawableCardConfig shown;
  // Id 3 appears twice: it is listed once, in id order, and the later card, 15002, replaces 14002.
  loadText(shown, "3,14002\n1,11003\n3,15002\n");
  EXPECT_EQ(shown.getAllDIs(), (std::vector<int>{1, 3}));
  EXPECT_EQ(shown.getInfo(3)->getCardType(), 15002);

  RateUrlConfig stores;
  loadText(stores, "1,com.store.market,Market\n2,com.store.apps,Apps\n");
  EXPECT_EQ(stores.getStoreName("com.store.apps"), "Apps");
  // Package names are compared with their case, so one capital letter is enough to find no store,
  // which gives an empty name.
  EXPECT_EQ(stores.getStoreName("com.Store.apps"), "");
  EXPECT_EQ(stores.getPackageNames(), (std::vector<std::string>{"com.store.market", "com.store.apps"}));

  EvoConfig evolutions;
  loadText(evolutions, "1,1,2001,2,3101,5,0,0,3000\n");
  EXPECT_EQ(evolutions.getDatById(1)->getEvoItemNum2(), 5);
  EXPECT_EQ(evolutions.getDatById(1)->getEvoCost(), 3000);

  DrawCardConfig draws;
  loadText(draws, "1,2,200,201,1\n");
  // The loot id is the fourth column, 201, and not the 200 beside it.
  EXPECT_EQ(draws.getDatByDrawType(1)->getLootId(), 201);
  EXPECT_EQ(draws.getDatByDrawType(2), nullptr);
}

}  // namespace

// Which row a key finds when keys repeat, and how grouped tables order their rows:
//   FirstRowWins.*   card table: the earlier row is indexed, both stay in the row list
//   LastRowWins.*    in-app offers, shop slots, notice pictures: the later row replaces the earlier
//   GroupedRows.*    sign-in months and monster pools in file order, drops by priority, dialogues by Turn
//   LevelStarIds.*   ids made from the level and the step among its neighbouring rows; ids past int skipped
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "config/TableTestUtil.h"
#include "data/config/BattleDialogConfig.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/DropListConfig.h"
#include "data/config/IapConfig.h"
#include "data/config/LevelStarConfig.h"
#include "data/config/MonsterRandomConfig.h"
#include "data/config/NoticePictureConfig.h"
#include "data/config/ShopSlotConfig.h"
#include "data/config/SignInConfig.h"
#include "data/config/StoryConfig.h"

using zr::test::line;
using zr::test::loadText;

namespace {

// The two rows differ only in the picture, which shows which one a lookup returned. The book list
// also drops the repeated id, so it has one entry although the table has two rows.
TEST(FirstRowWins, EarlierCardIsIndexedAndBooked) {
  CardInfoConfig cards;
  loadText(cards, line(32, {{0, "11001"}, {3, "first"}, {4, "5"}}) + line(32, {{0, "11001"}, {3, "second"}, {4, "5"}}));
  ASSERT_EQ(cards.numOfRow(), 2);
  ASSERT_NE(cards.getDatByID(11001), nullptr);
  EXPECT_EQ(cards.getDatByID(11001)->getPicture(), "first");
  EXPECT_EQ(static_cast<CardInfoDat*>(cards.rowAtIndex(1))->getPicture(), "second");
  ASSERT_EQ(cards.getBookSortedIds().size(), 1u);
  EXPECT_EQ(cards.getBookSortedIds()[0]->getPicture(), "first");
}

// Replacing happens in the index, not in the row list: three offers are read and numOfRow stays 3,
// but getDats holds two, one for each id.
TEST(LastRowWins, LaterRowReplacesTheEarlier) {
  IapConfig offers;
  loadText(offers, "3,a,x,1,0,6,60,0,0\n3,b,y,1,1,30,300,30,0\n4,c,z,2,0,25,250,0,100\n");
  EXPECT_EQ(offers.numOfRow(), 3);
  ASSERT_NE(offers.getDatById(3), nullptr);
  EXPECT_EQ(offers.getDatById(3)->getIapName(), "b");
  EXPECT_EQ(offers.getDats().size(), 2u);

  ShopSlotConfig slots;
  // The key is the pair of the first two columns. The third row repeats (1, 1), so 209 takes the
  // place of 201 and shop 1 still has two slots. An unknown pair gives null, while an unknown shop
  // gives an empty collection.
  loadText(slots, "1,1,201,1,0,0\n1,2,202,1,0,0\n1,1,209,0,0,0\n2,1,205,1,0,0\n");
  ASSERT_NE(slots.getInfo(1, 1), nullptr);
  EXPECT_EQ(slots.getInfo(1, 1)->getRandomId(), 209);
  EXPECT_EQ(slots.getInfo(1).size(), 2u);
  EXPECT_EQ(slots.getInfo(1, 3), nullptr);
  EXPECT_EQ(slots.getInfo(7, 1), nullptr);
  EXPECT_TRUE(slots.getInfo(7).empty());

  NoticePictureConfig pictures;
  loadText(pictures, "1,old\n2,other\n1,new\n");
  ASSERT_NE(pictures.getDatByID(1), nullptr);
  EXPECT_EQ(pictures.getDatByID(1)->getImageName(), "new");
  // The list of names is not keyed: it keeps "old" even though id 1 now finds "new".
  EXPECT_EQ(pictures.getPictureNames(), (std::vector<std::string>{"old", "other", "new"}));
}

// The second argument of getDatById is a position within the group, counted from 0, not a column
// of the row. Rows of another group in between do not disturb the positions.
TEST(GroupedRows, MonthsAndPoolsKeepFileOrder) {
  SignInConfig signIn;
  loadText(signIn, "1,1,0,100,0\n2,1,0,900,0\n1,2,1,20,2\n1,3,0,300,0\n");
  const std::vector<SignInDat*>& january = signIn.getDatsByMonth(1);
  ASSERT_EQ(january.size(), 3u);
  EXPECT_EQ(january[0]->getCount(), 100);
  EXPECT_EQ(january[2]->getCount(), 300);
  EXPECT_EQ(signIn.getDatById(1, 1)->getCount(), 20);
  // Month 1 has a row with 3 in its second column, yet 3 finds nothing, because the valid
  // positions are 0 to 2. Negative positions must give null too.
  EXPECT_EQ(signIn.getDatById(1, 3), nullptr);
  EXPECT_EQ(signIn.getDatById(1, -1), nullptr);
  EXPECT_TRUE(signIn.getDatsByMonth(5).empty());
  EXPECT_EQ(signIn.getDatById(5, 0), nullptr);

  MonsterRandomConfig pools;
  loadText(pools, "1,61001,10,1,1,100000,0\n2,61004,15,2,2,120000,0\n1,61002,11,1,1,100000,0\n");
  ASSERT_NE(pools.getDatById(1, 0), nullptr);
  EXPECT_EQ(pools.getDatById(1, 0)->getCardType(), 61001);
  EXPECT_EQ(pools.getDatById(1, 1)->getCardType(), 61002);
  EXPECT_EQ(pools.getDatById(1, 2), nullptr);
  EXPECT_EQ(pools.getDatById(1, -1), nullptr);
  EXPECT_EQ(pools.getDatById(3, 0), nullptr);

  StoryConfig stories;
  // The second column runs 2, then 1, so sorting by it would swap the rows. The super skill flag
  // shows that they stay as read.
  loadText(stories, "10104,2,9,1145,30,1,60\n10104,1,9,1141,40,0,0\n");
  ASSERT_EQ(stories.getStory(10104).size(), 2u);
  EXPECT_TRUE(stories.getStory(10104)[0]->canUseSuperSkill());
  EXPECT_FALSE(stories.getStory(10104)[1]->canUseSuperSkill());
  // getStory returns a reference even for an unknown map. Both calls must give the same address,
  // so the empty list is a lasting object and a caller may keep the reference.
  const std::vector<StoryDat*>* none = &stories.getStory(10101);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(&stories.getStory(10101), none);
}

// Priority is the last column: 1, 5, 3 in the file becomes 5, 3, 1. The row of list 8 has the
// highest value but stays out of list 7. No priorities are equal here, so the order of ties is not
// fixed by this test. An unknown id gives null, not an empty list.
TEST(GroupedRows, DropsComeHighestPriorityFirst) {
  DropListConfig drops;
  loadText(drops, "7,1,1001,1,100,1\n7,1,1002,1,100,5\n8,1,0,10,100,9\n7,1,1003,1,100,3\n");
  const std::vector<DropListDat*>* list = drops.getDatById(7);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0]->getDropPriority(), 5);
  EXPECT_EQ((*list)[1]->getDropPriority(), 3);
  EXPECT_EQ((*list)[2]->getDropPriority(), 1);
  EXPECT_EQ(drops.getDatById(9), nullptr);
}

// Turn is the sixth column, and the rows sit on the edges of its ranges. Below 2000 are plain
// dialogues (l1, l7), 2000 to 2999 finish (l2, l3), 3000 to 3999 event (l4, l5), and 4000 begin
// (l6). Within a group the file order holds, so l7 with Turn 5 still follows l1 with 1999.
TEST(GroupedRows, DialoguesSplitByTurn) {
  BattleDialogConfig dialogs;
  loadText(dialogs,
           "10101,p,n,l1,0,1999,30,0\n10101,p,n,l2,0,2000,30,0\n10101,p,n,l3,0,2999,30,0\n"
           "10101,p,n,l4,0,3000,30,0\n10101,p,n,l5,0,3999,30,1\n10101,p,n,l6,0,4000,30,0\n10101,p,n,l7,0,5,30,0\n");
  ASSERT_EQ(dialogs.getDialogs(10101).size(), 2u);
  EXPECT_EQ(dialogs.getDialogs(10101)[0]->getLocKey(), "l1");
  EXPECT_EQ(dialogs.getDialogs(10101)[1]->getLocKey(), "l7");
  ASSERT_EQ(dialogs.getFinishDialogs(10101).size(), 2u);
  ASSERT_EQ(dialogs.getEventDialogs(10101).size(), 2u);
  EXPECT_EQ(dialogs.getEventDialogs(10101)[1]->getFlipX(), 1);
  ASSERT_EQ(dialogs.getBeginDialogs(10101).size(), 1u);
  EXPECT_EQ(dialogs.getBeginDialogs(10101)[0]->getId(), 0);
  EXPECT_TRUE(dialogs.getBeginDialogs(20101).empty());
}

// An id is level * 10 + step, and the step grows only while the row before has the same level.
// Levels 3, 3, 3, 4 give 30, 31, 32, 40, but in 3, 4, 3 the step starts again and 30 appears
// twice. Level 0 begins at step 1, as if a row of level 0 came before it, giving 1 and 2.
TEST(LevelStarIds, StepsCountNeighbouringRowsOfALevel) {
  const struct {
    const char* text;
    std::vector<int> ids;  // of the rows in file order
  } cases[] = {{"3,8,0,1\n3,12,1,1\n3,16,2,1\n4,8,0,1\n", {30, 31, 32, 40}},
               {"3,8,0,1\n4,8,0,1\n3,9,0,1\n", {30, 40, 30}},
               {"0,1,0,1\n0,2,0,1\n", {1, 2}}};
  for (const auto& c : cases) {
    LevelStarConfig stars;
    loadText(stars, c.text);
    std::vector<int> ids;
    for (int i = 0; i < stars.numOfRow(); ++i) ids.push_back(static_cast<LevelStarDat*>(stars.rowAtIndex(i))->getid());
    EXPECT_EQ(ids, c.ids) << c.text;
  }
  LevelStarConfig stars;
  loadText(stars, "3,8,0,1\n4,8,0,1\n3,9,0,1\n");
  ASSERT_NE(stars.getInfoByID(3, 0), nullptr);
  // Of the two rows with id 30 the later one is found, with target 9. No row received step 1, so
  // that lookup gives null.
  EXPECT_EQ(stars.getInfoByID(3, 0)->getTargetStar(), 9);
  EXPECT_EQ(stars.getInfoByID(3, 1), nullptr);
}

// 214748365 * 10 is 2147483650, just above the int maximum of 2147483647, and the negative level
// falls just below the minimum. Such rows are not even kept in the row list.
TEST(LevelStarIds, LevelsBeyondTheIdRangeAreSkipped) {
  LevelStarConfig stars;
  loadText(stars, "214748365,8,0,1\n3,8,0,1\n-214748365,8,0,1\n");
  ASSERT_EQ(stars.numOfRow(), 1);
  EXPECT_EQ(static_cast<LevelStarDat*>(stars.rowAtIndex(0))->getid(), 30);
  // Lookups build the same kind of id from their arguments, so extreme levels must give null here
  // and not wrap round to some other row's id.
  EXPECT_EQ(stars.getInfoByID(INT_MAX, 0), nullptr);
  EXPECT_EQ(stars.getInfoByID(INT_MIN, -1), nullptr);
  EXPECT_NE(stars.getInfoByID(3, 0), nullptr);
}

}  // namespace

// Automatic formation on fixed enemy formations, and the lane numbers it
// reads.
// Cases: EmbattleUtil.LaneNumbers, EmbattleUtil.AutoClassAndPriority,
// EmbattleUtil.FixedFormation, EmbattleUtil.EmptyEnemyFormation,
// EmbattleUtil.SupportingCardsBeyondTheColumnsStayUnplaced, EmbattleUtil.NullInputsDoNothing.
#include <gtest/gtest.h>

#include <map>

#include "battle/EmbattleUtil.h"
#include "battle/rules/EnemyEmbattleInfo.h"
#include "battle/support/BattleTables.h"
#include "data/config/CardInfoConfig.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

namespace zr::test {
namespace {

// Checks the automatic formation and the enemy lane numbers it works from. The fixture loads a
// small card table, then a test fills both sides: own() puts a card into the bag and the group,
// monsters() adds enemies to a lane. autoEmbattle() runs the formation with the bag as its card
// source, and posOf() reads the result back from the group. A position is column * 5 + lane, so 7
// is column 1, lane 2. Cards start at 10 or above, outside the one or two columns being filled, so
// a position below 10 means the formation moved the card.
class EmbattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto row = [](int type, int cls, int evo = 0) {
      CardRow r;
      r.type = type;
      r.cardClass = cls;
      r.evoId = evo;
      return r;
    };
    loadBattleTables({row(501, 5), row(502, 5), row(503, 1), row(504, 2), row(505, 3), row(506, 4),
                      row(507, 3, 1504), row(508, 1, 1501), row(509, 1, 1507), row(601, 1), row(613, 13)},
                     {}, {});
    group = new CardGroupData();
  }
  void TearDown() override {
    group->release();
    for (auto& entry : bag) entry.second->release();
  }

  // The bag takes the card before the assertion, so TearDown releases it even if the group refuses
  // the position. A failed assertion leaves only own(), not the calling test.
  void own(int uid, int type, int pos, int level = 1) {
    auto* card = new CardData();
    card->loadWithData(uid, 0, type, level, 1, 1, 100000);
    bag[uid] = card;
    ASSERT_TRUE(group->setCardPosInAutoEmbattle(pos, uid, false));
  }
  void monsters(int lane, int cardId, int count) {
    EmbattleInfo info;
    info.cardId = cardId;
    info.lane = lane;
    info.count = count;
    enemy.loadInfo(info);
  }
  // The group maps a uid to an Integer position; a missing entry reads as -1, which is no cell and
  // so marks an unplaced card.
  int posOf(int uid) const {
    auto* pos = dynamic_cast<engine::Integer*>(group->getCards()->objectForKey(static_cast<intptr_t>(uid)));
    return pos ? static_cast<int>(pos->getValue()) : -1;
  }
  void autoEmbattle(int columns, CardData* friendCard = nullptr) {
    EmbattleUtil::autoEmbattle(group, friendCard, &enemy, columns, [this](int uid) -> CardData* {
      auto it = bag.find(uid);
      return it == bag.end() ? nullptr : it->second;
    });
  }

  CardGroupData* group = nullptr;
  EnemyEmbattleInfo enemy;
  std::map<int, CardData*> bag;
};

TEST_F(EmbattleTest, LaneNumbers) {
  monsters(1, 613, 20);
  // Fetched once and read again after the next load, so a load has to update the lane's object in
  // place.
  RowEmbattleInfo* lane = enemy.getRowEmbattleInfo(1);
  EXPECT_EQ(lane->getAutoEmbattleNumPhase1(), 2);
  EXPECT_EQ(lane->getAutoEmbattleNumPhase2(), 2000);
  monsters(1, 601, 1);
  EXPECT_EQ(lane->getAutoEmbattleNumPhase1(), 2);
  EXPECT_EQ(lane->getAutoEmbattleNumPhase2(), 2500);
  monsters(3, 601, 2);
  monsters(3, 601, 1);
  EXPECT_EQ(enemy.getRowEmbattleInfo(3)->getCards().size(), 1u) << "a second load only adds its count";
  EXPECT_EQ(enemy.getRowEmbattleInfo(3)->getAutoEmbattleNumPhase1(), 1);
  EXPECT_EQ(enemy.getRowEmbattleInfo(3)->getAutoEmbattleNumPhase2(), 3);
  EXPECT_EQ(enemy.getRowEmbattleInfo(3)->getRow(), 3);
  EXPECT_EQ(enemy.getRowEmbattleInfo(0)->getRow(), 4) << "an empty lane reads as lane 4";
  EXPECT_EQ(enemy.getRowEmbattleInfo(5), nullptr);
  // Lanes run from 0 to 4, so this load has no lane to go to; it only has to return without harm
  // before the reset.
  monsters(7, 601, 1);
  enemy.reset();
  EXPECT_TRUE(enemy.getRowEmbattleInfo(1)->empty());
}

TEST_F(EmbattleTest, AutoClassAndPriority) {
  struct Case {
    int type;
    int autoClass;
    int priority;
  };
  // The rows with an evoId are classed by it and not by cardClass: 507 has class 3 but becomes 1,
  // while 508 and 509 both have class 1 and become 2 and 4.
  const Case cases[] = {{503, 1, 2}, {504, 2, 3}, {505, 3, 4}, {506, 4, 5}, {501, 5, 0},
                        {507, 1, 2}, {508, 2, 3}, {509, 4, 5}};
  for (const Case& c : cases) {
    const CardInfoDat* row = GetCardInfoConfig()->getDatByID(c.type);
    EXPECT_EQ(EmbattleUtil::cardClassInAutoEmbattle(row), c.autoClass) << c.type;
    EXPECT_EQ(embattle_priority(c.autoClass), c.priority) << c.type;
  }
  EXPECT_EQ(EmbattleUtil::cardClassInAutoEmbattle(static_cast<const CardInfoDat*>(nullptr)), 0);
}

TEST_F(EmbattleTest, FixedFormation) {
  monsters(0, 601, 3);   // pressure 1, threat 3
  monsters(2, 613, 20);  // pressure 2, threat 2000
  own(1, 501, 10);       // supporting
  own(2, 503, 11);       // priority 2
  own(3, 506, 12);       // priority 5
  own(4, 504, 13);       // priority 3
  own(5, 505, 14);       // priority 4
  // Lanes 1, 3 and 4 are free of pressure, so card 1 goes to lane 4. Lane 2 then gets card 3 and
  // lane 0 gets card 5. Lane 2 still has one card against a pressure of 2, so card 4 joins it in
  // column 1: 1 * 5 + 2 = 7.
  autoEmbattle(2);
  EXPECT_EQ(posOf(1), 4) << "phase 1: the lowest pressure, ties to the higher lane";
  EXPECT_EQ(posOf(3), 2) << "phase 2: the strongest card before the worst threat";
  EXPECT_EQ(posOf(5), 0) << "phase 2: the next one before the next threat";
  EXPECT_EQ(posOf(4), 7) << "phase 3: where pressure exceeds what is placed";
  EXPECT_EQ(posOf(2), 3) << "phase 4: the lane was full, first free cell";
  EXPECT_EQ(group->getFriendPosId(), 1) << "the parked friend slot takes the next free cell";
  EXPECT_TRUE(group->getIsDirty());
  EXPECT_EQ(group->getCards()->count(), 5u);
}

TEST_F(EmbattleTest, EmptyEnemyFormation) {
  own(1, 501, 10);
  own(2, 502, 11);
  own(3, 503, 12);
  own(4, 504, 13);
  auto* friendCard = new CardData();
  friendCard->loadWithData(99, 0, 506, 1, 1, 1, 100000);
  // The friend's card competes by its own priority: type 506 has 5, ahead of 3 for card 4 and 2
  // for card 3, so it gets the last cell of lane 4.
  autoEmbattle(2, friendCard);
  EXPECT_EQ(posOf(1), 4) << "supporting cards spread from lane 4 down";
  EXPECT_EQ(posOf(2), 3);
  // No threat, no enemy lane: everything else goes to lane 4 while it has room.
  EXPECT_EQ(group->getFriendPosId(), (1 * 5 + 4));
  EXPECT_EQ(posOf(4), (0 * 5 + 2)) << "lane 4 is full: the first free cell";
  EXPECT_EQ(posOf(3), (0 * 5 + 1));
  friendCard->release();
}

TEST_F(EmbattleTest, SupportingCardsBeyondTheColumnsStayUnplaced) {
  for (int uid = 1; uid <= 6; ++uid) own(uid, 501, 9 + uid);
  // One column has only the cells 0 to 4. The sixth card loses its entry in the group instead of
  // keeping its start position 15.
  autoEmbattle(1);
  int placed = 0;
  for (int uid = 1; uid <= 6; ++uid)
    if (posOf(uid) >= 0) ++placed;
  EXPECT_EQ(placed, 5) << "one card per lane in one column";
  EXPECT_EQ(posOf(6), -1);
  EXPECT_EQ(group->getFriendPosId(), 49) << "no free cell for the friend slot either";
}

TEST_F(EmbattleTest, NullInputsDoNothing) {
  own(1, 501, 10);
  // The lookup is null too, so neither call may get as far as asking for a card.
  EmbattleUtil::autoEmbattle(nullptr, nullptr, &enemy, 2, nullptr);
  EmbattleUtil::autoEmbattle(group, nullptr, nullptr, 2, nullptr);
  EXPECT_EQ(posOf(1), 10);
}

}  // namespace
}  // namespace zr::test

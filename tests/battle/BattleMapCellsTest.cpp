// The field's cells and card queries: occupancy, clear tests, locks, card
// filters, the start of the fight and the tick's top cards.
// Cases: BattleCells.EmptyField, BattleCells.Occupancy (table),
// BattleCells.DeadCardsStillOccupy, BattleCells.ClearAndManualPlacement,
// BattleCells.CampCellsFollowTheCards, BattleCells.EnemiesInFront, BattleLocks.NearFarRandom, BattleLocks.StealthCannotBeLocked,
// BattleFilters.WithClassStopsAfterCell, BattleFilters.RandomMaxDraws,
// BattleFilters.HighHpKeepsOrderOnTies, BattleFilters.HpConditions,
// BattleFilters.WithMaxPerCell, BattleFilters.Behind, BattleCells.PreBattleDrawsForEnemyCells,
// BattleCells.OnlyTopCardOfStackActs.
#include <gtest/gtest.h>

#include "battle/rules/BattleCardBuff.h"
#include "battle/rules/BattleGrid.h"
#include "battle/support/BattleFixture.h"
#include "data/config/SkillEffectConfig.h"

namespace zr::test {
namespace {

using P = BattleMap::Point;

// Checks who stands in which cell and which cards a query picks from a list of cells. The cases
// place cards, often set HP directly, and compare the cards found, in order, with those expected.
// Where chance plays a part, a fixed list of numbers is handed in and the reads are counted, so
// both the choice and the amount drawn are pinned down. Dead cards matter throughout: they hold
// their cell but are left out of the live queries.
class BattleCellsTest : public BattleRulesTest {
 protected:
  // Type 101 has no skills and serves as a body to be found; 102 differs from it only in its
  // class.
  void SetUp() override {
    BattleRulesTest::SetUp();
    CardRow plain;
    plain.type = 101;
    CardRow class2 = plain;
    class2.type = 102;
    class2.cardClass = 2;
    CardRow class13 = plain;
    class13.type = 113;
    class13.cardClass = 13;
    // An attacker whose common attack reaches 3 cells ahead.
    CardRow attacker = plain;
    attacker.type = 201;
    attacker.common = 1;
    attacker.moveSpeed = 0;
    attacker.moveGcd = 0;
    SkillRow hit;
    hit.id = 1;
    hit.effects = {1};
    EffectRow damage;
    damage.id = 1;
    // Small against the 1000 HP of a target, so the HP lost tells how many attacks landed: 990 is
    // one, 980 is two.
    damage.pm = {10};
    EffectRow stealth;
    stealth.id = 10;
    stealth.type = 10;
    stealth.duration = -1;
    loadBattleTables({plain, class2, class13, attacker}, {hit}, {damage, stealth});
  }

  // Asked for again at every use, so a case that starts a new battle halfway holds no map pointer
  // from before.
  BattleMap* map() { return GetBattleMap(); }

  // The stealth effect has no end, so the card stays hidden for the rest of the case.
  void addStealth(BattleCard* card) {
    std::vector<SkillShowInfo> records;
    card->addBuff(new BattleCardBuff(card, GetSkillEffectConfig()->getDatByID(10), 1, 0), records);
  }
};

// An empty cell reports the player's camp and an empty field reports column 0. Neither answer
// tells empty from occupied, so callers have to ask about the cards as well.
TEST_F(BattleCellsTest, EmptyField) {
  EXPECT_TRUE(map()->isAllClear());
  EXPECT_EQ(map()->getFarestCardPosX(), 0);
  EXPECT_EQ(map()->getGridCamp(17), kCampPlayer);
  EXPECT_EQ(map()->getGrids().size(), 400u);
  EXPECT_TRUE(map()->isCardClear(0));
  EXPECT_TRUE(map()->isCardClear(1));
}

// One attempt to put a second card into an occupied cell: the battle type, the camps of both
// cards, and whether the second is let in.
struct OccupancyCase {
  int battleType;
  int firstCamp;
  int secondCamp;
  bool accepted;
};

class Occupancy : public BattleCellsTest, public ::testing::WithParamInterface<OccupancyCase> {};

// The battle is started with the wanted type before any card is placed, since the type decides
// whether a cell may be shared.
TEST_P(Occupancy, SecondCard) {
  const OccupancyCase& c = GetParam();
  startBattle(c.battleType);
  BattleCard* first = place(101, c.firstCamp, 12);
  // Built by hand with position 30, so that enterGrid can be called directly and a refusal is seen
  // by the 30 being left unchanged.
  auto* second = new BattleCard(0, 0, c.secondCamp, 101, 1, 1, 1, 30, 100000);
  cards.push_back(second);
  EXPECT_EQ(map()->enterGrid(second, 12), c.accepted);
  EXPECT_EQ(first->getGridCount(), 1);
  if (c.accepted) {
    EXPECT_EQ(second->getPosId(), 12);
    EXPECT_EQ(second->getGridCount(), 2);
    EXPECT_GT(BattleMap::getZOrder(12, 1), BattleMap::getZOrder(12, 2)) << "the later entry is drawn lower";
    EXPECT_EQ(map()->getGrid(12)->getCards().size(), 2u);
  } else {
    EXPECT_EQ(second->getPosId(), 30) << "a refused card keeps its place";
    EXPECT_EQ(map()->getGrid(12)->getCards().size(), 1u);
  }
}

// Only enemies share a cell, and only in battle types 1 and 2 of those tried; type 100 refuses
// them too. Two player cards are refused, and so are mixed camps, whichever of them came first.
INSTANTIATE_TEST_SUITE_P(BattleCells, Occupancy,
                         ::testing::Values(OccupancyCase{1, 0, 0, true}, OccupancyCase{2, 0, 0, true},
                                           OccupancyCase{100, 0, 0, false}, OccupancyCase{1, 1, 1, false},
                                           OccupancyCase{1, 0, 1, false}, OccupancyCase{1, 1, 0, false},
                                           OccupancyCase{100, 1, 1, false}));

TEST_F(BattleCellsTest, DeadCardsStillOccupy) {
  BattleCard* enemy = place(101, 0, 20);
  // Setting the HP skips the death handling that damaged runs, so the card is dead but still in
  // its cell. That is how these cases get a body that takes up room.
  enemy->setHP(0);
  EXPECT_EQ(map()->getGrid(20)->getLiveCardNum(), 0);
  EXPECT_FALSE(map()->isAllClear());
  EXPECT_TRUE(map()->getCardListByPosId(20).empty());
  auto* player = new BattleCard(0, 0, 1, 101, 1, 1, 1, 0, 100000);
  cards.push_back(player);
  EXPECT_FALSE(map()->enterGrid(player, 20));
  // Leaving succeeds once. The second call finds the card gone and reports it, after which the
  // cell is back to the camp of an empty one.
  EXPECT_TRUE(map()->leaveGrid(enemy, 20));
  EXPECT_FALSE(map()->leaveGrid(enemy, 20));
  EXPECT_EQ(map()->getGridCamp(20), kCampPlayer);
}

// The enemy in column 2 of row 1 closes its own cell and those behind it in that row. Column 1 in
// front of it and row 2 beside it stay open. The positions -1 and 400 lie just outside the 400
// cells and must be refused, not looked up.
TEST_F(BattleCellsTest, ClearAndManualPlacement) {
  BattleCard* enemy = place(101, 0, BattleMap::getPos(2, 1));
  EXPECT_FALSE(map()->isCardClear(0));
  EXPECT_TRUE(map()->isCardClear(1));
  EXPECT_EQ(map()->getFarestCardPosX(), 2);
  EXPECT_FALSE(map()->canPutCardInManualBattle(BattleMap::getPos(2, 1)));
  EXPECT_FALSE(map()->canPutCardInManualBattle(BattleMap::getPos(5, 1))) << "an enemy stands between it and column 0";
  EXPECT_TRUE(map()->canPutCardInManualBattle(BattleMap::getPos(1, 1)));
  EXPECT_TRUE(map()->canPutCardInManualBattle(BattleMap::getPos(5, 2)));
  EXPECT_FALSE(map()->canPutCardInManualBattle(-1));
  EXPECT_FALSE(map()->canPutCardInManualBattle(400));
  // A card killed for good leaves its cell.
  enemy->damaged(100000, nullptr);
  EXPECT_TRUE(enemy->isRealDead());
  EXPECT_TRUE(map()->isAllClear());
  EXPECT_TRUE(map()->canPutCardInManualBattle(BattleMap::getPos(5, 1)));
}

// The cells of each camp that the shapes are checked against follow every
// entry, exit and new battle: a stale cell would hide a target.
TEST_F(BattleCellsTest, CampCellsFollowTheCards) {
  // Both shapes are taken before any card is on the field and used to the end of the case, across
  // a new battle. A shape describes cells only; which camp is in them is asked each time.
  const BattleMap::Shape& lane1 = map()->getAffectShape(BattleMap::getPos(0, 1), kAffectLane, 0, 1);
  const BattleMap::Shape& lane3 = map()->getAffectShape(BattleMap::getPos(0, 3), kAffectLane, 0, 1);
  const int front = BattleMap::getPos(2, 1);
  const int back = BattleMap::getPos(3, 1);
  BattleCard* a = place(101, 0, front);
  BattleCard* b = place(101, 0, front);
  BattleCard* mine = place(101, 1, BattleMap::getPos(1, 3));
  EXPECT_TRUE(map()->mayHoldCamp(lane1, 0));
  EXPECT_FALSE(map()->mayHoldCamp(lane1, 1));
  EXPECT_TRUE(map()->mayHoldCamp(lane3, 1));
  EXPECT_FALSE(map()->mayHoldCamp(lane3, 0));
  EXPECT_TRUE(map()->mayHoldCamp(lane3, 7)) << "a camp without cells of its own is never ruled out";
  // One of a stack leaves: the cell still holds the other.
  ASSERT_TRUE(map()->enterGrid(a, back));
  ASSERT_TRUE(map()->leaveGrid(a, front));
  EXPECT_TRUE(map()->mayHoldCamp(lane1, 0));
  ASSERT_TRUE(map()->leaveGrid(b, front));
  ASSERT_TRUE(map()->leaveGrid(a, back));
  EXPECT_FALSE(map()->mayHoldCamp(lane1, 0)) << "the last card left the lane";
  // A dead card still holds its cell, but is no live card.
  mine->setHP(0);
  EXPECT_TRUE(map()->mayHoldCamp(lane3, 1));
  EXPECT_FALSE(map()->hasLiveCardIn(lane3, 1));
  // The query on the shape and the one on its plain list of points must agree, as they are two
  // ways to the same answer.
  EXPECT_EQ(map()->hasLiveCardIn(lane3, 1), map()->hasLiveCardByPoints(lane3.points, 1));
  startBattle(1);
  EXPECT_FALSE(map()->mayHoldCamp(lane3, 1)) << "a new battle empties every cell";
  // A card at full HP does not count as hurt; a single point less is enough.
  BattleCard* hurt = place(101, 0, front);
  EXPECT_FALSE(map()->hasNotFullHpLiveCardIn(lane1, 0));
  hurt->setHP(hurt->getHPLimit() - 1);
  EXPECT_TRUE(map()->hasNotFullHpLiveCardIn(lane1, 0));
}

// Cards are counted, not cells: from column 1 the player has the stack of two in column 5 and the
// one in column 8 ahead, which makes 3. For camp 0 ahead means lower columns, and the card's own
// column is not counted, so the answer from column 1 is 0.
TEST_F(BattleCellsTest, EnemiesInFront) {
  place(101, 0, BattleMap::getPos(5, 2));
  place(101, 0, BattleMap::getPos(5, 2));
  place(101, 0, BattleMap::getPos(8, 2));
  place(101, 1, BattleMap::getPos(1, 2));
  EXPECT_EQ(map()->getEnemyNumInFrontOfPos(BattleMap::getPos(1, 2), 1), 3);
  EXPECT_EQ(map()->getEnemyNumInFrontOfPos(BattleMap::getPos(6, 2), 1), 1);
  EXPECT_EQ(map()->getEnemyNumInFrontOfPos(BattleMap::getPos(9, 2), 1), 0);
  EXPECT_EQ(map()->getEnemyNumInFrontOfPos(BattleMap::getPos(5, 2), 0), 1);
  EXPECT_EQ(map()->getEnemyNumInFrontOfPos(BattleMap::getPos(1, 2), 0), 0);
}



// The second argument is the way of locking: 0 takes the nearest, 1 the farthest, 2 a random cell,
// and 3 is unknown and gives -1. The number list is used in order, so an extra read would shift
// every later draw; that is why the reads are checked after each kind.
TEST_F(BattleCellsTest, NearFarRandomLocks) {
  place(101, 0, BattleMap::getPos(2, 0));
  place(101, 0, BattleMap::getPos(4, 0));
  place(101, 1, BattleMap::getPos(3, 0));
  std::vector<P> points{{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  setRandom({7});
  EXPECT_EQ(map()->getPosOfSkillLock(points, 0, 0), BattleMap::getPos(2, 0));
  EXPECT_EQ(map()->getPosOfSkillLock(points, 1, 0), BattleMap::getPos(4, 0));
  EXPECT_EQ(map()->getPosOfSkillLock(points, 0, 1), BattleMap::getPos(3, 0));
  EXPECT_EQ(map()->getPosOfSkillLock(points, 3, 0), -1);
  EXPECT_EQ(reads(), 0);
  EXPECT_EQ(map()->getPosOfSkillLock(points, 2, 0), BattleMap::getPos(4, 0)) << "7 mod 2 picks the second cell";
  EXPECT_EQ(reads(), 1) << "exactly one number per random lock";
  std::vector<P> none{{0, 4}, {1, 4}};
  EXPECT_EQ(map()->getPosOfSkillLock(none, 2, 0), -1);
  EXPECT_EQ(reads(), 1) << "no number when nothing qualifies";
}

// Stealth hides a card, not its cell. The nearest lock skips to column 4 while the hidden card is
// alone, and returns to column 2 once a visible card joins it.
TEST_F(BattleCellsTest, StealthCannotBeLocked) {
  BattleCard* hidden = place(101, 0, BattleMap::getPos(2, 0));
  place(101, 0, BattleMap::getPos(4, 0));
  addStealth(hidden);
  EXPECT_FALSE(hidden->canLock());
  std::vector<P> points{{2, 0}, {4, 0}};
  EXPECT_EQ(map()->getLockNearPosId(points, 0), BattleMap::getPos(4, 0));
  // A visible card in the same cell makes the cell lockable again.
  place(101, 0, BattleMap::getPos(2, 0));
  EXPECT_EQ(map()->getLockNearPosId(points, 0), BattleMap::getPos(2, 0));
}

// For class 2 the scan stops once two are found, but only after finishing the cell it is in: all
// three of column 1 are returned, and the one in column 2 is not reached.
TEST_F(BattleCellsTest, WithClassStopsAfterCell) {
  for (int i = 0; i < 3; ++i) place(102, 0, BattleMap::getPos(1, 0));
  place(102, 0, BattleMap::getPos(2, 0));
  place(101, 0, BattleMap::getPos(3, 0));
  std::vector<P> points{{1, 0}, {2, 0}, {3, 0}};
  // The class sought is also the count that stops the scan.
  EXPECT_EQ(map()->getLiveCardsByPointsWithClass(points, 0, 2).size(), 3u);
  EXPECT_EQ(map()->getLiveCardsByPointsWithClass(points, 0, 1).size(), 1u);
  EXPECT_TRUE(map()->getLiveCardsByPointsWithClass(points, 1, 2).empty());
}

// The first draw is 3 mod 5, slot 3. Slot 0 is then copied into slot 3, and the second draw runs
// over the four slots from 1 on: 1 + 10 mod 4 is slot 3 again, which now holds the first card. The
// copy is what keeps a card from being picked twice.
TEST_F(BattleCellsTest, RandomMaxDraws) {
  std::vector<BattleCard*> all;
  for (int x = 1; x <= 5; ++x) all.push_back(place(101, 0, BattleMap::getPos(x, 2)));
  std::vector<P> points;
  for (int x = 1; x <= 5; ++x) points.push_back({x, 2});
  setRandom({3, 10});
  std::vector<BattleCard*> picked = map()->getLiveCardsByPointsWithRandMax(points, 0, 2);
  EXPECT_EQ(reads(), 2);
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0], all[3]);
  EXPECT_EQ(picked[1], all[0]) << "slot 3 was overwritten by slot 0";
  // Two cards for two places leave nothing to choose, so they come back in the order of the
  // points.
  std::vector<P> two{{1, 2}, {2, 2}};
  picked = map()->getLiveCardsByPointsWithRandMax(two, 0, 2);
  EXPECT_EQ(reads(), 2) << "no number when there are no more cards than wanted";
  EXPECT_EQ(picked, (std::vector<BattleCard*>{all[0], all[1]}));
}

// The two cards with 800 HP tie and have to come back in field order. The sorter answers false for
// equal HP, as std::sort requires of a comparison.
TEST_F(BattleCellsTest, HighHpKeepsOrderOnTies) {
  std::vector<BattleCard*> c;
  const int hps[] = {500, 800, 800, 300};
  for (int i = 0; i < 4; ++i) {
    c.push_back(place(101, 0, BattleMap::getPos(i, 1)));
    c.back()->setHP(hps[i]);
  }
  std::vector<P> points{{0, 1}, {1, 1}, {2, 1}, {3, 1}};
  EXPECT_EQ(map()->getLiveCardsByPointsWithHighHp(points, 0, 2), (std::vector<BattleCard*>{c[1], c[2]}));
  EXPECT_EQ(map()->getLiveCardsByPointsWithHighHp(points, 0, 4), c) << "all of them, unsorted";
  EXPECT_TRUE(highHpSorter(c[1], c[0]));
  EXPECT_FALSE(highHpSorter(c[1], c[2]));
}

// The two cards at 400 HP tie for the lowest, and the one in the lower column comes first.
TEST_F(BattleCellsTest, HpConditions) {
  std::vector<BattleCard*> c;
  const int hps[] = {1000, 400, 700, 400};
  for (int i = 0; i < 4; ++i) {
    c.push_back(place(101, 1, BattleMap::getPos(i, 3)));
    c.back()->setHP(hps[i]);
  }
  std::vector<P> points{{0, 3}, {1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(map()->getCardsWithHpCondition(points, 1, 5, 2), (std::vector<BattleCard*>{c[1], c[3]}));
  EXPECT_EQ(map()->getCardsWithHpCondition(points, 1, 3, 1), (std::vector<BattleCard*>{c[1]}));
  EXPECT_EQ(map()->getCardsWithHpCondition(points, 1, 6, 1), (std::vector<BattleCard*>{c[1]}));
  // Only three cards are hurt, fewer than the five wanted, so they are returned in field order,
  // with 700 between the two at 400.
  EXPECT_EQ(map()->getCardsWithHpCondition(points, 1, 5, 5), (std::vector<BattleCard*>{c[1], c[2], c[3]}))
      << "a card at full HP is never chosen";
  EXPECT_TRUE(lowHpPercentSorter(c[1], c[2]));
  EXPECT_TRUE(loseHpSorter(c[1], c[2]));
}

// The limit is per cell, not for the whole result: a limit of 1 gives one card from each of the
// two cells. The dead card on top of the stack does not use up the place, so the next live one is
// taken.
TEST_F(BattleCellsTest, WithMaxPerCell) {
  std::vector<BattleCard*> stack;
  for (int i = 0; i < 3; ++i) stack.push_back(place(101, 0, BattleMap::getPos(4, 4)));
  BattleCard* single = place(101, 0, BattleMap::getPos(5, 4));
  stack[0]->setHP(0);
  std::vector<P> points{{4, 4}, {5, 4}};
  EXPECT_EQ(map()->getLiveCardsByPointsWithMax(points, 0, 1), (std::vector<BattleCard*>{stack[1], single}));
  EXPECT_EQ(map()->getLiveCardsByPointsWithMax(points, 0, 5).size(), 3u);
  EXPECT_EQ(map()->getAllLiveCardsByPoints(points, 0).size(), 3u);
  EXPECT_TRUE(map()->getLiveCardsByPointsWithMax(points, 0, 0).empty());
}

// Behind depends on the camp: lower columns for the player, higher ones for the enemy. The target
// itself comes first in the list. An empty point gives nothing, even with a card standing behind
// it.
TEST_F(BattleCellsTest, Behind) {
  BattleCard* front = place(101, 1, BattleMap::getPos(5, 1));
  BattleCard* back = place(101, 1, BattleMap::getPos(3, 1));
  BattleCard* enemyFront = place(101, 0, BattleMap::getPos(6, 1));
  BattleCard* enemyBack = place(101, 0, BattleMap::getPos(8, 1));
  EXPECT_EQ(map()->getTargetBehindCardsByPoints({{5, 1}}, 1, 1), (std::vector<BattleCard*>{front, back}));
  EXPECT_EQ(map()->getTargetBehindCardsByPoints({{6, 1}}, 0, 1), (std::vector<BattleCard*>{enemyFront, enemyBack}));
  EXPECT_EQ(map()->getTargetBehindCardsByPoints({{3, 1}}, 1, 1), (std::vector<BattleCard*>{back}));
  EXPECT_TRUE(map()->getTargetBehindCardsByPoints({{4, 1}}, 1, 1).empty());
}

TEST_F(BattleCellsTest, PreBattleDrawsForEnemyCells) {
  CardRow passive;
  passive.type = 202;
  passive.passive = 2;
  passive.attack = 100;
  SkillRow noop;
  noop.id = 2;
  noop.rangeType = 0;
  noop.affectCondition = 2;
  EffectRow damage;
  damage.id = 1;
  CardRow plain;
  plain.type = 101;
  // These tables take the place of the fixture's, so the plain type has to be listed again for the
  // cards placed below.
  loadBattleTables({plain, passive}, {noop}, {damage});
  BattleCard* plainEnemy = place(101, 0, 12);
  BattleCard* passiveEnemy = place(202, 0, 40);
  place(101, 1, 3);
  setRandom({31, 45, 7});
  // One number is used up beforehand. If the read index did not restart, the cells would get 45
  // and 7 instead of 31 and 45.
  env.getBattleData()->getRandomNum();
  map()->preBattle();
  EXPECT_EQ(reads(), 2) << "the read index restarts and each enemy cell draws once";
  // The number is taken modulo 30: 31 gives 1 and 45 gives 15. The player's cell draws nothing and
  // keeps 0.
  EXPECT_EQ(map()->getGrid(12)->getRandomInitMoveCD(), 1);
  EXPECT_EQ(map()->getGrid(40)->getRandomInitMoveCD(), 15);
  EXPECT_EQ(map()->getGrid(3)->getRandomInitMoveCD(), 0);
  EXPECT_EQ(plainEnemy->getMoveCd(), 0) << "without a passive skill the card keeps its initial counters";
  EXPECT_EQ(passiveEnemy->getMoveCd(), 15);
  EXPECT_TRUE(plainEnemy->hasStartedFight());

  // Starting a new battle also empties cell 12, so the same position can be used again.
  startBattle(kBattleTypePvp);
  place(101, 0, 12);
  map()->preBattle();
  EXPECT_EQ(reads(), 0) << "a ladder battle draws no initial cooldowns";
}

// Both attackers share a cell within reach of the player, so if both acted the first tick would
// take 20 HP, not 10.
TEST_F(BattleCellsTest, OnlyTopCardOfStackActs) {
  BattleCard* player = place(101, 1, BattleMap::getPos(1, 0));
  BattleCard* top = place(201, 0, BattleMap::getPos(3, 0));
  BattleCard* below = place(201, 0, BattleMap::getPos(3, 0));
  map()->preBattle();
  bool justEnded = false;
  GetGameLogic()->runGameLogic(0.1f, justEnded);
  EXPECT_TRUE(top->getisTop());
  EXPECT_FALSE(below->getisTop());
  EXPECT_EQ(player->getHP(), 990) << "one attack: the card below waits";
  // The dead card stays in the cell, yet the one below moves up and attacks within the same tick,
  // so the stack loses no turn.
  top->setHP(0);
  GetGameLogic()->runGameLogic(0.1f, justEnded);
  EXPECT_TRUE(below->getisTop());
  EXPECT_EQ(player->getHP(), 980);
}
}  // namespace
}  // namespace zr::test

// The battle random stream and the battle data records.
// Cases: BattleRandom.SeedZeroSequence, BattleRandom.SeedWrapsAtModulusMinusOne,
// BattleRandom.TextbookCheckAfterTenThousandSteps, BattleData.SeededStreamWrapsAfterHundred,
// BattleData.FixedTableWithoutSeed, BattleData.ParseReadsResultSeedAndDrops,
// BattleData.NullAndMissingKeys, BattleData.NormalBattleEndResultForms,
// BattleData.LevelRushAndManualBattle, BattleData.ReadIndexRewinds, BattleData.RecordedBattle,
// BattleDrawCardData.SlotsAndDrawState, BattleMonsterData.ParseReplacesUids.
#include <gtest/gtest.h>

#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "battle/rules/BattleMonsterData.h"
#include "battle/rules/BattleRandom.h"
#include "data/model/RecordBattleData.h"
#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/String.h"

namespace {

// The caller owns the reference that comes with new and has to release it; the tests hand it to
// Owned for that.
engine::Dictionary* dict() {
  auto* d = new engine::Dictionary();
  return d;
}

// Both numbers are stored as text, so the tests that use it also cover the conversion to integers.
engine::Dictionary* drop(int battleUid, int objId) {
  engine::Dictionary* d = engine::Dictionary::create();
  d->setObject(engine::String::create(std::to_string(battleUid)), "battleUid");
  d->setObject(engine::String::create(std::to_string(objId)), "objId");
  return d;
}

// Releases the object at the end of the scope, also when an ASSERT leaves the test early. The
// pointer must not be null, and an Owned must not be copied, as both copies would release the same
// reference.
struct Owned {
  explicit Owned(engine::Ref* r) : ref(r) {}
  ~Owned() { ref->release(); }
  engine::Ref* ref;
};

}  // namespace

// Each result is the generator's state minus 1. Seed 0 starts from state 1, so the first step
// gives 16807 and returns 16806; the second state is 16807 * 16807 = 282475249.
TEST(BattleRandom, SeedZeroSequence) {
  battle_srand(0);
  EXPECT_EQ(battle_rand(), 16806);
  int second = battle_rand();
  EXPECT_EQ(second, 282475248);
  EXPECT_EQ(second % 100000, 75248);
  EXPECT_EQ(battle_rand() % 100000, 50072);
}

// The modulus is 2^31 - 1 = 2147483647, and seeds that differ by one less than that start the same
// stream. State 0 must never occur, because multiplying it gives 0 forever.
TEST(BattleRandom, SeedWrapsAtModulusMinusOne) {
  battle_srand(2147483646u);
  int a = battle_rand();
  battle_srand(0);
  EXPECT_EQ(a, battle_rand());
  // The largest seed still gives a state inside 1..2^31-2.
  battle_srand(4294967295u);
  int v = battle_rand();
  // The bounds are those of the state, 1 to 2^31 - 2, each lowered by 1.
  EXPECT_GE(v, 0);
  EXPECT_LE(v, 2147483645);
}

TEST(BattleRandom, TextbookCheckAfterTenThousandSteps) {
  // Park and Miller: from state 1, the 10000th state is 1043618065.
  battle_srand(0);
  int last = 0;
  for (int i = 0; i < 10000; ++i) last = battle_rand();
  // Adding 1 turns the returned value back into the state that the published check value refers
  // to.
  EXPECT_EQ(last + 1, 1043618065);
}

// The hundred numbers are drawn ahead and reduced modulo 100000, so the second one is 282475248 %
// 100000 = 75248.
TEST(BattleData, SeededStreamWrapsAfterHundred) {
  BattleData data;
  data.fillRandomNumbers(0);
  ASSERT_EQ(data.getRandomNumbers().size(), 100u);
  EXPECT_EQ(data.getRandomNum(), 16806);
  EXPECT_EQ(data.getRandomNum(), 75248);
  EXPECT_EQ(data.getRandomNum(), 50072);
  for (int i = 3; i < 100; ++i) {
    int v = data.getRandomNum();
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 100000);
  }
  // The index rests at 100 after the last number; the wrap to the start happens on the next read.
  EXPECT_EQ(data.getReadIndex(), 100);
  EXPECT_EQ(data.getRandomNum(), 16806);
}

TEST(BattleData, FixedTableWithoutSeed) {
  BattleData data;
  EXPECT_EQ(data.getRandomNum(), 37286);
  EXPECT_EQ(data.getRandomNum(), 94253);
  EXPECT_EQ(data.getRandomNum(), 9421);
  // Index 99 is the last entry of the table, so the read after it comes from the start again.
  data.setReadIndex(99);
  EXPECT_EQ(data.getRandomNum(), 47280);
  EXPECT_EQ(data.getRandomNum(), 37286);
  // Clearing a seeded stream falls back to the table at the same read index.
  data.fillRandomNumbers(7);
  // Index 1 tells a kept index from a rewound one: a rewind would return 37286, the first entry.
  data.setReadIndex(1);
  data.clearRandomData();
  EXPECT_EQ(data.getRandomNum(), 94253);
}

TEST(BattleData, ParseReadsResultSeedAndDrops) {
  BattleData data;
  engine::Dictionary* reply = dict();
  Owned hold(reply);
  reply->setObject(engine::String::create("1"), "result");
  reply->setObject(engine::String::create("12345"), "seed");
  engine::Array* drops = engine::Array::create();
  drops->addObject(drop(3, 20001));
  drops->addObject(drop(5, 30002));
  reply->setObject(drops, "drops");
  data.parseNormalBattleStart(reply);
  EXPECT_TRUE(data.getIsWin());
  // The generator's state is shared, so it is seeded again here to work out the expected first
  // number. The numbers in data are already stored and do not change.
  battle_srand(12345);
  EXPECT_EQ(data.getRandomNumbers()[0], battle_rand() % 100000);
  EXPECT_EQ(data.getReadIndex(), 0);
  ASSERT_EQ(data.getDrops()->count(), 2u);
  // The list keeps the object ids as Integer objects in reply order; the lookup by battle uid is
  // separate and gives 0 for a uid without a drop.
  EXPECT_EQ(static_cast<engine::Integer*>(data.getDrops()->objectAtIndex(1))->getValue(), 30002);
  EXPECT_EQ(data.getDropOfBattleUid(3), 20001);
  EXPECT_EQ(data.getDropOfBattleUid(4), 0);
}

TEST(BattleData, NullAndMissingKeys) {
  BattleData data;
  data.fillRandomNumbers(9);
  data.setIsWin(true);
  // A null reply must change nothing, even in the end and manual parsers, which drop the numbers
  // when they get a real reply.
  data.parse(nullptr);
  data.parseNormalBattleEnd(nullptr);
  data.parseManualBattle(nullptr);
  EXPECT_TRUE(data.getIsWin());
  EXPECT_EQ(data.getRandomNumbers().size(), 100u);
  // No "seed": seeded with 0, so the stream starts like seed 0.
  engine::Dictionary* reply = dict();
  Owned hold(reply);
  // An empty reply is not a null one: it is parsed, and the missing result turns the earlier win
  // into a loss.
  data.parse(reply);
  EXPECT_FALSE(data.getIsWin());
  EXPECT_EQ(data.getRandomNum(), 16806);
  EXPECT_EQ(data.getDrops()->count(), 0u);
  // Malformed drops (not a list, elements not dictionaries) are skipped.
  reply->setObject(engine::String::create("x"), "drops");
  data.parse(reply);
  EXPECT_EQ(data.getDrops()->count(), 0u);
  engine::Array* odd = engine::Array::create();
  odd->addObject(engine::String::create("7"));
  reply->setObject(odd, "drops");
  data.parse(reply);
  EXPECT_EQ(data.getDrops()->count(), 0u);
}

// A win is either a true Bool or the text "1". Other text such as "2" counts as a loss, and so
// does a missing result.
TEST(BattleData, NormalBattleEndResultForms) {
  struct Case {
    engine::Ref* result;
    bool win;
  };
  const Case cases[] = {
      {engine::Bool::create(true), true},  {engine::Bool::create(false), false},
      {engine::String::create("1"), true}, {engine::String::create("0"), false},
      {engine::String::create("2"), false}, {nullptr, false},
  };
  for (const Case& c : cases) {
    BattleData data;
    // Filled first, so that the empty list checked below proves the numbers were cleared.
    data.fillRandomNumbers(1);
    engine::Dictionary* reply = dict();
    Owned hold(reply);
    // A null entry in the table stands for a reply without the key.
    if (c.result) reply->setObject(c.result, "result");
    data.parseNormalBattleEnd(reply);
    EXPECT_EQ(data.getIsWin(), c.win);
    EXPECT_TRUE(data.getRandomNumbers().empty()) << "the battle's numbers are dropped";
  }
}

TEST(BattleData, LevelRushAndManualBattle) {
  BattleData data;
  engine::Array* rush = engine::Array::create();
  engine::Dictionary* item = engine::Dictionary::create();
  item->setObject(engine::String::create("40101"), "objId");
  rush->addObject(item);
  // This data has no result field, yet parsing it sets a win. The item has no battleUid either, so
  // it is counted among the drops but gets no entry in the collection keyed by uid.
  data.parseLevelRushData(rush);
  EXPECT_TRUE(data.getIsWin());
  EXPECT_EQ(data.getDrops()->count(), 1u);
  EXPECT_EQ(data.getDropCardsWithBattleUid()->count(), 0u);

  engine::Dictionary* reply = dict();
  Owned hold(reply);
  engine::Array* monsters = engine::Array::create();
  engine::Dictionary* monster = engine::Dictionary::create();
  monster->setObject(engine::String::create("2"), "id");
  monster->setObject(engine::String::create("4"), "col");
  monsters->addObject(monster);
  monsters->addObject(engine::String::create("not a monster"));
  reply->setObject(monsters, "monsters");
  data.parseManualBattle(reply);
  // The text element still takes a place in the list, so the count is 2 and not 1.
  ASSERT_EQ(data.getMonsters()->count(), 2u);
  auto* first = static_cast<BattleMonsterData*>(data.getMonsters()->objectAtIndex(0));
  EXPECT_EQ(first->getId(), 2);
  EXPECT_EQ(first->getColumn(), 4);
  EXPECT_TRUE(data.getRandomNumbers().empty()) << "a manual battle draws from the fixed table";
}

TEST(BattleData, ReadIndexRewinds) {
  BattleData data;
  data.fillRandomNumbers(3);
  int a = data.getRandomNum();
  data.getRandomNum();
  data.setReadIndex(0);
  EXPECT_EQ(data.getRandomNum(), a);
  // Distinct values pin the argument order: the first, second and fourth end up as expBefore,
  // levelBefore and levelAfter.
  data.setSettleResult(10, 2, 30, 3, 500, 20, true);
  EXPECT_EQ(data.getSettleResult().expBefore, 10);
  EXPECT_EQ(data.getSettleResult().levelBefore, 2);
  EXPECT_EQ(data.getSettleResult().levelAfter, 3);
  EXPECT_TRUE(data.getSettleResult().vip);
  data.reset();
  EXPECT_EQ(data.getSettleResult().coins, 0);
}

TEST(BattleData, RecordedBattle) {
  BattleData data;
  data.parseRecord(nullptr);
  EXPECT_TRUE(data.getRandomNumbers().empty());
  RecordBattleData* record = new RecordBattleData();
  engine::Dictionary* reply = dict();
  Owned hold(reply);
  reply->setObject(engine::String::create("1"), "result");
  reply->setObject(engine::String::create("4242"), "seed");
  record->parse(reply);
  // Emptied before parsing, so the numbers compared below can come from nowhere but the record.
  data.clearRandomData();
  data.parseRecord(record);
  EXPECT_TRUE(data.getIsWin());
  // A second object seeded directly with the record's seed gives the expected list, and the
  // comparison covers all hundred numbers.
  BattleData live;
  live.fillRandomNumbers(4242);
  EXPECT_EQ(data.getRandomNumbers(), live.getRandomNumbers()) << "the replay draws the live battle's numbers";
  record->release();
}

TEST(BattleDrawCardData, SlotsAndDrawState) {
  BattleDrawCardData draw;
  EXPECT_FALSE(draw.canDraw());
  draw.onBattleEnd(10101);
  EXPECT_TRUE(draw.canDraw());
  EXPECT_EQ(draw.getMapId(), 10101);
  // The last argument is a slot index from 0 to 2. Results for slots 3 and -1 are ignored, and
  // asking for slot 3 returns null.
  draw.parseDrawResult(7, 2, 11001, 1);
  draw.parseDrawResult(8, 3, 12001, 3);
  draw.parseDrawResult(8, 3, 12001, -1);
  EXPECT_TRUE(draw.getDrawResult(1)->isDrawn());
  EXPECT_EQ(draw.getDrawResult(1)->getCardId(), 11001);
  EXPECT_FALSE(draw.getDrawResult(0)->isDrawn());
  EXPECT_EQ(draw.getDrawResult(3), nullptr);
  draw.reset();
  EXPECT_FALSE(draw.canDraw());
  EXPECT_FALSE(draw.getDrawResult(1)->isDrawn());
  draw.onBattleEnd(5);
  // Unlike the battle data, a null reply has an effect here: it ends the draw that the battle
  // opened.
  draw.parse(nullptr);
  EXPECT_FALSE(draw.canDraw());
}

TEST(BattleMonsterData, ParseReplacesUids) {
  BattleMonsterData monster;
  engine::Dictionary* data = dict();
  Owned hold(data);
  engine::Array* uids = engine::Array::create();
  // One uid is text and the other an Integer, since the parser has to accept both forms.
  uids->addObject(engine::String::create("11"));
  uids->addObject(engine::Integer::create(12));
  data->setObject(uids, "uid");
  data->setObject(engine::String::create("3"), "row");
  monster.parse(data);
  // Parsing the same data twice shows that the uids are replaced; appending them would give four.
  monster.parse(data);
  EXPECT_EQ(monster.getRow(), 3);
  ASSERT_EQ(monster.getBattleUids()->count(), 2u);
  EXPECT_EQ(static_cast<engine::Integer*>(monster.getBattleUids()->objectAtIndex(0))->getValue(), 11);
  monster.parse(nullptr);
  EXPECT_EQ(monster.getBattleUids()->count(), 2u);
  // Setting null must still leave a list behind, so callers can use the getter without a check.
  monster.setBattleUids(nullptr);
  EXPECT_NE(monster.getBattleUids(), nullptr);
}

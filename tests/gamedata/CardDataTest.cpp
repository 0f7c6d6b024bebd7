// The card.
// Cases: the wire array with and without the lock flag (text "1"/"0", boolean
// true/false, other values); the server array never sends the lock; the text
// form and its round trip, and texts that are not exactly eight numbers;
// combat values; the legend animation status and the phase text; refresh from
// the card row (pictures, growth with the scale factor) and the passive
// skill's own bonuses; a type without a row.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/SkillEffectConfig.h"
#include "data/config/SkillInfoConfig.h"
#include "data/model/CardData.h"
#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Integer.h"
#include "engine/String.h"

namespace {

// Builds the wire form of one card: eight texts in the order the tests read them back, namely uid,
// type, experience, level, special skill level and experience, passive skill level and experience.
// A ninth element is appended as given, and null leaves the array at eight.
engine::Array* eightThen(engine::Ref* ninth) {
  engine::Array* a = engine::Array::create();
  for (const char* v : {"12", "10001", "3", "5", "1", "0", "2", "7"}) a->addObject(engine::String::create(v));
  if (ninth) a->addObject(ninth);
  return a;
}

TEST_F(ModelTest, CardWireArrayAndLockFlag) {
  struct Case {
    const char* name;
    engine::Ref* ninth;
    bool locked;
  };
  const Case cases[] = {
      {"none", nullptr, false},
      {"text 1", engine::String::create("1"), true},
      {"text 0", engine::String::create("0"), false},
      {"text 2", engine::String::create("2"), false},
      {"bool true", engine::Bool::create(true), true},
      {"bool false", engine::Bool::create(false), false},
  };
  for (const Case& c : cases) {
    CardData* card = CardData::create();
    // The odd factor 5 is planted so that the 100000 expected below can only come from parse,
    // which puts the scale back to 100000.
    card->setScaleFactor(5);
    card->parse(eightThen(c.ninth));
    EXPECT_EQ(card->isLock(), c.locked) << c.name;
    EXPECT_EQ(card->getUid(), 12);
    EXPECT_EQ(card->getType(), 10001);
    EXPECT_EQ(card->getExp(), 3);
    EXPECT_EQ(card->getLevel(), 5);
    EXPECT_EQ(card->getSpecialSkillLv(), 1);
    EXPECT_EQ(card->getSpecialSkillExp(), 0);
    EXPECT_EQ(card->getPassiveSkillLv(), 2);
    EXPECT_EQ(card->getPassiveSkillExp(), 7);
    EXPECT_EQ(card->getScaleFactor(), 100000);
  }
}

TEST_F(ModelTest, CardServerArrayEndsWithFalse) {
  CardData* card = CardData::create();
  // The input carries a set lock on purpose. With an unlocked card, the false expected at the end
  // of the output would prove nothing.
  card->parse(eightThen(engine::Bool::create(true)));
  engine::Array* out = card->toServerDataArray();
  ASSERT_EQ(out->count(), 9u);
  const long long want[] = {12, 10001, 3, 5, 1, 0, 2, 7};
  // The values arrived as texts but leave as Integer objects, so the output is not just the input
  // array handed back.
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(static_cast<engine::Integer*>(out->objectAtIndex(i))->getValue(), want[i]);
  auto* lock = dynamic_cast<engine::Bool*>(out->objectAtIndex(8));
  ASSERT_NE(lock, nullptr);
  EXPECT_FALSE(lock->getValue());
}

TEST_F(ModelTest, CardTextFormRoundTrip) {
  CardData* card = CardData::create();
  card->parse(wireCard({"12", "10001", "0", "5", "1", "0", "1", "0", "1"}));
  EXPECT_EQ(card->toString(), "12;10001;0;5;1;0;1;0");
  CardData* copy = CardData::create();
  // ASSERT rather than EXPECT, because the loop over the bad texts compares against the values
  // this call loads.
  ASSERT_TRUE(copy->parseString(card->toString()));
  EXPECT_EQ(copy->toString(), card->toString());
  EXPECT_FALSE(copy->isLock());  // the text form has no lock

  // In order: seven numbers, nine numbers, empty text, a field that is no number, a trailing
  // separator, an empty field in the middle, and a uid above the int limit of 2147483647.
  const char* bad[] = {"12;10001;0;5;1;0;1", "12;10001;0;5;1;0;1;0;9", "", "12;10001;0;5;1;0;1;x",
                       "12;10001;0;5;1;0;1;0;", "12;;0;5;1;0;1;0", "99999999999;1;1;1;1;1;1;1"};
  // The same card takes every bad text in turn and must still print its old values. A failed parse
  // therefore has to leave all eight numbers alone, even when the fault is in the last field, as
  // with "x".
  for (const char* text : bad) {
    EXPECT_FALSE(copy->parseString(text)) << text;
    EXPECT_EQ(copy->toString(), "12;10001;0;5;1;0;1;0") << text;
  }
}

struct CombatCase {
  int level, quality, stars, phase, special, passive, want;
};

TEST_F(ModelTest, CardCombatValue) {
  const CombatCase cases[] = {
      {15, 3, 3, 0, 1, 1, 17}, {30, 5, 5, 2, 10, 10, 46}, {1, 1, 1, 0, 1, 1, 5}, {0, 1, 1, 0, 0, 0, 4},
  };
  for (const CombatCase& c : cases) {
    // Each case reuses type 20001 with other row values, so the table is emptied first to keep the
    // previous case's row out of the result.
    GetCardInfoConfig()->reset();
    addCardRow(20001, 1, c.quality, c.stars, c.phase);
    CardData* card = CardData::create();
    card->loadWithData(1, 0, 20001, c.level, c.special, c.passive, 100000);
    EXPECT_EQ(card->getCombatValue(), c.want) << c.level << "/" << c.quality << "/" << c.stars;
  }
}

TEST_F(ModelTest, CardLegendStatusAndPhaseText) {
  struct Case {
    int stars, quality, phase, legend;
    const char* text;
  };
  // Legend status needs both stars and quality at 5; then phases 0 and 1 give 0, phase 2 gives 1,
  // phase 3 gives 2, and phase 4 falls back to -1. The text depends on the phase alone: 3 reads
  // "MAX", anything else is a plus sign and the number.
  const Case cases[] = {{5, 5, 0, 0, "+0"}, {5, 5, 1, 0, "+1"}, {5, 5, 2, 1, "+2"},
                        {5, 5, 3, 2, "MAX"}, {4, 5, 3, -1, "MAX"}, {5, 4, 2, -1, "+2"}, {5, 5, 4, -1, "+4"}};
  for (const Case& c : cases) {
    GetCardInfoConfig()->reset();
    // addCardRow takes quality before stars, the reverse of the order in the case table above.
    addCardRow(20002, 1, c.quality, c.stars, c.phase);
    CardData* card = CardData::create();
    card->loadWithData(1, 0, 20002, 1, 1, 1, 100000);
    EXPECT_EQ(card->getLegendAniStatus(), c.legend) << c.stars << c.quality << c.phase;
    EXPECT_EQ(card->getPhaseString(), c.text);
  }
}

TEST_F(ModelTest, CardRefreshFromRowWithScaleAndPassiveBonus) {
  CardInfoDat* row = addCardRow(30001, 4, 3, 3, 1, 2, 5);
  row->setBaseAttack(100);
  row->setAddAttack(2.5);
  row->setBaseHP(1000);
  row->setAddHP(10.5);
  row->setMoveSpeed(7);
  row->setMoveSpeedGcd(8);
  row->setPassiveSkillId(500);
  row->setSuperSkillId(900);

  CardData* card = CardData::create();
  // Level 10 drives the growth and 50000 is the scale, where 100000 means unscaled. The fraction
  // is cut off after scaling, so 125 x 50000 / 100000 = 62.5 gives 62.
  card->loadWithData(9, 77, 30001, 10, 2, 3, 50000);
  EXPECT_EQ(card->getNormalPicture(), "card/middle/medium_p30001");
  EXPECT_EQ(card->getFightPicture(), "card/fight/fight_p30001");
  EXPECT_EQ(card->getDetailPicture(), "card/big/p30001");
  EXPECT_EQ(card->getBigType(), 2);
  EXPECT_EQ(card->getCardClass(), 5);
  EXPECT_EQ(card->getLead(), 4);
  EXPECT_EQ(card->getBaseHit(), 100000);
  EXPECT_EQ(card->getBaseMoveSpeed(), 7);
  EXPECT_EQ(card->getSuperSkillId(), 900);
  EXPECT_TRUE(card->canAutoSell());
  EXPECT_TRUE(card->canLvLabelFlash());
  // trunc(100 + 2.5 x 10) = 125, halved; trunc(1000 + 10.5 x 10) = 1105, halved.
  EXPECT_EQ(card->getBaseAttack(), 62);
  EXPECT_EQ(card->getBaseHP(), 552);
  // Skill row missing: no bonus.
  EXPECT_EQ(card->getActualAttack(), 62);
  EXPECT_EQ(card->getActualHp(), 552);

  // A passive on its own card: +10 flat attack, +50% HP; a type-6 effect and
  // an effect aimed elsewhere add nothing.
  auto* skill = new SkillInfoDat();
  // This id matches the passive skill id set on the card row above; that match is how the card
  // finds the skill.
  skill->setSkillId(500);
  skill->setTargeType(1);
  skill->setAffectTargetType(1);
  skill->setEffectList({1, 2, 3, 4});
  GetSkillInfoConfig()->addRow(skill);
  GetSkillInfoConfig()->loadDBFromLocal();
  struct Effect {
    int id, type, addition, value;
  };
  // Type 4 acts on attack and type 5 on HP. Addition 1 adds the value as it is, and addition 4
  // takes it as a share of 100000, so 50000 is half. The last effect has the attack type but
  // addition 9, and its 999 must not show up in the 72 below.
  for (const Effect& e : {Effect{1, 4, 1, 10}, Effect{2, 5, 4, 50000}, Effect{3, 6, 1, 999}, Effect{4, 4, 9, 999}}) {
    auto* effect = new SkillEffectDat();
    effect->setEffectId(e.id);
    effect->setEffectType(e.type);
    effect->setEffectAddition(e.addition);
    effect->setEffectFormula(3);  // pm2 + level x pm, with pm 0
    effect->setEffectFormulaPm2(e.value);
    GetSkillEffectConfig()->addRow(effect);
  }
  GetSkillEffectConfig()->loadDBFromLocal();
  // Rows added to the tables don't reach a loaded card by themselves; refresh works the bonuses
  // out again.
  card->refresh();
  EXPECT_EQ(card->getActualAttack(), 72);
  EXPECT_EQ(card->getActualHp(), 828);  // trunc(552 x 1.5)

  // The row is changed in place after addRow, which works because the table holds this same
  // object. The second refresh starts again from the base of 62 instead of building on the earlier
  // 72.
  skill->setAffectTargetType(2);
  card->refresh();
  EXPECT_EQ(card->getActualAttack(), 62);
}

TEST_F(ModelTest, CardWithoutRowKeepsItsNumbers) {
  CardData* card = CardData::create();
  // No row exists for type 55555. The level passed in stays, while values that come from the row
  // fall back to defaults, which are not all zero: stars are 1 and the evolution condition is 5.
  card->loadWithData(3, 0, 55555, 20, 4, 5, 100000);
  EXPECT_EQ(card->getLevel(), 20);
  EXPECT_EQ(card->getBaseAttack(), 0);
  EXPECT_EQ(card->getLead(), 0);
  EXPECT_EQ(card->getStars(), 1);
  EXPECT_EQ(card->getEvoCondition(), 5);
  EXPECT_EQ(card->getEvoGemReplaceCost(), 0);
}

}  // namespace

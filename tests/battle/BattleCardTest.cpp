// A battle card: its values from the card table, HP changes, death and
// revival, the start of the fight, and its behaviours in the tick (walking,
// stepping off, root, stun, chaos, blink, drops).
// Cases: BattleCard.ValuesFromCardRow, BattleCard.DamageAndHealingLimits,
// BattleCard.DeathWithoutSpecialLeavesCell, BattleCard.WaitingCardComesBack,
// BattleCard.LastActionOnDying, BattleCard.StunnedCardNeitherActsNorMoves,
// BattleCard.PassiveAndCaptainSkillsAtFightStart, BattleCard.SilenceLeavesOnlyTheCommonAttack,
// BattleCard.BuiltFromAnOwnedCard, BattleMoves.PlayerCardsHoldTheirGround,
// BattleMoves.EnemyStepsOffAndBattleIsLost, BattleMoves.StagingEnemyWalksEvenInReach,
// BattleMoves.RootedEnemyStays, BattleMoves.ChaosWandersBackward, BattleMoves.BlinkLimits,
// BattleMoves.DropsOnlyForDeadMonsters.
#include <gtest/gtest.h>

#include "battle/rules/BattleCardBuff.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleGrid.h"
#include "battle/support/BattleFixture.h"
#include "data/config/SkillEffectConfig.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace zr::test {
namespace {

// Plays single cards through real battles built from tables small enough to work out by hand. The
// fixture loads those rows before each case; a case then places cards, hangs buffs on them
// directly, hits them or runs whole ticks, and reads back HP, cell and counters. Camp 0 is the
// enemy side, which walks toward column 0, and camp 1 the player's. Cards take their values and
// skills from the loaded rows, so the tables must be in place before the first card is placed. The
// movement cases at the end share the same tables through a derived fixture.
class BattleCardRules : public BattleRulesTest {
 protected:
  // The base set-up runs first, then the rows are filled in and loaded in one call. Each card row
  // starts as a copy of the plain one, so all share its movement values and differ in type and
  // skills. Changing the plain row therefore changes every card here.
  void SetUp() override {
    BattleRulesTest::SetUp();
    CardRow plain;
    plain.type = 101;
    plain.moveGcd = 3;
    plain.moveSpeed = 4;
    CardRow fighter = plain;
    fighter.type = 102;
    fighter.common = 1;
    CardRow reviver = plain;
    reviver.type = 103;
    reviver.special = 3;
    CardRow lastAct = plain;
    lastAct.type = 104;
    lastAct.special = 4;
    CardRow silenced = plain;
    silenced.type = 106;
    silenced.common = 1;
    silenced.special = 7;
    CardRow starter = plain;
    starter.type = 105;
    starter.passive = 5;
    starter.captain = 6;
    starter.common = 1;
    // A cooldown of 10 is longer than any case runs after the first blow, so one attack shows up
    // as exactly one loss of 100 HP.
    SkillRow attack;
    attack.id = 1;
    attack.cd = 10;
    attack.gcd = 2;
    attack.effects = {1};
    SkillRow revive;
    revive.id = 3;
    revive.type = 2;
    revive.cd = 20;
    // The dying blow below uses this same condition with another parameter. The parameter is how
    // many ticks the dead card waits: with 3 the skill fires on the third tick, with 0 at the
    // moment of death.
    revive.condition = 4;
    revive.conditionPm = 3;
    revive.rangeType = 0;
    revive.affectCondition = 2;
    revive.effects = {3};
    // Copied from the common attack, so it keeps that attack's range and target choice and can hit
    // an enemy two columns away.
    SkillRow lastBlow = attack;
    lastBlow.id = 4;
    lastBlow.type = 2;
    lastBlow.condition = 4;
    lastBlow.conditionPm = 0;
    lastBlow.effects = {1};
    SkillRow heavy = attack;
    heavy.id = 7;
    heavy.type = 2;
    heavy.cd = 50;
    heavy.effects = {11};
    SkillRow passive;
    passive.id = 5;
    passive.type = 3;
    // With this range and target choice the skill reaches its own card alone. Two cards with the
    // same passive side by side each end at 1500 HP, not 2000.
    passive.rangeType = 0;
    passive.affectCondition = 2;
    passive.effects = {5};
    SkillRow captain = passive;
    captain.id = 6;
    captain.type = 4;
    captain.effects = {6};
    // For type 4 effects the addition picks the attribute that is raised: 3 is the HP limit, 1 the
    // attack. A duration of -1 means the buff does not run out.
    auto effect = [](int id, int type, int duration, std::vector<int> pm, int addition = 0) {
      EffectRow e;
      e.id = id;
      e.type = type;
      e.duration = duration;
      e.pm = std::move(pm);
      e.addition = addition;
      return e;
    };
    // Amounts are chosen so that each effect leaves its own trace: the common attack takes 100,
    // the heavy skill 300, and the revival gives 50000 of 100000, half of the HP limit.
    loadBattleTables({plain, fighter, reviver, lastAct, starter, silenced},
                     {attack, revive, lastBlow, passive, captain, heavy},
                     {effect(1, 0, 0, {100}), effect(3, 13, 0, {50000}), effect(5, 4, -1, {500}, 3),
                      effect(6, 4, -1, {50}, 1), effect(7, 6, 3, {0}), effect(8, 7, -1, {0}), effect(9, 18, 5, {0}),
                      effect(10, 2, 9, {1}), effect(11, 0, 0, {300}), effect(12, 8, 5, {0})});
  }
  // Puts an effect on a card without any skill being cast, so a case can test one state alone. The
  // id must be in the loaded effect table. The show records that addBuff fills in are dropped.
  void buff(BattleCard* card, int effectId) {
    std::vector<SkillShowInfo> records;
    card->addBuff(new BattleCardBuff(card, GetSkillEffectConfig()->getDatByID(effectId), 1, 0), records);
  }
  // One step of the whole battle, not of one card. The flag for a battle that has just ended is
  // dropped, so cases ask the game logic itself whether it is over.
  bool tick() {
    bool justEnded = false;
    return GetGameLogic()->runGameLogic(0.1f, justEnded);
  }
};

// SetUp gives neither attack nor HP, so the 100 and 1000 expected here are the defaults of the
// fixture's card row. Changing those defaults breaks most of the sums in these tests.
TEST_F(BattleCardRules, ValuesFromCardRow) {
  BattleCard* card = place(102, 0, 20);
  EXPECT_EQ(card->getAttack(), 100);
  EXPECT_EQ(card->getHP(), 1000);
  EXPECT_EQ(card->getHPLimit(), 1000);
  EXPECT_EQ(card->getMoveCooldown(), 4);
  EXPECT_EQ(card->getMoveGcd(), 3);
  EXPECT_EQ(card->getHit(), 100000);
  EXPECT_EQ(card->getCommonAttackCooldown(), 10);
  EXPECT_NE(card->getCommonSkill(), nullptr);
  EXPECT_EQ(card->getSpecialSkill(), nullptr);
  EXPECT_EQ(card->getSuperSkill(), nullptr);
  EXPECT_EQ(card->getUseSuperSkillStatus(), kSuperSkillForceDisabled) << "until the first refresh";
  // The last argument is a factor where 100000 stands for one: 150000 turns 100 attack into 150
  // and 1000 HP into 1500.
  auto* scaled = new BattleCard(0, 0, 0, 102, 1, 1, 1, 0, 150000);
  cards.push_back(scaled);
  EXPECT_EQ(scaled->getAttack(), 150) << "a monster's factor scales attack and HP";
  EXPECT_EQ(scaled->getHPLimit(), 1500);
  auto* unknown = new BattleCard(0, 0, 0, 9999, 1, 1, 1, 0, 100000);
  cards.push_back(unknown);
  EXPECT_EQ(unknown->getCommonSkill(), nullptr) << "a type without a card row has no skills";
}

// The hits build on each other, so their order matters: 1000 HP falls to 999, then the hit of 5000
// leaves 0 and not -4001, and the last one finds a dead card.
TEST_F(BattleCardRules, DamageAndHealingLimits) {
  BattleCard* card = place(101, 0, 20);
  EXPECT_EQ(card->damaged(0, nullptr), 1) << "every hit takes at least 1";
  EXPECT_EQ(card->getHP(), 999);
  EXPECT_EQ(card->damaged(5000, nullptr), 5000) << "the loss is not limited by the HP left";
  EXPECT_EQ(card->getHP(), 0);
  EXPECT_EQ(card->damaged(10, nullptr), 0) << "nothing more for the dead";
  EXPECT_TRUE(card->isRealDead());
}

// Type 102 has a common attack but no special skill, so nothing is left for it to wait for and it
// gives up its cell inside the damaged call, before any tick.
TEST_F(BattleCardRules, DeathWithoutSpecialLeavesCell) {
  BattleCard* card = place(102, 0, 20);
  card->damaged(2000, nullptr);
  EXPECT_TRUE(card->isRealDead());
  EXPECT_TRUE(GetBattleMap()->getGrid(20)->isEmpty());
  // A dead card in a cell still counts as occupying it, so a blink that entered a new cell here
  // would put the card back on the field for good.
  card->tryBlink(1, 2);
  EXPECT_TRUE(GetBattleMap()->getGrid(15)->isEmpty()) << "a card that left for good never comes back by a blink";
}

// Buff 8 lasts for ever and buff 10 lasts 9 ticks, so the two show which buffs death removes. The
// root also keeps the revived enemy from walking, which the last check on its cell relies on.
TEST_F(BattleCardRules, WaitingCardComesBack) {
  BattleCard* card = place(103, 0, 20);
  place(101, 1, 0);
  buff(card, 8);
  buff(card, 10);
  card->damaged(2000, nullptr);
  EXPECT_TRUE(card->isDead());
  EXPECT_FALSE(card->isRealDead());
  EXPECT_TRUE(card->checkBuff(kEffectRoot)) << "a forever buff stays";
  EXPECT_FALSE(card->checkBuff(kEffectPeriodicDamage)) << "the others leave";
  EXPECT_EQ(GetBattleMap()->getGrid(20)->getCards().size(), 1u) << "it keeps its cell";
  // After two of the three waiting ticks nothing may have happened yet, neither the revival nor
  // the end of the battle.
  tick();
  tick();
  EXPECT_EQ(card->getHP(), 0);
  EXPECT_FALSE(GetGameLogic()->isEnd()) << "a waiting enemy still counts";
  tick();
  EXPECT_EQ(card->getHP(), 500) << "the skill fires on the third tick";
  EXPECT_EQ(card->getDeadTicks(), 0);
  // The full 20 is still there at the end of the tick in which the skill fired: counting down
  // starts with the next tick.
  EXPECT_EQ(card->getSpecialSkillCd(), 20);
  EXPECT_EQ(card->getPosId(), 20);
}

// No tick is run here, so the blow must come from within the damaged call. The victim ends at 900;
// a skill fired twice would leave 800.
TEST_F(BattleCardRules, LastActionOnDying) {
  BattleCard* card = place(104, 0, BattleMap::getPos(3, 2));
  BattleCard* victim = place(101, 1, BattleMap::getPos(1, 2));
  card->damaged(2000, nullptr);
  EXPECT_TRUE(card->isRealDead());
  EXPECT_EQ(victim->getHP(), 900) << "its skill fired once as it died";
}

// The enemy stands two columns from the player, close enough to attack at once if it were free.
// The stun lasts three ticks, so the first blow lands on the fourth.
TEST_F(BattleCardRules, StunnedCardNeitherActsNorMoves) {
  BattleCard* enemy = place(102, 0, BattleMap::getPos(3, 2));
  BattleCard* player = place(101, 1, BattleMap::getPos(1, 2));
  buff(enemy, 7);
  // Set by hand, as type 102 has no special skill to start this counter. Two ticks take it from 5
  // to 3.
  enemy->setSpecialSkillCd(5);
  tick();
  tick();
  EXPECT_EQ(player->getHP(), 1000);
  EXPECT_EQ(enemy->getPosId(), BattleMap::getPos(3, 2));
  EXPECT_EQ(enemy->getSpecialSkillCd(), 3) << "counters run";
  tick();
  EXPECT_FALSE(enemy->checkBuff(kEffectStun)) << "and so do its buffs";
  tick();
  EXPECT_EQ(player->getHP(), 900);
}

// Both cards have the same type, so only their role differs. The passive adds 500 to the limit of
// 1000 for each, and the captain skill adds 50 to an attack of 100 for the captain alone.
TEST_F(BattleCardRules, PassiveAndCaptainSkillsAtFightStart) {
  BattleCard* captain = place(105, 1, 0, kCardRoleCaptain);
  BattleCard* normal = place(105, 1, 1, kCardRoleNormal);
  GetBattleMap()->preBattle();
  EXPECT_EQ(captain->getHPLimit(), 1500);
  EXPECT_EQ(captain->getHP(), 1500) << "the fight starts at the new limit";
  EXPECT_EQ(captain->getAttack(), 150) << "the captain skill ran";
  EXPECT_EQ(normal->getAttack(), 100) << "a normal card has no captain skill to run";
  EXPECT_EQ(normal->getHP(), 1500);
  EXPECT_TRUE(captain->canUseCaptainSkill());
  EXPECT_FALSE(normal->canUseCaptainSkill());
}

// Two equal enemies in rows 1 and 3 each face a target of their own, and only one is silenced.
// After one tick the targets have lost 100 and 300, which tells the two skills apart. The silenced
// card's special cooldown stays at 0, so the skill is not used up.
TEST_F(BattleCardRules, SilenceLeavesOnlyTheCommonAttack) {
  BattleCard* silenced = place(106, 0, BattleMap::getPos(3, 1));
  BattleCard* free = place(106, 0, BattleMap::getPos(3, 3));
  BattleCard* a = place(101, 1, BattleMap::getPos(1, 1));
  BattleCard* b = place(101, 1, BattleMap::getPos(1, 3));
  buff(silenced, 12);
  tick();
  EXPECT_EQ(a->getHP(), 900) << "the common attack instead of the special skill";
  EXPECT_EQ(b->getHP(), 700);
  EXPECT_EQ(free->getSpecialSkillCd(), 50);
  EXPECT_EQ(silenced->getSpecialSkillCd(), 0);
}

TEST_F(BattleCardRules, BuiltFromAnOwnedCard) {
  CardData* owned = CardData::create();
  owned->loadWithData(42, 7, 102, 5, 2, 3, 100000);
  BattleCard* card = BattleCard::create(owned, kCampEnemy);
  // Retained before it joins the list, whose other entries come straight from new. The second card
  // is only read inside this test and stays out of the list.
  card->retain();
  cards.push_back(card);
  EXPECT_EQ(card->getUid(), 42);
  EXPECT_EQ(card->getOwnerId(), 7);
  EXPECT_EQ(card->getType(), 102);
  EXPECT_EQ(card->getLevel(), 5);
  EXPECT_EQ(card->getSpecialSkillLv(), 2);
  EXPECT_EQ(card->getPassiveSkillLv(), 3);
  EXPECT_EQ(card->getCamp(), kCampEnemy);
  EXPECT_EQ(card->getPosId(), 0);
  EXPECT_NE(card->getCommonSkill(), nullptr);
  // Without a camp argument the card joins the player's side. A missing owned card gives a null
  // pointer, so callers have to check the result.
  BattleCard* mine = BattleCard::create(owned);
  EXPECT_EQ(mine->getCamp(), kCampPlayer);
  EXPECT_EQ(BattleCard::create(nullptr, 1), nullptr);
}

// Adds nothing to the tables or helpers; it only gathers the movement cases under a suite name of
// their own.
class BattleMoves : public BattleCardRules {};

// An enemy is on the field but far off in column 9, and the player's card still does not go to
// meet it in three ticks.
TEST_F(BattleMoves, PlayerCardsHoldTheirGround) {
  BattleCard* player = place(101, 1, BattleMap::getPos(1, 2));
  place(101, 0, BattleMap::getPos(9, 0));
  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(player->getPosId(), BattleMap::getPos(1, 2));
}

// From column 0 a single step leaves the field. With no other enemy left the field counts as
// clear, yet the battle is lost, so a clear field alone does not mean a win. Row 3 is used so that
// a zero left in the static row value would fail.
TEST_F(BattleMoves, EnemyStepsOffAndBattleIsLost) {
  BattleCard* enemy = place(101, 0, BattleMap::getPos(0, 3));
  tick();
  EXPECT_TRUE(enemy->hasSteppedOff());
  EXPECT_TRUE(GetBattleMap()->isAllClear());
  EXPECT_TRUE(GetGameLogic()->isEnd());
  EXPECT_TRUE(GetGameLogic()->isTouchEnd());
  EXPECT_FALSE(GetGameLogic()->isWin());
  EXPECT_EQ(GameLogic::sLastLoseRow, 3);
}

// The player's card is two columns away, a distance at which the same type attacks in the stun
// case. Beyond column 10 walking comes first all the same. The gcd and move cooldown are the card
// row's 3 and 4, not yet counted down.
TEST_F(BattleMoves, StagingEnemyWalksEvenInReach) {
  BattleCard* enemy = place(102, 0, BattleMap::getPos(11, 2));
  place(101, 1, BattleMap::getPos(9, 2));
  EXPECT_FALSE(enemy->isVisible()) << "beyond column 10 a card is hidden";
  tick();
  EXPECT_EQ(enemy->getPosId(), BattleMap::getPos(10, 2));
  EXPECT_EQ(enemy->getGcd(), 3) << "the walk's gcd";
  EXPECT_EQ(enemy->getMoveCd(), 4) << "and move cooldown";
  EXPECT_TRUE(enemy->isVisible());
}

TEST_F(BattleMoves, RootedEnemyStays) {
  BattleCard* enemy = place(101, 0, BattleMap::getPos(5, 1));
  place(101, 1, BattleMap::getPos(0, 4));
  buff(enemy, 8);
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(enemy->getPosId(), BattleMap::getPos(5, 1));
  // The counter-check: an enemy of the same type without the root walks one column in one tick, so
  // it is the root that held the first one.
  BattleCard* walker = place(101, 0, BattleMap::getPos(5, 3));
  tick();
  EXPECT_EQ(walker->getPosId(), BattleMap::getPos(4, 3));
}

// The player's card is in the very next column, so an enemy in its right mind would attack. Its HP
// of 1000 shows that the wandering replaced the attack rather than followed it.
TEST_F(BattleMoves, ChaosWandersBackward) {
  BattleCard* enemy = place(102, 0, BattleMap::getPos(5, 1));
  BattleCard* player = place(101, 1, BattleMap::getPos(4, 1));
  buff(enemy, 9);
  tick();
  EXPECT_EQ(enemy->getPosId(), BattleMap::getPos(6, 1)) << "toward column 9 instead of attacking";
  EXPECT_EQ(player->getHP(), 1000);
  buff(player, 9);
  tick();
  EXPECT_EQ(player->getPosId(), BattleMap::getPos(4, 1)) << "a player card wanders only in the ladder";
}

// Each blink starts where the last one ended. Direction 1 is ahead, toward higher columns for a
// player card and lower ones for an enemy; 3 and 4 change the row up and down. A distance that is
// too long is cut at the edge: three steps from column 8 end at 9, nine rows down from row 2 end
// at 0.
TEST_F(BattleMoves, BlinkLimits) {
  BattleCard* player = place(101, 1, BattleMap::getPos(8, 2));
  player->tryBlink(1, 3);
  EXPECT_EQ(player->getPosId(), BattleMap::getPos(9, 2)) << "stops at column 9";
  place(101, 1, BattleMap::getPos(9, 3));
  player->tryBlink(3, 2);
  EXPECT_EQ(player->getPosId(), BattleMap::getPos(9, 2)) << "a player card blocks the way";
  player->tryBlink(4, 9);
  EXPECT_EQ(player->getPosId(), BattleMap::getPos(9, 0));
  player->tryBlink(7, 1);
  EXPECT_EQ(player->getPosId(), BattleMap::getPos(9, 0)) << "an unknown direction stays";
  BattleCard* enemy = place(101, 0, BattleMap::getPos(4, 4));
  place(101, 0, BattleMap::getPos(3, 4));
  enemy->tryBlink(1, 1);
  EXPECT_EQ(enemy->getPosId(), BattleMap::getPos(3, 4)) << "enemies may join an enemy cell outside the ladder";
  EXPECT_EQ(enemy->getGridCount(), 2);
}

TEST_F(BattleMoves, DropsOnlyForDeadMonsters) {
  BattleCard* monster = place(101, 0, 20);
  BattleCard* card = place(101, 1, 0, 0, 5);
  engine::Dictionary* reply = engine::Dictionary::create();
  engine::Array* drops = engine::Array::create();
  engine::Dictionary* drop = engine::Dictionary::create();
  // Drops are matched to a monster by its only id, sent as text, so the reply can be built only
  // after the monster has been placed. It is parsed before the monster dies because the death
  // itself looks the drop up.
  drop->setObject(engine::String::create(std::to_string(monster->getOnlyId())), "battleUid");
  drop->setObject(engine::String::create("40101"), "objId");
  drops->addObject(drop);
  reply->setObject(drops, "drops");
  env.getBattleData()->parse(reply);
  monster->checkDropCard(0.5f);
  EXPECT_TRUE(view.drops.empty()) << "not while it lives";
  monster->damaged(5000, nullptr);
  EXPECT_EQ(view.drops, (std::vector<int>{40101})) << "the death itself reports it, with no screen asking";
  card->damaged(5000, nullptr);
  // Two more calls on the dead monster and one on the dead player card leave the list at one
  // entry.
  monster->checkDropCard(0.5f);
  monster->checkDropCard(0.5f);
  card->checkDropCard(0.5f);
  EXPECT_EQ(view.drops, (std::vector<int>{40101})) << "once, and only for a monster";
  EXPECT_TRUE(monster->hasDropped());
}

}  // namespace
}  // namespace zr::test

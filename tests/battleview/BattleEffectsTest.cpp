// The field's effects: projectiles (speed, a record list emptied before
// arrival, the caster kept alive), effect animations at cells, the
// preparation bar's smooth fill and the number layer's grouping by font.
// Cases: BattleEffects.ProjectileSpeedFollowsTheBattleSpeed,
// BattleEffects.ProjectileWithoutItsRecordGoesQuietly,
// BattleEffects.ProjectileKeepsItsCasterAndRecord, BattleEffects.FieldEffectAtACell,
// BattleEffects.PreparationBarFillsSmoothly, BattleEffects.NumbersDrawnGroupedByFont.
#include <memory>

#include "animation/ZRCharaInst.h"
#include "battle/AnimationMgr.h"
#include "battle/BallisticAnimation.h"
#include "battle/BattleFieldView.h"
#include "battle/BattleFontNode.h"
#include "battle/BattleSpecialSkillBar.h"
#include "battle/BattleUnitView.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "battleview/BattleViewFixture.h"

namespace zr::test {
namespace {

// Each test starts from a battle that has already run headless for one tick, with a
// BattleFieldView attached afterwards. The cards, the skill and its hit record are therefore real
// rule objects, while the tests advance the drawing themselves with step(count, seconds).
class BattleEffects : public BattleViewTest {
 protected:
  void SetUp() override {
    BattleViewTest::SetUp();
    BattleSetup setup = campaign(10104, 5);
    setup.maxTicks = 1;
    HeadlessBattle::run(setup, false, false);
    view = std::make_unique<BattleFieldView>(field);
    GetGameLogic()->setView(view.get());
    // The first card found for each camp wins, because a pointer that is already set blocks later
    // matches.
    for (BattleCard* card : HeadlessBattle::lastCards()) {
      if (!caster && card->getCamp() == kCampPlayer) caster = card;
      if (!target && card->getCamp() == kCampEnemy) target = card;
    }
    // A failed ASSERT here ends SetUp and skips the test body, so the tests use both pointers
    // unchecked. TearDown still runs.
    ASSERT_TRUE(caster && target);
    view->ensureUnit(target);
    skill = caster->getCommonSkill();
    // The skill's list holds exactly one record, a hit of -40 on the target. The projectile tests
    // swap this list after launch.
    SkillShowInfo record;
    record.setupNumber(target, 2, -40);
    record.hpAfter = target->getHPLimit() - 40;
    skill->setSkillShowInfoList({record});
  }
  void TearDown() override {
    // The speed lives in the shared game logic rather than in the fixture, so a test that changed
    // it must not leave it for the next one.
    if (GetGameLogic()->getBattleSpeed() != 1) GetGameLogic()->setBattleSpeed(1);
    // The view was built on the base fixture's field, so it is destroyed before the base tears
    // down.
    view.reset();
    BattleViewTest::TearDown();
  }
  // The returned pointer carries no reference of its own. A test that reads the projectile after
  // the field may have dropped it must retain it first.
  BallisticAnimation* launch(engine::Vec2 from) {
    BallisticAnimation* p = BallisticAnimation::create();
    p->initAni(caster, "arrow", skill, 0);
    p->setPosition(from);
    field->addChild(p, 80200);
    p->startWithDelay(0);
    return p;
  }
  std::unique_ptr<BattleFieldView> view;
  BattleCard* caster = nullptr;
  BattleCard* target = nullptr;
  BattleCardSkill* skill = nullptr;
};

TEST_F(BattleEffects, ProjectileSpeedFollowsTheBattleSpeed) {
  for (int speed : {1, 2}) {
    GetGameLogic()->setBattleSpeed(speed);
    engine::Vec2 goal = view->unitOf(target)->getPosition();
    // The start is far enough away that the projectile is still flying when measured. One second
    // covers 1500 units at speed 1, leaving 3500, and 3000 at speed 2, leaving 2000.
    BallisticAnimation* p = launch(goal - engine::Vec2(5000, 0));
    p->retain();
    step(1, 0);
    step(10, 0.1f);
    EXPECT_NEAR(goal.x - p->getPosition().x, 5000 - 1500 * speed, 1.0f) << "speed " << speed;
    // Start and goal share the same y, so a flight straight to the right needs no turn.
    EXPECT_NEAR(p->getRotation(), 0, 0.01f);
    p->removeFromParent();
    p->release();
  }
}

TEST_F(BattleEffects, ProjectileWithoutItsRecordGoesQuietly) {
  BattleUnitView* unit = view->unitOf(target);
  launch(unit->getPosition() - engine::Vec2(300, 0));
  // The list is emptied after launch, while the projectile is under way. Five frames of 1/30 s
  // cover about 250 of the 300 units at speed 1, so it must vanish without finishing the flight.
  skill->setSkillShowInfoList({});
  step(5, 1 / 30.0f);
  bool anyProjectile = false;
  // The children are searched by type, since a pointer kept from launch could be stale once the
  // projectile is removed.
  for (engine::Node* n : field->getChildren()) anyProjectile |= dynamic_cast<BallisticAnimation*>(n) != nullptr;
  EXPECT_FALSE(anyProjectile);
  for (engine::Node* n : unit->getFontNode()->getChildren()) EXPECT_EQ(dynamic_cast<engine::LabelBMFont*>(n), nullptr);
}

TEST_F(BattleEffects, ProjectileKeepsItsCasterAndRecord) {
  BattleUnitView* unit = view->unitOf(target);
  // Taken before launch, so that the projectile's own reference shows up as exactly one more.
  unsigned before = caster->getReferenceCount();
  launch(unit->getPosition() - engine::Vec2(300, 0));
  EXPECT_EQ(caster->getReferenceCount(), before + 1) << "the caster lives while its projectile flies";
  // A later run replaces the list: the projectile still shows its own hit.
  SkillShowInfo later;
  // The value differs from the -40 of SetUp, so the label's text tells which record was used.
  later.setupNumber(target, 2, -7);
  skill->setSkillShowInfoList({later});
  step(30, 1 / 30.0f);
  bool shownOwn = false;
  for (engine::Node* n : unit->getFontNode()->getChildren()) {
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(n)) shownOwn |= label->getString() == "-40";
  }
  EXPECT_TRUE(shownOwn);
  // The zero-time frames let a release deferred to a following frame happen before the count is
  // compared.
  step(2, 0);
  EXPECT_EQ(caster->getReferenceCount(), before) << "let go on arrival";
}

TEST_F(BattleEffects, FieldEffectAtACell) {
  AnimationMgr* mgr = GetAnimationMgr();
  zr::animation::ZRCharaInst* ani = mgr->playGlobalAni("card_hurtedred_m", 22, 90000);
  ASSERT_NE(ani, nullptr) << "a missing mirrored name falls back to the plain one";
  EXPECT_EQ(ani->getCurrentAnimationName(), "card_hurtedred");
  EXPECT_EQ(ani->getTag(), 22);
  BattleMap::ScreenPoint at = GetBattleMap()->getCardPosition(22);
  EXPECT_FLOAT_EQ(ani->getPosition().x, at.x);
  EXPECT_EQ(mgr->playGlobalAni("no_such_effect", 3, 1), nullptr);
  step(60, 1 / 30.0f);
  // Looked up by tag, the cell number, because ani may no longer be valid after removal.
  EXPECT_EQ(field->getChildByTag(22), nullptr) << "removed at its end";
  // This parent is not the field, so the call below must leave the instance attached to it.
  engine::Node* elsewhere = engine::Node::create();
  zr::animation::ZRCharaInst* other =
      zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(AnimationMgr::kEffectsFile, elsewhere);
  mgr->stopAndRemoveGlobalAni(other);
  EXPECT_EQ(other->getParent(), elsewhere) << "not of the field: left alone";
  // A null instance must be accepted without a crash.
  mgr->stopAndRemoveGlobalAni(nullptr);
}

TEST_F(BattleEffects, PreparationBarFillsSmoothly) {
  BattleSpecialSkillBar* bar = BattleSpecialSkillBar::create();
  ASSERT_NE(bar, nullptr);
  bar->refreshProgress(3, 6, 0.05f);
  EXPECT_FLOAT_EQ(bar->getTargetPercent(), 50.0f);
  // The target is 3 of 6, or 50 percent. One unit is 16.67 percent spread over 0.1 s, so 0.05 s
  // shows about 8.33.
  EXPECT_NEAR(bar->getShownPercent(), 100.0f / 6 / 0.1f * 0.05f, 0.01f) << "half a tick's share";
  // Ten more calls would add about 83 percent, well past 50, so only a clamp at the target gives
  // the exact value.
  for (int i = 0; i < 10; ++i) bar->refreshProgress(3, 6, 0.05f);
  EXPECT_FLOAT_EQ(bar->getShownPercent(), 50.0f) << "stops at the target";
  EXPECT_NEAR(bar->getFill()->getContentSize().width, bar->getFullWidth() / 2, 0.5f);
  EXPECT_NEAR(bar->getLight()->getPosition().x, bar->getFullWidth() / 2 + 2, 0.5f);
  // Only growth is smoothed. A lower target is shown at once, without using the elapsed time.
  bar->refreshProgress(0, 6, 0.05f);
  EXPECT_FLOAT_EQ(bar->getShownPercent(), 0.0f) << "a reset jumps back";
  // A total of 0 must give an empty bar rather than a division by zero.
  bar->refreshProgress(1, 0, 0.05f);
  EXPECT_FLOAT_EQ(bar->getShownPercent(), 0.0f);
}

TEST_F(BattleEffects, NumbersDrawnGroupedByFont) {
  std::vector<engine::LabelBMFont*> labels;
  engine::Node* a = engine::Node::create();
  engine::Node* b = engine::Node::create();
  for (const char* font : {"fonts/healBMFont.fnt", "fonts/damageBMFont.fnt"}) {
    for (engine::Node* holder : {a, b}) {
      engine::LabelBMFont* label = engine::LabelBMFont::create("1", font);
      // Indexes run heal in a, heal in b, damage in a, damage in b. Each label's own z order
      // equals its index, so the expected result, the exact reverse, shows that font and parent
      // outrank it.
      holder->addChild(label, static_cast<int>(labels.size()));
      labels.push_back(label);
    }
  }
  a->setZOrder(2);
  b->setZOrder(1);
  // A copy is sorted so that labels keeps the creation order the expected list refers to.
  std::vector<engine::LabelBMFont*> sorted = labels;
  std::sort(sorted.begin(), sorted.end(), BattleFontNode::sorter_fontnode);
  // damage before heal (picture names), within a font the lower parent first.
  EXPECT_EQ(sorted, (std::vector<engine::LabelBMFont*>{labels[3], labels[2], labels[1], labels[0]}));
}

}  // namespace
}  // namespace zr::test

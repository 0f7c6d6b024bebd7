// The battle's picture driven by the rules: a seeded battle with the real
// view attached runs exactly as the headless one, and the view shows each
// call on a stepped clock.
// Cases: BattleFieldView.TraceIsTheHeadlessOne (with the battle-in-progress
// picture), BattleFieldView.WalkMovesTheNodesAndReturnsToIdle,
// BattleFieldView.HitShowsItsWordNumberAndBar (table of records),
// BattleFieldView.BarFollowsTheNewestRecord, BattleFieldView.BuffPictureComesAndGoes,
// BattleFieldView.DeathRevivalAndDrop, BattleFieldView.NoSuperSkillGlowInPvp,
// BattleFieldView.ChangedLookStack.
#include <algorithm>

#include "animation/ZRCharaInst.h"
#include "battle/BallisticAnimation.h"
#include "battle/BattleFieldView.h"
#include "battle/BattleUnitView.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardBuff.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "battle/rules/SkillShowInfo.h"
#include "data/config/SkillEffectConfig.h"
#include "data/config/SkillEffectDat.h"
#include "engine/Integer.h"
#include "engine/LabelBMFont.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "battleview/BattleViewFixture.h"

namespace zr::test {
namespace {

// The real view, counting what the rules told it.
class CountingFieldView : public BattleFieldView {
 public:
  using BattleFieldView::BattleFieldView;
  // Each override counts first and then forwards to the base, so the picture is built exactly as
  // without the counter and the counts only prove that the rules reached the view.
  void onCardWalked(BattleCard* card, int from, int to) override {
    ++walks;
    BattleFieldView::onCardWalked(card, from, to);
  }
  void onSkillEffectsPlayed(BattleCardSkill* skill) override {
    ++skills;
    BattleFieldView::onSkillEffectsPlayed(skill);
  }
  void onSuperSkillFired(BattleCardSkill* skill) override {
    ++supers;
    BattleFieldView::onSuperSkillFired(skill);
  }
  int walks = 0, skills = 0, supers = 0;
};

// The lengths are compared first because the loop indexes b by a's size. ASSERT in the loop stops
// at the first tick that differs, since every later tick would probably differ too; index 0 is
// reported as tick 1. A failing ASSERT leaves only this helper, so the calling test goes on with
// its own checks.
void expectSameTrace(const BattleOutcome& a, const BattleOutcome& b) {
  ASSERT_EQ(a.trace.size(), b.trace.size());
  for (size_t i = 0; i < a.trace.size(); ++i) ASSERT_TRUE(a.trace[i] == b.trace[i]) << "first difference on tick " << i + 1;
  EXPECT_EQ(a.win, b.win);
  EXPECT_EQ(a.turns, b.turns);
  EXPECT_EQ(a.superSkillData, b.superSkillData);
  EXPECT_EQ(a.callTimesMs, b.callTimesMs);
}

// Returns the strings of the number labels now hanging on the unit's font node, in child order.
// Children of other types are skipped by the cast, so the size of the result is the number of
// words afloat.
std::vector<std::string> labelsOf(BattleUnitView* unit) {
  std::vector<std::string> texts;
  for (engine::Node* child : unit->getFontNode()->getChildren()) {
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) texts.push_back(label->getString());
  }
  return texts;
}

class BattleFieldViewTest : public BattleViewTest {
 protected:
  // A battle brought to its first tick, its cards kept for the view.
  BattleCard* firstCard(int camp) {
    // Reads the cards left by the last headless run, so startSmallBattle must come first. Gives
    // nullptr when the camp has no living card.
    for (BattleCard* card : HeadlessBattle::lastCards()) {
      if (card->getCamp() == camp && !card->isDead()) return card;
    }
    return nullptr;
  }
  // The battle runs one tick without a view, and only then is the view made and attached. The
  // tests therefore call ensureUnit for the card they want, then drive the view by hand and step
  // the clock themselves.
  void startSmallBattle(int battleType = kBattleTypeNormal) {
    BattleSetup setup = campaign(10104, 77);
    setup.battleType = battleType;
    setup.maxTicks = 1;
    HeadlessBattle::run(setup, false, false);
    view = std::make_unique<BattleFieldView>(field);
    GetGameLogic()->setView(view.get());
  }
  // The view is destroyed before the base tears down, because it was built on the field node and
  // shows cards that the base is about to release.
  void TearDown() override {
    view.reset();
    BattleViewTest::TearDown();
  }
  std::unique_ptr<BattleFieldView> view;
};

// The same setup is run twice, first bare and then with the view. Only view and onFrame are
// changed between the runs, so a difference in the trace must come from the view.
TEST_F(BattleFieldViewTest, TraceIsTheHeadlessOne) {
  BattleSetup setup = campaign(20104, 2024);
  setup.superOrders = {{30, 1}, {80, 2}, {150, 5}};
  BattleOutcome headless = HeadlessBattle::run(setup);
  ASSERT_TRUE(headless.ended);

  CountingFieldView shown(field);
  setup.view = &shown;
  int frames = 0;
  std::string picture;
  int deathsShown = 0, wordsSeen = 0, glowStarts = 0, glowLoops = 0, projectiles = 0;
  // Called by the battle on each frame with the time passed. The director steps the running
  // actions before the view gets its update. The lambda holds references to the locals above, so
  // they must outlive the second run.
  setup.onFrame = [&](float dt) {
    engine::Director::getInstance()->mainLoop(dt);
    shown.update(dt);
    ++frames;
    // Counts sightings, not shots: a projectile in flight for ten frames adds ten. The same goes
    // for the words, deaths and glows below, which is why the checks at the end only ask for more
    // than zero.
    for (engine::Node* child : field->getChildren()) projectiles += dynamic_cast<BallisticAnimation*>(child) != nullptr;
    for (BattleCard* card : HeadlessBattle::lastCards()) {
      BattleUnitView* unit = shown.unitOf(card);
      // A card may have no unit at this moment, and unitOf does not create one as ensureUnit does.
      if (!unit) continue;
      wordsSeen += static_cast<int>(labelsOf(unit).size());
      if (unit->isDeadShown()) ++deathsShown;
      zr::animation::ZRCharaInst* glow = unit->getSuperSkillGlow();
      if (glow && glow->isVisible()) {
        glowStarts += glow->getCurrentAnimationName() == "fullskillstart";
        glowLoops += glow->getCurrentAnimationName() == "fullskill";
      }
    }
    // Taken on one frame only. A battle shorter than 1100 frames would leave the path empty and
    // fail the check on the picture below, so a change of setup or seed may need another frame
    // number.
    if (frames == 1100) picture = screenshot("battle_in_progress.png");
  };
  BattleOutcome withView = HeadlessBattle::run(setup);
  expectSameTrace(headless, withView);
  EXPECT_GT(shown.walks, 0);
  EXPECT_GT(shown.skills, 0);
  EXPECT_GT(shown.supers, 0);
  EXPECT_GT(wordsSeen, 0) << "numbers floated over the cards";
  EXPECT_GT(deathsShown, 0);
  EXPECT_GT(glowStarts, 0) << "a usable super skill glows";
  EXPECT_GT(projectiles, 0) << "the archer's shots fly";
  EXPECT_GT(glowLoops, 0) << "and the start leads into the loop";
  EXPECT_FALSE(picture.empty());
  // The view never asked the battle stream for a number.
  EXPECT_EQ(headless.trace.back().randomReads, withView.trace.back().randomReads);
}

TEST_F(BattleFieldViewTest, WalkMovesTheNodesAndReturnsToIdle) {
  startSmallBattle();
  BattleCard* card = firstCard(kCampPlayer);
  ASSERT_NE(card, nullptr);
  BattleUnitView* unit = view->ensureUnit(card);
  // The goal lies one lane count beyond the card's own position id. The test gives the walk to the
  // view alone and leaves the card's position in the rules as it was.
  int to = card->getPosId() + kBattleLaneCount;
  view->onCardWalked(card, card->getPosId(), to);
  EXPECT_EQ(unit->getState(), BattleUnitView::kStateMove);
  EXPECT_EQ(unit->getFigure()->getCurrentAnimationName(), "card_move_m") << "player cards play the mirrored figure";
  // Sixty steps of 1/60 make one second, by which time the walk must be over: both nodes stand at
  // the goal and the unit has gone back to idle without being told.
  step(60, 1 / 60.0f);
  BattleMap::ScreenPoint goal = GetBattleMap()->getCardPosition(to);
  EXPECT_NEAR(unit->getCardNode()->getPosition().x, goal.x, 0.5f);
  EXPECT_NEAR(unit->getFontNode()->getPosition().x, goal.x, 0.5f);
  EXPECT_EQ(unit->getState(), BattleUnitView::kStateIdle);
  EXPECT_EQ(unit->getFigure()->getCurrentAnimationName(), "card_idle_m");
  // A lower priority is dropped while a higher one plays.
  unit->playAni("card_bossskill", BattleUnitView::kStatePreparing, false);
  // No step lies between the two calls, so the hit arrives while the preparing animation still
  // plays, and the name checked next must be that of the first.
  unit->playAni("card_attacked", BattleUnitView::kStateHit, false);
  EXPECT_EQ(unit->getFigure()->getCurrentAnimationName(), "card_bossskill_m");
}

// One row of the table: the record's number and flags going in, the label's text and font file
// expected out. The name becomes the last part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct WordCase {
  const char* name;
  int num;
  bool hit;
  bool crit;
  const char* text;
  const char* font;
};

// Joins the battle fixture with the row parameter, so that each row gets its own fresh battle and
// view.
class HitWords : public BattleFieldViewTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(HitWords, HitShowsItsWordNumberAndBar) {
  const WordCase& c = GetParam();
  startSmallBattle();
  BattleCard* target = firstCard(kCampEnemy);
  ASSERT_NE(target, nullptr);
  BattleUnitView* unit = view->ensureUnit(target);
  SkillShowInfo record;
  record.setup(target, 1, c.num, c.hit, c.crit, true, true);
  // Set by hand after setup, so the bar has a known goal whatever the card's HP. Halving an
  // integer may lose a half: a limit of 101 gives 50, or 0.495, still within the tolerance of 0.01
  // used below.
  record.hpAfter = target->getHPLimit() / 2;
  view->onRecordShown(record, 0.2f);
  std::vector<std::string> texts = labelsOf(unit);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], c.text);
  // The newest child is taken to be the one label just counted. The pointer must not be used after
  // the long step below, when the label has been removed.
  auto* label = static_cast<engine::LabelBMFont*>(unit->getFontNode()->getChildren().back());
  EXPECT_EQ(label->getFntFile(), c.font);
  EXPECT_FLOAT_EQ(label->getScaleX(), 0.0f) << "grows only after its delay";
  // Fifteen steps are 0.25 seconds, just past the 0.2 second delay given to onRecordShown, so the
  // label has begun to grow. The ninety steps after that bring the total to 1.75 seconds, enough
  // for it to fade out.
  step(15, 1 / 60.0f);
  EXPECT_GT(label->getScaleX(), 0.0f);
  step(90, 1 / 60.0f);
  EXPECT_TRUE(labelsOf(unit).empty()) << "faded and removed";
  // The zero and miss rows also carry an hpAfter of half the limit, yet the bar must stay full: a
  // record with no number does not move it.
  if (c.num != 0) {
    EXPECT_NEAR(unit->getHpBar()->getScaleX(), 0.5f, 0.01f);
  } else {
    EXPECT_FLOAT_EQ(unit->getHpBar()->getScaleX(), 1.0f) << "a zero leaves the bar";
  }
}

// The zero and miss rows differ only in the hit flag, which alone decides between "0" in the
// damage font and "MISS" in the other font. The sign of the number picks damage or heal, and the
// heal text gains a plus.
INSTANTIATE_TEST_SUITE_P(Records, HitWords,
                         ::testing::Values(WordCase{"damage", -12, true, false, "-12", "fonts/damageBMFont.fnt"},
                                           WordCase{"crit", -30, true, true, "-30", "fonts/critBMFont.fnt"},
                                           WordCase{"heal", 5, true, false, "+5", "fonts/healBMFont.fnt"},
                                           WordCase{"zero", 0, true, false, "0", "fonts/damageBMFont.fnt"},
                                           WordCase{"miss", 0, false, false, "MISS", "fonts/otherBMFont.fnt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFieldViewTest, BarFollowsTheNewestRecord) {
  startSmallBattle();
  BattleCard* target = firstCard(kCampEnemy);
  BattleUnitView* unit = view->ensureUnit(target);
  SkillShowInfo older, newer;
  older.setupNumber(target, 1, -10);
  newer.setupNumber(target, 1, -10);
  older.hpAfter = target->getHPLimit() * 3 / 4;
  newer.hpAfter = target->getHPLimit() / 4;
  // The records are shown in the reverse of the order in which they were set up. If the last one
  // shown won, the bar would end at 0.75; the one set up last must win, which gives 0.25.
  unit->showWord(newer, 0);
  unit->showWord(older, 0);
  step(2, 1 / 60.0f);
  EXPECT_NEAR(unit->getHpBar()->getScaleX(), 0.25f, 0.01f);
}

TEST_F(BattleFieldViewTest, BuffPictureComesAndGoes) {
  startSmallBattle();
  BattleCard* card = firstCard(kCampPlayer);
  BattleUnitView* unit = view->ensureUnit(card);
  const SkillEffectDat* haste = GetSkillEffectConfig()->getDatByID(33);
  ASSERT_NE(haste, nullptr);
  unit->addBuffAni(haste);
  // Added twice on purpose: the pictures are kept in a map by name, so the second call must not
  // stack another one.
  unit->addBuffAni(haste);
  ASSERT_EQ(unit->getBuffAnis().size(), 1u) << "one picture per name";
  zr::animation::ZRCharaInst* picture = unit->getBuffAnis().begin()->second;
  EXPECT_EQ(picture->getParent(), unit->getAniForeNode());
  step(30, 1 / 30.0f);
  EXPECT_EQ(picture->getParent(), unit->getAniForeNode()) << "loops while the buff lasts";
  // The picture was added straight from the dat, and the view finds it again through a buff built
  // on the same dat. Once it is removed, the picture pointer above is no longer used.
  BattleCardBuff buff(card, haste, 1, 0);
  view->onBuffRemoved(card, &buff);
  EXPECT_TRUE(unit->getBuffAnis().empty());
  // Stealth fades the figure and back.
  view->onStealthChanged(card, 10, true);
  // A third of a second is enough for the fade to end at 128, about half of 255.
  step(20, 1 / 60.0f);
  EXPECT_EQ(unit->getFigure()->getOpacity(), 128);
  view->onStealthChanged(card, 10, false);
  step(20, 1 / 60.0f);
  EXPECT_EQ(unit->getFigure()->getOpacity(), 255);
}

TEST_F(BattleFieldViewTest, DeathRevivalAndDrop) {
  startSmallBattle();
  BattleCard* card = firstCard(kCampEnemy);
  BattleUnitView* unit = view->ensureUnit(card);
  std::vector<int> drops;
  // Only the address of this variable matters: it is the key under which the callback is
  // registered and later removed.
  int observer = 0;
  // The callback writes to the local list, so it must be removed before the test returns. The
  // checks up to that removal are all EXPECT, because a failing ASSERT would return early and
  // leave the callback registered.
  engine::NotificationCenter::getInstance()->addObserver(
      &observer, [&](engine::Ref* object) { drops.push_back(static_cast<int>(static_cast<engine::Integer*>(object)->getValue())); },
      "notify_dropcard");
  view->onDropCard(card, 40101, 0);
  EXPECT_TRUE(drops.empty()) << "waits for the death to be shown";
  // The HP is set to zero in the rules before the record is shown. The unit then counts as dead at
  // once, while its node stays visible until the record's 0.3 second delay has passed: 3 steps are
  // 0.05 seconds, 93 are 1.55.
  card->setHP(0);
  SkillShowInfo killing;
  killing.setupNumber(card, 1, -99999);
  unit->showWord(killing, 0.3f);
  EXPECT_TRUE(unit->isDeadShown());
  step(3, 1 / 60.0f);
  EXPECT_TRUE(unit->getCardNode()->isVisible()) << "not before its delay";
  step(90, 1 / 60.0f);
  EXPECT_FALSE(unit->getCardNode()->isVisible());
  EXPECT_FALSE(unit->getFontNode()->isVisible());
  EXPECT_EQ(drops, std::vector<int>{40101});
  // The HP is restored first, so that the view is told of a revival while the card is already
  // alive in the rules.
  card->setHP(card->getHPLimit());
  view->onCardRevived(card);
  EXPECT_TRUE(unit->getCardNode()->isVisible());
  EXPECT_EQ(unit->getCardNode()->getOpacity(), 255);
  EXPECT_TRUE(unit->getFigure()->isVisible());
  EXPECT_FALSE(unit->isDeadShown());
  engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
}

TEST_F(BattleFieldViewTest, NoSuperSkillGlowInPvp) {
  startSmallBattle(kBattleTypePvp);
  for (BattleCard* c : HeadlessBattle::lastCards()) {
    BattleUnitView* unit = view->ensureUnit(c);
    unit->refreshSuperSkillAni();
    // The glow must not be created at all; one that exists but is hidden would fail here.
    EXPECT_EQ(unit->getSuperSkillGlow(), nullptr);
  }
}

TEST_F(BattleFieldViewTest, ChangedLookStack) {
  startSmallBattle();
  BattleUnitView* unit = view->ensureUnit(firstCard(kCampPlayer));
  std::string own = unit->getCurrentPicture();
  unit->addChangeCardBuff("archer_01.png");
  unit->addChangeCardBuff("exp_01.png");
  // A look already in the stack is not added again, so the stack stays archer, exp. Removing
  // archer from below leaves exp on show, and removing exp empties the stack and brings the card's
  // own picture back.
  unit->addChangeCardBuff("exp_01.png");
  EXPECT_EQ(unit->getPictureStack(), (std::vector<std::string>{"archer_01.png", "exp_01.png"}));
  unit->removeChangeCardBuff("archer_01.png");
  EXPECT_EQ(unit->getCurrentPicture(), "card/fight/fight_exp_01.png") << "the look on top stays";
  unit->removeChangeCardBuff("exp_01.png");
  EXPECT_EQ(unit->getCurrentPicture(), own);
}

}  // namespace
}  // namespace zr::test

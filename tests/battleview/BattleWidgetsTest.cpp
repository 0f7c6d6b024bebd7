// The battle widgets: the energy bar's segments, badge and glows; the card
// tile (a pooled tile never shows a stale count); the lane bubbles and their
// tips; the tutorial callouts.
// Cases: BattleWidgets.EnergyBarEmptyAndFull, BattleWidgets.EnergyBarClampsItsInput,
// BattleWidgets.EnergyGlowSequence, BattleWidgets.EnergyFallingDoesNotPop,
// BattleWidgets.CardViewShowsACard, BattleWidgets.CardViewLegendGlows,
// BattleWidgets.PooledCardViewForgetsItsCount,
// BattleWidgets.BubblesGroupTheLane, BattleWidgets.BubbleTipsCloseOtherLanes,
// BattleWidgets.TutorialCalloutLayouts.
#include "animation/ZRCharaInst.h"
#include "battle/BattleBubble.h"
#include "battle/BattleCardView.h"
#include "battle/BattleEnergyBar.h"
#include "battle/TutorialSubView1.h"
#include "battle/TutorialSubView2.h"
#include "battle/TutorialSubView3.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/EnemyEmbattleInfo.h"
#include "data/config/CardInfoConfig.h"
#include "data/model/CardData.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TouchGroup.h"
#include "battleview/BattleViewFixture.h"

namespace zr::test {
namespace {

class BattleWidgets : public BattleViewTest {
 protected:
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure the
  // caller gets nullptr and should assert on it before going on.
  BattleEnergyBar* energyBar() {
    BattleEnergyBar* bar = BattleEnergyBar::create();
    EXPECT_NE(bar, nullptr);
    if (bar) scene->addChild(bar, 5);
    return bar;
  }
  // Only the id, the card type and the level matter to these tests; the other values are constant
  // fillers.
  static CardData* card(int uid, int type, int level) {
    CardData* c = CardData::create();
    c->loadWithData(uid, 1, type, level, 1, 1, 100000);
    return c;
  }
};

TEST_F(BattleWidgets, EnergyBarEmptyAndFull) {
  BattleEnergyBar* bar = energyBar();
  ASSERT_NE(bar, nullptr);
  bar->loadEnergy(0);
  EXPECT_FALSE(bar->getBadge()->isVisible());
  EXPECT_TRUE(bar->getSegment(0)->isVisible());
  // At zero the first segment stays visible with no width, while the other four are hidden.
  EXPECT_FLOAT_EQ(bar->getSegment(0)->getScaleX(), 0.0f);
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(bar->getSegment(i)->isVisible());
  // The full bar is five segments of 6000 each.
  bar->loadEnergy(30000);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(bar->getSegment(i)->isVisible());
    EXPECT_FLOAT_EQ(bar->getSegment(i)->getScaleX(), 1.0f);
    EXPECT_EQ(bar->getSegment(i)->getBackGroundColor(), engine::Color3B(202, 230, 50));
  }
  EXPECT_TRUE(bar->getBadge()->isVisible());
  EXPECT_EQ(bar->getBadge()->getTextureFile(), "UI/battlebar_960/pow5.png");
}

TEST_F(BattleWidgets, EnergyBarClampsItsInput) {
  BattleEnergyBar* bar = energyBar();
  // Values beyond either end are pulled to the nearest limit before anything is drawn: 99999 shows
  // as 30000 with a count of 5, and -5 shows as 0 with no badge.
  bar->loadEnergy(99999);
  EXPECT_EQ(bar->getShownEnergy(), 30000);
  EXPECT_EQ(bar->getShownCount(), 5);
  bar->loadEnergy(-5);
  EXPECT_EQ(bar->getShownEnergy(), 0);
  EXPECT_FALSE(bar->getBadge()->isVisible());
  EXPECT_FLOAT_EQ(bar->getSegment(0)->getScaleX(), 0.0f);
}

TEST_F(BattleWidgets, EnergyGlowSequence) {
  BattleEnergyBar* bar = energyBar();
  bar->loadEnergy(5999);
  // One point short of a full segment gives 0.99983. The tolerance of 0.0001 is tight enough to
  // tell this from a full width of 1.
  EXPECT_NEAR(bar->getSegment(0)->getScaleX(), 5999 / 6000.0f, 1e-4);
  // This single point completes the first segment, which starts both effects at once: the badge's
  // own glow and the segment's opening animation.
  bar->loadEnergy(6000);
  EXPECT_TRUE(bar->getBadgeAni()->isVisible());
  EXPECT_EQ(bar->getBadgeAni()->getCurrentAnimationName(), "nqt_a");
  EXPECT_EQ(bar->getSegmentAni(0)->getCurrentAnimationName(), "nqt_b");
  // After 0.05 seconds the badge has made half of its growth of 0.3, so its scale is 1.15.
  step(1, 0.05f);
  EXPECT_FLOAT_EQ(bar->getBadge()->getScale(), 1.0f + 0.3f * 0.5f) << "the badge pops";
  // One second more ends the badge's glow and leads the segment from its opening animation into
  // the one that follows.
  step(30, 1 / 30.0f);
  EXPECT_FALSE(bar->getBadgeAni()->isVisible());
  EXPECT_EQ(bar->getSegmentAni(0)->getCurrentAnimationName(), "nqt_c");
  // Two segments are filled with no step in between. The third must start its own opening without
  // upsetting the second, and after a second all three have settled.
  bar->loadEnergy(12000);
  bar->loadEnergy(18000);
  EXPECT_EQ(bar->getSegmentAni(2)->getCurrentAnimationName(), "nqt_b");
  step(30, 1 / 30.0f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->getSegmentAni(i)->getCurrentAnimationName(), "nqt_c") << i;
}

TEST_F(BattleWidgets, EnergyFallingDoesNotPop) {
  BattleEnergyBar* bar = energyBar();
  bar->loadEnergy(13000);
  // Lets the pop caused by the rise to 13000 run out, so that a badge glow seen after the fall
  // could only be a new one.
  step(40, 1 / 30.0f);
  // 7000 holds one full segment and a remainder of 1000, so the badge drops from two to one. With
  // 100 left no segment is full and the badge goes away.
  bar->loadEnergy(7000);
  EXPECT_EQ(bar->getBadge()->getTextureFile(), "UI/battlebar_960/pow1.png");
  EXPECT_FALSE(bar->getBadgeAni()->isVisible()) << "no pop when energy is spent";
  bar->loadEnergy(100);
  EXPECT_FALSE(bar->getBadge()->isVisible());
  bar->reset();
  EXPECT_EQ(bar->getShownEnergy(), 0);
}

TEST_F(BattleWidgets, CardViewShowsACard) {
  BattleCardView* view = BattleCardView::create();
  ASSERT_NE(view, nullptr);
  scene->addChild(view, 5);
  // An empty tile accepts a null card and simply has no data.
  view->loadCard(nullptr);
  EXPECT_EQ(view->getData(), nullptr);
  CardData* c = card(77, 11002, 12);
  view->loadCard(c);
  EXPECT_EQ(view->getData(), c);
  // The button carries the card's id as its tag and the tile as its user data, so the owner of
  // either can be found from the button alone.
  EXPECT_EQ(view->getCardButton()->getTag(), 77);
  EXPECT_EQ(view->getLevelLabel()->getStringValue(), "12");
  EXPECT_EQ(view->getCardButton()->getUserData(), view);
  view->setRole(kCardRoleCaptain);
  EXPECT_TRUE(view->getRoleImage()->isVisible());
  EXPECT_EQ(view->getRoleImage()->getTextureFile(), "UI/battlecard_960/fight_card_caption.png");
  // The captain's image is still up from the call before. It must stay, which shows that an
  // unknown role is ignored and not treated as the normal role, which hides the image.
  view->setRole(9);
  EXPECT_TRUE(view->getRoleImage()->isVisible()) << "an unknown role changes nothing";
  view->setRole(kCardRoleNormal);
  EXPECT_FALSE(view->getRoleImage()->isVisible());
  EXPECT_FLOAT_EQ(view->getViewHeight(), 106.0f);
  // Read just before the swap, so the only change measured is the reference the tile gives up when
  // another card takes its place.
  unsigned held = c->getReferenceCount();
  view->loadCard(card(78, 11001, 1));
  EXPECT_EQ(c->getReferenceCount(), held - 1) << "the replaced card is let go";
}

// A card of five stars and quality 5 at phase 3 is at legend stage 2.
TEST_F(BattleWidgets, CardViewLegendGlows) {
  // The sample table is read as text, and a new row is made by copying that of card 11003 and
  // changing a few columns, so the remaining columns keep valid values.
  std::string rows = engine::FileUtils::getInstance()->getStringFromFile(sourceDir() + "/assets/tables/card.txt");
  std::string row = rows.substr(rows.find("11003,"));
  row = row.substr(0, row.find('\n'));
  std::vector<std::string> columns;
  // Splits by hand and keeps empty columns. For the last column no comma is found, so the length
  // passed to substr is far too large and is cut at the end of the row.
  for (size_t from = 0;;) {
    size_t comma = row.find(',', from);
    columns.push_back(row.substr(from, comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  columns[0] = "19999";
  columns[6] = "5";
  columns[7] = "3";
  columns[8] = "5";
  std::string legend;
  for (size_t i = 0; i < columns.size(); ++i) legend += (i ? "," : "") + columns[i];
  // The original rows are loaded together with the new one, because the ordinary card 11001 is
  // needed further down.
  loadTableText(GetCardInfoConfig(), rows + "\n" + legend + "\n");
  BattleCardView* view = BattleCardView::create();
  view->loadCard(card(1, 19999, 60));
  for (int tag : BattleCardView::kLegendTags) {
    engine::Node* glow = view->getCardButton()->getChildByTag(tag);
    ASSERT_NE(glow, nullptr) << tag;
    EXPECT_TRUE(glow->isVisible());
  }
  // The same tile then takes an ordinary card. Its glow nodes remain as children and are only
  // hidden, so a reused tile must not keep them lit.
  view->loadCard(card(2, 11001, 1));
  for (int tag : BattleCardView::kLegendTags) EXPECT_FALSE(view->getCardButton()->getChildByTag(tag)->isVisible());
  std::string error;
  // The tables are shared by the whole suite and loaded once, so they are loaded again here to
  // take the invented card away from the tests that follow.
  ASSERT_TRUE(loadSampleTables(sourceDir() + "/assets/tables", &error)) << error;
}

TEST_F(BattleWidgets, PooledCardViewForgetsItsCount) {
  BattleCardView* view = BattleCardView::create();
  view->loadCard(card(1, 11001, 1));
  view->setNum(3);
  EXPECT_TRUE(view->getCountLabel()->isVisible());
  EXPECT_EQ(view->getCountLabel()->getStringValue(), "3");
  // Adds to the count instead of replacing it: 3 and 2 make 5.
  view->addNum(2);
  EXPECT_EQ(view->getCountLabel()->getStringValue(), "5");
  // Loading another card puts the count back to 1 and hides both label and image, as a count of
  // one is not shown. Setting 1 outright must hide it just the same.
  view->loadCard(card(2, 11002, 1));
  EXPECT_EQ(view->getNum(), 1);
  EXPECT_FALSE(view->getCountLabel()->isVisible());
  EXPECT_FALSE(view->getCountImage()->isVisible());
  view->setNum(1);
  EXPECT_FALSE(view->getCountLabel()->isVisible());
}

TEST_F(BattleWidgets, BubblesGroupTheLane) {
  BattleBubble* bubble = BattleBubble::create();
  ASSERT_NE(bubble, nullptr);
  scene->addChild(bubble, 5);
  RowEmbattleInfo lane;
  bubble->load(lane);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(bubble->getBubble(i)->isVisible()) << "an empty lane shows none";
  // Only indexes 0 to 2 exist; the next one gives nullptr and does not read past the end.
  EXPECT_EQ(bubble->getBubble(3), nullptr);
  EmbattleInfo one;
  one.cardId = 61001;
  one.count = 2;
  lane.load(one);
  bubble->load(lane);
  EXPECT_TRUE(bubble->getBubble(0)->isVisible());
  EXPECT_FALSE(bubble->getBubble(1)->isVisible());
  EXPECT_FLOAT_EQ(bubble->getBubble(0)->getPositionY(), 51.0f) << "a single group is centred";
  EXPECT_EQ(bubble->getCountLabel(0)->getStringValue(), "x2");
  // With the first one the lane now holds six card types, more than the three bubbles can show.
  for (int type : {61002, 61003, 61004, 61005, 11001}) {
    EmbattleInfo more;
    more.cardId = type;
    more.count = 1;
    lane.load(more);
  }
  bubble->load(lane);
  int shown = 0;
  for (int i = 0; i < 3; ++i) shown += bubble->getBubble(i)->isVisible();
  EXPECT_EQ(shown, 3) << "at most three groups";
  EXPECT_LE(bubble->getBubble(0)->getTag(), bubble->getBubble(1)->getTag()) << "lowest class first";
  // With several groups the first bubble must move back from the centred 51 to its own height of
  // 85, or a lane loaded twice would keep the old layout.
  EXPECT_FLOAT_EQ(bubble->getBubble(0)->getPositionY(), 85.0f) << "back in its own place";
}

TEST_F(BattleWidgets, BubbleTipsCloseOtherLanes) {
  BattleBubble* lanes[2] = {BattleBubble::create(), BattleBubble::create()};
  engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
  scene->addChild(group, 5);
  RowEmbattleInfo lane;
  EmbattleInfo one;
  one.cardId = 61001;
  one.count = 1;
  lane.load(one);
  for (int i = 0; i < 2; ++i) {
    // The lanes stand 250 apart, so a tap on one bubble does not land on the other.
    lanes[i]->setPosition(engine::Vec2(600, 100 + 250 * i));
    group->addWidget(lanes[i]);
    lanes[i]->load(lane);
  }
  // Taps through the real touch dispatcher: the bubble's anchor point is turned into world
  // coordinates, and the touch begins and ends there under the same id, which makes it a click and
  // not a drag.
  auto tapBubble = [](BattleBubble* b) {
    engine::Vec2 at = b->getBubble(0)->convertToWorldSpaceAR(engine::Vec2(0, 0));
    auto* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, at);
    touches->touchEnded(1, at);
  };
  step(1, 0);
  tapBubble(lanes[1]);
  step(2, 0.05f);
  EXPECT_TRUE(lanes[1]->getTip()->isVisible());
  EXPECT_FALSE(lanes[1]->getTipLabel()->getStringValue().empty());
  // The other lane's tip is checked with no step after the tap, so it has to close within the
  // touch itself. The new tip is looked at only after two short steps.
  tapBubble(lanes[0]);
  EXPECT_FALSE(lanes[1]->getTip()->isVisible()) << "the other lane's tip closes at once";
  step(2, 0.05f);
  EXPECT_TRUE(lanes[0]->getTip()->isVisible());
  // Forty steps of 0.1 make four seconds, past the tip's three.
  step(40, 0.1f);
  EXPECT_FALSE(lanes[0]->getTip()->isVisible()) << "gone after its three seconds";
}

TEST_F(BattleWidgets, TutorialCalloutLayouts) {
  TutorialSubView1* callout = TutorialSubView1::create();
  ASSERT_NE(callout, nullptr);
  callout->setType(7);
  EXPECT_FLOAT_EQ(callout->getCircle()->getScaleX(), 0.5f);
  EXPECT_LT(callout->getLine()->getScaleX(), 0);
  EXPECT_LT(callout->getLine()->getScaleY(), 0);
  EXPECT_FLOAT_EQ(callout->getTitleLabel()->getPositionX(), 88);
  EXPECT_FLOAT_EQ(callout->getTitleLabel()->getAnchorPoint().x, 1.0f);
  // Comes straight after type 7, whose line is mirrored both ways. The positive x scale shows that
  // the mirroring is undone when the next type needs none.
  callout->setType(1);
  EXPECT_GT(callout->getLine()->getScaleX(), 0);
  EXPECT_LT(callout->getLine()->getScaleY(), 0);
  EXPECT_FLOAT_EQ(callout->getDescLabel()->getPositionY(), -5);
  // Kept to show two things: the text came from the localization table loaded by the fixture, and
  // the unknown type 8 leaves it in place.
  std::string title = callout->getTitleLabel()->getStringValue();
  EXPECT_NE(title, "TutorialCircleMageTitle") << "the key's text, not the key";
  callout->setType(8);
  EXPECT_EQ(callout->getTitleLabel()->getStringValue(), title) << "an unknown type changes nothing";
  // Placed at a point, the circle rings that point (not half the layout off to the lower left).
  scene->addChild(callout);
  callout->setPosition(engine::Vec2(120, 300));
  // The circle's anchor point is given in its own coordinates, so converting it to world space
  // tells where its centre really lands, whatever layouts lie between it and the scene.
  const engine::Vec2 ring = callout->getCircle()->convertToWorldSpace(callout->getCircle()->getAnchorPointInPoints());
  EXPECT_NEAR(ring.x, 120, 0.5f);
  EXPECT_NEAR(ring.y, 300, 0.5f);
  TutorialSubView2* restraint = TutorialSubView2::create();
  ASSERT_NE(restraint, nullptr);
  EXPECT_NE(restraint->getLabel()->getStringValue(), "TutorialMageRestraint");
  ASSERT_NE(TutorialSubView3::create(), nullptr);
}

}  // namespace
}  // namespace zr::test

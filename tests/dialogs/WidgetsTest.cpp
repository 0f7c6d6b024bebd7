// The common widgets: the mask program drawn by the software renderer (and
// nothing without a mask); object icons for cards, fragments, items without
// a row and currencies, dark and bright again; a shipped picture for every
// object kind and sample item; money amounts and the add
// button rule; the stamina bar's two forms, its percentage (0 for a maximum
// of 0) and timer, and its add button's four outcomes; the combat-value
// count and its rank check; the spiral action; a screenshot of them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "DialogFixture.h"
#include "SampleTables.h"
#include "app/ResourceHelper.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/widgets/CombatValuePanel.h"
#include "app/widgets/GravitationMoveRotateTo.h"
#include "app/widgets/MaskSprite.h"
#include "app/widgets/MoneyView.h"
#include "app/widgets/ObjView.h"
#include "app/widgets/StrengthView.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/UserData.h"
#include "data/model/VipData.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "support/TextContrast.h"

using namespace engine;
using zr::test::DialogTest;

namespace {

// Base of the widget tests: the sample tables are loaded and the game data is emptied before each
// test and again after it, so stamina, purchases and combat values set by one test do not reach
// the next.
class Widgets : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    zr::test::loadSampleTables();
    GetGameData()->reset();
  }
  void TearDown() override {
    // Done while the dialog fixture is still up, in the reverse order of SetUp.
    GetGameData()->reset();
    DialogTest::TearDown();
  }
  // The pixel at (x, y) (y up) of a node drawn alone into a small picture.
  static Color4B pixelOf(Node* node, int w, int h, int x, int y) {
    RenderTexture* rt = RenderTexture::create(w, h);
    // Cleared to fully transparent, so an alpha of 0 in the result means that the node drew
    // nothing there.
    rt->beginWithClear(0, 0, 0, 0);
    node->visit();
    rt->end();
    Image* image = rt->newImage();
    // Image rows run from the top down with four bytes per pixel, so y is flipped. In a 64 by 64
    // picture, (1, 1) is row 62 and byte (62 * 64 + 1) * 4 = 15876. The point must lie inside w by
    // h, as nothing checks it here.
    const unsigned char* p = image->getData().data() + ((h - 1 - y) * w + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
  }
};

TEST_F(Widgets, MaskShowsThePictureOnlyWhereTheMaskIsOpaque) {
  // Written under the work directory, so the relative name used below can be found like that of a
  // shipped picture.
  zr::test::writeSolidPng(zr::test::workDir() + "/UI/test/red64.png", 64, 64, Color4B(255, 0, 0, 255));
  MaskSprite* sprite = MaskSprite::create();
  ASSERT_TRUE(sprite->initWithFileAndMask("UI/test/red64.png", "UI/popup_960/unlocksystem_mask.png"));
  // Puts the sprite's lower left corner at the origin, so it covers the 64 by 64 picture exactly;
  // centred, only a quarter of it would fall inside.
  sprite->setAnchorPoint(Vec2(0, 0));
  EXPECT_EQ(sprite->getShaderProgram(), ShaderCache::getInstance()->programForKey(ShaderCache::kControlSwitch));
  EXPECT_EQ(pixelOf(sprite, 64, 64, 32, 32).r, 255);
  EXPECT_EQ(pixelOf(sprite, 64, 64, 1, 1).a, 0);  // outside the round mask
  // The corner that was transparent a moment ago now shows, which proves that the mask hid it and
  // not a misplaced sprite.
  sprite->setMaskEnabled(false);
  EXPECT_EQ(pixelOf(sprite, 64, 64, 1, 1).a, 255);

  MaskSprite* unmasked = MaskSprite::create();
  unmasked->initWithFileAndMask("UI/test/red64.png", "UI/no_such_mask.png");
  unmasked->setAnchorPoint(Vec2(0, 0));
  EXPECT_EQ(pixelOf(unmasked, 64, 64, 32, 32).a, 0);  // no mask: draws nothing
  unmasked->loadTextureFile(nullptr);                 // ignored
  // The texture from the init call must survive the null name.
  EXPECT_NE(unmasked->getTexture(), nullptr);
}

TEST_F(Widgets, CardFragmentShowsTheTargetCardsMaskedHeadWithTheMarker) {
  ObjView* view = ObjView::create();
  view->load(3001);  // the fragment of card 14002
  EXPECT_TRUE(view->getIcon()->isMaskEnabled());
  EXPECT_TRUE(view->getFragmentMarker()->isVisible());
  EXPECT_EQ(view->getTextureFile(), ResourceHelper::getHeadBgImg(4));
  // The same view is loaded again on purpose: a reused icon has to drop the fragment marker of its
  // previous object.
  view->load(11001);
  // The expected frame is looked up through the card's own row, so a changed quality in the sample
  // table does not break the test.
  EXPECT_EQ(view->getTextureFile(), ResourceHelper::getHeadBgImg(GetCardInfoConfig()->getDatByID(11001)->getQuality()));
  EXPECT_FALSE(view->getFragmentMarker()->isVisible());
  EXPECT_EQ(view->getObjId(), 11001);
}

TEST_F(Widgets, ItemWithoutARowClearsTheIcon) {
  ObjView* view = ObjView::create();
  // An object with a picture goes first. Without it, the null texture below could simply mean that
  // nothing was ever loaded.
  view->load(1);
  EXPECT_NE(view->getIcon()->getTexture(), nullptr);
  view->load(9999);
  EXPECT_EQ(view->getIcon()->getTexture(), nullptr);
}

TEST_F(Widgets, HiddenCurrencyFrameKeepsItsIconVisible) {
  ObjView* view = ObjView::create();
  // Set before the load, so the test also covers that loading an object does not bring the hidden
  // frame back.
  view->setHideSelf(true);
  view->load(0);
  // The displayed opacity includes what a parent passes down, so the next two checks together show
  // that the hidden frame does not fade its icon.
  EXPECT_EQ(view->getSprite()->getDisplayedOpacity(), 0);
  EXPECT_EQ(view->getIcon()->getDisplayedOpacity(), 255);
  EXPECT_FALSE(view->getIcon()->isMaskEnabled());
  view->setHideSelf(false);
  EXPECT_EQ(view->getSprite()->getDisplayedOpacity(), 255);
}

TEST_F(Widgets, DarkIconBrightensAgainWithItsMask) {
  ObjView* view = ObjView::create();
  view->load(11001);
  ShaderCache* cache = ShaderCache::getInstance();
  view->toBeDark(true);
  EXPECT_EQ(view->getIcon()->getShaderProgram(), cache->programForKey(ShaderCache::kDark));
  // Brightening must return to the mask program and not to a plain one, or the card's head would
  // lose its round shape.
  view->toBeDark(false);
  EXPECT_EQ(view->getIcon()->getShaderProgram(), cache->programForKey(ShaderCache::kControlSwitch));
}

// Every kind of object a reward, a shop or a drop can name, and every item
// of the shipped table, has a shipped picture.
TEST_F(Widgets, EveryObjectOfTheSampleDataHasAPicture) {
  // The fixed ids leave out 7. The rest comes from the loaded item table, so a row added there is
  // checked without a change here.
  std::vector<int> ids = {0, 1, 2, 3, 4, 5, 6, 8, 9};
  for (ItemInfoDat* item : GetItemInfoConfig()->getSortedItems()) ids.push_back(item->getItemId());
  for (ItemInfoDat* frag : GetItemInfoConfig()->getSortedItemFrags()) ids.push_back(frag->getItemId());
  for (ItemInfoDat* frag : GetItemInfoConfig()->getSortedCardFrags()) ids.push_back(frag->getItemId());
  for (int id : ids) {
    const std::string picture = ResourceHelper::getObjImg(id);
    // An empty name and a missing file are reported apart: the first means the id has no mapping,
    // the second that the mapped picture is not there.
    EXPECT_FALSE(picture.empty()) << id;
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(FileUtils::getInstance()->fullPathForFilename(picture)))
        << id << " " << picture;
  }
}

// One amount and the exact text the counter must show for it.
struct MoneyCase {
  int amount;
  const char* shown;
};
class MoneyAmounts : public Widgets, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyAmounts, ShowDecimalBelowTenMillionElseThousands) {
  MoneyView* view = MoneyView::create();
  ASSERT_NE(view, nullptr);
  view->setNum(GetParam().amount);
  EXPECT_EQ(view->getLabel()->getStringValue(), GetParam().shown);
}
// The first three cases stand at zero and on both sides of the switch at ten million. The last
// shows that thousands are cut and not rounded: 123456789 / 1000 is 123456.789 and reads 123456k.
INSTANTIATE_TEST_SUITE_P(Amounts, MoneyAmounts,
                         ::testing::Values(MoneyCase{0, "0"}, MoneyCase{9999999, "9999999"},
                                           MoneyCase{10000000, "10000k"}, MoneyCase{123456789, "123456k"}));

TEST_F(Widgets, OnlyGemsWithoutHideGetTheAddButtonWhichOpensRecharge) {
  MoneyView* view = MoneyView::create();
  view->setType(1, true);
  EXPECT_FALSE(view->getAddButton()->isTouchEnabled());
  view->setType(0, false);
  EXPECT_FALSE(view->getAddButton()->isTouchEnabled());
  // The same view has had its button turned off twice by now, so this also checks that setType can
  // turn it on again.
  view->setType(1, false);
  EXPECT_TRUE(view->getAddButton()->isTouchEnabled());
  // A tap only reaches the view once it sits in a touch group of the scene.
  ui::TouchGroup* group = ui::TouchGroup::create();
  group->addWidget(view);
  view->setPosition(Vec2(100, 100));
  scene->addChild(group);
  tapWidget(view, "addbtn");
  ASSERT_EQ(host.shops.size(), 1u);
  // The host records the request instead of opening a shop. The stamina dialog's VIP button asks
  // for 2 where this one asks for 1.
  EXPECT_EQ(host.shops[0], std::make_pair(1, true));
}

// The white amount reads on each of the counter's backgrounds, light, dark
// and the secret shop's.
class MoneyBackgrounds : public Widgets, public ::testing::WithParamInterface<int> {};

TEST_P(MoneyBackgrounds, AmountStandsOutFromItsPlate) {
  MoneyView* view = MoneyView::create();
  ASSERT_NE(view, nullptr);
  view->setType(0, false);
  view->setNum(12345);
  view->setBackgroundType(GetParam());
  ui::TouchGroup* group = ui::TouchGroup::create();
  group->addWidget(view);
  view->setPosition(Vec2(100, 100));
  scene->addChild(group);
  // The contrast is measured in the drawn frame, so the real plate picture counts. The view must
  // therefore be in the scene, with its number and background set, before this line.
  RenderTexture* drawing = zr::test::drawRunningScene();
  ASSERT_NE(drawing, nullptr);
  EXPECT_GE(zr::test::contrastBeside(drawing, view->getLabel()), 3.0) << "background type " << GetParam();
  screenshot("money_background_" + std::to_string(GetParam()));
}
INSTANTIATE_TEST_SUITE_P(Types, MoneyBackgrounds, ::testing::Values(0, 1, 2));

// One stamina state and the form the bar must take: whether the first label is shown, the text of
// the second, the filled percentage and whether the recovery timer is visible.
struct StaminaCase {
  int strength, max;
  bool twoLabels;
  const char* label2;
  int percent;
  bool timer;
};
class StaminaBar : public Widgets, public ::testing::WithParamInterface<StaminaCase> {};

TEST_P(StaminaBar, ShowsCurrentOverMaximumAndThePercentage) {
  const StaminaCase& c = GetParam();
  PlayerData* player = GetGameData()->getPlayerData();
  player->setStrength(c.strength);
  player->setStrengthMax(c.max);
  // The fraction is dropped: 125.7 seconds are 2 minutes and 5 seconds, shown as 02:05.
  player->setStrengthRecoverSeconds(125.7);
  StrengthView* view = StrengthView::create();
  ASSERT_NE(view, nullptr);
  view->refresh();
  EXPECT_EQ(view->getLabel1()->isVisible(), c.twoLabels);
  EXPECT_EQ(view->getLabel2()->getStringValue(), c.label2);
  EXPECT_EQ(view->getBar()->getPercent(), c.percent);
  EXPECT_EQ(view->getTimer()->isVisible(), c.timer);
  if (c.timer) { EXPECT_EQ(view->getTimer()->getStringValue(), "02:05"); }
}
// Above the maximum, 130 of 120 would be 108 percent, but the bar stops at 100 and the current
// value moves to a label of its own. 60 of 120 gives 50, and only this state is still recovering,
// so only it shows the timer. 0 of 0 must give 0 and not divide by zero.
INSTANTIATE_TEST_SUITE_P(Forms, StaminaBar,
                         ::testing::Values(StaminaCase{130, 120, true, "/120", 100, false},
                                           StaminaCase{60, 120, false, "60/120", 50, true},
                                           StaminaCase{120, 120, false, "120/120", 100, false},
                                           StaminaCase{0, 0, false, "0/0", 0, false}));

// The stamina text sits on its bar, no taller than it, and the add button
// follows the bar's end, in the town's placement of the button and elsewhere.
TEST_F(Widgets, StaminaTextStaysOnItsBarAndTheAddButtonAfterIt) {
  struct Box {
    float left, right, bottom, top;
  };
  // The view has no parent in this test, so world space is simply its own frame. That is enough,
  // since the boxes are only compared with each other.
  auto boxOf = [](Node* n) {
    Vec2 a = n->convertToWorldSpace(Vec2(0, 0));
    Vec2 b = n->convertToWorldSpace(Vec2(n->getContentSize().width, n->getContentSize().height));
    return Box{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
  };
  PlayerData* player = GetGameData()->getPlayerData();
  for (bool town : {false, true}) {
    StrengthView* view = StrengthView::create();
    ASSERT_NE(view, nullptr);
    if (town) view->setTownSpecical();
    // Below, at and above the maximum; the last one brings up the second label.
    const std::pair<int, int> cases[] = {{41, 60}, {120, 120}, {130, 120}};
    for (auto [strength, max] : cases) {
      player->setStrength(strength);
      player->setStrengthMax(max);
      view->refresh();
      const Box bar = boxOf(view->getBar());
      // Both are cast to Node so that the braced list has a single element type.
      for (Node* label : {static_cast<Node*>(view->getLabel1()), static_cast<Node*>(view->getLabel2())}) {
        if (!label->isVisible()) continue;
        const Box text = boxOf(label);
        EXPECT_GE(text.left, bar.left) << town << " " << strength << "/" << max;
        EXPECT_LE(text.right, bar.right) << town << " " << strength << "/" << max;
        // Half a unit of slack is allowed in height only; sideways the text has to stay strictly
        // within the bar.
        EXPECT_GE(text.bottom, bar.bottom - 0.5f) << town << " " << strength << "/" << max;
        EXPECT_LE(text.top, bar.top + 0.5f) << town << " " << strength << "/" << max;
      }
      EXPECT_GE(boxOf(view->getAddButton()).left, bar.right) << town;
    }
  }
}

// Starts each test at 10 of 120 stamina with the view in the scene, ready to be tapped. The tests
// then change the player's data to reach the different outcomes of the add button.
class StaminaPurchase : public Widgets {
 protected:
  void SetUp() override {
    Widgets::SetUp();
    useSampleTexts();
    // Fetched after the base class has reset the game data, so it is the player the widget reads.
    player = GetGameData()->getPlayerData();
    player->setStrength(10);
    player->setStrengthMax(120);
    view = StrengthView::create();
    view->refresh();
    ui::TouchGroup* group = ui::TouchGroup::create();
    group->addWidget(view);
    view->setPosition(Vec2(300, 560));
    scene->addChild(group);
  }
  // Expected texts come from the same table the widgets use, so the tests name keys and not
  // wording.
  static std::string loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
  // Returns the first common dialog in the host's layer, or null if there is none. With two open
  // at once it would give the older child, so a test should look while only one is up.
  CommonPopUpView* shownDialog() {
    for (Node* child : host.popUpLayer->getChildren())
      if (auto* d = dynamic_cast<CommonPopUpView*>(child)) return d;
    return nullptr;
  }
  PlayerData* player = nullptr;
  StrengthView* view = nullptr;
};

TEST_F(StaminaPurchase, FullStaminaToastsAndAPossiblePurchaseAsksWithItsCost) {
  // There is no refresh between this and the tap: the button has to judge by the player's current
  // data, not by what the bar last showed.
  player->setStrength(120);
  tapWidget(view, "addBtn");
  EXPECT_EQ(host.toasts, std::vector<std::string>{loc("BuyStrengthFull")});
  player->setStrength(10);
  tapWidget(view, "addBtn");
  CommonPopUpView* dialog = shownDialog();
  ASSERT_NE(dialog, nullptr);
  // One second of frames lets the pop-in finish before the button is checked and the picture
  // taken.
  step(30, 1.0f / 30);
  EXPECT_TRUE(dialog->getButton(1)->isVisible());
  EXPECT_FALSE(screenshot("strength_buy_cost").empty());
}

TEST_F(StaminaPurchase, NoPurchaseLeftOffersVipBelowTheTopElseToasts) {
  // Five purchases use up what the player's VIP level after the reset allows, while a higher level
  // is still open to offer.
  player->setBuyStrengthCount(5);
  tapWidget(view, "addBtn");
  CommonPopUpView* dialog = shownDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getButtonLabel(1)->getStringValue(), loc("BuyStrength_SeeVip"));
  EXPECT_EQ(dialog->getButton(1)->getTextureNormal(), "UI/popup_960/popup_button.png");
  step(30, 1.0f / 30);
  tapWidget(dialog->getRootPanel(), "button_1");
  ASSERT_EQ(host.shops.size(), 1u);
  EXPECT_EQ(host.shops[0], std::make_pair(2, true));

  // At the top level there is nothing higher to offer, so the same tap has to end in a toast.
  GetGameData()->getVipData()->setVipLv(GetVipConfig()->getMaxVipLv());
  player->setBuyStrengthCount(100);
  step(10, 1.0f / 30);
  tapWidget(view, "addBtn");
  // The whole list is compared, so this also proves that the first tap, which opened the dialog,
  // raised no toast.
  EXPECT_EQ(host.toasts, std::vector<std::string>{loc("BuyStrength_NoCount")});
}

TEST_F(Widgets, CombatValueCountsUpInSixtyFramesAndAsksForTheRankCheck) {
  CombatValuePanel* panel = CombatValuePanel::create();
  ASSERT_NE(panel, nullptr);
  scene->addChild(panel);
  // Without the animation the value is taken at once; it becomes the highest combat value and the
  // start of the next count.
  panel->loadCombatValue(1000, false);
  EXPECT_EQ(GetGameData()->getUserData()->getHighestCombatVal(), 1000);
  EXPECT_EQ(host.rankChecks, 1);
  // The distance is spread over 60 frames: (1600 - 1000) / 60 is 10 a frame, so one frame shows
  // 1010 and the nine after it reach 1100.
  panel->loadCombatValue(1600, true);
  step(1, 1.0f / 60);
  EXPECT_EQ(panel->getShownValue(), 1010);
  EXPECT_TRUE(panel->getRootView()->isVisible());
  step(9, 1.0f / 60);
  panel->loadCombatValue(2200, true);  // start stays 1000: steps of 20
  // The new target keeps the old start, so the step becomes (2200 - 1000) / 60 = 20 while the
  // shown value carries on from where it was.
  int before = panel->getShownValue();
  step(1, 1.0f / 60);
  EXPECT_EQ(panel->getShownValue(), before + 20);
  // From 1120 the remaining 1080 take 54 frames at 20 each, so 100 frames are enough and the value
  // must stop exactly on its target.
  step(100, 1.0f / 60);
  EXPECT_EQ(panel->getShownValue(), 2200);
  EXPECT_EQ(panel->getValueLabel()->getStringValue(), "2200");
  // One check for each of the three loads so far, animated or not.
  EXPECT_EQ(host.rankChecks, 3);
  // About 46 frames have already passed since the target was reached; with these 70 the wait is
  // well over a second.
  step(70, 1.0f / 60);
  EXPECT_FALSE(panel->getRootView()->isVisible());  // hidden a second after reaching it
  panel->loadCombatValue(500, true);                 // never counts down
  EXPECT_EQ(panel->getShownValue(), 500);
  panel->reset();
  EXPECT_EQ(panel->getTargetValue(), 0);
}

TEST_F(Widgets, SpiralTurnsClockwiseWhileTheRadiusShrinks) {
  Node* node = Node::create();
  node->setPosition(Vec2(200, 100));
  // One second, towards (100, 100), in two turns. The node starts 100 to the right of the point,
  // so its radius is 100 and its angle 0.
  GravitationMoveRotateTo* action = GravitationMoveRotateTo::create(1.0f, Vec2(100, 100), 2);
  action->startWithTarget(node);
  // Half of two turns is one full turn, so the angle is back at 0 with half the radius left: x =
  // 100 + 50.
  action->update(0.5f);
  EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
  // This goes back in time, which works because update takes the absolute progress and computes
  // from the start position, not from the last one.
  action->update(0.125f);  // a quarter turn clockwise at 7/8 of the radius
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 100 - 87.5, 1e-3);
  action->update(1.0f);
  EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
  // The copy is started on another node, so it must take its start from there and not from the
  // original's target.
  GravitationMoveRotateTo* copy = action->copyWithZone();
  EXPECT_FLOAT_EQ(copy->getDuration(), 1.0f);
  Node* still = Node::create();
  still->setPosition(Vec2(100, 100));
  copy->startWithTarget(still);  // start on the point: angle 0, radius 0
  copy->update(0.3f);
  // A radius of 0 must not lead to an undefined number; that would fail this comparison.
  EXPECT_NEAR(still->getPositionX(), 100, 1e-3);
  EXPECT_FLOAT_EQ(action->reverse()->getDuration(), 1.0f);
}

TEST_F(Widgets, WidgetScreenshot) {
  GetGameData()->getPlayerData()->setStrength(60);
  GetGameData()->getPlayerData()->setStrengthMax(120);
  GetGameData()->getPlayerData()->setStrengthRecoverSeconds(95);
  ui::TouchGroup* group = ui::TouchGroup::create();
  scene->addChild(group);
  MoneyView* gems = MoneyView::create();
  gems->setType(1, false);
  gems->setNum(12345);
  gems->setPosition(Vec2(120, 560));
  group->addWidget(gems);
  MoneyView* coins = MoneyView::create();
  coins->setType(0, false);
  coins->setNum(123456789);
  coins->setBackgroundType(1);
  coins->setPosition(Vec2(330, 560));
  group->addWidget(coins);
  StrengthView* stamina = StrengthView::create();
  stamina->refresh();
  stamina->setPosition(Vec2(560, 560));
  group->addWidget(stamina);
  // Mixes a masked card, a card fragment with its marker, and plain objects, so the different
  // forms of the icon appear side by side.
  int ids[] = {11001, 3001, 1001, 1, 0};
  for (int i = 0; i < 5; ++i) {
    ObjView* icon = ObjView::create();
    icon->load(ids[i]);
    icon->setPosition(Vec2(120 + i * 150, 380));
    group->addWidget(icon);
  }
  zr::test::writeSolidPng(zr::test::workDir() + "/UI/test/head.png", 220, 220, Color4B(200, 60, 60, 255));
  MaskSprite* head = MaskSprite::create();
  head->initWithFileAndMask("", "UI/popup_960/unlocksystem_mask.png");
  // The picture arrives after the mask here, unlike in the mask test, where one call sets both.
  head->loadTextureFile("UI/test/head.png");
  head->setPosition(Vec2(820, 150));
  scene->addChild(head);
  CombatValuePanel* panel = CombatValuePanel::create();
  panel->setPosition(Vec2(330, 150));
  scene->addChild(panel);
  // Sets the start to 0 without animation, so the next load has a distance to count.
  panel->loadCombatValue(0, false);
  panel->loadCombatValue(4321, true);
  // Ten frames more than the count needs, yet less than the second after which the panel hides, so
  // the picture shows the final value.
  step(70, 1.0f / 60);
  EXPECT_FALSE(screenshot("widgets").empty());
}

}  // namespace

// UIUtil and ScreenshotUtil: the resolution class at and around its two
// boundaries, design sizes, layout file names, battle offsets and the table
// markers per class, the 17 colours and white outside them, label, button,
// text field and panel styling, grayscale and dark programs on each widget
// kind (null ignored), the red-dot badge, the tip and red-dot actions stepped
// frame by frame, cascading opacity over a tree, and a screenshot of the
// running scene as PNG and JPEG.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "UiFixture.h"
#include "app/ScreenshotUtil.h"
#include "app/UIUtil.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/ShaderCache.h"
#include "engine/ShaderProgram.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"

using namespace engine;
using zr::test::UiTest;

namespace {

// Checks the static helpers that pick a screen class, style widgets, build actions and save
// screenshots. The class tests are tables of inputs and expected values and need no scene. The
// styling tests run on the UI fixture: they call a helper, then read the result back from the
// widget or from the renderer inside it. The action tests advance time in fixed steps and compare
// each moment with a timeline worked out by hand. The chosen screen class is static state, so the
// test that changes it sets it back.
struct RatioCase {
  float w, h;
  int type;
};

class ResolutionClass : public ::testing::TestWithParam<RatioCase> {};

// Prints the window size on failure, as the parameter's index alone does not tell which window it
// was.
TEST_P(ResolutionClass, FromWindowRatio) {
  EXPECT_EQ(UIUtil::calcUIFileResourceType(Size(GetParam().w, GetParam().h)), GetParam().type)
      << GetParam().w << "x" << GetParam().h;
}

// The limits lie midway between the ratios of the design sizes. 1136/640 is 1.775 and 960/640 is
// 1.5, with 1.6375 between them: 1637.5x1000 is class 1, 1637x1000 is class 0. Below, 1.5 and
// 1024/768 = 1.3333 meet at about 1.4167: 1416.5x1000 is class 2, 1417x1000 is class 0. A
// 2340x1080 phone, at 2.17, is simply the widest class.
INSTANTIATE_TEST_SUITE_P(Windows, ResolutionClass,
                         ::testing::Values(RatioCase{1280, 720, 1}, RatioCase{1024, 768, 2}, RatioCase{960, 640, 0},
                                           RatioCase{1637.5f, 1000, 1}, RatioCase{1637, 1000, 0},
                                           RatioCase{1416.5f, 1000, 2}, RatioCase{1417, 1000, 0},
                                           RatioCase{2048, 1536, 2}, RatioCase{2340, 1080, 1}));

struct ClassCase {
  int type;
  Size design;
  // The path expected when the variant is asked for; without that request each class gets the
  // plain file.
  const char* variantName;
  Vec2 offset;
};

class ResolutionFacts : public ::testing::TestWithParam<ClassCase> {
 protected:
  // The class is shared by the whole program, so without this the last case, 7, would stay set for
  // later tests.
  void TearDown() override { UIUtil::setUIFileResourceType(kUIFileResourceType960); }
};

TEST_P(ResolutionFacts, DesignSizeFileNameAndOffsets) {
  const ClassCase& c = GetParam();
  UIUtil::setUIFileResourceType(c.type);
  EXPECT_EQ(UIUtil::getUIFileResourceType(), c.type);
  EXPECT_EQ(UIUtil::getDesignSize(c.type), c.design);
  EXPECT_EQ(UIUtil::getRealUIFileName("CommonPopUpView", false), "UI/CommonPopUpView.json");
  EXPECT_EQ(UIUtil::getRealUIFileName("CommonPopUpView", true), c.variantName);
  EXPECT_EQ(UIUtil::getBattleSceneOffset(), c.offset);
  // The background follows the offset of the class in force: (642, 320) for class 0, (818, 320)
  // for class 1 and (698, 384) for class 2.
  EXPECT_EQ(UIUtil::getBattleBgPosition(), Vec2(642, 320) + c.offset);
}

// Class 7 does not exist. The setter keeps the number as given, and it is the lookups that fall
// back to the size, file name and offset of class 0.
INSTANTIATE_TEST_SUITE_P(
    Classes, ResolutionFacts,
    ::testing::Values(ClassCase{0, Size(960, 640), "UI/CommonPopUpView.json", Vec2(0, 0)},
                      ClassCase{1, Size(1136, 640), "UI/CommonPopUpView_iphone5.json", Vec2(176, 0)},
                      ClassCase{2, Size(1024, 768), "UI/CommonPopUpView_ipad.json", Vec2(56, 64)},
                      ClassCase{7, Size(960, 640), "UI/CommonPopUpView.json", Vec2(0, 0)}));

// Pins the whole table by index, as callers pass plain numbers. Some entries are equal on purpose
// of the check: 4 and 5 are both white, 7 and 14 the same blue, so a colour does not identify its
// index.
TEST(UIUtilPalette, SeventeenColoursAndWhiteBeyond) {
  const Color3B expected[17] = {{123, 213, 43}, {244, 62, 43},   {106, 57, 6},    {84, 56, 30},  {255, 255, 255},
                                {255, 255, 255}, {158, 220, 50}, {51, 181, 223},  {205, 71, 213}, {239, 131, 44},
                                {242, 186, 41}, {198, 0, 0},     {242, 219, 174}, {161, 161, 161}, {51, 181, 223},
                                {255, 72, 0},   {255, 234, 0}};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(UIUtil::getColorByType(i), expected[i]) << "colour type " << i;
  // -1 and 17 are the nearest values outside the table on either side.
  for (int i : {-1, 17, 99}) EXPECT_EQ(UIUtil::getColorByType(i), Color3B::WHITE) << "colour type " << i;
  // Rarity r shows in colour r + 4.
  EXPECT_EQ(UIUtil::getColorByType(3 + 4), UIUtil::getColorByType(kColorTypeRarity3));
}

// The markers are not real offsets; they rely on the table view clamping what it is given. In a
// bottom-up table the top row shows at the smallest offset, so the top marker is the negative one.
TEST(UIUtilTables, MarkerOffsets) {
  EXPECT_EQ(UIUtil::getTopOffsetOfTable(), Vec2(0, -FLT_MAX));
  EXPECT_EQ(UIUtil::getBottomOffsetOfTable(), Vec2(0, FLT_MAX));
}

using UIUtilStyling = UiTest;

// Text colour is set as the renderer's fill colour, while the widget's own colour goes back to
// white. Each widget that is checked for this reset gets another colour first where the test has
// to prove that the helper changed it.
TEST_F(UIUtilStyling, LabelButtonFieldAndPanel) {
  ui::Label* label = ui::Label::create();
  // Any colour but white will do: the later check for white would otherwise pass without a reset.
  label->setColor(Color3B(1, 2, 3));
  UIUtil::setupTitleLabel(label, 30);
  LabelTTF* r = label->getLabelRenderer();
  EXPECT_EQ(label->getColor(), Color3B::WHITE);
  EXPECT_EQ(r->getFontName(), "Arial Black.ttf");
  EXPECT_FLOAT_EQ(r->getFontSize(), 30);
  // The title colour is entry 10 of the palette.
  EXPECT_EQ(r->getFontFillColor(), Color3B(242, 186, 41));
  EXPECT_TRUE(r->isStrokeEnabled());
  EXPECT_EQ(r->getStrokeColor(), Color3B::BLACK);
  EXPECT_FLOAT_EQ(r->getStrokeSize(), 3);
  EXPECT_FLOAT_EQ(r->getBoldWidth(), 1);
  UIUtil::setUILabelShadow(label, Size(2, -2));
  EXPECT_TRUE(r->isShadowEnabled());
  EXPECT_EQ(r->getShadowOffset(), Size(2, -2));

  ui::Button* button = ui::Button::create();
  button->setTitleColor(Color3B(9, 9, 9));
  UIUtil::setUIButtonBasicAttr(button, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
  EXPECT_EQ(button->getTitleColor(), Color3B::WHITE);
  // Entry 3 of the palette, passed in through getColorByType. It must reach the title's fill, not
  // the button's title colour.
  EXPECT_EQ(button->getTitleRenderer()->getFontFillColor(), Color3B(84, 56, 30));
  EXPECT_FLOAT_EQ(button->getTitleFontSize(), 24);
  UIUtil::setUIButtonBoldStroke(button, Color3B::BLACK, 2, 0.8f);
  EXPECT_FLOAT_EQ(button->getTitleRenderer()->getBoldWidth(), 0.8f);

  ui::TextField* field = ui::TextField::create();
  UIUtil::setUITextFieldAttr(field, "hanti.ttf", 22, Color3B(10, 20, 30));
  EXPECT_EQ(field->getColor(), Color3B::WHITE);
  EXPECT_EQ(field->getLabelRenderer()->getFontFillColor(), Color3B(10, 20, 30));

  ui::Layout* panel = ui::Layout::create();
  UIUtil::setUILayoutAttr(panel, Color3B(0, 0, 0), 150);
  EXPECT_EQ(panel->getBackGroundColorType(), ui::LayoutBackGroundColorType::Solid);
  EXPECT_EQ(panel->getBackGroundColorOpacity(), 150);

  // Null widgets are ignored.
  UIUtil::setUILabelColor(nullptr, Color3B::RED);
  UIUtil::setUIButtonColor(nullptr, Color3B::RED);
  UIUtil::setUILayoutAttr(nullptr, Color3B::RED, 1);
}

// Gives "none" for a null node or one without a program, so that a string comparison can fail with
// a readable text instead of reading through null.
const char* keyOf(Node* n) {
  return n && n->getShaderProgram() ? n->getShaderProgram()->getKey().c_str() : "none";
}

// For widgets the program sits on the inner renderer, not on the widget, so keyOf is given
// getVirtualRenderer(). For a sprite or a plain node it is on the node itself.
TEST_F(UIUtilStyling, GrayAndDarkProgramsOnEachKind) {
  Sprite* sprite = Sprite::create("UI/test/icon.png");
  ASSERT_NE(sprite, nullptr);
  UIUtil::setSpriteGrayEnable(sprite, true);
  EXPECT_STREQ(keyOf(sprite), ShaderCache::kGrayscale);
  // The effects replace each other rather than add up: dark takes the place of gray.
  UIUtil::setSpriteDarkEnable(sprite, true);
  EXPECT_STREQ(keyOf(sprite), ShaderCache::kDark);
  // Switching dark off gives the normal program, not the gray one that was set before it.
  UIUtil::setSpriteDarkEnable(sprite, false);
  EXPECT_STREQ(keyOf(sprite), ShaderCache::kPositionTextureColor);
  UIUtil::setSpriteGrayEnable(nullptr, true);

  ui::ImageView* image = ui::ImageView::create();
  image->loadTexture("UI/test/icon.png");
  UIUtil::setUIImageViewGrayscaleEnable(image, true);
  EXPECT_STREQ(keyOf(image->getVirtualRenderer()), ShaderCache::kGrayscale);
  UIUtil::setUIImageViewDarkEnable(image, true);
  EXPECT_STREQ(keyOf(image->getVirtualRenderer()), ShaderCache::kDark);

  ui::Button* button = ui::Button::create();
  button->loadTextures("UI/test/btn_n.png", "UI/test/btn_p.png", "");
  UIUtil::setUIButtonGrayscaleEnable(button, true);
  EXPECT_STREQ(keyOf(button->getVirtualRenderer()), ShaderCache::kGrayscale);

  ui::Label* label = ui::Label::create();
  UIUtil::setUILabelGrayscaleEnable(label, true);
  EXPECT_STREQ(keyOf(label->getVirtualRenderer()), ShaderCache::kGrayscale);
  Node* chara = Node::create();
  UIUtil::setAniGrayscaleEnable(chara, true);
  EXPECT_STREQ(keyOf(chara), ShaderCache::kGrayscale);
  UIUtil::setAniGrayscaleEnable(nullptr, true);
}

// Counts of 1 to 9 show as digits, and from 10 on the badge shows "N". Zero and negative counts
// hide it. 9 and 10 sit on the two sides of that change.
TEST_F(UIUtilStyling, RedPointBadge) {
  ui::ImageView* dot = ui::ImageView::create();
  ui::LabelBMFont* count = ui::LabelBMFont::create();
  struct Case {
    int n;
    bool visible;
    // Null means that the text is not checked, because a hidden badge may keep whatever it had.
    const char* text;
  } cases[] = {{9, true, "9"}, {10, true, "N"}, {1, true, "1"}, {123, true, "N"}, {0, false, nullptr}, {-3, false, nullptr}};
  for (const Case& c : cases) {
    // Overwrites the text of the previous case. Without it 123 could pass on an "N" left by an
    // earlier count.
    count->setText("?");
    UIUtil::refreshRedPointNotice(dot, count, c.n);
    EXPECT_EQ(dot->isVisible(), c.visible) << c.n;
    if (c.text) {
      EXPECT_EQ(count->getStringValue(), c.text) << c.n;
    }
  }
  // A missing dot is accepted even when the count label exists.
  UIUtil::refreshRedPointNotice(nullptr, count, 3);
}

// The timeline is a fade in of 0.1 s, a wait of 3 s and a fade out of 0.1 s, 3.2 s in all. The tip
// starts hidden and transparent, so the action itself has to show it.
TEST_F(UIUtilStyling, TipActionShowsFadesWaitsAndHides) {
  Node* tip = Node::create();
  tip->setVisible(false);
  tip->setOpacity(0);
  scene->addChild(tip);
  tip->runAction(UIUtil::getTipAction());
  step(1, 0.05f);
  EXPECT_TRUE(tip->isVisible());
  // Half of the fade in: 255 * 0.05 / 0.1 = 127.5, so the tolerance of 1 allows for either
  // rounding.
  EXPECT_NEAR(tip->getOpacity(), 128, 1);
  step(1, 0.05f);
  EXPECT_EQ(tip->getOpacity(), 255);
  // 0.1 + 59 * 0.05 = 3.05 s, shortly before the wait ends at 3.1 s.
  step(59, 0.05f);  // 3.05 s
  EXPECT_TRUE(tip->isVisible());
  EXPECT_EQ(tip->getOpacity(), 255);
  step(2, 0.05f);  // 3.15 s
  EXPECT_TRUE(tip->isVisible());
  EXPECT_NEAR(tip->getOpacity(), 128, 1);
  step(1, 0.05f);  // 3.2 s: faded out and hidden
  EXPECT_EQ(tip->getOpacity(), 0);
  EXPECT_FALSE(tip->isVisible());
  // The action runs once and is removed when done, unlike the red-dot action below.
  EXPECT_EQ(tip->numberOfRunningActions(), 0u);
}

// One round is three jumps of 1/3 s, 10 points high, and a rest of 2 s. Steps of 1/6 s land
// exactly on each peak and each landing.
TEST_F(UIUtilStyling, RedPointJumpsThreeTimesThenRests) {
  Node* dot = Node::create();
  dot->setPosition(Vec2(10, 20));
  scene->addChild(dot);
  dot->runAction(UIUtil::getRedPointNoticeAction());
  std::vector<float> heights;
  for (int i = 0; i < 24; ++i) {
    step(1, 1.0f / 6);
    // Measured from the starting height of 20, so 0 means on the ground.
    heights.push_back(dot->getPositionY() - 20);
  }
  // Peaks at 1/6, 3/6 and 5/6 s, on the ground in between, still until 3 s,
  // then the same again.
  const float expected[24] = {10, 0, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0, 10, 0};
  // Entry i is the height at (i + 1) / 6 s. Entry 17 is therefore 3 s, the end of the first round,
  // and entry 18 is the first peak of the second.
  for (int i = 0; i < 24; ++i) EXPECT_NEAR(heights[i], expected[i], 1e-3) << "frame " << i;
  EXPECT_FLOAT_EQ(dot->getPositionX(), 10);
  // Still running after 4 s, because the action repeats.
  EXPECT_EQ(dot->numberOfRunningActions(), 1u);
}

// The leaf is two levels below the node whose opacity changes, so cascading must be on for the
// middle node too. The tree is complete before the helper is called; children added afterwards are
// not covered here.
TEST_F(UIUtilStyling, CascadeOpacityReachesTheWholeTree) {
  Node* root = Node::create();
  Node* mid = Node::create();
  Node* leaf = Node::create();
  root->addChild(mid);
  mid->addChild(leaf);
  UIUtil::enableCascadeOpacity(root);
  root->setOpacity(100);
  EXPECT_EQ(leaf->getDisplayedOpacity(), 100);
  UIUtil::enableCascadeOpacity(nullptr);
}

TEST_F(UIUtilStyling, ScreenshotOfTheRunningScene) {
  // Must come before the screenshot calls, as the folder they use lies under the writable path.
  FileUtils::getInstance()->setWritablePath(zr::test::workDir());
  // One solid colour over the scene makes the expected value of the middle pixel known.
  scene->addChild(LayerColor::create(Color4B(10, 200, 30, 255)));
  EXPECT_EQ(ScreenshotUtil::getPath(), zr::test::workDir() + "/screenshot/");
  std::string png = ScreenshotUtil::saveScreenshotToFile("shot", false);
  ASSERT_EQ(png, zr::test::workDir() + "/screenshot/shot.png");
  Image image;
  ASSERT_TRUE(image.initWithImageFile(png));
  EXPECT_EQ(image.getWidth(), 960);
  EXPECT_EQ(image.getHeight(), 640);
  // PNG is lossless, so the colour must match exactly. The JPEG below is only checked for its name
  // and for loading, since its compression may shift colours.
  EXPECT_EQ(image.getPixel(480, 320), Color4B(10, 200, 30, 255));
  std::string jpg = ScreenshotUtil::saveScreenshotToFile("shot", true);
  EXPECT_EQ(jpg, zr::test::workDir() + "/screenshot/shot.jpg");
  ASSERT_TRUE(image.initWithImageFile(jpg));
  // The view is left as it was.
  EXPECT_FLOAT_EQ(Director::getInstance()->getOpenGLView()->getScaleX(), 1);
}

}  // namespace

// The tutorial's state and its overlay, on a running scene with the game's
// built layouts and pictures.
// Cases: TutorialData.BranchBitsDefinedForEveryStep, TutorialOverlay.StartSubStepOfEachMainStep,
// TutorialOverlay.NextStepAtStoryRemovesItAndTellsScreens, TutorialOverlay.SkipOnlyAtTheStory,
// TutorialOverlay.DialogueTapsByKind, TutorialOverlay.FingerLetsTouchesThroughArrowBlocks,
// TutorialOverlay.ClickHintLoopsItsStyleOverTheTargetCentre,
// TutorialOverlay.StorySlidesItsTextsAndMovesOnAtItsEnd, TutorialOverlay.ResetGivesLiftedTargetsBack,
// SpeakerPortraits.AreBustsOnAClearBackground (the default guide and every speaker the sample
// dialogues name)
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "animation/ZRCharaInst.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "screens/login/TutorialLayer.h"
#include "support/TestDirs.h"
#include "ui/UiFixture.h"

namespace zr::test {
namespace {

// Numbers outside 0 to 31 must change nothing and read as not complete. Shifting a 32-bit value by
// such a count is undefined in C++. Where the hardware keeps only the low five bits of the count,
// 32 would land on bit 0, and 40 and 1000 both on bit 8.
TEST(TutorialData, BranchBitsDefinedForEveryStep) {
  TutorialData data;
  for (int n : {-1, 32, 40, 1000}) {
    data.completeBranch(n);
    EXPECT_EQ(data.getBranchs(), 0) << n;
    EXPECT_FALSE(data.isBranchComplete(n)) << n;
  }
  // Bit 31 alone makes the stored int negative, so a test for a set bit has to compare with zero
  // for inequality; "greater than zero" would miss this one.
  data.completeBranch(31);
  EXPECT_TRUE(data.isBranchComplete(31));
  EXPECT_LT(data.getBranchs(), 0) << "the top bit is the sign bit of the stored mask";
  // With bits 31 and 3 set the mask is 0x80000008, so 3 reads as complete while its neighbour 2
  // stays clear.
  data.completeBranch(3);
  EXPECT_TRUE(data.isBranchComplete(3));
  EXPECT_FALSE(data.isBranchComplete(2));
}

class TutorialOverlay : public UiTest {
 protected:
  // The base SetUp comes first because the overlay is added to its scene. If the ASSERT fails,
  // gtest skips the test body but still runs TearDown, so TearDown must cope with observers that
  // were never added.
  void SetUp() override {
    UiTest::SetUp();
    overlay = TutorialLayer::create();
    ASSERT_NE(overlay, nullptr);
    scene->addChild(overlay, 80);
    step(1, 0);
    // Both observers capture this and are registered under it, which lets TearDown remove them
    // with one call. They only count, so a test can tell a missing notification from a doubled
    // one.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref*) { ++nextSteps; }, TutorialLayer::kNextStepNotification);
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref*) { ++storyTaps; }, TutorialLayer::kStoryNextNotification);
  }
  // The observers go first, since the notification center outlives the fixture and would otherwise
  // call into a destroyed object. The tutorial data is shared too, so its step is reset before the
  // next test starts.
  void TearDown() override {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    GetGameData()->getTutorialData()->reset();
    UiTest::TearDown();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(missing.empty()) << missing.front().second;
  }
  void tapPanel() { tap(engine::Vec2(480, 600)); }
  // Draws the running scene into an off-screen texture and saves it for a person to look at; no
  // test compares the picture. The ASSERT leaves only this helper, so the calling test goes on
  // after a failure.
  static void screenshot(const std::string& name) {
    const std::string folder = binaryDir() + "/test-output/login/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0.2f, 0.4f, 0.3f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    EXPECT_TRUE(rt->saveToFile(folder + name + ".png", false));
  }

  TutorialLayer* overlay = nullptr;
  // Both counters start at 0 in every test, because gtest builds a new fixture object for each
  // one.
  int nextSteps = 0;
  int storyTaps = 0;
};

TEST_F(TutorialOverlay, StartSubStepOfEachMainStep) {
  // Pairs of main step and the sub step it starts at. Past the last listed start the result stays
  // at 146, as 9 and 12 show, and a negative step falls back to 0.
  const std::pair<int, int> cases[] = {{0, 0},  {1, 2},  {2, 21}, {3, 31},  {4, 42},   {5, 50},
                                       {6, 55}, {7, 64}, {8, 70}, {9, 146}, {12, 146}, {-3, 0}};
  for (const auto& [mainStep, subStep] : cases) {
    GetGameData()->getTutorialData()->setStep(mainStep);
    // The call returns the main step and sets the sub step as a side effect, which the next line
    // reads.
    EXPECT_EQ(overlay->checkStartSubStep(), mainStep);
    EXPECT_EQ(overlay->getTutorialSubStep(), subStep) << "main step " << mainStep;
  }
}

// The sub step is not set here, so the expected 1 relies on a new overlay starting at 0. Removing
// the story must not switch the panel off, because the next step still needs it.
TEST_F(TutorialOverlay, NextStepAtStoryRemovesItAndTellsScreens) {
  overlay->playTutorialAnimation();
  ASSERT_NE(overlay->getPanel()->getChildByTag(TutorialLayer::kStoryTag), nullptr);
  EXPECT_TRUE(overlay->isActive());
  overlay->moveToNextStep();
  EXPECT_EQ(overlay->getTutorialSubStep(), 1);
  EXPECT_EQ(overlay->getPanel()->getChildByTag(TutorialLayer::kStoryTag), nullptr);
  EXPECT_EQ(nextSteps, 1);
  EXPECT_TRUE(overlay->isActive()) << "panel on between steps";
}

TEST_F(TutorialOverlay, SkipOnlyAtTheStory) {
  overlay->setTutorialSubStep(5);
  overlay->playTutorialAnimation();
  // The handler is called directly instead of tapping the button, so the refusal has to come from
  // the handler's own check of the sub step and not from the button being hidden.
  overlay->onSkipTouched(overlay->getSkipButton(), engine::ui::TOUCH_EVENT_ENDED);
  EXPECT_EQ(overlay->getTutorialSubStep(), 5);
  EXPECT_EQ(nextSteps, 0);
  overlay->setTutorialSubStep(0);
  overlay->playTutorialAnimation();
  step(1, 0);
  screenshot("tutorial-story");
  overlay->onSkipTouched(overlay->getSkipButton(), engine::ui::TOUCH_EVENT_ENDED);
  EXPECT_EQ(overlay->getTutorialSubStep(), 1);
  EXPECT_FALSE(overlay->getSkipButton()->isVisible());
  EXPECT_EQ(nextSteps, 1);
}

// The speaker name and the last argument decide what a tap does. With the flag true it only sends
// the story notification; without flag and name it moves the step from 10 to 11; with a name but
// no flag it closes the overlay and leaves the step at 11.
TEST_F(TutorialOverlay, DialogueTapsByKind) {
  overlay->setTutorialSubStep(10);
  overlay->showTutorialText("讲故事", "", 0, 0, "旁白", true);
  EXPECT_TRUE(overlay->isTextAnimating());
  tapPanel();
  EXPECT_EQ(storyTaps, 0) << "ignored while the text slides in";
  // Twelve frames of 1/60 s make 0.2 s, enough for the text to finish sliding in. Without this
  // wait the next tap would be ignored like the first; the later lines wait for the same reason.
  step(12, 1.0f / 60);
  EXPECT_FALSE(overlay->isTextAnimating());
  screenshot("tutorial-dialogue");
  tapPanel();
  EXPECT_EQ(storyTaps, 1);
  EXPECT_EQ(overlay->getTutorialSubStep(), 10) << "a story line does not move the step";

  overlay->showTutorialText("按这里", "", 1, 0, "", false);
  step(12, 1.0f / 60);
  tapPanel();
  EXPECT_EQ(overlay->getTutorialSubStep(), 11);
  EXPECT_EQ(nextSteps, 1);

  overlay->showTutorialText("再见", "", 0, 0, "向导", false);
  step(12, 1.0f / 60);
  tapPanel();
  EXPECT_FALSE(overlay->isActive()) << "a named line without story closes the overlay";
  EXPECT_EQ(overlay->getTutorialSubStep(), 11);
}

// The finger only points, so the overlay turns inactive and its panel stops taking touches. The
// arrow switches the overlay on again and moves its target into the panel, which keeps the target
// above the blocking panel.
TEST_F(TutorialOverlay, FingerLetsTouchesThroughArrowBlocks) {
  overlay->showTutorialFinger(engine::Vec2(100, 100), engine::Vec2(400, 300));
  EXPECT_FALSE(overlay->isActive());
  EXPECT_FALSE(overlay->getPanel()->isTouchEnabled());
  // The button needs a parent of its own, since showing the arrow moves it from there to the
  // panel.
  engine::ui::Layout* holder = engine::ui::Layout::create();
  scene->addChild(holder);
  engine::ui::Button* button = engine::ui::Button::create();
  holder->addChild(button);
  overlay->showTutorialArrow(button, kTutorialPointerStyle01);
  EXPECT_TRUE(overlay->isActive());
  EXPECT_EQ(overlay->getTarget(), button);
  EXPECT_EQ(button->getParent(), overlay->getPanel());
}

TEST_F(TutorialOverlay, ClickHintLoopsItsStyleOverTheTargetCentre) {
  engine::ui::Layout* holder = engine::ui::Layout::create();
  holder->setPosition(engine::Vec2(200, 100));
  scene->addChild(holder);
  engine::ui::Button* button = engine::ui::Button::create();
  button->setSize(engine::Size(120, 60));
  // A corner anchor and a scale of 2 pull the button's position and its centre apart. The scaled
  // size is 240 by 120, so the centre lies (120, 60) from the position; with a centred anchor, a
  // hint placed on the bare position would pass too.
  button->setAnchorPoint(engine::Vec2(0, 0));
  button->setScale(2);
  holder->addChild(button, 4);
  const std::pair<int, const char*> styles[] = {{kTutorialPointerStyle03, "ui_click03"},
                                                {kTutorialPointerStyle04, "ui_click04"},
                                                {kTutorialPointerStyle02, "ui_click02"},
                                                {kTutorialPointerStyle01, "ui_click"}};
  for (const auto& [style, name] : styles) {
    SCOPED_TRACE(name);
    // From the second pass on, the button is already in the panel, so this also covers changing
    // the style of a target that is lifted.
    overlay->showTutorialArrow(button, style);
    zr::animation::ZRCharaInst* hint = overlay->getClickHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getParent(), overlay->getPanel());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->getZOrder(), 5) << "one above the target";
    EXPECT_EQ(hint->getCurrentAnimationName(), name);
    EXPECT_EQ(hint->getPosition(), button->getPosition() + engine::Vec2(120, 60));
    // After 45 frames of 1/30 s, 1.5 s in all, the play action must still be running.
    step(45, 1.0f / 30);
    EXPECT_NE(hint->getActionByTag(zr::animation::ZRCharaInst::kPlayActionTag), nullptr) << "looped";
  }
  screenshot("tutorial-click-hint");
  // Resetting hides the hint but keeps the object, so getClickHint() can still be used on the next
  // line.
  overlay->reset();
  EXPECT_FALSE(overlay->getClickHint()->isVisible());
  overlay->showTutorialArrow(button, 9);
  EXPECT_FALSE(overlay->getClickHint()->isVisible()) << "an unknown style shows no hint";
  EXPECT_EQ(button->getParent(), overlay->getPanel()) << "but still lifts the target";
}

TEST_F(TutorialOverlay, StorySlidesItsTextsAndMovesOnAtItsEnd) {
  overlay->setTutorialSubStep(0);
  overlay->playTutorialAnimation();
  // The cast gives null both when the child is missing and when it has another type, so the ASSERT
  // below covers either case.
  auto* story = dynamic_cast<zr::animation::ZRCharaInst*>(overlay->getPanel()->getChildByTag(TutorialLayer::kStoryTag));
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->getCurrentAnimationName(), TutorialLayer::kStoryAnimation);
  // The overlay has to be the delegate, as it moves on when the animation ends and no tap is made
  // in this test.
  EXPECT_EQ(story->getDelegate(), overlay);
  // At 40 frames of 1/30 s, about 1.3 s, the story must still be playing. The 240 frames further
  // down add 8 s, so its end has to fall between roughly 1.3 s and 9.3 s; a longer animation needs
  // more frames here.
  step(40, 1.0f / 30);
  screenshot("tutorial-story-playing");
  EXPECT_EQ(nextSteps, 0);
  step(240, 1.0f / 30);
  EXPECT_EQ(overlay->getPanel()->getChildByTag(TutorialLayer::kStoryTag), nullptr) << "played once, then gone";
  EXPECT_EQ(overlay->getTutorialSubStep(), 1);
  EXPECT_EQ(nextSteps, 1);
  EXPECT_FALSE(overlay->getSkipButton()->isVisible());
}

TEST_F(TutorialOverlay, ResetGivesLiftedTargetsBack) {
  engine::ui::Layout* holder = engine::ui::Layout::create();
  holder->setPosition(engine::Vec2(100, 50));
  scene->addChild(holder);
  engine::ui::Button* button = engine::ui::Button::create();
  button->setPosition(engine::Vec2(30, 40));
  holder->addChild(button, 3);
  // A plain node, not a widget, shows that lifting and giving back do not depend on the widget
  // type.
  engine::Node* plain = engine::Node::create();
  plain->setPosition(engine::Vec2(7, 8));
  holder->addChild(plain);

  overlay->showTutorialTextWithTarget("看这里", button);
  EXPECT_EQ(button->getParent(), overlay->getPanel());
  // The holder's (100, 50) plus the button's (30, 40) gives (130, 90): the position is converted
  // on lifting so that the button does not jump. Giving it back must restore the old local
  // position and the order 3 as well.
  EXPECT_EQ(button->getPosition(), engine::Vec2(130, 90)) << "same place on screen";
  overlay->reset();
  EXPECT_EQ(button->getParent(), holder);
  EXPECT_EQ(button->getPosition(), engine::Vec2(30, 40));
  EXPECT_EQ(button->getZOrder(), 3);

  overlay->showTutorialArrow(plain, kTutorialPointerStyle03);
  EXPECT_EQ(plain->getParent(), overlay->getPanel());
  overlay->resetAllData();
  EXPECT_EQ(plain->getParent(), holder);
  EXPECT_EQ(plain->getPosition(), engine::Vec2(7, 8));
  EXPECT_EQ(overlay->getTutorialSubStep(), 0);
  EXPECT_EQ(overlay->getTarget(), nullptr);
}

// The speakers' pictures: the default guide and each portrait the sample
// story dialogues name ("card/big/" + its name), shipped as a figure on a
// clear background, not a filled plate: clear above and beside the head,
// an opaque face at the upper middle and an opaque body at the bottom middle.
std::vector<std::string> speakerPortraits() {
  // The set drops speakers named on several rows and sorts the rest, so the generated tests keep a
  // steady order. If the table cannot be opened, the loop does not run and the default guide alone
  // is tested.
  std::set<std::string> names = {TutorialLayer::kDefaultPortrait};
  std::ifstream table(sourceDir() + "/assets/tables/mapdialogue.txt");
  std::string line;
  while (std::getline(table, line)) {
    std::stringstream row(line);
    std::string mapId, picture;
    // Only the second column counts: a row "5,anna,..." adds "card/big/anna". Rows without a
    // second column or with an empty one are skipped.
    if (std::getline(row, mapId, ',') && std::getline(row, picture, ',') && !picture.empty()) {
      names.insert("card/big/" + picture);
    }
  }
  return {names.begin(), names.end()};
}

class SpeakerPortraits : public ::testing::TestWithParam<std::string> {};

TEST_P(SpeakerPortraits, AreBustsOnAClearBackground) {
  engine::Image image;
  ASSERT_TRUE(image.initWithImageFile(binaryDir() + "/assets/" + GetParam())) << GetParam();
  const int w = image.getWidth(), h = image.getHeight();
  // Expects four bytes per pixel with alpha last, rows from the top. In a picture 200 wide, (2, 2)
  // is pixel 402 and its alpha is byte 1611. The cast keeps the product from being computed in
  // int.
  auto alpha = [&](int x, int y) { return image.getData()[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
  EXPECT_EQ(alpha(2, 2), 0) << "top left";
  EXPECT_EQ(alpha(w - 3, 2), 0) << "top right";
  EXPECT_EQ(alpha(w / 2, 3), 0) << "above the head";
  EXPECT_EQ(alpha(3, h / 3), 0) << "beside the head";
  EXPECT_EQ(alpha(w / 2, h / 3), 255) << "face";
  EXPECT_EQ(alpha(w / 2, h - 3), 255) << "body";
}

INSTANTIATE_TEST_SUITE_P(Sample, SpeakerPortraits, ::testing::ValuesIn(speakerPortraits()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the
                           // whole name is kept.
                           std::string name = info.param.substr(info.param.rfind('/') + 1);
                           for (char& c : name) {
                             // gtest accepts only letters, digits and underscores here, so
                             // "a-1.png" becomes "a_1_png". Names must also stay unique: two
                             // pictures that differ only in punctuation would clash. The cast is
                             // needed because isalnum is undefined for negative char values.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace zr::test

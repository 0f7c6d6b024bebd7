// The dialog base and the common alerts: the three modes' buttons, tags and
// texts; the callback with the pressed button after the hide animation
// began; hide on press off; the double-tap guard while hiding; the target
// kept alive while the dialog can call it; a layout without "popup_panel"
// still closes; the top dialog layer takes touches first; observers re-added
// once per showing; cost lines; the reconnect countdown; screenshots.
#include <gtest/gtest.h>

#include <vector>

#include "DialogFixture.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/ReconnectPopup.h"
#include "engine/NotificationCenter.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"

using namespace engine;
using zr::test::DialogTest;

namespace {

// Records, for each callback, the pressed button's tag and whether the dialog was already hiding.
// It is reference counted: a test that makes one with new owns one reference and has to release
// it.
class Target : public Ref {
 public:
  void onButton(Node* button, CommonPopUpView* dialog) {
    // A null button is recorded as -99, which no expected tag here equals, so it fails the
    // comparison instead of crashing.
    tags.push_back(button ? button->getTag() : -99);
    // Sampled inside the callback, because a later look could not tell whether the hide began
    // before or after the call.
    hidingAtCall.push_back(dialog->isHiding());
  }
  std::vector<int> tags;
  std::vector<bool> hidingAtCall;
};

// One alert mode and the state expected of its buttons. Index i stands for button i + 1, and an
// unused button has tag -1 and an empty caption.
struct ModeCase {
  int mode;
  bool shown[3];
  int tags[3];
  const char* texts[3];
};

class AlertModes : public DialogTest, public ::testing::WithParamInterface<ModeCase> {};

// The three buttons exist in every mode; a mode hides and disables those it does not use. For
// kAlertModeOk, i = 1 expects button 2 visible with tag 0 and "OK", while buttons 1 and 3 are off.
// The captions are put in the text table before setup, which reads them.
TEST_P(AlertModes, ShowTheModesButtonsWithTagsAndTexts) {
  setText("Common_OKBtn", "OK");
  setText("Common_CancelBtn", "Cancel");
  setText("Common_CloseBtn", "Close");
  const ModeCase& c = GetParam();
  CommonPopUpView* dialog = CommonPopUpView::create();
  ASSERT_NE(dialog, nullptr);
  dialog->setup("message", "title", c.mode, nullptr, nullptr, true);
  for (int i = 0; i < 3; ++i) {
    ui::Button* b = dialog->getButton(i + 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->isVisible(), c.shown[i]) << i;
    EXPECT_EQ(b->isEnabled(), c.shown[i]) << i;
    EXPECT_EQ(b->getTag(), c.tags[i]) << i;
    EXPECT_EQ(dialog->getButtonLabel(i + 1)->getStringValue(), c.texts[i]) << i;
  }
  EXPECT_EQ(dialog->getTitleLabel()->getStringValue(), "title");
  EXPECT_EQ(dialog->getMessageLabel()->getStringValue(), "message");
}

// A single choice sits on button 2 and a pair on buttons 1 and 3. OK and Close therefore share a
// button, and only the tag, 0 or 2, tells a callback which was pressed.
INSTANTIATE_TEST_SUITE_P(
    Modes, AlertModes,
    ::testing::Values(ModeCase{kAlertModeOk, {false, true, false}, {-1, 0, -1}, {"", "OK", ""}},
                      ModeCase{kAlertModeOkCancel, {true, false, true}, {0, -1, 1}, {"OK", "", "Cancel"}},
                      ModeCase{kAlertModeClose, {false, true, false}, {-1, 2, -1}, {"", "Close", ""}}));

// The first setup has no title, so the text of "Common_MsgTitle" is shown. The second passes null
// for both texts and 7, which is no mode, and must leave everything from the first in place,
// including the OK and Cancel pair.
TEST_F(DialogTest, NullTitleAndMessageKeepTheTextsAndUnknownModeKeepsTheButtons) {
  setText("Common_MsgTitle", "Notice");
  CommonPopUpView* dialog = CommonPopUpView::create();
  dialog->setup("first", nullptr, kAlertModeOkCancel, nullptr, nullptr, true);
  dialog->setup(nullptr, nullptr, 7, nullptr, nullptr, true);
  EXPECT_EQ(dialog->getTitleLabel()->getStringValue(), "Notice");
  EXPECT_EQ(dialog->getMessageLabel()->getStringValue(), "first");
  EXPECT_TRUE(dialog->getButton(1)->isVisible());
  EXPECT_EQ(dialog->getButton(3)->getTag(), kButtonTagCancel);
}

// Follows one press through its stages: the hide begins, the target is called, the dialog stays on
// its layer while the animation runs, and then it takes itself off.
TEST_F(DialogTest, CancelCallsBackAfterTheHideBeganThenTheDialogRemovesItself) {
  Target* target = new Target;
  CommonPopUpView* dialog = CommonPopUpView::create();
  dialog->setup("Leave?", nullptr, kAlertModeOkCancel, target, popupselector(&Target::onButton), true);
  dialog->showInParent(host.popUpLayer, 0);
  // Thirty frames of 1/30 s make one second, enough for the show animation to end at full scale.
  step(30, 1.0f / 30);
  EXPECT_FLOAT_EQ(dialog->getPopupPanel()->getScale(), 1.0f);
  // The dialog takes over the priority of the layer it is shown in, here the -70 the fixture gave
  // popUpLayer.
  EXPECT_EQ(dialog->getTouchGroup()->getTouchPriority(), -70);

  tapWidget(dialog->getRootPanel(), "button_3");
  ASSERT_EQ(target->tags, std::vector<int>{kButtonTagCancel});
  EXPECT_TRUE(target->hidingAtCall[0]);
  tapWidget(dialog->getRootPanel(), "button_3");  // a second tap while hiding
  EXPECT_EQ(target->tags.size(), 1u);

  EXPECT_EQ(dialog->getParent(), host.popUpLayer);
  // Leaving the parent could drop the last reference, so the test holds its own to read getParent
  // afterwards.
  dialog->retain();
  step(10, 1.0f / 30);
  EXPECT_EQ(dialog->getParent(), nullptr);
  dialog->release();
  target->release();
}

// The last setup argument is false here, so a press starts no hide. The double-tap guard depends
// on hiding and stays out of the way, and two taps give two OK tags.
TEST_F(DialogTest, WithoutHideOnPressTheDialogStaysAndEveryTapCalls) {
  Target* target = new Target;
  CommonPopUpView* dialog = CommonPopUpView::create();
  dialog->setup("Again?", nullptr, kAlertModeOk, target, popupselector(&Target::onButton), false);
  dialog->showInParent(host.popUpLayer, 0);
  step(30, 1.0f / 30);
  tapWidget(dialog->getRootPanel(), "button_2");
  tapWidget(dialog->getRootPanel(), "button_2");
  step(10, 1.0f / 30);
  EXPECT_EQ(target->tags, (std::vector<int>{kButtonTagOk, kButtonTagOk}));
  EXPECT_EQ(dialog->getParent(), host.popUpLayer);
  EXPECT_FALSE(dialog->isHiding());
  target->release();
}

// The dialog's own reference is what keeps the target valid for the callback. There is no second
// release at the end, since the test gave up its only reference before the tap.
TEST_F(DialogTest, TheTargetLivesWhileTheDialogIsOnStage) {
  Target* target = new Target;
  CommonPopUpView* dialog = CommonPopUpView::create();
  dialog->setup("Hold", nullptr, kAlertModeOk, target, popupselector(&Target::onButton), true);
  dialog->showInParent(host.popUpLayer, 0);
  target->release();  // the caller lets go; the shown dialog still holds it
  step(30, 1.0f / 30);
  tapWidget(dialog->getRootPanel(), "button_2");
  // Read before the frames are stepped: the dialog is only hiding at this point and still holds
  // the target. Once it has left the stage the target may be gone.
  EXPECT_EQ(target->tags, std::vector<int>{kButtonTagOk});
  dialog->retain();
  step(10, 1.0f / 30);
  EXPECT_EQ(dialog->getParent(), nullptr);
  dialog->release();
}

// Both alerts use the same layout, so their button_2 lie on the same spot and one tap could hit
// either. The lower priority number is served first, so -100 on the top layer beats -70 and the
// alert below hears nothing.
TEST_F(DialogTest, AlertOnTheTopLayerTakesTouchesFirst) {
  Target* low = new Target;
  Target* high = new Target;
  CommonPopUpView* under = CommonPopUpView::create();
  under->setup("under", nullptr, kAlertModeOk, low, popupselector(&Target::onButton), true);
  under->showInParent(host.popUpLayer, 0);
  CommonPopUpView* over = CommonPopUpView::create();
  over->setup("over", nullptr, kAlertModeOk, high, popupselector(&Target::onButton), true);
  over->showInParent(host.topPopUpLayer, 0);
  step(30, 1.0f / 30);
  EXPECT_EQ(over->getTouchGroup()->getTouchPriority(), -100);
  EXPECT_EQ(under->getTouchGroup()->getTouchPriority(), -70);
  tapWidget(over->getRootPanel(), "button_2");
  EXPECT_EQ(high->tags.size(), 1u);
  EXPECT_TRUE(low->tags.empty());
  low->release();
  high->release();
}

// Counts the notifications it hears, to reveal observers registered twice. It registers itself as
// the observer, and the lambda captures this, so the registration must end when the dialog leaves
// the stage.
class ObservingDialog : public CommonPopUpView {
 public:
  ZR_POPUP_CREATE_FUNC(ObservingDialog, "CommonPopUpView")
  void addNotificationListener() override {
    NotificationCenter::getInstance()->addObserver(this, [this](Ref*) { ++heard; }, "notify_probe");
  }
  int heard = 0;
};

// The second showing moves the dialog to another layer without a hide in between. An observer left
// over from the first showing would make the count 2 and one post would be heard twice. Removal
// must clear the observer even though the retained dialog lives on.
TEST_F(DialogTest, ShowingACachedDialogAgainAddsItsObserversOnce) {
  ObservingDialog* dialog = ObservingDialog::create();
  dialog->retain();  // as the game scene's cache does
  dialog->showInParent(host.popUpLayer, 0);
  dialog->showInParent(host.topPopUpLayer, 0);
  EXPECT_EQ(NotificationCenter::getInstance()->observerCount("notify_probe"), 1u);
  NotificationCenter::getInstance()->postNotification("notify_probe");
  EXPECT_EQ(dialog->heard, 1);
  dialog->removeFromParentAndCleanup(true);
  EXPECT_EQ(NotificationCenter::getInstance()->observerCount("notify_probe"), 0u);
  dialog->release();
}

// Removes itself as soon as the hide is reported done and counts those reports, so that a hide
// finishing twice would show.
class PanelLessDialog : public PopUpAnimationLayer {
 public:
  ZR_POPUP_CREATE_FUNC(PanelLessDialog, "PanelLessView")
  void onPopUpDidHide() override {
    ++hidden;
    removeSelf();
  }
  int hidden = 0;
};

// With no panel to animate, the hide completes inside the hideAnimation call, which is why no
// frames are stepped before the checks. The second call must not report again.
TEST_F(DialogTest, ALayoutWithoutPopupPanelStillClosesOnce) {
  writeLayout("UI/PanelLessView.json");
  PanelLessDialog* dialog = PanelLessDialog::create();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getPopupPanel(), nullptr);
  // The first hideAnimation already takes the dialog off its parent; without this reference the
  // second call could reach a freed object.
  dialog->retain();
  dialog->showInParent(host.popUpLayer, 0);
  dialog->hideAnimation();
  dialog->hideAnimation();
  EXPECT_EQ(dialog->hidden, 1);
  EXPECT_EQ(dialog->getParent(), nullptr);
  dialog->release();
}

// The layout below fills the 960 by 640 window, so the tap at (20, 20) lies within it and would
// reach it if the dialog's root panel let touches through.
TEST_F(DialogTest, RootPanelSwallowsTouchesForTheScreenBelow) {
  ui::TouchGroup* screen = ui::TouchGroup::create();
  ui::Layout* below = ui::Layout::create();
  below->setSize(Size(960, 640));
  below->setTouchEnabled(true);
  int touched = 0;
  // Counts events of every type, so zero means that not even the start of a touch arrived.
  below->addTouchEventListener([&](Ref*, ui::TouchEventType) { ++touched; });
  screen->addWidget(below);
  scene->addChild(screen, 0);
  CommonPopUpView* dialog = CommonPopUpView::create();
  dialog->showInParent(host.popUpLayer, 0);
  step(30, 1.0f / 30);
  tap(Vec2(20, 20));
  EXPECT_EQ(touched, 0);
}

TEST_F(DialogTest, OneCostLineSitsUnderTheMessageInTheCustomPanel) {
  useSampleTexts();
  CommonPopUpView* dialog = CommonPopUpView::create();
  dialog->setupCost("Buy 5 slots?", 1, 50, nullptr, nullptr);
  ui::Layout* panel = dialog->getCustomPanel();
  // An assertion that ends the test, because the next line indexes the first child.
  ASSERT_EQ(panel->getWidgetChildren().size(), 3u);  // message, icon, count
  auto* message = dynamic_cast<ui::Label*>(panel->getWidgetChildren()[0]);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->getStringValue(), "Buy 5 slots?");
  bool foundCount = false;
  // The count is searched for by its text, in which 50 becomes " x50" with a leading space. The
  // cast passes over the icon. A smaller y is lower on the screen, so the count must be below the
  // message.
  for (ui::Widget* w : panel->getWidgetChildren()) {
    auto* label = dynamic_cast<ui::Label*>(w);
    if (label && label->getStringValue() == " x50") {
      foundCount = true;
      EXPECT_LT(label->getPositionY(), message->getPositionY());
    }
  }
  EXPECT_TRUE(foundCount);
  EXPECT_TRUE(dialog->getButton(1)->isVisible());
  EXPECT_TRUE(dialog->getButton(3)->isVisible());
  dialog->showInParent(host.popUpLayer, 0);
  step(30, 1.0f / 30);
  EXPECT_FALSE(screenshot("common_cost_one").empty());
}

// Seconds left are rounded up for display: 3.2 s reads as 4 and 0.4 s as 1. The button stays gray
// and deaf until the time has run out, then changes its text, shader and touch state together.
TEST_F(DialogTest, ReconnectButtonWaitsFourSecondsAndCountsDown) {
  useSampleTexts();
  const std::string in4 = DialogText::format("NetworkReconnectParam", 4);
  const std::string in1 = DialogText::format("NetworkReconnectParam", 1);
  const std::string now = LocalizationUtil::getInstance()->getDataByKey("NetworkReconnect");
  // If the sample text ignored its number, both strings would be equal and the countdown checks
  // below would prove nothing.
  ASSERT_NE(in4, in1);
  Target* target = new Target;
  ReconnectPopup* dialog = ReconnectPopup::create();
  dialog->retain();
  dialog->setup(target, popupselector(&Target::onButton));
  dialog->showInParent(host.topPopUpLayer, 0);
  ui::Button* ok = dialog->getButton(1);
  // Looks the program up anew at each call, since the button changes shader when the countdown
  // ends.
  auto program = [&] {
    return dynamic_cast<Sprite*>(ok->getVirtualRenderer())->getShaderProgram();
  };
  EXPECT_FALSE(ok->isTouchEnabled());
  EXPECT_EQ(program(), ShaderCache::getInstance()->programForKey(ShaderCache::kGrayscale));
  step(8, 0.1f);  // 3.2 s left
  EXPECT_EQ(dialog->getMessageLabel()->getStringValue(), in4);
  EXPECT_FALSE(screenshot("reconnect_countdown").empty());
  // tapWidget steps a frame of zero length, so this tap takes no time from the countdown.
  tapWidget(dialog->getRootPanel(), "button_1");
  EXPECT_TRUE(target->tags.empty());
  step(28, 0.1f);  // 0.4 s left
  EXPECT_EQ(dialog->getMessageLabel()->getStringValue(), in1);
  EXPECT_FALSE(ok->isTouchEnabled());
  // Brings the total to 41 steps of 0.1 s, just past the four seconds, so rounding in the sum
  // cannot leave a remainder.
  step(5, 0.1f);
  EXPECT_EQ(dialog->getMessageLabel()->getStringValue(), now);
  EXPECT_TRUE(ok->isTouchEnabled());
  EXPECT_NE(program(), ShaderCache::getInstance()->programForKey(ShaderCache::kGrayscale));
  tapWidget(dialog->getRootPanel(), "button_1");
  EXPECT_EQ(target->tags, std::vector<int>{kButtonTagOk});
  step(10, 0.1f);
  EXPECT_EQ(dialog->getParent(), nullptr);
  // The countdown restarts at the next showing.
  dialog->showInParent(host.topPopUpLayer, 0);
  EXPECT_FALSE(ok->isTouchEnabled());
  // No frame has been stepped since the showing, so the full time must still be there.
  EXPECT_FLOAT_EQ(dialog->getCountdown(), ReconnectPopup::kCountdownSeconds);
  dialog->release();
  target->release();
}

TEST_F(DialogTest, CommonDialogScreenshots) {
  useSampleTexts();
  CommonPopUpView* alert = CommonPopUpView::create();
  alert->setup(LocalizationUtil::getInstance()->getDataByKey("FRIEND_IS_FULL"), nullptr, kAlertModeOkCancel, nullptr, nullptr, true);
  alert->showInParent(host.topPopUpLayer, 0);
  step(30, 1.0f / 30);
  EXPECT_FALSE(screenshot("common_ok_cancel").empty());
  // A screenshot draws the whole running scene, so the first alert has to go before the second is
  // pictured.
  alert->removeFromParentAndCleanup(true);
  CommonPopUpView* two = CommonPopUpView::create();
  // Takes two pairs of numbers, 1 with 20 and 0 with 3000, for a dialog with two cost lines.
  two->setupCost("是否同时花费宝石和金币？", 1, 20, 0, 3000, nullptr, nullptr);
  two->showInParent(host.popUpLayer, 0);
  step(30, 1.0f / 30);
  EXPECT_FALSE(screenshot("common_cost_two").empty());
}

}  // namespace

// Widget touches through touch groups: began/ended on a button, cancelled
// when the finger leaves it, pressed look and zoom, hidden or disabled
// subtrees taking nothing, the topmost of two overlapping widgets winning,
// a dialog's group at a lower priority swallowing what the screen below would
// get, a drag on a child of a scroll view turning into a scroll, a page view
// inside a vertical list keeping its sideways drags, and the page view turning
// pages with one event per finished scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Array.h"
#include "engine/LabelTTF.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchGroup.h"

using namespace engine;
using namespace engine::ui;
using zr::test::UiTest;

namespace {

const char* eventName(TouchEventType t) {
  switch (t) {
    case TOUCH_EVENT_BEGAN: return "began";
    case TOUCH_EVENT_MOVED: return "moved";
    case TOUCH_EVENT_ENDED: return "ended";
    case TOUCH_EVENT_CANCELED: return "cancelled";
  }
  return "?";
}

class WidgetTouch : public UiTest {
 protected:
  TouchGroup* addGroup(int priority) {
    TouchGroup* g = TouchGroup::create();
    g->setTouchPriority(priority);
    scene->addChild(g);
    return g;
  }
  Button* addButton(Widget* parent, const std::string& name, const Vec2& pos) {
    Button* b = Button::create();
    b->loadTextures("UI/test/btn_n.png", "UI/test/btn_p.png", "");
    b->setName(name);
    b->setPosition(pos);
    b->addTouchEventListener([this, name](Ref*, TouchEventType t) { log.push_back(name + ":" + eventName(t)); });
    parent->addChild(b);
    return b;
  }
  std::vector<std::string> log;
};

TEST_F(WidgetTouch, ButtonEndsInsideAndCancelsOutside) {
  TouchGroup* g = addGroup(0);
  Button* b = addButton(g->getRootWidget(), "b", Vec2(100, 100));  // 80 x 40 around its centre
  b->setPressedActionEnabled(true);
  touches()->touchBegan(1, Vec2(100, 100));
  EXPECT_EQ(b->getBrightStyle(), BrightStyle::Highlight);
  step(3, 0.05f);
  EXPECT_NEAR(b->getScale(), 1.1f, 1e-4);
  touches()->touchEnded(1, Vec2(110, 105));
  step(3, 0.05f);
  EXPECT_NEAR(b->getScale(), 1.0f, 1e-4);
  touches()->touchBegan(1, Vec2(100, 100));
  touches()->touchMoved(1, Vec2(300, 300));
  touches()->touchEnded(1, Vec2(300, 300));
  EXPECT_EQ(log, (std::vector<std::string>{"b:began", "b:ended", "b:began", "b:moved", "b:cancelled"}));
}

TEST_F(WidgetTouch, HiddenDisabledOrUntouchableTakeNothing) {
  TouchGroup* g = addGroup(0);
  Layout* hidden = Layout::create();
  hidden->setVisible(false);
  g->getRootWidget()->addChild(hidden);
  addButton(hidden, "inHidden", Vec2(100, 100));
  Layout* disabled = Layout::create();
  disabled->setEnabled(false);
  g->getRootWidget()->addChild(disabled);
  addButton(disabled, "inDisabled", Vec2(300, 100));
  Button* off = addButton(g->getRootWidget(), "off", Vec2(500, 100));
  off->setTouchEnabled(false);
  for (float x : {100.0f, 300.0f, 500.0f}) tap(Vec2(x, 100));
  EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTouch, TopmostOverlappingWidgetWins) {
  TouchGroup* g = addGroup(0);
  addButton(g->getRootWidget(), "below", Vec2(100, 100));
  Button* above = addButton(g->getRootWidget(), "above", Vec2(110, 100));
  tap(Vec2(105, 100));
  above->setZOrder(-1);
  tap(Vec2(105, 100));
  EXPECT_EQ(log, (std::vector<std::string>{"above:began", "above:ended", "below:began", "below:ended"}));
}

TEST_F(WidgetTouch, DialogGroupSwallowsBeforeTheScreen) {
  TouchGroup* screen = addGroup(0);
  addButton(screen->getRootWidget(), "screen", Vec2(100, 100));
  TouchGroup* dialog = addGroup(-70);
  Layout* shield = Layout::create();
  shield->setSize(Size(960, 640));
  shield->setTouchEnabled(true);
  shield->addTouchEventListener([this](Ref*, TouchEventType t) { log.push_back(std::string("shield:") + eventName(t)); });
  dialog->getRootWidget()->addChild(shield);
  tap(Vec2(100, 100));
  dialog->setVisible(false);
  tap(Vec2(100, 100));
  EXPECT_EQ(log, (std::vector<std::string>{"shield:began", "shield:ended", "screen:began", "screen:ended"}));
}

TEST_F(WidgetTouch, DragOnScrollChildBecomesAScroll) {
  TouchGroup* g = addGroup(0);
  ScrollView* sv = ScrollView::create();
  sv->setSize(Size(200, 100));
  sv->setInnerContainerSize(Size(200, 400));
  g->getRootWidget()->addChild(sv);
  addButton(sv, "row", Vec2(100, 350));  // near the top of the content: on screen at the start
  float startY = sv->getInnerContainer()->getPositionY();
  ASSERT_FLOAT_EQ(startY, -300);
  // A short wobble stays a press.
  touches()->touchBegan(1, Vec2(100, 50));
  touches()->touchMoved(1, Vec2(100, 55));
  touches()->touchEnded(1, Vec2(100, 55));
  // A longer drag upwards scrolls towards the bottom of the content.
  drag(Vec2(100, 50), Vec2(100, 90), 8);
  // Two moves stay within the threshold and reach the button; the third takes it over.
  EXPECT_EQ(log, (std::vector<std::string>{"row:began", "row:moved", "row:ended", "row:began", "row:moved",
                                           "row:moved", "row:cancelled"}));
  float moved = sv->getInnerContainer()->getPositionY() - startY;
  EXPECT_GT(moved, 20);
  EXPECT_LE(moved, 40);
  sv->jumpToBottom();
  EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), 0);
  sv->jumpToTop();
  EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), -300);
  // The content never leaves the view: a huge drag stops at the limit.
  drag(Vec2(10, 10), Vec2(10, 600), 4);
  EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), 0);
}

TEST_F(WidgetTouch, PageViewInAVerticalListKeepsItsSidewaysDrags) {
  TouchGroup* g = addGroup(0);
  ScrollView* sv = ScrollView::create();
  sv->setSize(Size(200, 100));
  sv->setInnerContainerSize(Size(200, 400));
  g->getRootWidget()->addChild(sv);
  PageView* pv = PageView::create();
  pv->setSize(Size(200, 100));
  pv->setPosition(Vec2(0, 300));  // the top of the content: on screen at the start
  for (int i = 0; i < 2; ++i) pv->addPage(Layout::create());
  sv->addChild(pv);
  ASSERT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), -300);

  drag(Vec2(190, 50), Vec2(50, 50), 8);
  step(20, 1.0f / 30);
  EXPECT_EQ(pv->getCurPageIndex(), 1);
  EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), -300);

  // An upward drag is the list's.
  drag(Vec2(100, 20), Vec2(100, 80), 8);
  step(20, 1.0f / 30);
  EXPECT_GT(sv->getInnerContainer()->getPositionY(), -300 + 20);
  EXPECT_EQ(pv->getCurPageIndex(), 1);
}

TEST_F(WidgetTouch, PageViewTurnsAndReportsEachFinishedScroll) {
  TouchGroup* g = addGroup(0);
  PageView* pv = PageView::create();
  pv->setSize(Size(200, 100));
  for (int i = 0; i < 3; ++i) pv->addPage(Layout::create());
  g->getRootWidget()->addChild(pv);
  std::vector<int> turns;
  pv->addEventListenerPageView([&](Ref*, PageViewEventType) { turns.push_back(pv->getCurPageIndex()); });

  // Dragged less than half a page: back to page 0.
  drag(Vec2(150, 50), Vec2(100, 50));
  EXPECT_EQ(pv->getCurPageIndex(), 0);
  step(20, 1.0f / 30);
  EXPECT_EQ(turns, (std::vector<int>{0}));
  // Past half a page to the left: page 1, placed after the scroll.
  drag(Vec2(190, 50), Vec2(50, 50));
  EXPECT_TRUE(pv->isScrolling());
  EXPECT_TRUE(turns.size() == 1u);
  step(20, 1.0f / 30);
  EXPECT_EQ(turns, (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(pv->getPage(1)->getPositionX(), 0);
  EXPECT_FLOAT_EQ(pv->getPage(2)->getPositionX(), 200);

  pv->scrollToPage(5);  // clamped to the last page
  step(1, 0.1f);
  EXPECT_EQ(turns.size(), 2u);
  step(1, 0.1f);
  EXPECT_EQ(turns, (std::vector<int>{0, 1, 2}));
  pv->jumpToPage(0);
  EXPECT_EQ(turns.size(), 3u);
  EXPECT_FLOAT_EQ(pv->getPage(0)->getPositionX(), 0);
  pv->removeAllPages();
  EXPECT_EQ(pv->getPages()->count(), 0u);
}

TEST_F(WidgetTouch, CheckBoxTogglesAndTextFieldKeepsItsLimit) {
  TouchGroup* g = addGroup(0);
  CheckBox* box = CheckBox::create();
  box->loadTextures("UI/test/btn_n.png", "", "UI/test/icon.png");
  box->setPosition(Vec2(100, 100));
  g->getRootWidget()->addChild(box);
  std::vector<int> states;
  box->addEventListenerCheckBox([&](Ref*, CheckBoxEventType e) { states.push_back(e); });
  tap(Vec2(100, 100));
  tap(Vec2(100, 100));
  EXPECT_EQ(states, (std::vector<int>{CHECKBOX_STATE_EVENT_SELECTED, CHECKBOX_STATE_EVENT_UNSELECTED}));

  TextField* field = TextField::create();
  field->setMaxLengthEnabled(true);
  field->setMaxLength(3);
  field->insertText("\xE4\xBD\xA0\xE5\xA5\xBD!?");  // two ideographs and two marks
  EXPECT_EQ(field->getStringValue(), "\xE4\xBD\xA0\xE5\xA5\xBD!");
  field->setPasswordEnabled(true);
  EXPECT_EQ(field->getLabelRenderer()->getString(), "***");
  field->deleteBackward();
  EXPECT_EQ(field->getStringValue(), "\xE4\xBD\xA0\xE5\xA5\xBD");
}

}  // namespace

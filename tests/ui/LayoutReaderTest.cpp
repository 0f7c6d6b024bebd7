// The layout reader and widget lookups: a file loads into node -> touch
// group -> root widget -> top panel with every kind's properties; lookups are
// scoped to the parent asked; a name the layout lacks is reported with its
// scope and gives null; broken files (missing, not JSON, no root, unknown
// kind, children not a list, too deep) give null with a reason; numbers past
// the float range and huge text sizes are bounded; a clone is a deep copy.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TouchGroup.h"
#include "engine/Array.h"
#include "engine/LabelTTF.h"

using namespace engine;
using namespace engine::ui;
using zr::test::UiTest;

namespace {

// Loads layouts from a file or from JSON text and checks the widget tree that results, the lookups
// in it, and the errors for input that cannot be used. Most tests go through loadPanel, which puts
// the sample panel into the scene, remembers its touch group and hands back the top panel. Lookups
// come in two forms: seekWidgetByName just searches, while requireWidget also reports a miss,
// which the tests read from the fixture's `missing` list as pairs of scope and name. Broken input
// is fed in as text, and both the null result and the reader's last error are checked.
class LayoutLoading : public UiTest {
 protected:
  // Gives null at the first step that does not match the expected shape, so callers must assert on
  // the result before using it. The node joins the scene only once its single child has proved to
  // be a touch group.
  Widget* loadPanel() {
    Node* node = LayoutReader::getInstance()->createNode("UI/TestPanel.json");
    if (!node || node->getChildrenCount() != 1) return nullptr;
    group = dynamic_cast<TouchGroup*>(node->getChildren()[0]);
    if (!group) return nullptr;
    scene->addChild(node);
    auto children = group->getRootWidget()->getWidgetChildren();
    return children.empty() ? nullptr : children[0];
  }
  // Null until loadPanel has found the group, so it may be read only after a successful load.
  TouchGroup* group = nullptr;
};

// Checks one widget of each kind in the sample panel. Each lookup is followed by a dynamic_cast,
// so a missing name and a wrong kind both end as null and stop the test before the properties are
// read.
TEST_F(LayoutLoading, NodeHoldsTouchGroupWithTheTopPanel) {
  Widget* panel = loadPanel();
  ASSERT_NE(panel, nullptr) << LayoutReader::getInstance()->getLastError();
  EXPECT_EQ(panel->getName(), "panel");
  EXPECT_EQ(panel->getSize(), Size(960, 640));
  EXPECT_TRUE(panel->isTouchEnabled());
  auto* layout = dynamic_cast<Layout*>(panel);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getBackGroundColor(), Color3B(20, 30, 40));
  EXPECT_EQ(layout->getBackGroundColorOpacity(), 200);

  auto* back = dynamic_cast<Button*>(Helper::seekWidgetByName(panel, "return_btn"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getTag(), 7);
  EXPECT_EQ(back->getPosition(), Vec2(100, 100));
  EXPECT_EQ(back->getTitleText(), "Back");
  EXPECT_EQ(back->getTitleColor(), Color3B(255, 255, 0));
  EXPECT_TRUE(back->isPressedActionEnabled());
  EXPECT_EQ(back->getTextureNormal(), "UI/test/btn_n.png");

  auto* title = dynamic_cast<Label*>(Helper::seekWidgetByName(panel, "title_label"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getStringValue(), "Title");
  // The label's size comes from its text, so a width of 0 would mean that nothing was drawn.
  EXPECT_GT(title->getSize().width, 0);
  auto* icon = dynamic_cast<ImageView*>(Helper::seekWidgetByName(panel, "icon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getSize(), Size(32, 32));
  auto* bar = dynamic_cast<LoadingBar*>(Helper::seekWidgetByName(panel, "bar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 40);
  auto* pages = dynamic_cast<PageView*>(Helper::seekWidgetByName(panel, "pageview"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->getPages()->count(), 3u);
  auto* scroll = dynamic_cast<ScrollView*>(Helper::seekWidgetByName(panel, "scroll"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(200, 400));
  // Opens at the top: the inner container's top edge on the view's.
  EXPECT_FLOAT_EQ(scroll->getInnerContainer()->getPositionY(), 100 - 400);
  // Children of a scroll view hang under its inner container, so that they move with it. The
  // lookup still finds them when asked from the scroll view itself.
  EXPECT_EQ(Helper::seekWidgetByName(scroll, "row_btn")->getParent(), scroll->getInnerContainer());
  EXPECT_TRUE(missing.empty());
}

// The panel holds two widgets named "ok_btn", told apart by tag: 1 under "sub" and 2 under
// "other". A search that ignored its parent would give the same button both times.
TEST_F(LayoutLoading, LookupIsScopedToTheParentAsked) {
  Widget* panel = loadPanel();
  ASSERT_NE(panel, nullptr);
  Widget* sub = Helper::seekWidgetByName(panel, "sub");
  Widget* other = Helper::seekWidgetByName(panel, "other");
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(Helper::requireWidget(sub, "ok_btn")->getTag(), 1);
  EXPECT_EQ(Helper::requireWidget(other, "ok_btn")->getTag(), 2);
  // Not a child of sub: a miss, reported with sub as the scope.
  EXPECT_EQ(Helper::requireWidget(sub, "return_btn"), nullptr);
  // The two hits before it reported nothing; only the miss is in the list.
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].first, "sub");
  EXPECT_EQ(missing[0].second, "return_btn");
  EXPECT_EQ(group->getWidgetByName("panel"), panel);
}

// Two failures that both give null but differ in the report: an absent name is recorded, a widget
// of another kind is not. That is why the list has one entry after two failed calls.
TEST_F(LayoutLoading, MissingNameIsReportedNotDereferenced) {
  Widget* panel = loadPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Helper::requireWidgetAs<Button>(panel, "no_such_btn"), nullptr);
  // The right name but the wrong kind is null too, without a report.
  EXPECT_EQ(Helper::requireWidgetAs<Button>(panel, "title_label"), nullptr);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], std::make_pair(std::string("panel"), std::string("no_such_btn")));
  // A null parent is accepted and gives null, so lookups can be chained without a check between
  // them.
  EXPECT_EQ(Helper::requireWidget(nullptr, "x"), nullptr);
}

struct BadLayout {
  const char* name;
  const char* json;
  // A part of the expected error message, not the whole of it; the test searches for it in the
  // last error.
  const char* reason;
};

class BrokenLayout : public UiTest, public ::testing::WithParamInterface<BadLayout> {};

// The reason matters as much as the null: without it, a case could pass because the reader gave up
// for some other cause than the one it is named after.
TEST_P(BrokenLayout, GivesNullWithAReason) {
  LayoutReader* r = LayoutReader::getInstance();
  EXPECT_EQ(r->widgetFromText(GetParam().json), nullptr);
  EXPECT_NE(r->getLastError().find(GetParam().reason), std::string::npos) << r->getLastError();
}

// Builds 80 layouts, each the only child of the one before, the innermost with an empty list.
// Every bracket is closed, so the text is valid JSON and only the depth limit can reject it.
std::string deepLayout() {
  std::string s;
  for (int i = 0; i < 80; ++i) s += "{\"kind\":\"Layout\",\"children\":[";
  for (int i = 0; i < 80; ++i) s += "]}";
  return "{\"root\":" + s + "}";
}
// Kept at namespace scope because the "TooDeep" case stores only a pointer to its characters.
const std::string kDeep = deepLayout();

// Ordered from the outside in: text that does not parse, no root, a bad kind, bad children, too
// much depth. "ChildrenNotList" and "ChildNotObject" differ in level: the first has a number
// instead of the list, the second a number inside a proper list.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLayout,
    ::testing::Values(BadLayout{"NotJson", "{\"root\": {", "not JSON"},
                      BadLayout{"NoRoot", "{\"widget\": {}}", "no \"root\""},
                      BadLayout{"UnknownKind", "{\"root\": {\"kind\": \"Dragon\"}}", "unknown widget kind"},
                      BadLayout{"ChildrenNotList", "{\"root\": {\"kind\": \"Layout\", \"children\": 3}}",
                                "not an array"},
                      BadLayout{"ChildNotObject", "{\"root\": {\"kind\": \"Layout\", \"children\": [1]}}",
                                "not an object"},
                      BadLayout{"TooDeep", kDeep.c_str(), "nesting deeper"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

TEST_F(LayoutLoading, MissingFileGivesNull) {
  EXPECT_EQ(LayoutReader::getInstance()->createNode("UI/NoSuchView.json"), nullptr);
  // The error names the path that was asked for, so a failed load can be traced to its file.
  EXPECT_NE(LayoutReader::getInstance()->getLastError().find("UI/NoSuchView.json"), std::string::npos);
}

// A wrong field costs only that field, not the widget. The number given as a name leaves it empty,
// the text given as a position leaves the origin, a tag of 1e30 fits no int and becomes the
// invalid tag, and an opacity of 900 ends as 255. The picture that cannot be found does not stop
// the button from loading either.
TEST_F(LayoutLoading, MistypedFieldsFallBackToDefaults) {
  Widget* w = LayoutReader::getInstance()->widgetFromText(
      "{\"root\": {\"kind\": \"Button\", \"name\": 5, \"position\": \"here\", \"tag\": 1e30, \"opacity\": 900,"
      " \"normal\": \"UI/test/none.png\"}}");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->getName(), "");
  EXPECT_EQ(w->getPosition(), Vec2());
  EXPECT_EQ(w->getTag(), Node::kInvalidTag);
  EXPECT_EQ(w->getOpacity(), 255);
}

// JSON numbers can be far larger than a float holds: the largest float is about 3.4e38, so 1e39 is
// already past it. Positions and scales stop at 1e6 with their sign kept.
TEST_F(LayoutLoading, ExtremeNumbersAreBounded) {
  Widget* w = LayoutReader::getInstance()->widgetFromText(
      "{\"root\": {\"kind\": \"Layout\", \"position\": [1e300, -1e300], \"scale\": [1e39, 1],"
      " \"children\": [{\"kind\": \"Label\", \"name\": \"big\", \"text\": \"W\", \"fontSize\": 20000},"
      " {\"kind\": \"Label\", \"name\": \"wide\", \"text\": \"W\", \"textArea\": [1e300, 10]}]}}");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->getPosition(), Vec2(1e6f, -1e6f));
  EXPECT_EQ(w->getScaleX(), 1e6f);
  // One line of a huge size is drawn at the largest glyph size, not cut at
  // the picture limit after rendering a glyph of gigabytes.
  auto* big = dynamic_cast<Label*>(Helper::seekWidgetByName(w, "big"));
  ASSERT_NE(big, nullptr);
  // The height checks say something about the glyph size only if a font was really loaded.
  ASSERT_TRUE(big->getLabelRenderer()->hasFont());
  EXPECT_GT(big->getSize().height, 500);
  EXPECT_LT(big->getSize().height, 2048);
  auto* wide = dynamic_cast<Label*>(Helper::seekWidgetByName(w, "wide"));
  ASSERT_NE(wide, nullptr);
  // A text area has its own, smaller bound, 4096 a side. Only the width is cut; the height of 10
  // is within range and stays.
  EXPECT_EQ(wide->getSize(), Size(4096, 10));
}

// Looks for anything the copy might still share with its source: the child widgets, the text in
// them, the page list and the scroll view's inner container.
TEST_F(LayoutLoading, CloneIsADeepCopy) {
  Widget* panel = loadPanel();
  ASSERT_NE(panel, nullptr);
  Widget* sub = Helper::seekWidgetByName(panel, "sub");
  Widget* copy = sub->clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getName(), "sub");
  EXPECT_EQ(copy->getPosition(), sub->getPosition());
  auto* title = dynamic_cast<Label*>(Helper::seekWidgetByName(copy, "title_label"));
  ASSERT_NE(title, nullptr);
  EXPECT_NE(title, Helper::seekWidgetByName(sub, "title_label"));
  EXPECT_EQ(title->getStringValue(), "Title");
  // Changing the copy's title must leave the original at "Title"; equal texts alone would not
  // reveal a shared label.
  title->setText("Changed");
  EXPECT_EQ(dynamic_cast<Label*>(Helper::seekWidgetByName(sub, "title_label"))->getStringValue(), "Title");
  auto* ok = dynamic_cast<Button*>(Helper::seekWidgetByName(copy, "ok_btn"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getTag(), 1);
  EXPECT_EQ(ok->getTextureNormal(), "UI/test/btn_n.png");
  Widget* pagesCopy = Helper::seekWidgetByName(panel, "pageview")->clone();
  EXPECT_EQ(dynamic_cast<PageView*>(pagesCopy)->getPages()->count(), 3u);
  Widget* scrollCopy = Helper::seekWidgetByName(panel, "scroll")->clone();
  // The row must sit in the copy's own container. A clone that kept a pointer to the source's
  // container would fail here.
  EXPECT_EQ(Helper::seekWidgetByName(scrollCopy, "row_btn")->getParent(),
            dynamic_cast<ScrollView*>(scrollCopy)->getInnerContainer());
}

}  // namespace

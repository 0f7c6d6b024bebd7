// The hub's list and profile screens laid out in every resolution class
// (960 x 640, 1136 x 640, 1024 x 768): each opened through the game scene
// against the stand-in game server keeps every piece of its own inside the
// window and a captioned way back, and its picture goes to the test output.
#include <string>
#include <tuple>

#include "HubFixture.h"
#include "engine/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"

using namespace engine;

namespace zr::test {
namespace {

struct Screen {
  const char* name;
  int state;
  int sub;
};

struct Resolution {
  const char* name;
  int type;
};

class HubScreensLayout : public HubTest, public ::testing::WithParamInterface<std::tuple<Screen, Resolution>> {
 protected:
  int resolutionClass() const override { return std::get<1>(GetParam()).type; }

  // The root widget of the screen's layout (its first touch group).
  static ui::Widget* rootOf(Node* node) {
    if (auto* group = dynamic_cast<ui::TouchGroup*>(node)) return group->getRootWidget();
    for (Node* child : node->getChildren()) {
      if (ui::Widget* root = rootOf(child)) return root;
    }
    return nullptr;
  }
  // Checks the visible widgets of the tree under w, down to the given depth,
  // against the window (half a point of rounding allowed).
  static void expectInside(ui::Widget* w, const Size& win, int depth) {
    for (Node* child : w->getChildren()) {
      auto* c = dynamic_cast<ui::Widget*>(child);
      if (!c || !c->isVisible()) continue;
      Vec2 a = c->convertToWorldSpace(Vec2(0, 0));
      Vec2 b = c->convertToWorldSpace(Vec2(c->getSize().width, c->getSize().height));
      if (c->getSize().width > 0 && c->getSize().height > 0) {
        EXPECT_GE(a.x, -0.5) << c->getName();
        EXPECT_GE(a.y, -0.5) << c->getName();
        EXPECT_LE(b.x, win.width + 0.5) << c->getName();
        EXPECT_LE(b.y, win.height + 0.5) << c->getName();
      }
      if (depth > 1) expectInside(c, win, depth - 1);
    }
  }
};

TEST_P(HubScreensLayout, StaysInsideTheWindow) {
  const Screen& s = std::get<0>(GetParam());
  game->setNextState(s.state, s.sub);
  ASSERT_TRUE(until([&] {
    return game->m_currentState == s.state && game->getCurLayer() && game->getFadeState() == kFadeStateIdle;
  }));
  // Every request of the entry answered, so the picture shows the filled screen.
  until([&] {
    return NetManager::getInstance()->getMsgWaitTimes().empty() && !game->isTouchProtected() &&
           !game->isProcessIconShown();
  });
  frames(30);
  Size win = Director::getInstance()->getWinSize();
  ASSERT_EQ(win.width, UIUtil::getDesignSize(resolutionClass()).width);
  ui::Widget* root = rootOf(game->getCurLayer());
  ASSERT_NE(root, nullptr);
  expectInside(root, win, 2);
  // The way back is a captioned button, not a bare plate.
  ui::Widget* back = nullptr;
  for (const char* name : {"return_btn", "exit_btn", "item_return_btn", "back_btn"}) {
    if (!back) back = find(root, name);
  }
  auto* backButton = dynamic_cast<ui::Button*>(back);
  ASSERT_NE(backButton, nullptr);
  bool captioned = !backButton->getTitleText().empty();
  for (Node* child : backButton->getChildren()) {
    auto* label = dynamic_cast<ui::Label*>(child);
    captioned |= label && label->isVisible() && !label->getStringValue().empty();
  }
  EXPECT_TRUE(captioned) << back->getName();
  if (s.state == kGameStateLogin) {
    // The version keeps to the bottom right corner, as in the 960 design.
    ui::Widget* version = find(root, "version_label");
    ASSERT_NE(version, nullptr);
    Vec2 at = version->convertToWorldSpace(Vec2(version->getSize().width / 2, version->getSize().height / 2));
    EXPECT_FLOAT_EQ(win.width - at.x, 960 - 900);
    EXPECT_FLOAT_EQ(at.y, 24);
  }
  screenshot(std::string("layout_") + s.name + "_" + std::get<1>(GetParam()).name);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HubScreensLayout,
    ::testing::Combine(::testing::Values(Screen{"login", kGameStateLogin, 0},
                                         Screen{"activity", kGameStateActivity, 2},
                                         Screen{"tower", kGameStateInfinity, 0},
                                         Screen{"task", kGameStateTask, 1},
                                         Screen{"reward", kGameStateReward, 0},
                                         Screen{"mail", kGameStateNotice, 0},
                                         Screen{"maildetail", kGameStateMailDetail, 0},
                                         Screen{"playerinfo", kGameStatePlayerInfo, 0},
                                         Screen{"serveract", kGameStateServerAct, 0},
                                         Screen{"helper", kGameStateHelper, 0},
                                         Screen{"items", kGameStateItem, 0}),
                       ::testing::Values(Resolution{"960", kUIFileResourceType960},
                                         Resolution{"wide", kUIFileResourceTypeIphone5},
                                         Resolution{"tall", kUIFileResourceTypeIpad})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace zr::test

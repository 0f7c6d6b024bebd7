// The ladder, friends and chat screens laid out in every resolution class:
// nothing of a screen's own sits beside the window, and each return button
// carries its caption, the ladder's defence title row keeps clear of the
// defence group and its rules open over it. Screenshots into <build>/test-output/ladder/.
#include <string>

#include "LadderFixture.h"
#include "app/dialogs/rules/LadderRulePopUp.h"
#include "screens/social/ChatLayer.h"
#include "screens/social/FriendLayer.h"

using namespace engine;

namespace zr::test {
namespace {

struct Resolution {
  const char* name;
  int type;
};

class SocialLayout : public LadderTest, public ::testing::WithParamInterface<Resolution> {
 protected:
  int resolutionClass() const override { return GetParam().type; }

  static Vec2 lowerLeft(ui::Widget* w) { return w->convertToWorldSpace(Vec2(0, 0)); }
  static Vec2 upperRight(ui::Widget* w) { return w->convertToWorldSpace(Vec2(w->getSize().width, w->getSize().height)); }

  // Every visible widget of the layout lies inside the window.
  static void expectInsideWindow(BaseLayer* screen) {
    Size win = Director::getInstance()->getWinSize();
    std::function<void(Node*)> walk = [&](Node* n) {
      auto* w = dynamic_cast<ui::Widget*>(n);
      if (w && !w->isVisible()) return;
      if (w && w->getSize().width > 0) {
        EXPECT_GE(lowerLeft(w).x, -0.5) << w->getName();
        EXPECT_GE(lowerLeft(w).y, -0.5) << w->getName();
        EXPECT_LE(upperRight(w).x, win.width + 0.5) << w->getName();
        EXPECT_LE(upperRight(w).y, win.height + 0.5) << w->getName();
      }
      for (Node* c : n->getChildren()) walk(c);
    };
    walk(screen);
  }
  // A return button shows a caption of its own.
  static void expectCaption(BaseLayer* screen, const std::string& button) {
    ui::Widget* b = find(screen, button);
    ASSERT_NE(b, nullptr) << button;
    bool captioned = false;
    for (Node* c : b->getChildren()) {
      auto* l = dynamic_cast<ui::Label*>(c);
      if (l && l->isVisible() && !l->getStringValue().empty()) captioned = true;
    }
    EXPECT_TRUE(captioned) << button;
  }
  void picture(const std::string& name) {
    frames(3);
    Size win = Director::getInstance()->getWinSize();
    std::string folder = binaryDir() + "/test-output/ladder/";
    FileUtils::getInstance()->createDirectory(folder);
    RenderTexture* rt = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0.1f, 0.1f, 0.1f, 1);
    Director::getInstance()->getRunningScene()->visit();
    rt->end();
    EXPECT_TRUE(rt->saveToFile(folder + name + "_" + GetParam().name + ".png"));
  }
};

TEST_P(SocialLayout, ScreensKeepInsideTheWindow) {
  PvpLayer* pvp = openLadder();
  ASSERT_NE(pvp, nullptr);
  ASSERT_EQ(Director::getInstance()->getWinSize().width, UIUtil::getDesignSize(GetParam().type).width);
  expectInsideWindow(pvp);
  expectCaption(pvp, "return_btn");
  // The defence block's title row sits above the defence group, not on it.
  ui::Widget* defence = find(pvp, "defense_panel");
  ASSERT_NE(defence, nullptr);
  const float defenceTop = defence->convertToWorldSpace(Vec2(0, defence->getSize().height)).y;
  for (const char* name : {"cardset_current_label", "card_edit_btn"}) {
    ui::Widget* w = find(pvp, name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_GE(lowerLeft(w).y, defenceTop) << name;
  }
  picture("layout_ladder");
  // The rules open over the ladder screen.
  ASSERT_NO_FATAL_FAILURE(tap(pvp, "rule_btn"));
  frames(15);
  auto* rules = childOf<LadderRulePopUp>(pvp);
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->getZOrder(), 100);
  picture("layout_ladder_rules");

  auto* friends = open<FriendLayer>(kGameStateFriend);
  ASSERT_NE(friends, nullptr);
  until([&] { return friends->getShownList()->count() > 0 && !game->isTouchProtected(); });
  expectInsideWindow(friends);
  expectCaption(friends, "friend_return_btn");
  picture("layout_friends");
  friends->setCurrentTab(FriendLayer::kTabClose);
  until([&] { return !game->isTouchProtected(); });
  expectInsideWindow(friends);
  picture("layout_close_friends");

  auto* chat = open<ChatLayer>(kGameStateChat);
  ASSERT_NE(chat, nullptr);
  expectInsideWindow(chat);
  expectCaption(chat, "return_btn");
  picture("layout_chat");
}

INSTANTIATE_TEST_SUITE_P(Classes, SocialLayout,
                         ::testing::Values(Resolution{"960", kUIFileResourceType960},
                                           Resolution{"wide", kUIFileResourceTypeIphone5},
                                           Resolution{"tall", kUIFileResourceTypeIpad}),
                         [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr::test

// The ladder, friends and chat screens laid out in every resolution class:
// nothing of a screen's own sits beside the window, and each return button
// carries its caption, the ladder's defence title row keeps clear of the
// defence group and its rules open over it; every tab's caption stays on its
// plate, the messenger's longer friend word too. Screenshots into <build>/test-output/ladder/.
#include <string>

#include "LadderFixture.h"
#include "support/WindowLayout.h"
#include "app/dialogs/rules/LadderRulePopUp.h"
#include "platform/PYLKManager.h"
#include "screens/social/ChatLayer.h"
#include "screens/social/FriendLayer.h"

using namespace engine;

namespace zr::test {
namespace {

class SocialLayout : public LadderTest, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  int resolutionClass() const override { return GetParam().type; }

  static Vec2 lowerLeft(ui::Widget* w) { return windowBox(w).first; }

  // A return button shows a caption of its own.
  static void expectCaption(BaseLayer* screen, const std::string& button) {
    ui::Widget* b = find(screen, button);
    ASSERT_NE(b, nullptr) << button;
    EXPECT_TRUE(hasCaption(b)) << button;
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
  expectInsideWindow(pvp, "pvp");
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
  expectInsideWindow(friends, "friends");
  expectCaption(friends, "friend_return_btn");
  picture("layout_friends");
  friends->setCurrentTab(FriendLayer::kTabClose);
  until([&] { return !game->isTouchProtected(); });
  expectInsideWindow(friends, "friends");
  picture("layout_close_friends");

  auto* chat = open<ChatLayer>(kGameStateChat);
  ASSERT_NE(chat, nullptr);
  expectInsideWindow(chat, "chat");
  expectCaption(chat, "return_btn");
  picture("layout_chat");
}

TEST_P(SocialLayout, TabCaptionsStayOnTheirPlates) {
  // Logged in through the messenger with the longest friend word.
  PYLKManager::getInstance()->setLoginResult(true, "tabs", "acc", "pay", "", 2);
  auto* friends = open<FriendLayer>(kGameStateFriend);
  ASSERT_NE(friends, nullptr);
  until([&] { return !game->isTouchProtected(); });
  for (int tab : {FriendLayer::kTabClose, FriendLayer::kTabMine, FriendLayer::kTabBlack, FriendLayer::kTabSearch,
                  FriendLayer::kTabRequests}) {
    SCOPED_TRACE(tab);
    friends->setCurrentTab(tab);
    frames(2);
    expectTabCaptionsOnPlates(friends, "friends");
    if (tab == FriendLayer::kTabClose) picture("tabs_friends_close");
  }
  picture("tabs_friends_requests");
  auto* chat = open<ChatLayer>(kGameStateChat);
  ASSERT_NE(chat, nullptr);
  expectTabCaptionsOnPlates(chat, "chat");
  PYLKManager::getInstance()->reset();
}

INSTANTIATE_TEST_SUITE_P(Classes, SocialLayout,
                         resolutionClasses(),
                         resolutionClassName);

}  // namespace
}  // namespace zr::test

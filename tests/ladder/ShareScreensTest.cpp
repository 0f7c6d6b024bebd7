// The share screens through the game scene and the SDK stand-in, each to a
// success and a failure.
// Cases: ShareScreens.CardShareSucceedsThenFails (the buttons hidden only for
// the picture, two shares in one second make two files), ShareScreens.TargetsByPlatform,
// ShareScreens.GuestCannotOpenIt, ShareScreens.PassLevelSharesWithTheHeadsThatFitOrScroll,
// ShareScreens.RankChangeKeepsItsFriendAndLeadsToTheShare (reached through
// the rank check with the close-friend ranks; its effects leave the cards
// clear).
#include <dirent.h>

#include <filesystem>

#include "LadderFixture.h"
#include "SdkFixture.h"
#include "app/ResourceHelper.h"
#include "app/ScreenshotUtil.h"
#include "app/dialogs/DialogText.h"
#include "animation/ZRCharaInst.h"
#include "app/util/AsyncNotificationCenter.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/UserData.h"
#include "engine/Clock.h"
#include "engine/Dictionary.h"
#include "engine/RenderTexture.h"
#include "engine/SoftwareRenderer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "platform/PYLKManager.h"
#include "screens/social/HeadView.h"
#include "screens/social/PassLevelShareLayer.h"
#include "screens/social/RankChangeViewLayer.h"
#include "screens/social/ShareKit.h"
#include "screens/social/ShareLayer.h"
#include "support/WindowLayout.h"

namespace zr::test {
namespace {

constexpr int kPemba = 1;
constexpr int kLumo = 2;

class ShareScreens : public LadderTest {
 protected:
  void SetUp() override {
    LadderTest::SetUp();
    // Screenshots go under this test's own folder (an earlier test's is gone).
    saved = engine::FileUtils::getInstance()->getWritablePath();
    engine::FileUtils::getInstance()->setWritablePath(workDir() + "/");
    AsyncNotificationCenter::getInstance()->start();
    callJava<void>(kSdkClass, "setInstalled", "(Z)V", JNI_TRUE);
    callJava<void>(kSdkClass, "setShareFlag", "(I)V", 0);
    journal(kSdkClass);
  }
  void TearDown() override {
    callJava<void>(kSdkClass, "setShareFlag", "(I)V", 0);
    engine::Clock::setSource(nullptr);
    PYLKManager::getInstance()->reset();
    // The path kept may be an earlier test's folder, gone by now: setting it
    // makes the folder again, so it is taken away again rather than left behind.
    std::error_code ec;
    const bool existed = std::filesystem::exists(saved, ec);
    engine::FileUtils::getInstance()->setWritablePath(saved);
    if (!existed) std::filesystem::remove_all(saved, ec);
    LadderTest::TearDown();
  }
  std::string saved;
  static void loginWith(int platform) {
    PYLKManager::getInstance()->setLoginResult(true, "sharer", "acc", "pay", "", platform);
  }
  // Shares through a button and waits for the scene's toast of the outcome.
  void shareAndExpect(engine::Node* screen, const char* button, bool succeed, const std::string& sdkCall) {
    callJava<void>(kSdkClass, "setShareFlag", "(I)V", succeed ? 0 : 5);
    tap(screen, button);
    std::vector<std::string> calls = journal(kSdkClass);
    bool sent = false;
    for (const std::string& c : calls) sent = sent || c.rfind(sdkCall, 0) == 0;
    std::string all;
    for (const std::string& c : calls) all += c + "\n";
    EXPECT_TRUE(sent) << sdkCall << " among:\n" << all << "toast: " << toast();
    drainSdk();
    const std::string wanted = loc(succeed ? "SNS_SHARE_SUCCESS" : "SNS_SHARE_FAIL");
    EXPECT_TRUE(until([&] { return toast() == wanted; })) << toast();
  }
  // The running scene drawn, as the window shows it.
  static engine::RenderTexture* render() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::RenderTexture* rt = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!rt) return nullptr;
    rt->beginWithClear(0.1f, 0.1f, 0.1f, 1);
    engine::Director::getInstance()->getRunningScene()->visit();
    rt->end();
    return rt;
  }
  // Pixels that differ between two drawings: inside the box of w, or with a
  // margin, in the frame of that width around the box lo..hi.
  static int changedIn(engine::RenderTexture* a, engine::RenderTexture* b, engine::ui::Widget* w) {
    const auto [lo, hi] = windowBox(w);
    return changedIn(a, b, lo, hi, 0);
  }
  static int changedIn(engine::RenderTexture* a, engine::RenderTexture* b, engine::Vec2 lo, engine::Vec2 hi,
                       int margin) {
    const int height = static_cast<int>(engine::Director::getInstance()->getWinSize().height);
    int changed = 0;
    const int x0 = static_cast<int>(lo.x) - margin, x1 = static_cast<int>(hi.x) + margin;
    const int y0 = static_cast<int>(lo.y) - margin, y1 = static_cast<int>(hi.y) + margin;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const bool inside = x >= lo.x && x < hi.x && y >= lo.y && y < hi.y;
        if (margin > 0 && inside) continue;
        const engine::Color4B p = a->getRenderer()->pixelAt(x, height - 1 - y);
        const engine::Color4B q = b->getRenderer()->pixelAt(x, height - 1 - y);
        changed += p.r != q.r || p.g != q.g || p.b != q.b;
      }
    }
    return changed;
  }
  // Once played out, the name's shine leaves nothing on the name, and the
  // glow looping on the player's card stays on the card, clear of its head,
  // name, level, combat value and rank.
  void expectEffectsLeaveTheCardsClear(RankChangeViewLayer* view) {
    ASSERT_TRUE(view->getNameShine() && view->getLoopAnimation());
    ASSERT_TRUE(view->getLoopAnimation()->isVisible()) << "the glow shows once the card has risen";
    engine::ui::Widget* panel = find(view, "my_view_panel");
    ASSERT_NE(panel, nullptr);
    for (int step = 0; step < 4; ++step) {
      frames(7);  // a few points of the glow's breath
      engine::RenderTexture* with = render();
      view->getNameShine()->setVisible(false);
      view->getLoopAnimation()->setVisible(false);
      engine::RenderTexture* without = render();
      view->getNameShine()->setVisible(true);
      view->getLoopAnimation()->setVisible(true);
      ASSERT_TRUE(with && without);
      for (const char* name : {"my_head_img", "my_name_text", "my_level_text", "my_combat_val_text", "my_rank_text"}) {
        engine::ui::Widget* w = find(view, name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(changedIn(with, without, w), 0) << name << " at step " << step;
      }
      EXPECT_GT(changedIn(with, without, panel), 0) << "the glow shows on the card, step " << step;
      // Outside the card: a band of the window above and below it.
      const auto [lo, hi] = windowBox(panel);
      EXPECT_EQ(changedIn(with, without, lo, hi, 8), 0) << "the glow stays on the card, step " << step;
    }
  }
  static int picturesIn(const std::string& folder) {
    int n = 0;
    if (DIR* d = opendir(folder.c_str())) {
      while (dirent* e = readdir(d)) n += std::string(e->d_name).find(".jpg") != std::string::npos;
      closedir(d);
    }
    return n;
  }
};

TEST_F(ShareScreens, CardShareSucceedsThenFails) {
  ASSERT_NE(openLadder(), nullptr);
  loginWith(kPemba);
  game->showShareView();
  auto* share = dynamic_cast<ShareLayer*>(game->layerByType(kGameStateShare, 0));
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->getParent(), game->getPopUpLayer());
  frames(3);
  shot("share_card");
  EXPECT_FALSE(shown(share, "head_frame_img")) << "Pemba shows no head of the player";
  EXPECT_EQ(text(share, "share_to_other_label"), DialogText::format("ShareToOthers", loc("PEMBA")));
  // Both shares in one second of the clock.
  engine::Clock::setSource([] { return int64_t{1798000000000}; });
  const int before = picturesIn(ScreenshotUtil::getPath());
  shareAndExpect(share, "share_to_friend_btn", true, "KXSendToPembaWithPhoto|0|");
  shareAndExpect(share, "share_to_others_btn", false, "KXSendToPembaWithPhoto|1|");
  EXPECT_EQ(picturesIn(ScreenshotUtil::getPath()), before + 2) << "no screenshot overwrote the other";
  for (const char* w : {"return_btn", "share_to_friend_btn", "share_to_others_btn", "mask_bg_down"}) {
    EXPECT_TRUE(shown(share, w)) << w << " is back after the picture";
  }
  tap(share, "return_btn");
  EXPECT_EQ(share->getParent(), nullptr);
}

TEST_F(ShareScreens, TargetsByPlatform) {
  struct Row {
    int platform;
    const char* chat;
    const char* feed;
    const char* feedName;
  };
  for (const Row& r : {Row{kLumo, "UI/share_960/iconbutton_lumo.png", "UI/share_960/iconbutton_ostra.png", "OSTRA"},
                       Row{kPemba, "UI/share_960/iconbutton_pemba.png", "UI/share_960/iconbutton_dalmarin.png", "PEMBA"}}) {
    loginWith(r.platform);
    game->showShareView();
    auto* share = dynamic_cast<ShareLayer*>(game->layerByType(kGameStateShare, 0));
    ASSERT_NE(share, nullptr);
    auto* chat = dynamic_cast<engine::ui::ImageView*>(find(share, "share_to_friend_img"));
    auto* feed = dynamic_cast<engine::ui::ImageView*>(find(share, "share_to_other_img"));
    EXPECT_EQ(chat->getTextureFile(), r.chat);
    EXPECT_EQ(feed->getTextureFile(), r.feed);
    EXPECT_EQ(text(share, "share_to_other_label"), DialogText::format("ShareToOthers", loc(r.feedName)));
    EXPECT_EQ(shown(share, "head_player_label"), r.platform == kLumo);
    share->removeFromParentAndCleanup(false);
  }
}

TEST_F(ShareScreens, GuestCannotOpenIt) {
  game->showShareView();
  frames(1);
  EXPECT_EQ(toast(), loc("GUEST_CANNOT_USE"));
  auto* share = dynamic_cast<ShareLayer*>(game->layerByType(kGameStateShare, 0));
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->getParent(), nullptr);
  // A share without a messenger login does nothing.
  share->tryShare(ShareKit::kSceneChat);
  EXPECT_TRUE(journal(kSdkClass).empty());
}

// Close friends who have not cleared big map 1.
void closeFriendsBehind(int count) {
  std::string list = "[";
  for (int i = 0; i < count; ++i) {
    list += (i ? "," : "") + std::string("{\"type\": 7, \"userId\": ") + std::to_string(5000 + i) +
            ", \"nick\": \"f" + std::to_string(i) + "\", \"openid\": \"open-" + std::to_string(i) +
            "\", \"level\": 9, \"completeGroupIds\": [2]}";
  }
  list += "]";
  GetGameData()->getFriendsData()->parseFriendsData(
      dynamic_cast<engine::Array*>(JsonUtil::getCCObjectFromString(list.c_str())));
}

TEST_F(ShareScreens, PassLevelSharesWithTheHeadsThatFitOrScroll) {
  ASSERT_NE(openLadder(), nullptr);
  MapInfoDat* map = GetMapInfoConfig()->getDatByID(10104);
  ASSERT_NE(map, nullptr);
  auto* pass = dynamic_cast<PassLevelShareLayer*>(game->layerByType(kGameStatePassLevelShare, 0));
  ASSERT_NE(pass, nullptr);

  closeFriendsBehind(3);
  game->showPassLevelShareView(map);
  ASSERT_EQ(pass->getParent(), game->getPopUpLayer());
  EXPECT_FALSE(find(pass, "share_to_friend_btn")->isEnabled()) << "no messenger login";
  engine::ui::ScrollView* heads = pass->getFriendList();
  std::vector<float> xs;
  for (engine::Node* n : heads->getInnerContainer()->getChildren()) {
    if (dynamic_cast<HeadView*>(n)) xs.push_back(n->getPosition().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{5, 69, 133}));
  EXPECT_FALSE(heads->isClippingEnabled());
  pass->removeFromParentAndCleanup(false);

  // Twelve heads do not fit: the row scrolls, clipped to its view.
  closeFriendsBehind(12);
  loginWith(kPemba);
  game->showPassLevelShareView(map);
  frames(3);
  shot("share_pass_level");
  EXPECT_TRUE(find(pass, "share_to_friend_btn")->isEnabled());
  EXPECT_EQ(heads->getInnerContainer()->getChildrenCount(), 12u);
  EXPECT_FLOAT_EQ(heads->getInnerContainerSize().width, 5 + 64 * 12);
  EXPECT_TRUE(heads->isClippingEnabled());
  EXPECT_EQ(text(pass, "title_label"), ResourceHelper::getBigMapName(1));
  shareAndExpect(pass, "share_to_friend_btn", true, "KXSendToPembaWithPhoto|1|");
  shareAndExpect(pass, "share_to_others_btn", false, "KXSendToPembaWithPhoto|0|");
  EXPECT_TRUE(shown(pass, "return_btn"));
  tap(pass, "return_btn");
  EXPECT_EQ(pass->getParent(), nullptr);
}

// The card comes the way play brings it: the player's best combat value
// passes the sample's close friend, and the scene's rank check shows it. The
// ranks are those of the close-friend ranking (the player just above the
// friend passed), not the ladder's.
TEST_F(ShareScreens, RankChangeKeepsItsFriendAndLeadsToTheShare) {
  ASSERT_NE(openLadder(), nullptr);
  loginWith(kPemba);
  mark();
  NetManager::getInstance()->requestFriendList();
  ASSERT_TRUE(waitFor("gamelogic.friendHandler.friendList"));
  FriendsData* friends = GetGameData()->getFriendsData();
  FriendMineData* mine = friends->getFriendMineData();
  ASSERT_NE(mine, nullptr);
  // The server has the request; the screen comes once its reply is read.
  ASSERT_TRUE(until([&] { return mine->getLevel() > 0; }));
  mine->setOpenId("sharer");
  for (const auto& who : {std::make_pair("sharer", "Aster"), std::make_pair("open-gwen", "Gwen")}) {
    PersonInfo person;
    person.openId = who.first;
    person.nickName = who.second;
    PYLKManager::getInstance()->addPersonInfo(person);
  }
  FriendData* passed = nullptr;
  for (const engine::DictElement& e : friends->getFriends()->elements()) {
    auto* f = static_cast<FriendData*>(e.object);
    if (f->getOpenId() == "open-gwen") passed = f;
  }
  ASSERT_NE(passed, nullptr) << "the sample's close friend";
  const unsigned int held = passed->getReferenceCount();
  const int combat = passed->getHighestCombatValue() + 100;
  UserData* user = GetGameData()->getUserData();
  ASSERT_GT(combat, user->getHighestCombatVal());
  user->setHighestCombatVal(combat);
  game->onCheckRankChange();
  auto* view = dynamic_cast<RankChangeViewLayer*>(game->layerByType(kGameStateRankChangeView, 0));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->getParent(), nullptr) << "passing a close friend shows the card";
  EXPECT_EQ(view->getFriend(), passed);
  EXPECT_GT(passed->getReferenceCount(), held) << "the screen keeps the friend it shows";
  EXPECT_EQ(text(view, "friend_name_text"), "Gwen");
  EXPECT_EQ(text(view, "my_name_text"), "Aster");
  EXPECT_EQ(text(view, "friend_level_text"), "Lv " + std::to_string(passed->getLevel()));
  EXPECT_EQ(text(view, "friend_combat_val_text"), std::to_string(passed->getHighestCombatValue()));
  EXPECT_EQ(text(view, "friend_rank_text"), "2");
  EXPECT_EQ(text(view, "my_rank_text"), "1");
  EXPECT_EQ(user->getCurrentRank(), 1);
  // The player's side: the level of the own record and the best combat value.
  EXPECT_EQ(text(view, "my_level_text"), "Lv " + std::to_string(GetGameData()->getPlayerData()->getLevel()));
  EXPECT_EQ(text(view, "my_combat_val_text"), std::to_string(combat));
  frames(45);
  shot("share_rank_change");
  EXPECT_TRUE(shown(view, "rankup_img"));
  EXPECT_TRUE(shown(view, "my_view_light_panel"));
  expectEffectsLeaveTheCardsClear(view);
  tap(view, "share_btn");
  auto* share = dynamic_cast<ShareLayer*>(game->layerByType(kGameStateShare, 0));
  ASSERT_NE(share, nullptr);
  EXPECT_NE(share->getParent(), nullptr);
  shareAndExpect(share, "share_to_friend_btn", true, "KXSendToPembaWithPhoto|0|");
  tap(share, "return_btn");
  tap(view, "next_btn");
  EXPECT_EQ(view->getParent(), nullptr);
}

}  // namespace
}  // namespace zr::test

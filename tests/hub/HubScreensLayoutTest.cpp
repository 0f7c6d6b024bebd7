// The hub's list and profile screens laid out in every resolution class
// (960 x 640, 1136 x 640, 1024 x 768): each opened through the game scene
// against the stand-in game server keeps every piece of its own inside the
// window, its tabs' captions on their plates and a captioned way back, and
// its picture goes to the test output (the mail detail filled with a mail
// from the list, on one background out to the window's edges, as the mail
// list and the items are); the profile's sound switches take a tap in every class.
#include <algorithm>
#include <string>
#include <tuple>

#include "HubFixture.h"
#include "app/SettingCache.h"
#include "app/UIDataSharer.h"
#include "data/model/GameData.h"
#include "data/model/MailData.h"
#include "data/model/MailsData.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "screens/hub/MailDetailLayer.h"
#include "screens/hub/PlayerInfoLayer.h"
#include "support/TextContrast.h"
#include "support/WindowCover.h"
#include "support/WindowLayout.h"

using namespace engine;

namespace zr::test {
namespace {

struct Screen {
  const char* name;
  int state;
  int sub;
  bool plain = false;  // drawn on its root's own colour out to the window's edges
};

class HubScreensLayout : public HubTest, public ::testing::WithParamInterface<std::tuple<Screen, ResolutionClass>> {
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
};

// The mail with the most rewards in the sample box, chosen as the mail list
// would choose it; 0 when the list never came.
int chooseFullestMail() {
  NetManager::getInstance()->requestMails();
  MailData* fullest = nullptr;
  GameServerSession::stepUntil(
      [&] {
        fullest = nullptr;
        Array* mails = GetGameData()->getMailsData()->getMails();
        if (!mails) return false;
        for (Ref* item : *mails) {
          auto* mail = dynamic_cast<MailData*>(item);
          if (mail && mail->getRewards() && (!fullest || mail->getRewards()->count() > fullest->getRewards()->count())) {
            fullest = mail;
          }
        }
        return fullest && fullest->getRewards()->count() > 0;
      },
      1.0f / 60);
  if (!fullest) return 0;
  UIDataSharer::getInstance()->setLastMailId(fullest->getMailId());
  return fullest->getMailId();
}

// The detail shows the chosen mail: its title above its text inside the
// text box, and its rewards on their panel with their counts.
void expectFilledMail(ui::Widget* root, MailData* mail) {
  auto* title = dynamic_cast<ui::Label*>(ui::Helper::seekWidgetByName(root, "detail_title"));
  auto* text = dynamic_cast<ui::Label*>(ui::Helper::seekWidgetByName(root, "detail_context"));
  ui::Widget* box = ui::Helper::seekWidgetByName(root, "detail_scrollview");
  ui::Widget* panel = ui::Helper::seekWidgetByName(root, "rewards_bg");
  ASSERT_TRUE(title && text && box && panel);
  EXPECT_TRUE(title->isVisible() && text->isVisible() && panel->isVisible());
  EXPECT_EQ(title->getStringValue(), mail->getTitle());
  EXPECT_EQ(text->getStringValue(), mail->getContent());
  const auto [boxLo, boxHi] = windowBox(box);
  const auto [titleLo, titleHi] = windowBox(title);
  const auto [textLo, textHi] = windowBox(text);
  EXPECT_GE(titleLo.x, boxLo.x - 0.5f);
  EXPECT_LE(titleHi.x, boxHi.x + 0.5f);
  EXPECT_LE(titleHi.y, boxHi.y + 0.5f) << "the title starts at the top of the box";
  EXPECT_GE(textLo.x, boxLo.x - 0.5f);
  EXPECT_LE(textHi.x, boxHi.x + 0.5f) << "the text wraps inside the box";
  EXPECT_LE(textHi.y, titleLo.y + 0.5f) << "the text below the title";
  const auto [panelLo, panelHi] = windowBox(panel);
  const int rewards = std::min<int>(static_cast<int>(mail->getRewards()->count()), MailDetailLayer::kRewardSlots);
  for (int i = 0; i < MailDetailLayer::kRewardSlots; ++i) {
    ui::Widget* slot = ui::Helper::seekWidgetByName(root, "reward_btn" + std::to_string(i));
    auto* count = dynamic_cast<ui::Label*>(ui::Helper::seekWidgetByName(root, "reward_num" + std::to_string(i)));
    ASSERT_TRUE(slot && count) << i;
    EXPECT_EQ(slot->isVisible(), i < rewards) << i;
    if (i >= rewards) continue;
    EXPECT_TRUE(count->isVisible()) << i;
    EXPECT_EQ(count->getStringValue().rfind("x", 0), 0u) << count->getStringValue();
    for (ui::Widget* w : {slot, static_cast<ui::Widget*>(count)}) {
      const auto [lo, hi] = windowBox(w);
      EXPECT_TRUE(lo.x >= panelLo.x - 0.5f && hi.x <= panelHi.x + 0.5f && lo.y >= panelLo.y - 0.5f &&
                  hi.y <= panelHi.y + 0.5f)
          << w->getName() << " on the rewards panel";
    }
  }
}

TEST_P(HubScreensLayout, StaysInsideTheWindow) {
  const Screen& s = std::get<0>(GetParam());
  // The detail opens on a mail picked from the list, as the list opens it.
  const int mailId = s.state == kGameStateMailDetail ? chooseFullestMail() : 0;
  if (s.state == kGameStateMailDetail) {
    ASSERT_NE(mailId, 0) << "the mail list came with a mail";
  }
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
  InsideWindowRule twoLevels;
  twoLevels.depth = 2;
  expectInsideWindow(root, s.name, twoLevels);
  expectTabCaptionsOnPlates(root, s.name);
  // The way back is a captioned button, not a bare plate.
  ui::Widget* back = nullptr;
  for (const char* name : {"return_btn", "exit_btn", "item_return_btn", "back_btn"}) {
    if (!back) back = find(root, name);
  }
  ASSERT_NE(dynamic_cast<ui::Button*>(back), nullptr);
  EXPECT_TRUE(hasCaption(back)) << back->getName();
  if (s.state == kGameStateLogin) {
    // The version keeps to the bottom right corner, as in the 960 design.
    ui::Widget* version = find(root, "version_label");
    ASSERT_NE(version, nullptr);
    Vec2 at = version->convertToWorldSpace(Vec2(version->getSize().width / 2, version->getSize().height / 2));
    EXPECT_FLOAT_EQ(win.width - at.x, 960 - 900);
    EXPECT_FLOAT_EQ(at.y, 24);
  }
  if (s.state == kGameStateMailDetail) {
    MailData* mail = nullptr;
    for (Ref* item : *GetGameData()->getMailsData()->getMails()) {
      auto* m = dynamic_cast<MailData*>(item);
      if (m && m->getMailId() == mailId) mail = m;
    }
    ASSERT_NE(mail, nullptr);
    expectFilledMail(root, mail);
    // One background from the window's edges to the boxes: no lighter frame
    // (a small picture's border stretched over the window) around them.
    RenderTexture* drawn = drawRunningScene();
    ASSERT_NE(drawn, nullptr);
    const int w = static_cast<int>(win.width), h = static_cast<int>(win.height);
    const int leftOfBox = static_cast<int>(windowBox(find(root, "detail_bg")).first.x) - 8;
    const Color4B inner = drawn->getRenderer()->pixelAt(leftOfBox, h / 2);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{1, h / 2}, std::pair{w / 2, 1}, std::pair{w - 2, h - 2}}) {
      const Color4B edge = drawn->getRenderer()->pixelAt(x, y);
      EXPECT_TRUE(edge.r == inner.r && edge.g == inner.g && edge.b == inner.b) << "at " << x << ", " << y;
    }
  }
  if (s.plain) expectPlainBackground(find(root, "root"), s.name);
  screenshot(std::string("layout_") + s.name + "_" + std::get<1>(GetParam()).name);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HubScreensLayout,
    ::testing::Combine(::testing::Values(Screen{"login", kGameStateLogin, 0},
                                         Screen{"activity", kGameStateActivity, 2},
                                         Screen{"tower", kGameStateInfinity, 0},
                                         Screen{"task", kGameStateTask, 1},
                                         Screen{"reward", kGameStateReward, 0},
                                         Screen{"mail", kGameStateNotice, 0, true},
                                         Screen{"maildetail", kGameStateMailDetail, 0, true},
                                         Screen{"playerinfo", kGameStatePlayerInfo, 0},
                                         Screen{"serveract", kGameStateServerAct, 0},
                                         Screen{"helper", kGameStateHelper, 0},
                                         Screen{"items", kGameStateItem, 0, true}),
                       resolutionClasses()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// The profile's sound switches take a tap in every class: each side turns
// its setting on or off and shows the lit picture, the other side the grey.
class ProfileSwitches : public HubTest, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  int resolutionClass() const override { return GetParam().type; }
};

TEST_P(ProfileSwitches, TurnTheSoundOffAndOn) {
  game->setNextState(kGameStatePlayerInfo, 0);
  ASSERT_TRUE(until([&] {
    return game->m_currentState == kGameStatePlayerInfo && game->getCurLayer() &&
           game->getFadeState() == kFadeStateIdle && !game->isTouchProtected();
  }));
  frames(10);
  Node* screen = game->getCurLayer();
  SettingCache* settings = SettingCache::getInstance();
  struct Side {
    const char* name;
    bool music, sfx;
  };
  for (const Side& side : {Side{"music_off_img", false, true}, Side{"sfx_off_img", false, false},
                           Side{"music_on_img", true, false}, Side{"sfx_on_img", true, true}}) {
    tap(screen, side.name);
    frames(2);
    EXPECT_EQ(settings->isMusicEnable(), side.music) << side.name;
    EXPECT_EQ(settings->isSfxEnable(), side.sfx) << side.name;
    // The picture tells the chosen side: lit for the chosen, grey for the other.
    auto picture = [&](const char* name) {
      auto* image = dynamic_cast<ui::ImageView*>(find(screen, name));
      return image ? image->getTextureFile() : std::string();
    };
    auto lit = [](bool on) { return on ? PlayerInfoLayer::kSwitchLit : PlayerInfoLayer::kSwitchDim; };
    EXPECT_EQ(picture("music_on_img"), lit(side.music)) << side.name;
    EXPECT_EQ(picture("music_off_img"), lit(!side.music)) << side.name;
    EXPECT_EQ(picture("sfx_on_img"), lit(side.sfx)) << side.name;
    EXPECT_EQ(picture("sfx_off_img"), lit(!side.sfx)) << side.name;
    EXPECT_TRUE(find(screen, side.name)->isBright()) << side.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, ProfileSwitches, resolutionClasses(), resolutionClassName);

}  // namespace
}  // namespace zr::test

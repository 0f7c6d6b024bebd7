// The world map's header in every resolution class against the stand-in game
// server: the star total's digits stand clear of their star picture and of
// the stamina meter, even at the widest total, and read on as one
// "gained/open" text; the luck count reads on its bar's track; each flag's count stands clear of its own star; the map-star gift's button, with its money
// box, is shown while a gift can be collected and not shown at all (nor
// touchable) once it is taken; the guide's main-quest button is not shown
// once every main quest is done; the map picture fills the window behind the
// header with the flags and ambient animations where they belong on it.
#include <functional>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "NetRecorder.h"
#include "animation/ZRCharaInst.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/QuestsData.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "network/NetManager.h"
#include "screens/hub/HelperLayer.h"
#include "screens/hub/MapFlagView.h"
#include "screens/hub/SelectMapLayer.h"
#include "support/TextContrast.h"
#include "support/WindowLayout.h"

using namespace engine;

namespace zr::test {
namespace {

constexpr const char* kGifts = "gamelogic.giftHandler.gifts";

class MapAndHelperLayout : public HubTest, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  int resolutionClass() const override { return GetParam().type; }

  SelectMapLayer* worldMap() {
    NetRecorder replies({"gamelogic.mapHandler.bigMapInfo", kGifts});
    auto* m = open<SelectMapLayer>(kGameStateSelectMap);
    EXPECT_TRUE(until([&] { return replies.count("gamelogic.mapHandler.bigMapInfo") && replies.count(kGifts); }));
    frames(2);
    return m;
  }
  // Sends a route with integer parameters and waits for its answer.
  void request(const std::string& route, const std::string& key, int value) {
    NetRecorder rec({route});
    Dictionary* params = Dictionary::create();
    if (!key.empty()) params->setObject(Integer::create(value), key);
    ASSERT_GT(NetManager::getInstance()->request(route.c_str(), params), 0);
    ASSERT_TRUE(until([&] { return rec.count(route) == 1; })) << route << "\n" << session.log();
  }
};

TEST_P(MapAndHelperLayout, StarTotalStandsClearOfItsStar) {
  SelectMapLayer* m = worldMap();
  ASSERT_NE(m, nullptr);
  auto* gained = dynamic_cast<ui::Label*>(find(m, "star1_label"));
  auto* open = dynamic_cast<ui::Label*>(find(m, "star2_label"));
  ASSERT_TRUE(gained && open);
  // The header's star, beside its labels (each flag has a star of its own).
  ui::Widget* star = nullptr;
  for (Node* n : gained->getParent()->getChildren()) {
    auto* w = dynamic_cast<ui::Widget*>(n);
    if (w && w->getName() == "star_img") star = w;
  }
  ASSERT_NE(star, nullptr);
  ASSERT_NE(gained->getStringValue(), "0") << "the sample player has stars";
  const auto [starLo, starHi] = windowBox(star);
  const auto [gainedLo, gainedHi] = windowBox(gained);
  const auto [openLo, openHi] = windowBox(open);
  // The label's box holds its 3-point stroke: a gap beyond it.
  EXPECT_GE(gainedLo.x - starHi.x, 6) << gained->getStringValue() << " against the star";
  // "/36" goes on from "29" without a gap or an overlap.
  EXPECT_NEAR(openLo.x, gainedHi.x, 1) << gained->getStringValue() << open->getStringValue();
  // Both stand level with the star.
  const float starMid = (starLo.y + starHi.y) / 2;
  EXPECT_NEAR((gainedLo.y + gainedHi.y) / 2, starMid, 1);
  EXPECT_NEAR((openLo.y + openHi.y) / 2, starMid, 1);
  screenshot(std::string("world_map_stars_") + GetParam().name);
  // The widest total there can be (every big map's stars) ends short of the
  // stamina meter beside it.
  ui::Widget* stamina = find(find(m, "strength_panel"), "img");
  ASSERT_NE(stamina, nullptr);
  Dictionary* all = Dictionary::create();
  for (int big = 1; big <= SelectMapLayer::kFlagCount; ++big) all->setObject(Integer::create(36), std::to_string(big));
  GetGameData()->getMapData()->parseBigMapData(all);
  m->refresh();
  EXPECT_LE(windowBox(open).second.x + 4, windowBox(stamina).first.x) << gained->getStringValue() << open->getStringValue();
  EXPECT_GE(windowBox(gained).first.x - windowBox(star).second.x, 6) << gained->getStringValue();
  // Each flag's own count likewise starts past its small star.
  for (int i = 0; i < SelectMapLayer::kFlagCount; ++i) {
    MapFlagView* flag = m->getFlag(i);
    auto* count = dynamic_cast<ui::Label*>(find(flag, "star_label"));
    ui::Widget* small = find(flag, "star_img");
    ASSERT_TRUE(count && small);
    EXPECT_GE(windowBox(count).first.x - windowBox(small).second.x, 3) << "flag " << i << ": " << count->getStringValue();
    EXPECT_LE(windowBox(count).second.x, windowBox(flag).second.x) << "flag " << i << ": " << count->getStringValue();
  }
  screenshot(std::string("world_map_stars_widest_") + GetParam().name);
}

// The luck count in the header reads on its bar's dark track, not on the
// map's green beside a near-empty bar.
TEST_P(MapAndHelperLayout, LuckCountReadsOnItsTrack) {
  SelectMapLayer* m = worldMap();
  ASSERT_NE(m, nullptr);
  auto* count = dynamic_cast<ui::Label*>(find(find(m, "lucky_root"), "label1"));
  ASSERT_NE(count, nullptr);
  ASSERT_TRUE(count->isVisible());
  RenderTexture* drawing = drawRunningScene();
  ASSERT_NE(drawing, nullptr);
  EXPECT_GE(contrastBeside(drawing, count), 4.5) << count->getStringValue();
}

// The map picture reaches from the window's bottom to its top (no plain band
// under the header), and the flags and ambient animations keep their places
// on it: the same offsets from the picture's middle in every class.
TEST_P(MapAndHelperLayout, MapPictureFillsTheWindowUnderItsFlags) {
  SelectMapLayer* m = worldMap();
  ASSERT_NE(m, nullptr);
  ui::Widget* picture = find(m, "map_picture");
  ASSERT_NE(picture, nullptr);
  const auto [lo, hi] = windowBox(picture);
  const Size win = Director::getInstance()->getWinSize();
  EXPECT_LE(lo.y, 0.5f);
  EXPECT_GE(hi.y, win.height - 0.5f);
  const float middle = picture->getPositionY();
  struct Placed {
    const char* what;
    float y, fromMiddle;  // as laid out on the 640-tall map: its y less 320
  };
  std::vector<Placed> placed = {{"flag 1", m->getFlag(0)->getPositionY(), 64 - 320},
                                {"flag 13", m->getFlag(12)->getPositionY(), 50 - 320}};
  std::function<void(Node*)> ambient = [&](Node* n) {
    for (Node* child : n->getChildren()) {
      auto* ani = dynamic_cast<zr::animation::ZRCharaInst*>(child);
      if (ani && ani->getCurrentAnimationName() == "ui_mapeffect_a")
        placed.push_back({"ui_mapeffect_a", ani->getPositionY(), 640 - 490 - 320});
      if (ani && ani->getCurrentAnimationName() == "ui_mapeffect_h")
        placed.push_back({"ui_mapeffect_h", ani->getPositionY(), 640 - 148 - 320});
      ambient(child);
    }
  };
  ambient(m->getScrollView()->getInnerContainer());
  ASSERT_EQ(placed.size(), 4u);
  for (const Placed& p : placed) EXPECT_FLOAT_EQ(p.y - middle, p.fromMiddle) << p.what;
  screenshot(std::string("world_map_picture_") + GetParam().name);
}

TEST_P(MapAndHelperLayout, GiftButtonShowsOnlyWhileAGiftCanBeCollected) {
  request("gamelogic.testHandler.giftComplete", "gid", 0);
  SelectMapLayer* m = worldMap();
  ASSERT_NE(m, nullptr);
  ui::Button* gift = m->getRewardButton();
  ASSERT_TRUE(gift->isVisible() && gift->isEnabled());
  ASSERT_NE(m->getRewardAnimation(), nullptr);
  EXPECT_EQ(m->getRewardAnimation()->getParent(), gift);
  EXPECT_EQ(m->getRewardAnimation()->getCurrentAnimationName(), "ui_moneybox");
  screenshot(std::string("world_map_gift_") + GetParam().name);

  NetRecorder claimed({"gamelogic.giftHandler.giftGainReward"});
  tap(m, "get_reward_btn");
  ASSERT_TRUE(until([&] { return claimed.count("gamelogic.giftHandler.giftGainReward") == 1; }));
  frames(2);
  EXPECT_FALSE(gift->isVisible());
  EXPECT_FALSE(gift->isEnabled());
  // The next gift list holds the gift as taken: still not shown.
  request(kGifts, "", 0);
  frames(2);
  EXPECT_FALSE(gift->isVisible());
  EXPECT_FALSE(gift->isEnabled());
  for (Node* n : game->getPopUpLayer()->getChildren()) {
    if (auto* dialog = dynamic_cast<PopUpAnimationLayer*>(n)) dialog->hideAnimation();
  }
  frames(30);
  screenshot(std::string("world_map_no_gift_") + GetParam().name);
  // Where the button stood a tap opens nothing.
  mark();
  tapAt(centreOf(gift));
  frames(5);
  EXPECT_FALSE(received("gamelogic.giftHandler.giftGainReward"));
}

TEST_P(MapAndHelperLayout, GuideShowsNoQuestButtonWithoutAMainQuest) {
  NetRecorder quests({"gamelogic.questHandler.quests"});
  auto* guide = open<HelperLayer>(kGameStateHelper);
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(until([&] { return quests.count("gamelogic.questHandler.quests") > 0; }));
  frames(2);
  ui::Widget* button = find(guide, "Button_13");
  ASSERT_TRUE(button && button->isVisible());
  expectCaptionOnPlate(button, "guide");
  screenshot(std::string("helper_quest_") + GetParam().name);
  GetGameData()->getQuestsData()->getQuests()->removeAllObjects();
  NotificationCenter::getInstance()->postNotification("onQuestChange", nullptr);
  frames(2);
  EXPECT_FALSE(button->isVisible());
  EXPECT_FALSE(button->isEnabled());
  screenshot(std::string("helper_no_quest_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Classes, MapAndHelperLayout, resolutionClasses(), resolutionClassName);

}  // namespace
}  // namespace zr::test

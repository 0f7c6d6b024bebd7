// The rewards screen opened through the game scene against the stand-in
// game server: the gift list with ready gifts first and the month-card row
// for a player without one (its go button opens the recharge tab), a ready
// gift claimed once for a double tap with its reward in the dialog, a ready
// gift's texts readable on its lit plate, the rank gifts showing what their
// rank pays, and the sign-in grid signing today's tile once.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "RewardsRoad.h"
#include "data/config/InfiRewardConfig.h"
#include "data/config/LadderRewardConfig.h"
#include "data/config/SignInConfig.h"
#include "data/model/GameData.h"
#include "app/util/StringUtil.h"
#include "data/model/GiftDailyInfiLevelData.h"
#include "data/model/GiftData.h"
#include "data/model/GiftLadderDailyData.h"
#include "data/model/GiftsData.h"
#include "data/model/SignInData.h"
#include "engine/Array.h"
#include "engine/LabelTTF.h"
#include "engine/RenderTexture.h"
#include "engine/SoftwareRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/RewardLayer.h"
#include "screens/hub/SignView.h"
#include "screens/hub/TaskCell.h"
#include "screens/shop/ShopLayer.h"
#include "support/WindowLayout.h"

using namespace engine;
using zr::test::RewardsRoad;

namespace {

// Matched whole against the route of each request the server received, so a changed route name
// makes the waits time out and the counts read zero.
constexpr const char* kGifts = "gamelogic.giftHandler.gifts";
constexpr const char* kGain = "gamelogic.giftHandler.giftGainReward";
constexpr const char* kSignIn = "gamelogic.giftHandler.signIn";

// Adds the steps shared by the gift and sign-in tests to the running scene. Rows are found by gift
// type, not by fixed position, because the list order depends on each gift's state.
class RewardScreen : public RewardsRoad {
 protected:
  // The gift request is awaited before the touch shield, since a shield check alone could pass
  // before anything was sent. The checks here don't stop the test, so a null screen is still
  // returned and each caller must assert on it.
  RewardLayer* openScreen() {
    RewardLayer* screen = open<RewardLayer>(kGameStateReward);
    EXPECT_NE(screen, nullptr);
    EXPECT_TRUE(serverGot(kGifts));
    EXPECT_TRUE(until([&] { return !game->isTouchProtected(); }));
    frames(2);
    return screen;
  }
  // Gives the first match's index in the shown gifts, or -1 if the type isn't listed. The index
  // holds only until the list changes, so look it up again after a claim.
  static int rowOfType(RewardLayer* screen, int type) {
    Array* shown = screen->getShownGifts();
    for (unsigned int i = 0; i < shown->count(); ++i) {
      if (static_cast<GiftData*>(shown->objectAtIndex(i))->getType() == type) return static_cast<int>(i);
    }
    return -1;
  }
  // Takes an index into the shown gifts, which getRow turns into the table's own index. The result
  // is null when the table has no cell for that row, as can happen for one scrolled out of view.
  static TaskCell* cellOfRow(RewardLayer* screen, int row) {
    TableViewCell* cell = screen->getTableView()->cellAtIndex(static_cast<unsigned int>(screen->getRow(row)));
    return cell ? dynamic_cast<TaskCell*>(cell->getChildByTag(RewardLayer::kCellTag)) : nullptr;
  }
};

TEST_F(RewardScreen, GiftsListReadyFirstAndAReadyGiftIsClaimedOnceForADoubleTap) {
  RewardLayer* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  Array* shown = screen->getShownGifts();
  // Strength, VIP, two ladder, tower and the month card; never the map stars or the sign-in.
  ASSERT_EQ(shown->count(), 6u);
  EXPECT_EQ(rowOfType(screen, kGiftTypeMapStar), -1);
  EXPECT_EQ(rowOfType(screen, kGiftTypeSignIn), -1);
  EXPECT_NE(rowOfType(screen, kGiftTypeMonthCard), -1);
  // Starts at 1 so that i - 1 is valid. States may repeat but never rise down the list: 1, 1, 0
  // passes and 0, 1 fails.
  for (unsigned int i = 1; i < shown->count(); ++i) {
    EXPECT_GE(static_cast<GiftData*>(shown->objectAtIndex(i - 1))->getState(),
              static_cast<GiftData*>(shown->objectAtIndex(i))->getState());
  }
  screenshot("reward_gifts");

  int vip = rowOfType(screen, kGiftTypeVipDaily);
  ASSERT_GE(vip, 0);
  ASSERT_EQ(static_cast<GiftData*>(shown->objectAtIndex(vip))->getState(), 1);
  TaskCell* cell = cellOfRow(screen, vip);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->getIsCellEnable());
  EXPECT_EQ(cell->getGift()->getType(), kGiftTypeVipDaily);
  frames(1);
  // Only requests from here on are counted, so the count below covers just the two taps.
  mark();
  Vec2 at = centreOf(cell);
  // tapNow rather than tapAt: tapAt would wait for the shield to drop, letting the first claim
  // finish before the second tap. No frame runs between these two, and the second uses another
  // touch id.
  tapNow(at);
  tapNow(at, 2);
  auto* loot = dynamic_cast<ChallengeLootPopUp*>(game->popupByType(kPopUpChallengeLoot));
  ASSERT_NE(loot, nullptr);
  // The popup object can exist without being on show, so having a parent is the sign that it is
  // displayed. The wait also steps the network, which lets the claim's reply arrive before the
  // requests are counted.
  ASSERT_TRUE(until([&] { return loot->getParent() != nullptr; }));
  EXPECT_EQ(countRoute(kGain), 1u);
  EXPECT_TRUE(screen->getClaimingRewards().empty());
  frames(30);
  screenshot("reward_gift_claimed");
  EXPECT_EQ(rowOfType(screen, kGiftTypeVipDaily), -1);  // claimed: gone from the list
}

// A ready gift's plate is lit; its fixed-colour texts stand out from it
// (read just right of each text's box, where no letter reaches).
TEST_F(RewardScreen, AReadyGiftsTextsStandOutFromItsPlate) {
  RewardLayer* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  int vip = rowOfType(screen, kGiftTypeVipDaily);
  ASSERT_GE(vip, 0);
  TaskCell* cell = cellOfRow(screen, vip);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->getIsCellEnable());
  Size win = Director::getInstance()->getWinSize();
  // As large as the window, so window coordinates can be used as pixel positions without scaling.
  RenderTexture* rt = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
  ASSERT_NE(rt, nullptr);
  rt->beginWithClear(0.1f, 0.1f, 0.1f, 1);
  Director::getInstance()->getRunningScene()->visit();
  rt->end();
  // Relative luminance from 0 for black to 1 for white: each channel is made linear first, then
  // weighted, with weights that add up to 1.
  auto luminance = [](int r, int g, int b) {
    auto channel = [](int c) {
      const double v = c / 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  };
  for (const char* name : {"task_name", "task_desc", "reward_title"}) {
    auto* label = dynamic_cast<ui::Label*>(engine::ui::Helper::seekWidgetByName(cell, name));
    ASSERT_NE(label, nullptr) << name;
    // An empty text has nothing to read and its box gives no useful sampling point.
    if (label->getStringValue().empty()) continue;
    const auto [lo, hi] = zr::test::windowBox(label);
    // The box is measured from the bottom and the pixel rows from the top, hence the flip: in a
    // window 640 high, a text centred at y 100 is read at row 640 - 1 - 100 = 539.
    const Color4B back = rt->getRenderer()->pixelAt(static_cast<int>(hi.x) + 2,
                                                    static_cast<int>(win.height) - 1 - static_cast<int>((lo.y + hi.y) / 2));
    const Color3B ink = label->getLabelRenderer()->getFontFillColor();
    const double a = luminance(ink.r, ink.g, ink.b), b = luminance(back.r, back.g, back.b);
    // Taking the larger value on top makes the ratio work for light on dark and dark on light.
    // Luminances 0.5 and 0.1 give 0.55 / 0.15, about 3.7, and pass; 0.3 and 0.1 give about 2.3 and
    // fail.
    EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 3.0) << name << " against its plate";
  }
  screenshot("reward_ready_gift_texts");
}

// The rank gifts pay their rank's band of the reward tables, and the row
// shows each reward after its reward caption.
struct RankGift {
  // Ends up in both the test's name and the screenshot's file name, so it must be unique and use
  // only letters, digits and underscores.
  const char* name;
  int type;
};

class RankGiftRow : public RewardScreen, public ::testing::WithParamInterface<RankGift> {
 protected:
  // The band holding the gift's rank in the table the client ships.
  static std::map<int, int> bandOf(GiftData* gift) {
    // Reward id to amount. It stays empty for a gift of neither class below or a tower rank
    // outside all bands, which the test treats as a failure.
    std::map<int, int> out;
    if (auto* tower = dynamic_cast<GiftDailyInfiLevelData*>(gift)) {
      for (InfiRewardDat* row : GetInfiRewardConfig()->getList()) {
        // Both ends are inclusive, and the up bound is the smaller number: rank 5 lies in a band
        // from 1 to 10. Each matching row adds one reward.
        if (tower->getRank() >= row->getUpBound() && tower->getRank() <= row->getBottomBound()) {
          out[row->getRewardId()] = row->getRewardNum();
        }
      }
    } else if (auto* ladder = dynamic_cast<GiftLadderDailyData*>(gift)) {
      // Needed only as output arguments of getReward; their values aren't used.
      int from = 0, to = 0;
      std::vector<int> v = StringUtil::getIntArrayFromStrSeparatedByChar(
          GetLadderRewardConfig()->getReward(ladder->getRank(), from, to), ';');
      // The list alternates id and amount: "3;10;5;20" becomes 3 to 10 and 5 to 20. Testing i + 1
      // skips an unpaired last value and copes with an empty list.
      for (size_t i = 0; i + 1 < v.size(); i += 2) out[v[i]] = v[i + 1];
    }
    return out;
  }
};

TEST_P(RankGiftRow, ShowsTheRewardsOfItsRank) {
  RewardLayer* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  int row = rowOfType(screen, GetParam().type);
  ASSERT_GE(row, 0);
  auto* gift = static_cast<GiftData*>(screen->getShownGifts()->objectAtIndex(static_cast<unsigned int>(row)));
  const std::map<int, int> band = bandOf(gift);
  // Without this, two empty maps would compare equal and the loop over the labels would check
  // nothing.
  ASSERT_FALSE(band.empty()) << "the sample rank lies in a band";
  EXPECT_EQ(gift->getRewards(), band);
  // The row may lie below the first page.
  TaskCell* cell = cellOfRow(screen, row);
  if (!cell) {
    screen->getTableView()->setContentOffset(screen->getTableView()->maxContainerOffset());
    frames(2);
    cell = cellOfRow(screen, row);
  }
  ASSERT_NE(cell, nullptr);
  int i = 0;
  // The map runs in ascending id, so the row must fill its slots in that order too: for 3 to 10
  // and 5 to 20, reward_label0 reads "x10" and reward_label1 "x20". At most three slots are
  // checked.
  for (const auto& [id, count] : band) {
    if (i == 3) break;
    auto* label = dynamic_cast<ui::Label*>(ui::Helper::seekWidgetByName(cell, "reward_label" + std::to_string(i)));
    ui::Widget* box = ui::Helper::seekWidgetByName(cell, "reward_container" + std::to_string(i));
    ASSERT_TRUE(label && box) << i;
    EXPECT_TRUE(label->isVisible()) << id;
    EXPECT_EQ(label->getStringValue(), "x" + std::to_string(count)) << id;
    // One visible child in the container is enough; which picture it shows isn't checked.
    bool picture = false;
    for (Node* child : box->getChildren()) picture = picture || child->isVisible();
    EXPECT_TRUE(picture) << "the picture of " << id;
    ++i;
  }
  screenshot(std::string("reward_rank_gift_") + GetParam().name);
}

// Each entry runs as a separate test with its own session and scene, named by the entry's name.
INSTANTIATE_TEST_SUITE_P(Gifts, RankGiftRow,
                         ::testing::Values(RankGift{"ladder_daily", kGiftTypeLadderDaily},
                                           RankGift{"ladder_best", kGiftTypeLadderHighest},
                                           RankGift{"tower_daily", kGiftTypeTowerDaily}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardScreen, TheMonthCardRowsGoButtonOpensTheRechargeTab) {
  RewardLayer* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  int row = rowOfType(screen, kGiftTypeMonthCard);
  ASSERT_GE(row, 0);
  // The month card is the last row: scroll the list to its end.
  TableView* table = screen->getTableView();
  table->setContentOffset(table->maxContainerOffset());
  frames(2);
  TaskCell* cell = cellOfRow(screen, row);
  ASSERT_NE(cell, nullptr);
  ui::Widget* go = engine::ui::Helper::seekWidgetByName(cell, "go_btn");
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->isVisible());
  screenshot("reward_month_card");
  tapAt(centreOf(go));
  // Declared as a std::function so that it can call itself. It searches depth first from the
  // scene, so the shop is found wherever it hangs in the tree.
  std::function<ShopLayer*(Node*)> shownShop = [&](Node* n) -> ShopLayer* {
    if (auto* shop = dynamic_cast<ShopLayer*>(n)) return shop;
    for (Node* child : n->getChildren()) {
      if (ShopLayer* shop = shownShop(child)) return shop;
    }
    return nullptr;
  };
  ASSERT_TRUE(until([&] { return shownShop(game) != nullptr; })) << "the shop is shown";
  ShopLayer* shop = shownShop(game);
  EXPECT_EQ(shop->getCurrentTag(), 1);
}

TEST_F(RewardScreen, SignInGridSignsTodaysTileOnce) {
  RewardLayer* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  // A fatal check inside tap only leaves tap itself; the wrapper makes this test stop as well.
  ASSERT_NO_FATAL_FAILURE(tap(rootOf(screen), "tag_button1"));
  ASSERT_EQ(screen->getTab(), RewardLayer::kTabSign);
  frames(2);
  ASSERT_NE(GetGameData()->getGiftsData()->getSignInData(), nullptr);
  int month = GetGameData()->getGiftsData()->getSignInData()->getMonth();
  size_t rows = GetSignInConfig()->getDatsByMonth(month).size();
  // Tiles 0 and 1 are both examined after signing, so the month needs at least two rows.
  ASSERT_GT(rows, 1u);
  for (int i = 0; i < RewardLayer::kSignTiles; ++i) {
    SignView* tile = screen->getSignTile(i);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isVisible());
    // Tiles past the month's last row stay visible but carry no row: with 20 rows, tile 19 has one
    // and tile 20 doesn't.
    EXPECT_EQ(tile->getRow() != nullptr, static_cast<size_t>(i) < rows) << i;
    EXPECT_FALSE(tile->isSigned()) << i;
  }
  EXPECT_FALSE(screen->getTableView()->isVisible());
  screenshot("reward_sign_grid");

  mark();
  ASSERT_NO_FATAL_FAILURE(tap(rootOf(screen), "gain_button"));
  // The request must be seen first; the shield could still be down just after the tap, and waiting
  // on it alone would then end too early.
  ASSERT_TRUE(serverGot(kSignIn));
  ASSERT_TRUE(until([&] { return !game->isTouchProtected(); }));
  frames(60);  // the check stamp plays out
  // With nothing signed before, the stamp belongs on the first tile alone and the count goes from
  // 0 to 1.
  EXPECT_TRUE(screen->getSignTile(0)->isSigned());
  EXPECT_FALSE(screen->getSignTile(1)->isSigned());
  EXPECT_EQ(GetGameData()->getGiftsData()->getSignInData()->getTimes(), 1);
  screenshot("reward_signed");

  // Already signed today: only the toast, no second request.
  if (auto* dialog = game->popupByType(kPopUpChallengeLoot)) {
    // Takes the reward dialog off the scene so that it can't catch the next tap. It may already
    // have no parent, hence the check.
    if (dialog->getParent()) dialog->removeFromParentAndCleanup(false);
  }
  mark();
  ASSERT_NO_FATAL_FAILURE(tap(rootOf(screen), "gain_button"));
  // A request that should not come gives nothing to wait for, so a fixed number of frames passes
  // before counting.
  frames(5);
  EXPECT_EQ(countRoute(kSignIn), 0u);
}

}  // namespace

// The sign-in tiles of a month laid out as the rewards screen lays them
// (seven columns, four rows) in a running game scene: each tile shows its
// day's reward and the VIP-double mark; signing a day stamps the tile and
// shows the day's reward in the reward dialog, doubled (with the VIP mark
// to play) only from the row's VIP level on.
#include "RewardsRoad.h"
#include "app/widgets/ObjView.h"
#include "data/config/SignInConfig.h"
#include "data/config/SignInDat.h"
#include "data/model/GameData.h"
#include "data/model/VipData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/SignView.h"

using namespace engine;
using zr::test::RewardsRoad;

namespace {

struct SignCase {
  int vipLevel;
  const char* count;
  bool vipPlay;
};

class SignDay : public RewardsRoad, public ::testing::WithParamInterface<SignCase> {
 protected:
  // Month 1's tiles on a panel of the screen's size, the first `signedDays` signed.
  std::vector<SignView*> layOut(int signedDays) {
    ui::Layout* panel = ui::Layout::create();
    panel->setSize(Size(860, 420));
    panel->setPosition(Vec2(50, 60));
    group = ui::TouchGroup::create();
    group->setTouchPriority(-70);
    group->addWidget(panel);
    game->addChild(group, 1);
    const std::vector<SignInDat*>& rows = GetSignInConfig()->getDatsByMonth(1);
    std::vector<SignView*> tiles;
    for (int j = 0; j < 25; ++j) {
      SignView* tile = SignView::create();
      tile->setPosition(Vec2(66 + 117 * (j % 7) - 55, 336 - 89 * (j / 7) - 43));
      if (j < static_cast<int>(rows.size())) tile->load(rows[j]);
      tile->setIsSigned(j < signedDays);
      panel->addChild(tile, 3);
      tiles.push_back(tile);
    }
    return tiles;
  }
  ui::TouchGroup* group = nullptr;
};

TEST_P(SignDay, SigningShowsTheDaysRewardDoubledFromItsVipLevel) {
  GetGameData()->getVipData()->setVipLv(GetParam().vipLevel);
  std::vector<SignView*> tiles = layOut(1);
  SignView* day2 = tiles[1];
  ASSERT_NE(day2->getRow(), nullptr);
  ASSERT_EQ(day2->getRow()->getDoubleVip(), 2);
  EXPECT_TRUE(ui::Helper::seekWidgetByName(day2, "doubleimg")->isVisible());
  EXPECT_FALSE(day2->isSigned());
  EXPECT_TRUE(tiles[0]->isSigned());

  day2->playAnimation();
  auto* loot = dynamic_cast<ChallengeLootPopUp*>(game->popupByType(kPopUpChallengeLoot));
  ASSERT_EQ(loot->getParent(), game->getTopPopUpLayer());
  EXPECT_EQ(loot->getRewardIcon(0)->getObjId(), day2->getRow()->getObjId());
  EXPECT_EQ(loot->getRewardNum(0)->getStringValue(), GetParam().count);
  EXPECT_EQ(loot->getVipPlay(), GetParam().vipPlay);
  frames(60);  // the stamp plays out and the dialog has shown
  EXPECT_TRUE(day2->isSigned());
  EXPECT_EQ(ui::Helper::seekWidgetByName(loot->getRootPanel(), "vip_img")->isVisible(), GetParam().vipPlay);
  if (GetParam().vipPlay) {
    screenshot("sign_reward_vip");
    ASSERT_NO_FATAL_FAILURE(tap(loot->getRootPanel(), "button"));
    ASSERT_TRUE(until([&] { return loot->getParent() == nullptr; }));
    screenshot("sign_grid");
  }
}

INSTANTIATE_TEST_SUITE_P(Vip, SignDay,
                         ::testing::Values(SignCase{1, "x20", false}, SignCase{2, "x40", true}));

}  // namespace

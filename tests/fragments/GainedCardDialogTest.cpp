// The gained-card dialog where the opening-server activities use it: a
// claimed activity whose rewards hold a five-star card shows that card first
// and the reward dialog only once the card's dialog has closed.
#include "FragmentsFixture.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/ServerActLayer.h"

using namespace engine;

namespace zr::test {
namespace {

constexpr int kCardRewardAct = 2;  // rewards card 14002

class GainedCardDialog : public FragmentsTest {};

TEST_F(GainedCardDialog, ServerActivityShowsTheCardBeforeTheRewards) {
  auto* screen = open<ServerActLayer>(kGameStateServerAct);
  ASSERT_NE(screen, nullptr);
  ASSERT_GT(NetManager::getInstance()->requestServerActComplete(kCardRewardAct), 0);
  ASSERT_TRUE(waitFor("gamelogic.testHandler.openServerActComplete"));
  frames(5);
  ASSERT_GT(NetManager::getInstance()->requestOpenServerActGainRewards(kCardRewardAct), 0);
  ASSERT_TRUE(until([&] { return shown<QuestGainCardPopUp>() != nullptr; })) << session.log();
  QuestGainCardPopUp* gained = shown<QuestGainCardPopUp>();
  EXPECT_EQ(gained->getCardType(), 14002);
  EXPECT_EQ(shown<ChallengeLootPopUp>(), nullptr);
  frames(20);
  shot("server_act_gained_card");
  until([&] { return gained->isAnimationEnded(); });
  // The share button keeps the dialog; a tap elsewhere closes it.
  EXPECT_TRUE(gained->getShareButton()->isEnabled());
  EXPECT_TRUE(gained->getShareButton()->isBright());
  tapAt(centreOf(gained->getShareButton()));
  frames(5);
  EXPECT_EQ(shown<QuestGainCardPopUp>(), gained);
  tapAt(Vec2(100, 100));
  ASSERT_TRUE(until([&] { return shown<ChallengeLootPopUp>() != nullptr; }));
  EXPECT_EQ(shown<QuestGainCardPopUp>(), nullptr);
}

}  // namespace
}  // namespace zr::test

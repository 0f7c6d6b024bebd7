// The close-friend tab and the challenge result against the stand-in game
// server. Cases: the tab's rows ranked by combat value with the player's own
// record, its width and counter; the own record's collection sent once for
// a double tap, then its countdown; a challenge switching once to the
// challenge battle with the friend and the reward of the moment captured;
// each refusal's toast, the daily limit first; a row without a card after
// one with a card; the result dialog for a win and a loss reading the
// captured reward, shown once.
#include "FriendsRoad.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/FriendBattleData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "screens/social/CloseFriendCellView.h"
#include "screens/social/FriendFightResultPopup.h"
#include "screens/social/FriendLayer.h"

using namespace engine;
using zr::test::FriendsRoad;

namespace {

constexpr const char* kGain = "gamelogic.snsLumoHandler.gainProduceMoney";
FriendsData* friends() { return GetGameData()->getFriendsData(); }

class CloseFriends : public FriendsRoad {
 protected:
  FriendLayer* openCloseTab() {
    auto* screen = open<FriendLayer>(kGameStateFriend);
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    // The tests read Gwen (3003) and the player's own row: without them there is nothing to test.
    const bool listed =
        until([&] { return friends()->getFriendById(3003) && friends()->getFriendMineData()->isValid(); });
    EXPECT_TRUE(listed);
    if (!listed) return nullptr;
    tap(screen, "tag_button1");
    frames(2);
    EXPECT_EQ(screen->getCurrentTab(), FriendLayer::kTabClose);
    return screen;
  }
  CloseFriendCellView* row(FriendLayer* screen, int pos) {
    frames(1);
    return rowAt<CloseFriendCellView>(screen->getTable(), pos, FriendLayer::kRowTag);
  }
  // The challenge reply as the friend challenge battle receives it.
  static void challengeReply(int friendId, int result) {
    Dictionary* reply = Dictionary::create();
    reply->setObject(Integer::create(200), std::string("code"));
    Dictionary* battle = Dictionary::create();
    battle->setObject(Integer::create(result), std::string("result"));
    reply->setObject(battle, std::string("battle"));
    Dictionary* request = Dictionary::create();
    request->setObject(Integer::create(friendId), std::string("friendId"));
    reply->setObject(request, std::string("request"));
    NetManager::getInstance()->responseChallengeCloseFriend(reply);
  }
  FriendFightResultPopup* resultDialog() const {
    for (Node* n : game->getPopUpLayer()->getChildren()) {
      if (auto* d = dynamic_cast<FriendFightResultPopup*>(n)) return d;
    }
    return nullptr;
  }
};

TEST_F(CloseFriends, RankedRowsAndTheOwnCollectionSentOnce) {
  FriendLayer* screen = openCloseTab();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->getShownList()->count(), 2u);
  EXPECT_EQ(screen->getTable()->getViewSize().width, 846);
  EXPECT_EQ(textOf(screen, "friend_num_label"), "今日挑战：0/10");
  EXPECT_TRUE(find(screen, "code_bg_image")->isVisible());
  CloseFriendCellView* gwen = row(screen, 0);
  CloseFriendCellView* mine = row(screen, 1);
  ASSERT_NE(gwen, nullptr);
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(gwen->getFriend(), nullptr);
  EXPECT_NE(mine->getMine(), nullptr);
  EXPECT_EQ(dynamic_cast<ui::ImageView*>(find(gwen, "rank_img"))->getTextureFile(), "UI/pvp_960/rank1.png");
  EXPECT_EQ(dynamic_cast<ui::ImageView*>(find(mine, "rank_img"))->getTextureFile(), "UI/pvp_960/rank2.png");
  EXPECT_EQ(textOf(gwen, "battle_value_label"), "3600");
  EXPECT_EQ(textOf(gwen, "challenge_money"), "x300");
  EXPECT_TRUE(find(gwen, "challenge_money")->isVisible());
  EXPECT_EQ(textOf(mine, "plunder_label"), "领取");
  EXPECT_FALSE(find(mine, "button_1")->isVisible());
  shot("close_friends");

  mark();
  ui::Widget* collect = find(mine, "plunder_img");
  tapOrigin(collect);
  tapAt(collect->getParent()->convertToWorldSpace(collect->getPosition()));
  ASSERT_TRUE(serverGot(kGain));
  EXPECT_TRUE(until([&] { return toast() == "金币领取成功"; }));
  EXPECT_EQ(count(kGain), 1u);
  // The own record's cool-down starts again: the countdown shows.
  mine = row(screen, 1);
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(find(mine, "challenge_timer")->isVisible());
  EXPECT_EQ(textOf(mine, "challenge_timer").substr(0, 3), "05:");
  EXPECT_FALSE(find(mine, "challenge_money")->isVisible());
  // A touch while it counts down says why and sends nothing.
  tapOrigin(find(mine, "plunder_img"));
  EXPECT_EQ(toast(), "金币还在生产中");
  EXPECT_EQ(count(kGain), 1u);
  shot("close_friends_collected");
}

TEST_F(CloseFriends, AGiftToACloseFriendOffersToTellThem) {
  FriendLayer* screen = openCloseTab();
  ASSERT_NE(screen, nullptr);
  mark();
  tapOrigin(find(row(screen, 0), "button_1"));
  ASSERT_TRUE(serverGot("gamelogic.friendHandler.sendFriendStrength"));
  CommonPopUpView* offer = nullptr;
  ASSERT_TRUE(until([&] { return (offer = dialog()) != nullptr; }));
  EXPECT_EQ(offer->getTag(), 3003);
  EXPECT_EQ(offer->getMessageLabel()->getStringValue(), "我刚送了你体力，快来领取吧！");
  for (int i : {1, 3}) {
    ui::Button* b = offer->getButton(i);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible()) << i;
    auto* caption = dynamic_cast<ui::LabelBMFont*>(find(b, i == 1 ? "label_1" : "label_3"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getStringValue(), i == 1 ? "告诉好友" : "下次吧");
  }
  frames(20);
  shot("close_friends_tell_friend");
  // No longer a close friend by the time OK is pressed: nothing is sent, nothing breaks.
  friends()->deleteFriend(3003);
  ASSERT_NO_FATAL_FAILURE(pressOk(offer));
  frames(20);
  EXPECT_EQ(friends()->getFriendById(3003), nullptr);
}

TEST_F(CloseFriends, AChallengeSwitchesOnceWithTheRewardOfTheMoment) {
  FriendLayer* screen = openCloseTab();
  ASSERT_NE(screen, nullptr);
  CloseFriendCellView* gwen = row(screen, 0);
  ASSERT_NE(gwen, nullptr);
  ui::Widget* plunder = find(gwen, "plunder_img");
  tapOrigin(plunder);
  EXPECT_EQ(game->getNextState(), kGameStateFriendChallengeBattle);
  screen->tryChallengeCloseFriend(gwen->getFriend());
  ASSERT_NE(friends()->getCurrChallengeFriendData(), nullptr);
  EXPECT_EQ(friends()->getCurrChallengeFriendData()->getUserId(), 3003);
  EXPECT_EQ(friends()->getFriendBattleData()->getRewardMoney(), 300);
}

TEST_F(CloseFriends, RefusalsSayWhyAndTheDailyLimitComesFirst) {
  FriendLayer* screen = openCloseTab();
  ASSERT_NE(screen, nullptr);
  PlayerData* player = GetGameData()->getPlayerData();
  struct Case {
    int playerLevel, level;
    double cd;
    bool loggedIn;
    int challengesToday;
    const char* toast;
  };
  const Case cases[] = {
      {11, 15, 30000, true, 0, "12级开启好友挑战"},
      {12, 11, 30000, true, 0, "对方等级不足12级"},
      {12, 15, 10800, true, 0, "挑战冷却中"},
      {12, 15, 30000, false, 0, "这位好友今天还没有登录"},
      // The limit is checked before the friend's own state.
      {11, 5, 0, false, 10, "今日挑战次数已用完"},
  };
  FriendData* gwen = friends()->getFriendById(3003);
  ASSERT_NE(gwen, nullptr);
  for (const Case& c : cases) {
    player->setLevel(c.playerLevel);
    gwen->setLevel(c.level);
    gwen->setChallengeCD(c.cd);
    gwen->setHasLoginedToday(c.loggedIn);
    gwen->setChallengeCount(c.challengesToday);
    screen->tryChallengeCloseFriend(gwen);
    EXPECT_EQ(toast(), c.toast) << c.toast;
    EXPECT_EQ(game->getNextState(), kGameStateNone) << c.toast;
  }
  // Three hours after a challenge the row counts the rest down, dimmed.
  player->setLevel(12);
  gwen->setLevel(15);
  gwen->setHasLoginedToday(true);
  gwen->setChallengeCount(0);
  gwen->setChallengeCD(10800);
  screen->refresh();
  CloseFriendCellView* row0 = row(screen, 0);
  ASSERT_NE(row0, nullptr);
  // The cool-down counts on while frames pass: three hours left, or just under.
  const std::string left = textOf(row0, "challenge_timer");
  EXPECT_TRUE(left == "03:00:00" || left.rfind("02:59:", 0) == 0) << left;
  EXPECT_EQ(find(row0, "plunder_img")->getOpacity(), 128);
  EXPECT_EQ(CloseFriendCellView::cooldownText(10800), "03:00:00");
  EXPECT_EQ(CloseFriendCellView::cooldownText(21599.5), "00:00:00");
}

TEST_F(CloseFriends, ARowWithoutACardShowsNothingStale) {
  FriendLayer* screen = openCloseTab();
  ASSERT_NE(screen, nullptr);
  CloseFriendCellView* view = row(screen, 0);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->getShownCard(), nullptr);
  ASSERT_FALSE(textOf(view, "detail_label").empty());
  // The own record without a leader card and a group whose captain is gone.
  FriendMineData* mine = friends()->getFriendMineData();
  mine->setLeadCard(nullptr);
  CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
  ASSERT_NE(group, nullptr);
  group->setCaptainId(0);
  view->loadFriendMineData(mine);
  EXPECT_EQ(view->getShownCard(), nullptr);
  EXPECT_EQ(textOf(view, "detail_label"), "");
  EXPECT_EQ(dynamic_cast<ui::ImageView*>(find(view, "head_bg_image"))->getTextureFile(),
            "UI/friend_960/friend_touxiangdi01.png");
  // A head touch finds no card to show; nothing happens.
  tapOrigin(find(view, "head_bg_image"));
  EXPECT_EQ(game->getNextState(), kGameStateNone);
}

class FightResult : public CloseFriends, public ::testing::WithParamInterface<bool> {};

TEST_P(FightResult, ShownOnceWithTheCapturedReward) {
  const bool won = GetParam();
  FriendLayer* screen = openCloseTab();
  ASSERT_NE(screen, nullptr);
  screen->tryChallengeCloseFriend(friends()->getFriendById(3003));
  ASSERT_EQ(game->getNextState(), kGameStateFriendChallengeBattle);
  settle();  // the challenge battle screen is another's: the switch is where this ends
  challengeReply(3003, won ? 1 : 0);
  // The plunder has changed the friend's figure by the time the result shows.
  friends()->getCurrChallengeFriendData()->setProduceMoney(0);
  open<BaseLayer>(kGameStateTown);
  mark();
  open<FriendLayer>(kGameStateFriend);
  FriendFightResultPopup* result = nullptr;
  ASSERT_TRUE(until([&] { return (result = resultDialog()) != nullptr; }));
  EXPECT_TRUE(serverGot("gamelogic.friendHandler.friendList"));
  frames(20);
  EXPECT_EQ(result->getFriend()->getUserId(), 3003);
  EXPECT_EQ(textOf(result, "player_name"), "Gwen");
  EXPECT_EQ(textOf(result, "title_label"), won ? "挑战胜利" : "挑战失败");
  EXPECT_EQ(find(result, "button_1")->isVisible(), won);
  EXPECT_EQ(find(result, "button_3")->isVisible(), won);
  EXPECT_EQ(find(result, "button_2")->isVisible(), !won);
  EXPECT_EQ(find(result, "reward_panel")->isVisible(), won);
  EXPECT_EQ(textOf(result, "rewardnum"), "x300");
  shot(won ? "challenge_result_won" : "challenge_result_lost");
  ASSERT_NO_FATAL_FAILURE(tap(result->getRootPanel(), won ? "button_3" : "button_2"));
  ASSERT_TRUE(until([&] { return resultDialog() == nullptr; }));

  // Leaving and coming back does not show it again.
  open<BaseLayer>(kGameStateTown);
  open<FriendLayer>(kGameStateFriend);
  frames(20);
  EXPECT_EQ(resultDialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, FightResult, ::testing::Bool());

}  // namespace

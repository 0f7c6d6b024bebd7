// The friends screen against the stand-in game server. Cases: the lists,
// counters and invite code fetched on entry (the code made from the user id
// until the server's arrives), one accept for a double tap moving a request
// to the friends, a declined request; strength gifts sent, received and sent
// to all, each once for a double tap, and a gift whose friend is deleted
// before its reply; a delete asked first and sent for the friend asked
// about; the search by nickname and by invite code, an empty search, a
// friend request from the result row; invite codes for every user id.
#include <climits>

#include "FriendsRoad.h"
#include "support/TextContrast.h"
#include "app/ResourceHelper.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/ui/Button.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "screens/cards/CardDetailLayer.h"
#include "screens/social/FriendCellView.h"
#include "screens/social/FriendLayer.h"

using namespace engine;
using zr::test::FriendsRoad;

namespace {

constexpr const char* kAccept = "gamelogic.friendHandler.acceptFriend";
constexpr const char* kDelete = "gamelogic.friendHandler.deleteFriend";
constexpr const char* kSend = "gamelogic.friendHandler.sendFriendStrength";
constexpr const char* kRecv = "gamelogic.friendHandler.recvFriendStrength";
constexpr const char* kSendAll = "gamelogic.friendHandler.sendAllFriendStrength";
constexpr const char* kByNick = "gamelogic.friendHandler.findUserByNick";
constexpr const char* kByCode = "gamelogic.friendHandler.findUserByInviteCode";
constexpr const char* kApply = "gamelogic.friendHandler.applyFriend";

FriendsData* friends() { return GetGameData()->getFriendsData(); }

class FriendScreen : public FriendsRoad {
 protected:
  FriendLayer* openFriends() {
    auto* screen = open<FriendLayer>(kGameStateFriend);
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    const bool listed =
        until([&] { return friends()->getFriendsNum() == 2 && friends()->getFriendRequestNum() == 1; });
    EXPECT_TRUE(listed);
    frames(2);
    return listed ? screen : nullptr;
  }
  FriendCellView* row(FriendLayer* screen, int pos) {
    frames(1);
    return rowAt<FriendCellView>(screen->getTable(), pos, FriendLayer::kRowTag);
  }
  void showTab(FriendLayer* screen, int tab) {
    ASSERT_NO_FATAL_FAILURE(tap(screen, "tag_button" + std::to_string(tab)));
    ASSERT_EQ(screen->getCurrentTab(), tab);
    frames(2);
  }
  // Two taps on a row's button before any reply can come back.
  void doubleTap(engine::ui::Widget* w) {
    ASSERT_NE(w, nullptr);
    tapOrigin(w);
    tapAt(w->getParent()->convertToWorldSpace(w->getPosition()));
  }
};

TEST_F(FriendScreen, ListsCountersAndInviteCodeOnEntry) {
  GetGameData()->setInviteCode("");
  {
    // The code made from the user id shows until the server's arrives (read
    // on a fresh screen: on the one entered the reply may have come already).
    FriendLayer* fresh = FriendLayer::create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(textOf(fresh, "code_value"), ResourceHelper::getInviteCode(GetGameData()->getPlayerData()->getUserId()));
  }
  FriendLayer* screen = open<FriendLayer>(kGameStateFriend);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(serverGot("gamelogic.userHandler.inviteCode"));
  EXPECT_TRUE(until([&] { return textOf(screen, "code_value") == "ASTER42"; }));
  EXPECT_TRUE(serverGot("gamelogic.friendHandler.friendList"));
  EXPECT_TRUE(serverGot("gamelogic.friendHandler.tempFriendList"));
  ASSERT_TRUE(until([&] { return screen->getShownList()->count() == 2; }));
  frames(2);
  // Highest level first, read from the top: the table fills from the bottom.
  EXPECT_EQ(row(screen, 0)->getData()->getNick(), "Bryn");
  EXPECT_EQ(row(screen, 1)->getData()->getNick(), "Cato");
  EXPECT_EQ(screen->getRow(0), 1);
  EXPECT_EQ(screen->tableCellSizeForIndex(screen->getTable(), 1).height, 107 + 15);
  EXPECT_EQ(screen->tableCellSizeForIndex(screen->getTable(), 0).height, 107 + 70);
  EXPECT_EQ(row(screen, 1)->getPositionY(), 70);
  EXPECT_EQ(screen->getTable()->getViewSize().width, 766);
  // Close friends are not counted with the friends.
  EXPECT_EQ(textOf(screen, "friend_num_label"), "好友数量：2/20");
  EXPECT_EQ(textOf(screen, "get_strengthen_label"), "今日领取体力：0/10");
  auto* dot = dynamic_cast<ui::LabelBMFont*>(find(screen, "notice_label"));
  ASSERT_NE(dot, nullptr);
  // The request count comes with the temporary list's reply, which may follow the list's.
  EXPECT_TRUE(until([&] { return find(screen, "notice_img")->isVisible() && dot->getStringValue() == "1"; }))
      << dot->getStringValue();
  shot("friends_mine");

  // Without a messenger login the invitation only says so.
  ASSERT_NO_FATAL_FAILURE(showTab(screen, FriendLayer::kTabClose));
  ASSERT_NO_FATAL_FAILURE(tap(screen, "invite_button"));
  EXPECT_EQ(toast(), "游客无法使用此功能");
  // A head opens the leader card's detail.
  ASSERT_NO_FATAL_FAILURE(showTab(screen, FriendLayer::kTabMine));
  tapOrigin(find(row(screen, 0), "head_bg_image"));
  auto* detail = dynamic_cast<CardDetailLayer*>(game->layerByType(kGameStateCardDetail, 0));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getParent(), game->getPopUpLayer());
  detail->removeFromParentAndCleanup(false);

  // The black list is always empty; the search tab hides the table.
  showTab(screen, FriendLayer::kTabBlack);
  EXPECT_EQ(screen->getTable()->getCellCount(), 0u);
  showTab(screen, FriendLayer::kTabSearch);
  EXPECT_FALSE(screen->getTable()->isVisible());
  EXPECT_TRUE(find(screen, "search_friend_container")->isVisible());
  // A tab already current does nothing.
  ASSERT_NO_FATAL_FAILURE(tap(screen, "tag_button3"));
  EXPECT_EQ(screen->getCurrentTab(), FriendLayer::kTabSearch);
}

// The captain card's level on a friend's head reads against the picture
// (measured at full opacity: the flash only fades it).
TEST_F(FriendScreen, CardLevelOnTheHeadStandsOut) {
  FriendLayer* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  FriendCellView* bryn = row(screen, 0);
  ASSERT_NE(bryn, nullptr);
  auto* level = dynamic_cast<ui::Label*>(find(bryn, "detail_label"));
  ASSERT_NE(level, nullptr);
  ASSERT_FALSE(level->getStringValue().empty());
  level->setOpacity(255);
  RenderTexture* drawing = zr::test::drawRunningScene();
  ASSERT_NE(drawing, nullptr);
  EXPECT_GE(zr::test::contrastAtLetterEdges(drawing, level), 4.5) << level->getStringValue();
  shot("friends_card_level");
}

TEST_F(FriendScreen, ARequestAcceptedOnceAndOneDeclined) {
  FriendLayer* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  ASSERT_NO_FATAL_FAILURE(showTab(screen, FriendLayer::kTabRequests));
  FriendCellView* faye = row(screen, 0);
  ASSERT_NE(faye, nullptr);
  EXPECT_EQ(faye->getData()->getNick(), "Faye");
  EXPECT_EQ(textOf(faye, "label_1"), "同意");
  EXPECT_EQ(textOf(faye, "label_2"), "拒绝");
  EXPECT_FALSE(find(faye, "delete_button")->isVisible());
  shot("friends_requests");
  mark();
  ASSERT_NO_FATAL_FAILURE(doubleTap(find(faye, "button_1")));
  ASSERT_TRUE(serverGot(kAccept));
  EXPECT_EQ(bodies(kAccept), std::vector<std::string>{"{\"friendId\":5001}"});
  ASSERT_TRUE(until([&] { return screen->getShownList()->count() == 0; }));
  EXPECT_FALSE(find(screen, "notice_img")->isVisible());
  ASSERT_NE(friends()->getFriendById(5001), nullptr);
  EXPECT_EQ(friends()->getFriendById(5001)->getType(), kFriendTypeFriend);
  ASSERT_NO_FATAL_FAILURE(showTab(screen, FriendLayer::kTabMine));
  EXPECT_EQ(screen->getShownList()->count(), 3u);

  // A second request, declined.
  FriendData* late = FriendData::create();
  late->setUserId(5001);
  late->setType(kFriendTypeRequest);
  late->setNickName("Faye");
  friends()->getTempFriends()->setObject(late, 5001);
  friends()->getFriends()->removeObjectForKey(5001);
  ASSERT_NO_FATAL_FAILURE(showTab(screen, FriendLayer::kTabRequests));
  mark();
  ASSERT_NO_FATAL_FAILURE(tapOrigin(find(row(screen, 0), "button_2")));
  ASSERT_TRUE(serverGot(kDelete));
  EXPECT_EQ(bodies(kDelete), std::vector<std::string>{"{\"friendId\":5001}"});
}

TEST_F(FriendScreen, GiftsGoOutOnceEach) {
  FriendLayer* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  FriendCellView* bryn = row(screen, 0);
  ASSERT_NE(bryn, nullptr);
  ASSERT_TRUE(bryn->getButton2()->isVisible());  // Bryn's gift waits
  mark();
  ASSERT_NO_FATAL_FAILURE(doubleTap(find(bryn, "button_1")));
  ASSERT_TRUE(serverGot(kSend));
  EXPECT_TRUE(until([&] { return toast() == "体力赠送成功"; }));
  EXPECT_EQ(bodies(kSend), std::vector<std::string>{"{\"friendId\":3001}"});
  EXPECT_FALSE(find(row(screen, 0), "button_1")->isVisible());

  ASSERT_NO_FATAL_FAILURE(doubleTap(find(row(screen, 0), "button_2")));
  ASSERT_TRUE(serverGot(kRecv));
  EXPECT_TRUE(until([&] { return toast() == "体力领取成功"; }));
  EXPECT_EQ(count(kRecv), 1u);
  EXPECT_EQ(textOf(screen, "get_strengthen_label"), "今日领取体力：1/10");
  EXPECT_FALSE(row(screen, 0)->getButton2()->isVisible());

  ui::Widget* all = find(screen, "send_gift_all_button");
  frames(1);
  tapAt(centreOf(all));
  tapAt(centreOf(all));
  ASSERT_TRUE(serverGot(kSendAll));
  EXPECT_TRUE(until([&] { return toast() == "体力赠送成功" && friends()->getFriendById(3002)->getHasSentStrength(); }));
  EXPECT_EQ(count(kSendAll), 1u);
  EXPECT_FALSE(find(row(screen, 1), "button_1")->isVisible());
  shot("friends_gifts_sent");
}

TEST_F(FriendScreen, AGiftWhoseFriendIsDeletedBeforeTheReply) {
  FriendLayer* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  mark();
  ASSERT_NO_FATAL_FAILURE(tapOrigin(find(row(screen, 0), "button_1")));
  // Gone from the lists while the gift is on its way.
  friends()->deleteFriend(3001);
  ASSERT_TRUE(serverGot(kSend));
  EXPECT_TRUE(until([&] { return toast() == "体力赠送成功"; }));
  EXPECT_EQ(friends()->getFriendById(3001), nullptr);
  EXPECT_EQ(screen->getShownList()->count(), 1u);
}

TEST_F(FriendScreen, DeleteAsksFirstAndSendsForTheFriendAsked) {
  FriendLayer* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  FriendCellView* cato = row(screen, 1);
  ASSERT_NE(cato, nullptr);
  mark();
  ASSERT_NO_FATAL_FAILURE(tapOrigin(find(cato, "delete_button")));
  CommonPopUpView* ask = dialog();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(screen->getDeleteUserId(), 3002);
  EXPECT_EQ(count(kDelete), 0u);
  frames(20);
  shot("friends_delete_confirm");
  ASSERT_NO_FATAL_FAILURE(pressOk(ask));
  ASSERT_TRUE(serverGot(kDelete));
  EXPECT_EQ(bodies(kDelete), std::vector<std::string>{"{\"friendId\":3002}"});
  ASSERT_TRUE(until([&] { return screen->getShownList()->count() == 1; }));
  EXPECT_EQ(friends()->getFriendById(3002), nullptr);
}

TEST_F(FriendScreen, ALongNicknameIsAskedAboutWhole) {
  FriendLayer* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  // Sixty three-byte characters and a format conversion: beyond any format
  // buffer, and nothing the text may run as a format.
  std::string nick;
  for (int i = 0; i < 60; ++i) nick += "龙";
  nick += "%s%n";
  ASSERT_NE(friends()->getFriendById(3002), nullptr);
  friends()->getFriendById(3002)->setNickName(nick);
  screen->refresh();
  ASSERT_NO_FATAL_FAILURE(tapOrigin(find(row(screen, 1), "delete_button")));
  CommonPopUpView* ask = dialog();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->getMessageLabel()->getStringValue(), "确定要删除好友" + nick + "吗？");
  EXPECT_EQ(textOf(row(screen, 1), "name_label"), nick);
}

TEST_F(FriendScreen, SearchByNickAndByInviteCodeThenApply) {
  FriendLayer* screen = openFriends();
  ASSERT_NE(screen, nullptr);
  ASSERT_NO_FATAL_FAILURE(showTab(screen, FriendLayer::kTabSearch));
  FriendCellView* result = screen->getSearchResult();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->isVisible());
  mark();
  ASSERT_NO_FATAL_FAILURE(tap(screen, "search_button"));
  EXPECT_EQ(toast(), "请输入内容");
  EXPECT_EQ(count(kByNick) + count(kByCode), 0u);

  screen->getSearchBox()->setText("Dara");
  ASSERT_NO_FATAL_FAILURE(tap(screen, "search_button"));
  ASSERT_TRUE(serverGot(kByNick));
  EXPECT_EQ(bodies(kByNick), std::vector<std::string>{"{\"nick\":\"Dara\"}"});
  ASSERT_TRUE(until([&] { return result->isVisible() && result->getData(); }));
  EXPECT_EQ(textOf(result, "name_label"), "Dara");
  EXPECT_TRUE(result->getButton2()->isVisible());
  EXPECT_EQ(textOf(result, "label_2"), "加为好友");
  for (const char* hidden : {"button_1", "gift_button", "delete_button", "mark_img", "left_rope"}) {
    EXPECT_FALSE(find(result, hidden)->isVisible()) << hidden;
  }
  shot("friends_search");
  ASSERT_NO_FATAL_FAILURE(tap(result, "button_2"));
  ASSERT_TRUE(serverGot(kApply));
  EXPECT_EQ(bodies(kApply), std::vector<std::string>{"{\"friendId\":4001}"});
  EXPECT_TRUE(until([&] { return toast() == "好友申请已发送"; }));

  // By invite code: the code the game shows for a user id finds that user.
  ASSERT_NO_FATAL_FAILURE(tap(screen, "search_title1"));
  EXPECT_EQ(screen->getSearchType(), 1);
  EXPECT_FALSE(find(screen, "search_type1")->isVisible());
  EXPECT_TRUE(find(screen, "search_type2")->isVisible());
  screen->getSearchBox()->setText(ResourceHelper::getInviteCode(4002));
  ASSERT_NO_FATAL_FAILURE(tap(screen, "search_button"));
  ASSERT_TRUE(serverGot(kByCode));
  ASSERT_TRUE(until([&] { return textOf(result, "name_label") == "Evan"; }));

  // Nobody by that code: the refusal leaves the row as it was.
  screen->getSearchBox()->setText("ZZZZZZZ");
  ASSERT_NO_FATAL_FAILURE(tap(screen, "search_button"));
  ASSERT_TRUE(serverGot(kByCode, 2));
  EXPECT_EQ(textOf(result, "name_label"), "Evan");
}

TEST(InviteCode, DefinedForEveryUserId) {
  struct Case {
    long long id;
    const char* code;
  };
  for (const Case& c : {Case{0, "AAAAA"}, Case{1, "AAAAB"}, Case{25, "AAAAZ"}, Case{26, "AAABA"},
                        Case{424242, "AYDPA"}, Case{11881376, "BAAAAA"}}) {
    EXPECT_EQ(ResourceHelper::getInviteCode(c.id), c.code) << c.id;
  }
  for (long long id : {-1LL, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX), LLONG_MIN, LLONG_MAX}) {
    std::string code = ResourceHelper::getInviteCode(id);
    EXPECT_GE(code.size(), 5u) << id;
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << id;
  }
}

}  // namespace

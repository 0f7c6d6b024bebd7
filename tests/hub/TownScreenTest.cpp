// The town against the stand-in game server: every button reaches its state
// (or its locked-feature toast), the header (the captain's portrait too) and the red dots follow the
// model and the pushes, the side menu folds once per 0.2 s with the total
// badge, the marquee shows pushed notices once (billboard tips otherwise),
// the chat panel shows the last lines (darkened only behind lines), the buildings and the main-quest ring
// animate by feature and quest state, and the parallax survives a town no
// wider than the window.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "animation/ZRCharaInst.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "engine/ShaderCache.h"
#include "NetRecorder.h"
#include "network/NetManager.h"
#include "app/ResourceHelper.h"
#include "data/config/DrawCardConfig.h"
#include "data/config/DrawCardDat.h"
#include "data/config/PlayerConfig.h"
#include "data/config/PlayerDat.h"
#include "app/widgets/MaskSprite.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/FriendsData.h"
#include "data/model/UserData.h"
#include "data/model/MailsData.h"
#include "data/model/GameData.h"
#include "data/model/NoticeDataMgr.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "screens/hub/SelectMapLayer.h"
#include "screens/hub/TownLayer.h"

using namespace engine;
using zr::test::HubTest;

namespace {

// Each test enters the town through town(), taps widgets by name or changes the shared game data,
// and then reads back the requested state, the toast, a label or an animation. Data the first
// layout must show is set before town(). A change made while the town is open needs its
// notification or a refresh call before the screen is checked. Widgets inside the scrolling town
// are brought into the window before a tap, while fixed ones can be tapped where they are.
class TownScreen : public HubTest {
 protected:
  // Scrolls the town so a building stands in the window.
  static void bringIntoView(TownLayer* t, const std::string& name) {
    // The search covers the scroll view alone. A name not found there leaves the town where it is,
    // so callers may pass fixed buttons too.
    ui::Widget* w = find(t->getScrollView(), name);
    if (!w) return;
    // The furthest left the container may go, where the town's right end meets the edge of the 960
    // window. A town 2000 wide gives -1040.
    float minX = 960 - t->getScrollView()->getInnerContainerSize().width;
    // Aims the widget at the window's middle, 480, then clamps so that no gap opens at either end.
    // In a town 2000 wide, a building at 700 puts the container at -220, one at 100 wants 380 and
    // gets 0, and one at 1900 wants -1420 and gets -1040.
    t->getScrollView()->getInnerContainer()->setPositionX(std::max(minX, std::min(0.0f, 480 - w->getPositionX())));
  }
  // Also used to come back from another screen; the route test relies on getting the same layer
  // object again, so its pointer stays good.
  TownLayer* town() {
    TownLayer* t = open<TownLayer>(kGameStateTown);
    frames(2);
    return t;
  }
  static std::string text(Node* root, const std::string& name) {
    auto* l = dynamic_cast<ui::Label*>(find(root, name));
    return l ? l->getStringValue() : std::string("<none>");
  }
};

// Pairs a widget name with the state its tap must request. States may repeat: activity_btn and
// rewad_activity_btn share one.
struct Route {
  const char* button;
  int state;
};

TEST_F(TownScreen, EachButtonAsksForItsState) {
  TownLayer* t = town();
  ASSERT_NE(t, nullptr);
  screenshot("town");
  const Route routesTable[] = {
      {"friend_btn", kGameStateFriend},      {"item_btn", kGameStateFragment},
      {"cardset_btn", kGameStateCardSet},    {"reward_btn", kGameStateReward},
      {"task_btn", kGameStateTask},          {"activity_btn", kGameStateActivity},
      {"userinfo_button", kGameStatePlayerInfo}, {"main_quest_btn", kGameStateHelper},
      {"upgrade_btn", kGameStateStrengthen}, {"quest_btn", kGameStateNotice},
      {"rewad_activity_btn", kGameStateActivity}, {"pvp_btn", kGameStatePvp},
  };
  for (const Route& r : routesTable) {
    SCOPED_TRACE(r.button);
    bringIntoView(t, r.button);
    tap(t, r.button);
    // Read straight after the tap, while the request is still pending; settle() then lets the
    // change run or be refused.
    EXPECT_EQ(game->getNextState(), r.state);
    settle();  // a screen not built yet is refused and the town stays
    // A route that did open its screen has left the town, so it is entered again before the next
    // button is tapped.
    if (game->getCurLayer() != t) {
      ASSERT_EQ(town(), t);
    }
  }
  // Kept out of the table and tapped last, because this route is followed until the world map is
  // really the current layer, and the test ends there.
  bringIntoView(t, "battle_btn");
  tap(t, "battle_btn");
  EXPECT_EQ(game->getNextState(), kGameStateSelectMap);
  EXPECT_TRUE(until([&] { return dynamic_cast<SelectMapLayer*>(game->getCurLayer()) != nullptr; }));
}

TEST_F(TownScreen, LockedFeaturesToastWithTheirLevels) {
  // 11 is one short of the 12 the pvp toast must name and well short of the secret shop's 21, so
  // both are locked. It is set before the town opens.
  GetGameData()->getPlayerData()->setLevel(11);
  TownLayer* t = town();
  ASSERT_NE(t, nullptr);
  bringIntoView(t, "pvp_btn");
  tap(t, "pvp_btn");
  // A locked building must only toast: no state change may be pending after the tap.
  EXPECT_EQ(game->getNextState(), kGameStateNone);
  EXPECT_NE(toast().find("12"), std::string::npos) << toast();
  bringIntoView(t, "secret_shop_btn");
  tap(t, "secret_shop_btn");
  EXPECT_EQ(game->getNextState(), kGameStateNone);
  EXPECT_NE(toast().find("21"), std::string::npos) << toast();
  frames(60);
  bringIntoView(t, "guild_btn");
  tap(t, "guild_btn");
  // The guild is compared with the whole localized text, since its toast names no level to reach.
  EXPECT_EQ(toast(), LocalizationUtil::getInstance()->getDataByKey("Act_Soon"));
}

TEST_F(TownScreen, BuildingsLoopLockedOnesHoldGreyAndTheRingFollowsTheMainQuest) {
  using zr::animation::ZRCharaInst;
  // Both helpers answer false for a null animation. For the locked buildings that alone would pass
  // the "not playing" check, so the grey check beside it is what catches a missing one.
  const auto playing = [](ZRCharaInst* a) { return a && a->getActionByTag(ZRCharaInst::kPlayActionTag) != nullptr; };
  const auto grey = [](ZRCharaInst* a) {
    return a && a->getShaderProgram() == ShaderCache::getInstance()->programForKey(ShaderCache::kGrayscale);
  };
  {
    // The main quest is taken from the quest list, so the list has to arrive first. The recorder
    // is set up before the request so that it cannot miss it.
    zr::test::NetRecorder rec({"gamelogic.questHandler.quests"});
    NetManager::getInstance()->requestGetQuestList();
    ASSERT_TRUE(until([&] { return rec.count("gamelogic.questHandler.quests") == 1; })) << session.log();
  }
  QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
  ASSERT_NE(quest, nullptr);
  // Any state but complete keeps the ring away, and the town must see this on its first layout.
  quest->setQuestState(0);
  GetGameData()->getPlayerData()->setLevel(11);
  TownLayer* t = town();
  ASSERT_NE(t, nullptr);
  // The first value is the key the town files the animation under, which need not be a button: the
  // background animation goes by "scrollview".
  const std::pair<const char*, const char*> looping[] = {
      {"upgrade_btn", "zc_sj"}, {"quest_btn", "zc_rw"},  {"rewad_activity_btn", "zc_jl"}, {"battle_btn", "zc_gq"},
      {"drawcard_btn", "zc_ck"}, {"scrollview", "zc_tfbg"}, {"severAct_btn", "ui_reward"}, {"iap_btn", "ui_reload"}};
  // Runs beyond one cycle, so an action still present afterwards shows a loop and not a single
  // play.
  frames(80);
  for (const auto& [button, name] : looping) {
    ZRCharaInst* a = t->getBuildingAnimation(button);
    ASSERT_NE(a, nullptr) << button;
    EXPECT_NE(a->getParent(), nullptr) << button;
    EXPECT_EQ(a->getCurrentAnimationName(), name);
    EXPECT_TRUE(playing(a)) << button << " loops past its cycle";
    EXPECT_FALSE(grey(a)) << button;
  }
  for (const char* locked : {"pvp_btn", "secret_shop_btn", "guild_btn"}) {
    EXPECT_FALSE(playing(t->getBuildingAnimation(locked))) << locked << " holds its first frame";
    EXPECT_TRUE(grey(t->getBuildingAnimation(locked))) << locked;
  }
  // The ring may not exist before it is first needed, so null and hidden are both accepted here.
  EXPECT_TRUE(t->getRingAnimation() == nullptr || !t->getRingAnimation()->isVisible()) << "quest not done";

  // 21 meets both level locks at once, so one refresh has to set pvp and the secret shop in colour
  // and in motion.
  GetGameData()->getPlayerData()->setLevel(21);
  quest->setQuestState(kQuestStateComplete);
  t->refresh();
  for (const char* opened : {"pvp_btn", "secret_shop_btn"}) {
    EXPECT_TRUE(playing(t->getBuildingAnimation(opened))) << opened;
    EXPECT_FALSE(grey(t->getBuildingAnimation(opened))) << opened;
  }
  EXPECT_TRUE(grey(t->getBuildingAnimation("guild_btn"))) << "the guild stays shut";
  // Fetched only after the refresh that needs it, then kept to check that this same ring is hidden
  // and stopped later.
  ZRCharaInst* ring = t->getRingAnimation();
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->isVisible());
  EXPECT_EQ(ring->getCurrentAnimationName(), "ui_circle");
  EXPECT_FLOAT_EQ(ring->getScale(), 1.3f);
  frames(80);
  EXPECT_TRUE(playing(ring));
  bringIntoView(t, "drawcard_btn");
  frames(2);
  screenshot("town-animations");
  quest->setQuestState(0);
  // Going back to an unfinished quest must stop the ring's action as well as hide it.
  t->refresh();
  EXPECT_FALSE(ring->isVisible());
  EXPECT_FALSE(playing(ring));
}

TEST_F(TownScreen, HeaderAndBadgesFollowTheModelAndPushes) {
  TownLayer* t = town();
  ASSERT_NE(t, nullptr);
  PlayerData* player = GetGameData()->getPlayerData();
  // The portrait is the current group's captain, through the round mask.
  CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
  ASSERT_NE(group, nullptr);
  // The group holds only the captain's uid; the card behind it gives the type that names the head
  // picture.
  CardData* captain = GetGameData()->getCardBagData()->getCardByUid(group->getCaptainId());
  ASSERT_NE(captain, nullptr);
  ASSERT_NE(t->getHead(), nullptr);
  EXPECT_EQ(t->getHead()->getParent(), find(t, "userinfo_button"));
  EXPECT_EQ(t->getHeadPicture(), ResourceHelper::getCardHeadImgName(captain->getType()));
  EXPECT_NE(t->getHead()->getTexture(), nullptr);
  EXPECT_TRUE(t->getHead()->isMaskEnabled());
  EXPECT_EQ(text(t, "player_level_label"), "Lv" + std::to_string(player->getLevel()));
  EXPECT_EQ(text(t, "gem_label"), std::to_string(player->getGem()));
  player->setGem(4321);
  NotificationCenter::getInstance()->postNotification("onMoneyChange", nullptr);
  // No frame runs between the post and this check, so the label has to be updated by the
  // notification itself.
  EXPECT_EQ(text(t, "gem_label"), "4321");
  player->setLevel(player->getLevel() + 1);
  NotificationCenter::getInstance()->postNotification("onLevelUp", nullptr);
  EXPECT_EQ(text(t, "player_level_label"), "Lv" + std::to_string(player->getLevel()));
  frames(1);
  int unread = GetGameData()->getMailsData()->getUnreadMailNum();
  EXPECT_EQ(t->badgeCount(TownLayer::kNotice), unread);
  EXPECT_EQ(t->getBadge(TownLayer::kNotice).img->isVisible(), unread > 0);
  EXPECT_LE(t->badgeCount(TownLayer::kShop), 3);
  // Folded, the arrow's badge sums friends, rewards, fragments and quests.
  EXPECT_FALSE(t->getBadge(TownLayer::kTotal).img->isVisible());
  tap(t, "arrow_btn");
  tap(t, "arrow_btn");  // within 0.2 s: ignored
  // A short step of 0.01 s keeps the clock inside the tap guard. Had the second tap counted, the
  // menu would be open again and the next check would fail.
  frames(1, 0.01f);
  EXPECT_TRUE(t->isMenuFolded());
  int total = t->badgeCount(TownLayer::kFriend) + t->badgeCount(TownLayer::kReward) +
              t->badgeCount(TownLayer::kItem) + t->badgeCount(TownLayer::kQuest);
  EXPECT_EQ(t->getTotalCount(), total);
  EXPECT_EQ(t->getBadge(TownLayer::kTotal).img->isVisible(), total > 0);
  // From ten upwards the badge shows "N" in place of digits: 4 + 5 + 1 + 0 gives "N", while a
  // total of 9 skips this check.
  if (total >= 10) {
    EXPECT_EQ(t->getBadge(TownLayer::kTotal).label->getStringValue(), "N");
  }
  // Time has to pass here, or the next tap on the arrow would be ignored like the second one
  // above.
  frames(10);
  screenshot("town_folded");
  tap(t, "arrow_btn");
  frames(10);
  EXPECT_FALSE(t->isMenuFolded());
  EXPECT_FALSE(t->getBadge(TownLayer::kTotal).img->isVisible());
}

TEST_F(TownScreen, PushedNoticesShowOnceThenBillboardTips) {
  NoticeDataMgr* notices = GetGameData()->getNoticeDataMgr();
  Dictionary* three = Dictionary::create();
  three->setObject(String::create("10"), "type");
  three->setObject(String::create("Bryn"), "name");
  Array* cards = Array::create();
  for (const char* c : {"11002", "12002", "13002"}) cards->addObject(String::create(c));
  three->setObject(cards, "cardTypes");
  // Queued before the town opens, so the marquee finds it waiting and shows it ahead of any tip.
  notices->parseNewNotice(three);
  TownLayer* t = town();
  ASSERT_NE(t, nullptr);
  ASSERT_FALSE(t->getShownNotices().empty());
  // A reference into the town's own list, so it is used only before more frames run and further
  // lines are added.
  const std::string& line = t->getShownNotices().back();
  EXPECT_EQ(line.find("Bryn"), 0u) << line;
  // Showing a notice takes it off the queue, which is what keeps it from running twice.
  EXPECT_EQ(notices->getNotices()->count(), 0u);
  // The name, the text, three cards and the tail: the cards 10 apart.
  size_t cardsShown = 0;
  for (const char* c : {"11002", "12002", "13002"}) {
    if (line.find(ResourceHelper::getObjName(atoi(c))) != std::string::npos) ++cardsShown;
  }
  EXPECT_EQ(cardsShown, 3u) << line;
  frames(20);
  screenshot("town_marquee");
  // The run ends and the next line is a tip: the queue is empty.
  frames(400, 0.05f);
  // The 400 steps of 0.05 s make 20 s, enough for the first line to run out and another to start.
  // Index 1 is the line right after the pushed one.
  ASSERT_GE(t->getShownNotices().size(), 2u);
  EXPECT_EQ(t->getShownNotices()[1].find("Bryn"), std::string::npos);
}

TEST_F(TownScreen, NoticeTemplatesTakeTheirValuesThroughTheCheckedFormat) {
  TownLayer* t = town();
  ASSERT_NE(t, nullptr);
  Dictionary* vip = Dictionary::create();
  vip->setObject(String::create("5"), "type");
  // The name carries format specifiers as ordinary text. They must come out unchanged at the start
  // of the line, which shows that the name is passed as a value and not as part of the format.
  vip->setObject(String::create("Ca%s%nto"), "name");
  vip->setObject(String::create("7"), "vipLevel");
  t->makeNoticeText(vip);
  EXPECT_NE(t->getShownNotices().back().find("VIP7"), std::string::npos) << t->getShownNotices().back();
  EXPECT_EQ(t->getShownNotices().back().find("Ca%s%nto"), 0u);
  // A type outside the table shows one blank; a combat value that is not a
  // number reads as 0, never as a pointer in a format.
  Dictionary* odd = Dictionary::create();
  odd->setObject(String::create("44"), "type");
  t->makeNoticeText(odd);
  EXPECT_EQ(t->getShownNotices().back(), " ");
  Dictionary* bad = Dictionary::create();
  bad->setObject(String::create("2"), "type");
  bad->setObject(String::create("Dara"), "name");
  bad->setObject(String::create("%n%n"), "combatValue");
  bad->setObject(String::create("10101"), "mapId");
  t->makeNoticeText(bad);
  EXPECT_NE(t->getShownNotices().back().find("0"), std::string::npos) << t->getShownNotices().back();
}

TEST_F(TownScreen, ChatPanelShowsTheLastLinesAndReusesItsLabels) {
  // Five lines pushed by others, then one the player sent privately.
  ChatDataMgr* chats = GetGameData()->getChatDataMgr();
  const char* texts[] = {"aGkgMQ==", "aGkgMg==", "aGkgMw==", "aGkgNA==", "aGkgNQ=="};
  // The bodies go in encoded, while the labels further down are checked for readable text.
  for (int i = 0; i < 5; ++i) {
    Dictionary* d = Dictionary::create();
    d->setObject(String::create(std::to_string(i + 1)), "chatId");
    d->setObject(String::create("Bryn"), "from");
    d->setObject(String::create(texts[i]), "chat");
    chats->addGlobalChat(d);
  }
  Dictionary* mine = Dictionary::create();
  mine->setObject(String::create("1"), "chatId");
  // The sender is the player's own nickname, so the line is headed "TO" and the target, where
  // lines from others are headed by the sender.
  mine->setObject(String::create(GetGameData()->getUserData()->getNickName()), "from");
  mine->setObject(String::create("Cato"), "target");
  mine->setObject(String::create("cmVhZHk/"), "chat");
  chats->addPrivateChat(mine);
  TownLayer* t = town();
  ASSERT_NE(t, nullptr);
  Array* shown = t->getShownChatLabels();
  ASSERT_EQ(shown->count(), 5u);  // the last five of six, oldest first
  auto* oldest = dynamic_cast<ui::Label*>(shown->objectAtIndex(0));
  // New lines go to the end of the array, so the private one, added last, is at the last index.
  auto* newest = dynamic_cast<ui::Label*>(shown->objectAtIndex(shown->count() - 1));
  EXPECT_EQ(oldest->getStringValue(), "Bryn : hi 2");
  EXPECT_EQ(newest->getStringValue(), "TO Cato : ready?");
  screenshot("town_chat");
  // Labels move between the free and the shown arrays, so their sum is the size of the pool. It
  // must stay the same through twelve more lines, which would grow it if each line made a new
  // label.
  size_t pooled = t->getFreeChatLabels()->count() + shown->count();
  for (int i = 0; i < 12; ++i) t->showChatMsg("line " + std::to_string(i), i % 2 == 1);
  EXPECT_EQ(t->getFreeChatLabels()->count() + shown->count(), pooled);
  for (Ref* o : *shown) {
    auto* l = static_cast<ui::Label*>(o);
    // Position plus height is the label's top edge; older lines pushed upwards must not stick out
    // of the panel.
    EXPECT_LE(l->getPositionY() + l->getSize().height, find(t, "chat_panel")->getSize().height);
  }
}

TEST_F(TownScreen, ChatPanelDarkensOnlyBehindLines) {
  using ui::LayoutBackGroundColorType;
  // The history answered at login is the chat window's; the panel shows
  // pushed lines only.
  TownLayer* t = town();
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(until([&] { return !game->isTouchProtected(); }));
  auto* panel = dynamic_cast<ui::Layout*>(find(t, "chat_panel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(t->getShownChatLabels()->count(), 0u);
  EXPECT_EQ(panel->getBackGroundColorType(), LayoutBackGroundColorType::None);
  screenshot("town_chat_empty");
  Dictionary* line = Dictionary::create();
  line->setObject(String::create("over here"), "text");
  // This line comes through the server as a real push, so it covers the way from the network to
  // the panel, which adding to the chat manager directly would skip.
  ASSERT_GT(NetManager::getInstance()->request("gamelogic.testHandler.pushChat", line), 0);
  ASSERT_TRUE(until([&] { return t->getShownChatLabels()->count() == 1; })) << session.log();
  EXPECT_NE(static_cast<ui::Label*>(t->getShownChatLabels()->objectAtIndex(0))->getStringValue().find("over here"),
            std::string::npos);
  EXPECT_EQ(panel->getBackGroundColorType(), LayoutBackGroundColorType::Solid);
}

TEST_F(TownScreen, NoDivisionByZeroForANarrowTownOrZeroTableValues) {
  TownLayer* t = town();
  ASSERT_NE(t, nullptr);
  // A town as wide as the window leaves a scroll range of 960 - 960 = 0, the value a scroll ratio
  // would be divided by.
  t->getScrollView()->setInnerContainerSize(Size(960, 640));
  t->updateBackgroundOffset();
  float x = find(t, "back")->getPositionX();
  EXPECT_TRUE(std::isfinite(x));
  EXPECT_FLOAT_EQ(x, 480 + 80);
  PlayerDat* row = GetPlayerConfig()->getDatByLevel(GetGameData()->getPlayerData()->getLevel());
  ASSERT_NE(row, nullptr);
  int need = row->getNeedExp();
  // With nothing needed for the next level the bar must read full, 100. The row belongs to the
  // shared table, so the old value is put back afterwards.
  row->setNeedExp(0);
  t->refreshBaseUserInfo();
  EXPECT_EQ(dynamic_cast<ui::LoadingBar*>(find(t, "player_exp_bar"))->getPercent(), 100);
  row->setNeedExp(need);
  // Draw prices of 0 count as not covered, rather than dividing by them.
  std::vector<std::pair<DrawCardDat*, int>> prices;
  for (int type : {1, 4}) {
    // Only draw types present in the table are changed, and each old price is kept with its row so
    // that it can be restored.
    if (DrawCardDat* draw = GetDrawCardConfig()->getDatByDrawType(type)) {
      prices.emplace_back(draw, draw->getPrice());
      draw->setPrice(0);
    }
  }
  // Both free draws are put on cooldown, so they cannot raise the shop badge and the zero prices
  // alone decide the count.
  GetGameData()->getPlayerData()->setFreeDrawCD(3600);
  GetGameData()->getPlayerData()->setCoinFreeDrawCD(3600);
  t->refreshNoticeImgAndLabels();
  EXPECT_EQ(t->badgeCount(TownLayer::kShop), 0);
  // The price rows are shared too, so zeros left in them would reach whatever reads the table
  // next.
  for (auto& p : prices) p.first->setPrice(p.second);
}

}  // namespace

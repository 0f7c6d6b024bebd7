// The dialogs through the game scene: each factory dialog opened by its
// type and pressed by name; server errors by code and route (ignored, modal
// alert on the top layer, toast, the scene's special codes); the kick's
// notice with the shields cleared; the SDK notices (user switch, purchase
// start/finish with the shield's time-out, purchase needing a login); the
// buy-limit dialogs' requests; the unlock queue; the rank-change check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleTables.h"
#include "SentRequests.h"
#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/ReconnectPopup.h"
#include "app/dialogs/UnlockNoticePopup.h"
#include "app/dialogs/rules/LadderRulePopUp.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/TextScramble.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "screens/social/RankChangeViewLayer.h"
#include "ui/UiFixture.h"

using namespace engine;
using zr::test::UiTest;

namespace {

Dictionary* errorNotice(const std::string& route, const char* code, const char* codeMsg) {
  Dictionary* response = Dictionary::create();
  if (code) response->setObject(String::create(code), "code");
  if (codeMsg) response->setObject(String::create(codeMsg), "codeMsg");
  Dictionary* info = Dictionary::create();
  info->setObject(response, "response");
  info->setObject(String::create(route), "route");
  return info;
}

class SceneDialogs : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    FileUtils::getInstance()->setSearchPaths({zr::test::workDir() + "/", zr::test::binaryDir() + "/assets/"});
    texts = Dictionary::create();
    texts->retain();
    texts->setObject(String::create("Login elsewhere"), "ANOTHERLOGIN");
    texts->setObject(String::create("Lost the server"), "DisconnectWithServer");
    texts->setObject(String::create("Server says 1500"), "MSGCODE1500");
    texts->setObject(String::create("Server says 3000"), "MSGCODE3000");
    LocalizationUtil::getInstance()->setTable(texts);
    zr::test::loadSampleTables();
    GetGameData()->reset();
    zr::test::forgetSent();
    TextScramble::installHook();
    game = GameScene::getInstance();
    ASSERT_NE(game, nullptr);
    Director::getInstance()->replaceScene(game);
    
    // The scene opens on the logos, which lead to the login screen; its
    // entry clears every dialog, so the tests start once it is on show.
    for (int i = 0; i < 600 && (game->m_currentState != kGameStateLogin || game->getFadeState() != kFadeStateIdle ||
                                game->getNextState() != kGameStateNone);
         ++i) {
      Director::getInstance()->mainLoop(1.0f / 30);
    }
    for (int i = 0; i < 10; ++i) Director::getInstance()->mainLoop(1.0f / 30);
  }
  void TearDown() override {
    zr::test::forgetSent();
    GameScene::destroyInstanceForTests();
    GetGameData()->reset();
    LocalizationUtil::getInstance()->setTable(nullptr);
    texts->release();
    UiTest::TearDown();
  }
  ui::TouchGroup* layer(bool top) {
    return static_cast<ui::TouchGroup*>(top ? game->getTopPopUpLayer() : game->getPopUpLayer());
  }
  template <class T = CommonPopUpView>
  T* shownOn(bool top) {
    T* found = nullptr;
    for (Node* child : layer(top)->getChildren())
      if (auto* d = dynamic_cast<T*>(child)) found = d;
    return found;
  }
  // The toast on show (its plate visible), or empty.
  std::string toast() {
    for (Node* child : game->getMessageLayer()->getChildren()) {
      auto* plate = dynamic_cast<Sprite*>(child);
      if (!plate || !plate->isVisible()) continue;
      for (Node* inner : plate->getChildren())
        if (auto* label = dynamic_cast<LabelTTF*>(inner)) return label->getString();
    }
    return std::string();
  }
  void post(const std::string& name, Ref* object = nullptr) {
    NotificationCenter::getInstance()->postNotification(name, object);
  }
  void tapButton(PopUpAnimationLayer* dialog, const std::string& name) {
    step(30, 1.0f / 30);
    // The scene's own switches (the logo's) shield touches while they fade.
    for (int i = 0; i < 600 && game->isTouchProtected(); ++i) step(1, 1.0f / 30);
    ui::Widget* w = ui::Helper::seekWidgetByName(dialog->getRootPanel(), name);
    ASSERT_NE(w, nullptr) << name;
    tap(w->convertToWorldSpace(Vec2(w->getSize().width / 2, w->getSize().height / 2)));
  }

  GameScene* game = nullptr;
  Dictionary* texts = nullptr;
};

TEST_F(SceneDialogs, FactoryDialogsOpenByTypeAndCloseByTheirButtons) {
  struct Row {
    int type;
    const char* button;
  };
  for (Row row : {Row{kPopUpLadderRule, "button_1"}, Row{kPopUpUpgradeRule, "button_1"},
                  Row{kPopUpEvolutionRule, "button_1"}, Row{kPopUpActivityMaxituanRule, "button_1"},
                  Row{kPopUpActivityInfiniteMode, "button_1"}, Row{kPopUpRule, "button_1"},
                  Row{kPopUpHireRule, "button_1"}, Row{kPopUpSendFenXing, "close_button"},
                  Row{kPopUpMenu, "close_button"}, Row{kPopUpChangeNickname, "button_2"},
                  Row{kPopUpInquiry, "button_3"}}) {
    PopUpAnimationLayer* dialog = game->popupByType(row.type);
    ASSERT_NE(dialog, nullptr) << row.type;
    EXPECT_EQ(game->popupByType(row.type), dialog) << "cached";
    dialog->showInParent(game->getPopUpLayer(), 0);
    tapButton(dialog, row.button);
    EXPECT_TRUE(dialog->isHiding()) << row.type;
    step(10, 1.0f / 30);
    EXPECT_EQ(dialog->getParent(), nullptr) << row.type;
  }
  EXPECT_TRUE(missing.empty());
}

struct ErrorCase {
  const char* name;
  const char* route;
  const char* code;
  const char* codeMsg;
  int state;
  const char* alert;  // text of a modal alert on the top layer, or null
  const char* toast;  // the toast text, or null
};

class ServerErrors : public SceneDialogs, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ServerErrors, ShowAsTheCodeSays) {
  const ErrorCase& c = GetParam();
  game->m_currentState = c.state;
  post("notify_msgerror", errorNotice(c.route, c.code, c.codeMsg));
  CommonPopUpView* alert = shownOn(true);
  if (c.alert) {
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getMessageLabel()->getStringValue(), c.alert);
    EXPECT_FALSE(alert->getButton(1)->isVisible());
    EXPECT_TRUE(alert->getButton(2)->isVisible());
  } else {
    EXPECT_EQ(alert, nullptr);
  }
  EXPECT_EQ(toast(), c.toast ? c.toast : "");
  EXPECT_EQ(shownOn(false), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ServerErrors,
    ::testing::Values(ErrorCase{"below1000", "gamelogic.x", "999", nullptr, kGameStateTown, nullptr, nullptr},
                      ErrorCase{"modal1500", "gamelogic.x", "1500", nullptr, kGameStateTown, "Server says 1500", nullptr},
                      ErrorCase{"keyless1800", "gamelogic.x", "1800", "Try later", kGameStateTown, "Try later", nullptr},
                      ErrorCase{"toast3000", "gamelogic.x", "3000", nullptr, kGameStateTown, nullptr, "Server says 3000"},
                      ErrorCase{"helperQuiet", "gamelogic.x", "1500", nullptr, kGameStateHelper, nullptr, nullptr},
                      ErrorCase{"quiet8001", "gamelogic.x", "8001", "no", kGameStateTown, nullptr, nullptr},
                      ErrorCase{"noCode", "gamelogic.x", nullptr, "Plain words", kGameStateTown, nullptr, "Plain words"},
                      ErrorCase{"chatNative", "gamelogic.chatHandler.globalChat", "1200", "Muted", kGameStateTown,
                                nullptr, nullptr}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST_F(SceneDialogs, FriendsFullOffersTheLimitPurchaseWhichSendsItsRequest) {
  post("notify_msgerror", errorNotice("gamelogic.friendHandler.addFriend", "6001", nullptr));
  CommonPopUpView* full = shownOn(false);
  ASSERT_NE(full, nullptr);
  tapButton(full, "button_1");
  step(10, 1.0f / 30);
  CommonPopUpView* buy = shownOn(false);
  ASSERT_NE(buy, nullptr);
  ASSERT_NE(buy, full);
  tapButton(buy, "button_1");
  EXPECT_EQ(zr::test::sentRoutes(), std::vector<std::string>{"gamelogic.playerHandler.buyLimit"});
  game->showBuyCardBagLimit();
  CommonPopUpView* bag = shownOn(false);
  tapButton(bag, "button_3");  // cancel: nothing sent
  EXPECT_EQ(zr::test::sentRoutes().size(), 1u);
}

TEST_F(SceneDialogs, KickShowsTheOtherLoginNoticeAndFreesTouches) {
  game->addTouchProtectDelegate(42);
  game->enableTouchProtection(GameScene::kReconnectTouchProtect);
  ASSERT_TRUE(game->isTouchProtected());
  Dictionary* reason = Dictionary::create();
  reason->setObject(String::create("LOGIN"), "reason");
  Dictionary* push = Dictionary::create();
  push->setObject(reason, "response");
  post("onKick", push);
  CommonPopUpView* notice = game->getDisconnectPopUp();
  EXPECT_EQ(notice->getParent(), game->getTopPopUpLayer());
  EXPECT_EQ(notice->getMessageLabel()->getStringValue(), "Login elsewhere");
  EXPECT_FALSE(game->isTouchProtected());
  EXPECT_TRUE(game->isDisconnectShown());
  tapButton(notice, "button_2");
  EXPECT_EQ(game->getNextState(), kGameStateLogin);
  game->resetDisconnect();
  post("onKick", Dictionary::create());  // no reason: the default text
  EXPECT_EQ(game->getDisconnectPopUp()->getMessageLabel()->getStringValue(), "Lost the server");
}

TEST_F(SceneDialogs, UserSwitchInGameLeadsToLoginAndPurchaseLoginOnlyInGame) {
  game->m_currentState = kGameStateLogo;
  post("pylk_notify_purchase_need_login");
  post("pylk_notify_switch_user");
  EXPECT_EQ(shownOn(true), nullptr);
  game->m_currentState = kGameStateTown;
  post("pylk_notify_switch_user");
  EXPECT_EQ(game->getDisconnectPopUp()->getParent(), game->getTopPopUpLayer());
  game->resetDisconnect();
  post("pylk_notify_purchase_need_login");
  CommonPopUpView* login = shownOn(true);
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(game->isDisconnectShown());
  tapButton(login, "button_2");
  EXPECT_EQ(game->getNextState(), kGameStateLogin);
}

TEST_F(SceneDialogs, PurchaseShieldEndsWithItsFinishOrAfterItsTimeOut) {
  post("pylk_notify_purchase_start");
  post("pylk_notify_purchase_start");  // one hold however often it starts
  EXPECT_EQ(game->touchProtectionCount(GameScene::kPurchaseProtect), 1);
  post("pylk_notify_purchase_finish");
  EXPECT_EQ(game->touchProtectionCount(GameScene::kPurchaseProtect), 0);
  post("pylk_notify_purchase_start");
  step(static_cast<int>(GameScene::kPurchaseShieldTimeout) - 1, 1.0f);
  EXPECT_EQ(game->touchProtectionCount(GameScene::kPurchaseProtect), 1);
  step(2, 1.0f);  // the finish never came
  EXPECT_EQ(game->touchProtectionCount(GameScene::kPurchaseProtect), 0);
  EXPECT_FALSE(game->isTouchProtected());
}

TEST_F(SceneDialogs, OverlayFadeAndScreenSwitchShareTheCoverInTurn) {
  for (int i = 0; i < 300 && game->getNextState() != kGameStateNone; ++i) step(1, 1.0f / 30);
  ASSERT_EQ(game->getFadeState(), kFadeStateIdle);
  Node* overlay = Node::create();
  game->runOverlayFade(overlay);
  EXPECT_TRUE(game->isOverlayFading());
  game->setNextState(kGameStateTown, 0);  // asked while the overlay fades
  EXPECT_EQ(game->touchProtectionCount(GameScene::kSceneTransitionTouch), 2);
  step(3, 1.0f / 30);
  EXPECT_EQ(game->getFadeState(), kFadeStateIdle);  // the switch waits for the cover
  Node* second = Node::create();
  game->runOverlayFade(second);  // no second fade on the same cover: laid over at once
  EXPECT_EQ(second->getParent(), game->getPopUpLayer());
  step(30, 1.0f / 30);
  EXPECT_FALSE(game->isOverlayFading());
  EXPECT_EQ(overlay->getParent(), game->getPopUpLayer());
  for (int i = 0; i < 300 && game->getNextState() != kGameStateNone; ++i) step(1, 1.0f / 30);
  for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
  EXPECT_EQ(game->touchProtectionCount(GameScene::kSceneTransitionTouch), 0);
}

TEST_F(SceneDialogs, UnlockNoticesQueueBehindOnesNotYetShown) {
  // Rows whose parameter is 5 or 12: features 1 and 2.
  EXPECT_TRUE(game->showUnlockPopup(5, 12));
  auto* notice = dynamic_cast<UnlockNoticePopup*>(game->popupByType(kPopUpUnlockNotice));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->getParent(), game->getPopUpLayer());
  EXPECT_EQ(notice->getSystemId(), 2);
  Array* queue = GetGameData()->getUnlockSysIDs();
  ASSERT_EQ(queue->count(), 1u);  // feature 1 waits
  EXPECT_TRUE(game->showUnlockPopup(15, 15));  // feature 3 joins the queue, not replaces it
  EXPECT_EQ(notice->getSystemId(), 3);
  ASSERT_EQ(queue->count(), 1u);
  tapButton(notice, "panel");
  EXPECT_EQ(notice->getSystemId(), 1);
  EXPECT_EQ(queue->count(), 0u);
  EXPECT_FALSE(game->showUnlockPopup(777, 778));  // no rows
  EXPECT_FALSE(game->showUnlockPopup(5, 5));      // feature 1 was shown already
}

TEST_F(SceneDialogs, PassingAStrongerFriendImprovesTheRankOncePerFriend) {
  game->m_currentState = kGameStateTown;  // the check runs in game, not on the login screen
  UserData* user = GetGameData()->getUserData();
  user->setCurrentRank(3);
  FriendsData* friends = GetGameData()->getFriendsData();
  auto addFriend = [&](int id, int combat) {
    Dictionary* d = Dictionary::create();
    d->setObject(Integer::create(id), "userId");
    d->setObject(Integer::create(combat), "highestCombatValue");
    d->setObject(Integer::create(7), "type");  // type bit 128
    return d;
  };
  Array* list = Array::create();
  list->addObject(addFriend(7, 5000));
  list->addObject(addFriend(8, 1500));
  list->addObject(addFriend(9, 900));
  friends->parseFriendsData(list);
  // The sort ranks the player by the friend list's own record (1200): third.
  friends->getFriendMineData()->setHighestCombatValue(1200);
  user->setHighestCombatVal(1200);  // passes friend 9 at index 2: rank 3 stays
  game->onCheckRankChange();
  EXPECT_EQ(user->getCurrentRank(), 3);
  user->setHighestCombatVal(2000);  // passes friend 8 at index 1
  game->onCheckRankChange();
  EXPECT_EQ(user->getCurrentRank(), 2);
  EXPECT_FALSE(GetGameData()->isRawRankChangedID(8));
  // While the rank-change screen is on show no other check runs; closed, the
  // next check finds friend 8 told already: the sort's rank 3 stands.
  BaseLayer* shown = game->layerByType(kGameStateRankChangeView, 0);
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown->getParent(), nullptr);  // on show
  shown->removeFromParentAndCleanup(false);
  game->onCheckRankChange();
  EXPECT_EQ(user->getCurrentRank(), 3);
}

// The combat panel raises the player's best combat value, and the friend
// list's own record of it may or may not have caught up when the check runs
// (its sort writes the player's rank): either way the card shows the player
// taking the passed friend's place, the friend just below.
TEST_F(SceneDialogs, RankChangeShowsWhetherOrNotTheFriendListHasTheNewCombatValue) {
  struct Row {
    const char* what;
    int listCombat;  // the friend list's record of the player's combat value
  };
  const Row rows[] = {{"the list lags behind", 1200}, {"the list has the new value", 2000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GetGameData()->reset();
    game->m_currentState = kGameStateTown;
    UserData* user = GetGameData()->getUserData();
    user->setCurrentRank(3);
    user->setHighestCombatVal(1200);
    FriendsData* friends = GetGameData()->getFriendsData();
    Array* list = Array::create();
    for (auto [id, combat] : {std::pair{7, 5000}, std::pair{8, 1500}, std::pair{9, 900}}) {
      Dictionary* d = Dictionary::create();
      d->setObject(Integer::create(id), "userId");
      d->setObject(Integer::create(combat), "highestCombatValue");
      d->setObject(Integer::create(7), "type");  // type bit 128
      list->addObject(d);
    }
    friends->parseFriendsData(list);
    friends->getFriendMineData()->setHighestCombatValue(row.listCombat);
    user->setHighestCombatVal(2000);  // passes friend 8
    game->onCheckRankChange();
    auto* view = dynamic_cast<RankChangeViewLayer*>(game->layerByType(kGameStateRankChangeView, 0));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->getParent(), nullptr) << "the card is on show";
    ASSERT_NE(view->getFriend(), nullptr);
    EXPECT_EQ(view->getFriend()->getUserId(), 8);
    auto label = [&](const std::string& name) {  // the layout's node holds the touch group
      for (Node* layout : view->getChildren()) {
        for (Node* child : layout->getChildren()) {
          auto* group = dynamic_cast<ui::TouchGroup*>(child);
          if (auto* l = group ? dynamic_cast<ui::Label*>(group->getWidgetByName(name)) : nullptr) {
            return l->getStringValue();
          }
        }
      }
      return std::string("<none>");
    };
    EXPECT_EQ(label("my_rank_text"), "2");
    EXPECT_EQ(label("friend_rank_text"), "3");
    EXPECT_EQ(user->getCurrentRank(), 2);
    view->removeFromParentAndCleanup(false);
  }
}

}  // namespace

// The exchange-code dialog and the reward dialog in the game scene against
// the stand-in game server: an empty box only warns; a good code's reply
// shows its first three items in the reward dialog on the top layer, the
// code dialog staying open; a bad code shows no reward. The reward dialog
// in its main-quest mode leaves only for the reply to its own claim: not
// for another quest's, nor for the client's time-out stand-in; its own
// failure removes it at once and resets the quest pop-up flags.
#include "RewardsRoad.h"
#include "NetRecorder.h"
#include "app/widgets/ObjView.h"
#include "data/config/QuestConfig.h"
#include "data/model/GameData.h"
#include "engine/EditBox.h"
#include "engine/Integer.h"
#include "engine/LabelTTF.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/ui/Label.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/RewardCodePopup.h"

using namespace engine;
using zr::test::RewardsRoad;
using zr::test::NetRecorder;

namespace {

// Whether some label under node shows the text (the scene's toast).
bool showsText(Node* node, const std::string& text) {
  // Depth-first search that stops at the first match. Only the label's own visible flag is tested,
  // so a label under a hidden parent still counts, and a label that does not match still has its
  // children searched.
  if (auto* label = dynamic_cast<LabelTTF*>(node)) {
    if (label->getString() == text && label->isVisible()) return true;
  }
  for (Node* child : node->getChildren()) {
    if (showsText(child, text)) return true;
  }
  return false;
}

// Both dialogs are looked up in the game scene by pop-up type, so the tests work on the scene's
// own instances and read their state through getParent(): the layer holding them while shown, null
// once they have left.
class RewardDialogs : public RewardsRoad {
 protected:
  RewardCodePopup* openCodeDialog() {
    auto* dialog = dynamic_cast<RewardCodePopup*>(game->popupByType(kPopUpRewardCode));
    EXPECT_NE(dialog, nullptr);
    // EXPECT_NE does not end the function, so null is returned explicitly and the caller has to
    // assert on the result before using it.
    if (!dialog) return nullptr;
    dialog->showInParent(game->getPopUpLayer(), 0);
    frames(10);
    return dialog;
  }
  // Only looks the dialog up. It is shown either by the test itself or, in the exchange-code test,
  // by the reply to the code.
  ChallengeLootPopUp* loot() { return dynamic_cast<ChallengeLootPopUp*>(game->popupByType(kPopUpChallengeLoot)); }
};

TEST_F(RewardDialogs, AGoodCodeShowsThreeOfItsItemsAndABadOneNone) {
  RewardCodePopup* dialog = openCodeDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->getEditBox()->isVisible());
  screenshot("reward_code");

  ASSERT_NO_FATAL_FAILURE(tap(dialog->getRootPanel(), "button_1"));
  EXPECT_TRUE(showsText(game, LocalizationUtil::getInstance()->getDataByKey("RewardCodeTooShort")));
  // A few frames pass before counting, so that a request sent by the tap on the empty box would
  // show up in the count.
  frames(5);
  EXPECT_EQ(countRoute(RewardCodePopup::kExchangeRoute), 0u);

  // Created after the empty attempt and kept for the whole test, so its replies are numbered
  // across both codes: 0 for the good one, 1 for the bad one.
  NetRecorder rec({RewardCodePopup::kExchangeRoute});
  dialog->getEditBox()->setText("WELCOME8");
  ASSERT_NO_FATAL_FAILURE(tap(dialog->getRootPanel(), "button_1"));
  // The box is already empty right after the tap, before the reply is waited for, so the bad code
  // below starts from an empty box.
  EXPECT_EQ(dialog->getEditBox()->getText(), "");
  ASSERT_TRUE(until([&] { return rec.count(RewardCodePopup::kExchangeRoute) == 1; })) << session.log();
  EXPECT_EQ(requests().back(), std::make_pair(std::string(RewardCodePopup::kExchangeRoute),
                                              std::string("{\"code\":\"WELCOME8\"}")));
  ChallengeLootPopUp* reward = loot();
  ASSERT_EQ(reward->getParent(), game->getTopPopUpLayer());
  EXPECT_EQ(dialog->getParent(), game->getPopUpLayer());
  // The third entry has object id 0 yet its slot must be visible, so a filled slot is told by its
  // visibility and not by a non-zero id.
  int ids[] = {1001, 1002, 0};
  for (int i = 0; i < ChallengeLootPopUp::kMaxRewards; ++i) {
    EXPECT_EQ(reward->getRewardIcon(i)->getObjId(), ids[i]) << i;
    EXPECT_TRUE(reward->getRewardIcon(i)->getParent()->isVisible()) << i;
  }
  EXPECT_EQ(reward->getRewardNum(0)->getStringValue(), "x2");
  frames(20);
  screenshot("reward_code_loot");
  ASSERT_NO_FATAL_FAILURE(tap(reward->getRootPanel(), "button"));
  // Leaving takes some frames after the tap, hence the wait. The pointer is still used afterwards
  // to check that the bad code does not bring the dialog back.
  ASSERT_TRUE(until([&] { return reward->getParent() == nullptr; }));

  dialog->getEditBox()->setText("NOPE1234");
  ASSERT_NO_FATAL_FAILURE(tap(dialog->getRootPanel(), "button_1"));
  ASSERT_TRUE(until([&] { return rec.count(RewardCodePopup::kExchangeRoute) == 2; }));
  EXPECT_FALSE(NetManager::getInstance()->isMsgSuccess(rec.object(RewardCodePopup::kExchangeRoute, 1)));
  // Gives a reward dialog opened by the refused code time to appear before its absence is checked.
  frames(10);
  EXPECT_EQ(reward->getParent(), nullptr);
  EXPECT_EQ(dialog->getParent(), game->getPopUpLayer());

  ASSERT_NO_FATAL_FAILURE(tap(dialog->getRootPanel(), "button_2"));
  EXPECT_TRUE(until([&] { return dialog->getParent() == nullptr; }));
}

// A quest reward reply as the network manager posts it.
Dictionary* questReply(int qId, Ref* code) {
  // The quest id sits in the request part and the result code in the response part. The code is a
  // Ref so that a test can pass an Integer or a String.
  auto* request = Dictionary::create();
  request->setObject(Integer::create(qId), "qId");
  auto* response = Dictionary::create();
  response->setObject(code, "code");
  auto* reply = Dictionary::create();
  reply->setObject(Integer::create(0), "status");
  reply->setObject(Integer::create(1), "type");
  reply->setObject(request, "request");
  reply->setObject(response, "response");
  return reply;
}

TEST_F(RewardDialogs, TheMainQuestRewardLeavesOnlyForItsOwnClaim) {
  ASSERT_FALSE(GetQuestConfig()->getDats().empty());
  int questId = GetQuestConfig()->getDats().begin()->first;
  ChallengeLootPopUp* reward = loot();
  reward->showInParent(game->getPopUpLayer(), 0);
  reward->loadQuestBeforeGetReward(questId);
  EXPECT_EQ(reward->getButtonTag(), ChallengeLootPopUp::kMainQuestTag);
  EXPECT_EQ(reward->getQuestID(), questId);
  frames(10);
  screenshot("quest_reward");
  GameData* data = GetGameData();
  // All three start at values other than the ones expected at the end (false, 0 and 2), so both an
  // early reset and a missing one would be noticed.
  data->setInQuestGetRewardPopupView(true);
  data->setLastQuestRewardID(questId);
  data->setForeverHideRewardPopupState(0);
  NotificationCenter* center = NotificationCenter::getInstance();

  // Three replies that must change nothing: another quest's with code 2, another quest's with code
  // 0, and this quest's own with the string code "-9999". Adding 1000 makes the id differ from the
  // dialog's.
  center->postNotification(BaseLayer::kQuestGainRewardRoute, questReply(questId + 1000, Integer::create(2)));
  center->postNotification(BaseLayer::kQuestGainRewardRoute, questReply(questId + 1000, Integer::create(0)));
  center->postNotification(BaseLayer::kQuestGainRewardRoute, questReply(questId, String::create("-9999")));
  frames(10);
  EXPECT_EQ(reward->getParent(), game->getPopUpLayer());
  EXPECT_FALSE(reward->isHiding());
  EXPECT_TRUE(data->getInQuestGetRewardPopupView());
  EXPECT_EQ(data->getLastQuestRewardID(), questId);
  EXPECT_EQ(data->getForeverHideRewardPopupState(), 0);

  center->postNotification(BaseLayer::kQuestGainRewardRoute, questReply(questId, Integer::create(2)));
  // No frames run in between: the dialog must be gone and the flags reset by the time
  // postNotification returns.
  EXPECT_EQ(reward->getParent(), nullptr);
  EXPECT_FALSE(data->getInQuestGetRewardPopupView());
  EXPECT_EQ(data->getLastQuestRewardID(), 0);
  EXPECT_EQ(data->getForeverHideRewardPopupState(), 2);
}

TEST_F(RewardDialogs, ARewardListShowsItsNonZeroEntriesInIdOrderAtMostThree) {
  ChallengeLootPopUp* reward = loot();
  // Given out of order on purpose. 2001 has a count of zero and is dropped, which leaves 1, 1001,
  // 1002 and 3001 in id order; the limit of three then cuts 3001.
  reward->loadReward({{1002, 1}, {1, 300}, {2001, 0}, {1001, 4}, {3001, 2}});
  reward->showInParent(game->getPopUpLayer(), 0);
  EXPECT_EQ(reward->getButtonTag(), 0);
  int ids[] = {1, 1001, 1002};
  for (int i = 0; i < ChallengeLootPopUp::kMaxRewards; ++i) EXPECT_EQ(reward->getRewardIcon(i)->getObjId(), ids[i]);
  EXPECT_EQ(reward->getRewardNum(0)->getStringValue(), "x300");
  frames(20);
  screenshot("reward_list");
}

}  // namespace

namespace {

// The one-reward looks: a map's loot (a challenge map's marks its button),
// a first-pass card showing its own name, a card fragment.
struct SingleCase {
  // Used as the suffix of the test's name and in the screenshot's name, so it must be unique and
  // hold only letters, digits and underscores.
  const char* name;
  std::function<void(ChallengeLootPopUp*)> load;
  int buttonTag;
  bool nameShown;
};

// The fixture already descends from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class SingleReward : public RewardDialogs, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleReward, ShowsOneViewInTheContainer) {
  ChallengeLootPopUp* reward = loot();
  reward->showInParent(game->getPopUpLayer(), 0);
  // Loaded after the dialog is shown, the other way round from the reward list test, so the
  // content must also take effect on a dialog already on its layer.
  GetParam().load(reward);
  EXPECT_EQ(reward->getButtonTag(), GetParam().buttonTag);
  EXPECT_EQ(reward->getContainer()->getChildren().size(), 1u);
  EXPECT_EQ(reward->getWidgetByName("name")->isVisible(), GetParam().nameShown);
  EXPECT_TRUE(reward->getWidgetByName("one_card_panel")->isVisible());
  EXPECT_FALSE(reward->getWidgetByName("multi_panel")->isVisible());
  frames(20);
  screenshot(std::string("single_") + GetParam().name);
}

// The two maps differ in the button tag alone: 30201 sets the challenge tag, 10102 leaves 0. The
// first-pass card 11002 also leaves 0 but hides the dialog's name label.
INSTANTIATE_TEST_SUITE_P(
    Looks, SingleReward,
    ::testing::Values(SingleCase{"challenge_map", [](ChallengeLootPopUp* r) { r->loadMap(30201); },
                                 ChallengeLootPopUp::kChallengeMapTag, true},
                      SingleCase{"normal_map", [](ChallengeLootPopUp* r) { r->loadMap(10102); }, 0, true},
                      SingleCase{"first_pass_card",
                                 [](ChallengeLootPopUp* r) { r->loadNormalMapFirstPassLoot(11002); }, 0, false}),
    [](const ::testing::TestParamInfo<SingleCase>& info) { return std::string(info.param.name); });

}  // namespace

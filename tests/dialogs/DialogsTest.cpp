// The rule dialogs (their texts from the keys, rebuilt once per opening, the
// hire rules' friend word, the ladder's rank, picture and band reward) and
// the menu, nickname, notice, unlock and survey dialogs: buttons by name,
// what they ask of the scene or send, and screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "SampleTables.h"
#include "SentRequests.h"
#include "app/dialogs/ChangeNicknamePopUpView.h"
#include "app/dialogs/InquiryPopUpView.h"
#include "app/dialogs/MenuPopUpView.h"
#include "app/dialogs/SendFenXingPopUp.h"
#include "app/dialogs/UnlockNoticePopup.h"
#include "app/widgets/MaskSprite.h"
#include "app/dialogs/rules/ActivityInfiniteModePopup.h"
#include "app/dialogs/rules/ActivityMaxituanRulePopup.h"
#include "app/dialogs/rules/EvolutionRulePopup.h"
#include "app/dialogs/rules/HireRulePopUp.h"
#include "app/dialogs/rules/LadderRulePopUp.h"
#include "app/dialogs/rules/RulePopUp.h"
#include "app/dialogs/rules/UpgradeRulePopup.h"
#include "data/model/GameData.h"
#include "data/model/LadderData.h"
#include "data/model/NicknameData.h"
#include "data/model/UserData.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using zr::test::DialogTest;

namespace {

// Adds the sample tables, empty game data and an empty list of sent requests to the dialog
// fixture. Game data and the list are shared between tests, so they are cleared before and after
// each one.
class Dialogs : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    zr::test::loadSampleTables();
    GetGameData()->reset();
    zr::test::forgetSent();
  }
  void TearDown() override {
    zr::test::forgetSent();
    GetGameData()->reset();
    DialogTest::TearDown();
  }
  // Creates a dialog, shows it in the given layer, or in popUpLayer when none is given, and lets
  // one second pass so that its show animation is over before a test taps it. The caller gets no
  // reference of its own and must retain the dialog to use it after it closes.
  template <class T>
  T* open(ui::TouchGroup* layer = nullptr) {
    T* dialog = T::create();
    EXPECT_NE(dialog, nullptr);
    dialog->showInParent(layer ? layer : host.popUpLayer, 0);
    step(30, 1.0f / 30);
    return dialog;
  }
};

// One rule dialog: how to create it, its text keys in the order shown, and the number of extra
// newlines after the last text.
struct RuleCase {
  const char* name;
  std::function<RuleTextPopUp*()> create;
  std::vector<const char*> keys;
  int blankLines;
};

class RuleTexts : public Dialogs, public ::testing::WithParamInterface<RuleCase> {};

// Each key's text ends in one newline and blankLines more follow, so "activity8" with 4 keys and 5
// blank lines has 9 newlines of its own, and "upgrade" with 6 keys and 1 has 7. The expected words
// come from the same table the dialog reads, so the test checks keys, order and spacing, not
// wording.
TEST_P(RuleTexts, ShowTheirKeysOnceEachOpeningAndCloseOnOk) {
  const RuleCase& c = GetParam();
  useSampleTexts();
  std::string expected;
  for (const char* k : c.keys) expected += std::string(LocalizationUtil::getInstance()->getDataByKey(k)) + "\n";
  expected += std::string(static_cast<size_t>(c.blankLines), '\n');
  RuleTextPopUp* dialog = c.create();
  ASSERT_NE(dialog, nullptr);
  dialog->retain();  // as the scene's cache does
  // The second opening is the point of the loop: a dialog that appended its texts instead of
  // rebuilding them would show them twice or leave two labels in the scroll container.
  for (int opening = 0; opening < 2; ++opening) {
    dialog->showInParent(host.popUpLayer, 0);
    step(30, 1.0f / 30);
    EXPECT_EQ(dialog->getTextLabel()->getStringValue(), expected);
    auto* scroll = dialog->getWidget<ui::ScrollView>("scroll");
    EXPECT_EQ(scroll->getInnerContainer()->getChildrenCount(), 1u);
    // Both openings look the same and would write the same file, so one picture is enough.
    if (opening == 0) { EXPECT_FALSE(screenshot(std::string("rule_") + c.name).empty()); }
    tapWidget(dialog->getRootPanel(), "button_1");
    step(10, 1.0f / 30);
    EXPECT_EQ(dialog->getParent(), nullptr);
  }
  dialog->release();
}

// Dialogs are created through lambdas because these values are built before any SetUp has run,
// when there is no scene or text table yet. The last lambda names each test after its case, so the
// names must be unique and made of characters that a test name allows.
INSTANTIATE_TEST_SUITE_P(
    Family, RuleTexts,
    ::testing::Values(
        RuleCase{"upgrade", [] { return UpgradeRulePopup::create(); },
                 {"Upgrade_Help1", "Upgrade_Help2", "Upgrade_Help3", "Upgrade_Help4", "Upgrade_Help5", "Upgrade_Help6"}, 1},
        RuleCase{"evolution", [] { return EvolutionRulePopup::create(); },
                 {"Evo_Help1", "Evo_Help2", "Evo_Help3", "Evo_Help4", "Evo_Help5", "Evo_Help6"}, 1},
        RuleCase{"activity7", [] { return ActivityMaxituanRulePopup::create(); },
                 {"ActivtyRule_7_0", "ActivtyRule_7_1", "ActivtyRule_7_2", "ActivtyRule_7_3", "ActivtyRule_7_4"}, 4},
        RuleCase{"activity8", [] { return ActivityInfiniteModePopup::create(); },
                 {"ActivtyRule_8_0", "ActivtyRule_8_1", "ActivtyRule_8_2", "ActivtyRule_8_3"}, 5},
        RuleCase{"level", [] { return RulePopUp::create(); },
                 {"SelectLevel_Help1", "SelectLevel_Help2", "SelectLevel_Help3", "SelectLevel_Help4",
                  "SelectLevel_Help5", "SelectLevel_Help6"},
                 1}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Login type 2 and 1 have friend words of their own, and 1000 gets the general one. The dialog
// opened here, on freshly reset game data, uses the general word too. One getter fills a single
// %s, the other puts the same word into both places of a text with two.
TEST_F(Dialogs, HireRulesNameTheFriendsByTheLogin) {
  EXPECT_STREQ(HireRulePopUp::friendWordKey(2), "LumoFriend");
  EXPECT_STREQ(HireRulePopUp::friendWordKey(1), "PembaFriend");
  EXPECT_STREQ(HireRulePopUp::friendWordKey(1000), "CloseFriend");
  setText("CloseFriend", "close friends");
  setText("Friend_Help2", "Hire %s for battle.");
  setText("Friend_Help5", "%s help; more %s, more help.");
  HireRulePopUp* dialog = open<HireRulePopUp>();
  EXPECT_EQ(dialog->getSpecMuti("Friend_Help2"), "Hire close friends for battle.");
  EXPECT_EQ(dialog->getSpecMutiWith2Format("Friend_Help5"), "close friends help; more close friends, more help.");
  EXPECT_NE(dialog->getTextLabel()->getStringValue().find("Hire close friends"), std::string::npos);
  // A text from data with a stray conversion is shown, not run as a format.
  setText("Friend_Help3", "100%n sure %s %s %s");
  // The dialog is already open, so this also shows that the getter looks the text up at each call.
  // The conversions do not match the single word on offer, and the text comes back unchanged.
  EXPECT_EQ(dialog->getSpecMuti("Friend_Help3"), "100%n sure %s %s %s");
}

// Opens the ladder rules as a player of a given rank.
class LadderRules : public Dialogs {
 protected:
  LadderRulePopUp* openWithRank(int rank) {
    auto* ladder = GetGameData()->getLadderData();
    // The rank has to be set before opening, because the dialog chooses its band and rewards from
    // it when shown.
    ladder->setMyRank(rank);
    return open<LadderRulePopUp>();
  }
};

// Rank 0 means no rank, so the rank, the reward text and the icons stay hidden.
TEST_F(LadderRules, WithoutARankOnlyRulesAndPicture) {
  LadderRulePopUp* dialog = openWithRank(0);
  EXPECT_TRUE(dialog->getPicture()->isVisible());
  EXPECT_FALSE(dialog->getRankLabel()->isVisible());
  EXPECT_FALSE(dialog->getRewardDescLabel()->isVisible());
  EXPECT_FALSE(dialog->getRewardIcon(0)->isVisible());
  // Without sample texts a missing key is shown as itself, which lets the test see the empty line
  // between the seventh and eighth rule.
  EXPECT_NE(dialog->getTextLabel()->getStringValue().find("LadderRuleDesc7\n\nLadderRuleDesc8"), std::string::npos);
}

// Rank 1 falls in the band from 1 to 1, whose reward "1;100;0;5000" reads as the pairs (1, 100)
// and (0, 5000). Two icons are therefore shown, the third is hidden and the second count is
// "x5000". A band of one rank uses the text with a %d for that rank.
TEST_F(LadderRules, AOneRankBandShowsItsRewardAndTheSingleRankText) {
  zr::test::loadText(*GetLadderRewardConfig(), "1,1,1000,0,1;100;0;5000\n2,10,300,20,1;50\n11,12000,100,2,0;10;1\n");
  useSampleTexts();
  // Must follow useSampleTexts, which replaces the whole dictionary and would discard a text set
  // earlier.
  setText("LadderRuleRewardDesc2", "Rank %d gets:");
  LadderRulePopUp* dialog = openWithRank(1);
  EXPECT_EQ(dialog->getRankLabel()->getStringValue(), "1");
  EXPECT_EQ(dialog->getRewardDescLabel()->getStringValue(), "Rank 1 gets:");
  EXPECT_TRUE(dialog->getRewardIcon(1)->isVisible());
  EXPECT_FALSE(dialog->getRewardIcon(2)->isVisible());
  EXPECT_EQ(dialog->getRewardCount(1)->getStringValue(), "x5000");
  // A larger y is higher on the screen: the reward text stands above the picture.
  EXPECT_GT(dialog->getRewardDescLabel()->getPositionY(), dialog->getPicture()->getPositionY());
  EXPECT_FALSE(screenshot("rule_ladder").empty());
}

// Rank 12000 is the last of the band from 11 to 12000, so the upper end is inclusive. The reward
// "0;10;1" gives one pair, (0, 10), and a lone 1 that must not be read as an id with a count
// beyond the end. The band spans many ranks, so its text is LadderRuleRewardDesc1, shown as the
// bare key.
TEST_F(LadderRules, DeepRankReadsNineThousandPlusAndAnOddRewardStaysInBounds) {
  zr::test::loadText(*GetLadderRewardConfig(), "11,12000,100,2,0;10;1\n");
  LadderRulePopUp* dialog = openWithRank(12000);
  EXPECT_EQ(dialog->getRankLabel()->getStringValue(), "9999+");
  EXPECT_TRUE(dialog->getRewardIcon(0)->isVisible());
  EXPECT_FALSE(dialog->getRewardIcon(1)->isVisible());  // the odd integer has no count
  EXPECT_EQ(dialog->getRewardDescLabel()->getStringValue(), "LadderRuleRewardDesc1");
}

// The shipped bands, as a player in each sees them: the band's text and its
// rewards as pictures with their counts (a band's reward is pairs of object
// id and count; a word there would show the text with nothing after it).
class SampleLadderBands : public LadderRules, public ::testing::WithParamInterface<int> {};

TEST_P(SampleLadderBands, ShowTheirRewardsAsPicturesWithCounts) {
  useSampleTexts();
  LadderRulePopUp* dialog = openWithRank(GetParam());
  EXPECT_TRUE(dialog->getRewardDescLabel()->isVisible());
  EXPECT_FALSE(dialog->getRewardDescLabel()->getStringValue().empty());
  ASSERT_TRUE(dialog->getRewardIcon(0)->isVisible()) << "rank " << GetParam() << " shows no reward";
  // Ends at the first hidden icon, with at most three looked at. The assertion above has made sure
  // that there is at least one.
  for (int k = 0; k < 3 && dialog->getRewardIcon(k)->isVisible(); ++k) {
    // A picture that could not be loaded would have no width; the file name in the message tells
    // which one it was.
    EXPECT_GT(dialog->getRewardIcon(k)->getSize().width, 0) << dialog->getRewardIcon(k)->getTextureFile();
    const std::string count = dialog->getRewardCount(k)->getStringValue();
    // The size check refuses a bare "x". For "x5000" the number is read from the second character
    // on, giving 5000, and zero or text that is no number fails.
    EXPECT_TRUE(count.size() > 1 && count[0] == 'x' && std::atoi(count.c_str() + 1) > 0) << count;
  }
  // All ranks would write to the same file, so a single one is pictured.
  if (GetParam() == 120) {
    EXPECT_FALSE(screenshot("rule_ladder_sample").empty());
  }
}

// The sample player starts at 120; a first win lifts a player into the
// bands above.
INSTANTIATE_TEST_SUITE_P(Ranks, SampleLadderBands, ::testing::Values(1, 2, 10, 11, 100, 120, 1000));

// A menu button and what it should ask of the scene. Both numbers are -1 for a button that asks
// the host for neither a shop tab nor a state.
struct MenuCase {
  const char* button;
  int shopTab;   // -1: none
  int state;     // -1: none
};

class MenuChoices : public Dialogs, public ::testing::WithParamInterface<MenuCase> {};

// The second tap comes while the menu is still on its layer, so one recorded request shows that
// the first choice locked the others out. The close is delayed: the menu is still there right
// after the taps and gone 12 frames, or 0.4 s, later.
TEST_P(MenuChoices, AskTheSceneAndCloseAMomentLater) {
  const MenuCase& c = GetParam();
  MenuPopUpView* menu = open<MenuPopUpView>();
  menu->retain();
  tapWidget(menu->getRootPanel(), c.button);
  tapWidget(menu->getRootPanel(), c.button);  // one choice per opening
  EXPECT_EQ(host.shops.size(), c.shopTab == -1 ? 0u : 1u);
  if (c.shopTab != -1) { EXPECT_EQ(host.shops[0].first, c.shopTab); }
  EXPECT_EQ(host.states.size(), c.state == -1 ? 0u : 1u);
  // A state is requested with sub-state 0.
  if (c.state != -1) { EXPECT_EQ(host.states[0], std::make_pair(c.state, 0)); }
  EXPECT_EQ(menu->getParent(), host.popUpLayer);
  step(12, 1.0f / 30);
  EXPECT_EQ(menu->getParent(), nullptr);
  menu->release();
}

// For instance btn_iap must open shop tab 1 and change no state, while btn_book must ask for state
// 20 and open no shop.
INSTANTIATE_TEST_SUITE_P(Buttons, MenuChoices,
                         ::testing::Values(MenuCase{"btn_iap", 1, -1}, MenuCase{"btn_vip", 2, -1},
                                           MenuCase{"btn_gm", -1, -1}, MenuCase{"btn_book", -1, 20},
                                           MenuCase{"btn_setting", -1, 22}, MenuCase{"btn_help", -1, -1}));

TEST_F(Dialogs, MenuScreenshotAndCloseButton) {
  useSampleTexts();
  MenuPopUpView* menu = open<MenuPopUpView>();
  EXPECT_FALSE(screenshot("menu").empty());
  // Keeps the menu readable after the close button has taken it off its layer.
  menu->retain();
  tapWidget(menu->getRootPanel(), "close_button");
  step(5, 1.0f / 30);
  EXPECT_EQ(menu->getParent(), nullptr);
  menu->release();
}

// A reply as the network manager posts it: status 0 and the response's code.
Dictionary* reply(int code) {
  Dictionary* response = Dictionary::create();
  // The code is stored as text, so 3001 becomes "3001", while the status below is an Integer.
  response->setObject(String::create(std::to_string(code)), "code");
  Dictionary* result = Dictionary::create();
  result->setObject(Integer::create(0), "status");
  result->setObject(response, "response");
  return result;
}

// Starts with three names in the pool, so that opening the dialog can suggest one without asking
// the server.
class Nickname : public Dialogs {
 protected:
  void SetUp() override {
    Dialogs::SetUp();
    Array* names = Array::create();
    for (const char* n : {"Ashen", "Brisk", "Cobalt"}) names->addObject(String::create(n));
    GetGameData()->getNickData()->parse(names);
  }
  // Puts the text straight into the edit box, replacing the suggested name, and presses the
  // confirm button as a player would.
  void typeAndConfirm(ChangeNicknamePopUpView* dialog, const std::string& text) {
    dialog->getEditBox()->setText(text);
    tapWidget(dialog->getRootPanel(), "button_1");
  }
};

// Surrounding spaces do not count, so " a " has one letter and is too short. The bytes ff fe are
// no valid UTF-8 and bring the other message. Neither sends a request, and the dialog stays
// usable, so "ab" can be sent afterwards.
TEST_F(Nickname, TooShortAndInvalidNamesAreRefusedATwoLetterNameIsSent) {
  useSampleTexts();
  ChangeNicknamePopUpView* dialog = open<ChangeNicknamePopUpView>();
  EXPECT_FALSE(dialog->getEditBox()->getText().empty());  // a pool name
  EXPECT_FALSE(screenshot("nickname").empty());
  typeAndConfirm(dialog, " a ");
  typeAndConfirm(dialog, std::string("\xff\xfe"));
  EXPECT_EQ(host.toasts, (std::vector<std::string>{LocalizationUtil::getInstance()->getDataByKey("ChangeNick_TooShort"),
                                                   LocalizationUtil::getInstance()->getDataByKey("ChangeNick_InvalidChar")}));
  EXPECT_TRUE(zr::test::sentRoutes().empty());
  typeAndConfirm(dialog, "ab");
  ASSERT_EQ(zr::test::sentRoutes(), std::vector<std::string>{"gamelogic.userHandler.changeNick"});
}

// The reply posted here carries no names. They are read from the nickname data, which the test
// fills first, in the place of whatever parses a real reply.
TEST_F(Nickname, EmptyPoolAsksForNamesAndTheReplyFillsAnEmptyBoxOnly) {
  // Parsing an empty list empties the pool that SetUp filled, so the dialog has nothing to suggest
  // and asks for names on opening.
  GetGameData()->getNickData()->parse(Array::create());
  ChangeNicknamePopUpView* dialog = open<ChangeNicknamePopUpView>();
  EXPECT_TRUE(dialog->getEditBox()->getText().empty());
  EXPECT_EQ(zr::test::sentRoutes(), std::vector<std::string>{"gamelogic.userHandler.randomNick"});
  Dictionary* ok = reply(0);
  // A reply that left the pool empty asks again.
  NotificationCenter::getInstance()->postNotification(ChangeNicknamePopUpView::kRandomNickRoute, ok);
  EXPECT_EQ(zr::test::sentRoutes().size(), 2u);
  Array* names = Array::create();
  names->addObject(String::create("Dune"));
  // The pool has to be filled before the reply is posted, since the dialog looks into it while
  // handling the notification.
  GetGameData()->getNickData()->parse(names);
  NotificationCenter::getInstance()->postNotification(ChangeNicknamePopUpView::kRandomNickRoute, ok);
  EXPECT_EQ(dialog->getEditBox()->getText(), "Dune");
  // From here on the box holds the player's own text, and a late reply must not overwrite it.
  dialog->getEditBox()->setText("Mine");
  NotificationCenter::getInstance()->postNotification(ChangeNicknamePopUpView::kRandomNickRoute, ok);
  EXPECT_EQ(dialog->getEditBox()->getText(), "Mine");
}

// The guest name set first counts as never changed, so no cost is shown; the later "Ashen" counts
// as chosen by the player, and the next change has its price.
TEST_F(Nickname, CostShownOnlyAfterAChangeAndASuccessfulChangeClosesAtOnce) {
  GetGameData()->getUserData()->setNickName(u8"游客1234");
  ChangeNicknamePopUpView* dialog = open<ChangeNicknamePopUpView>();
  EXPECT_FALSE(dialog->getCostPanel()->isVisible());
  dialog->retain();
  // This code is not 0, so the change failed and the dialog stays open for another try.
  Dictionary* failed = reply(3001);
  NotificationCenter::getInstance()->postNotification(ChangeNicknamePopUpView::kChangeNickRoute, failed);
  EXPECT_EQ(dialog->getParent(), host.popUpLayer);
  Dictionary* ok = reply(0);
  NotificationCenter::getInstance()->postNotification(ChangeNicknamePopUpView::kChangeNickRoute, ok);
  // No frame is stepped after the reply, so the dialog must leave without a hide animation. Its
  // observer goes with it, although the retained object remains.
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_EQ(NotificationCenter::getInstance()->observerCount(ChangeNicknamePopUpView::kChangeNickRoute), 0u);
  GetGameData()->getUserData()->setNickName("Ashen");
  // The same dialog is shown again, which proves that the cost panel is decided at each showing
  // and not once at creation.
  dialog->showInParent(host.popUpLayer, 0);
  EXPECT_TRUE(dialog->getCostPanel()->isVisible());
  dialog->release();
}

// Opened on the top layer, the notice must take over that layer's priority of -100, ahead of the
// -70 of ordinary dialogs.
TEST_F(Dialogs, OneTimeNoticeSitsAboveAndCloses) {
  useSampleTexts();
  SendFenXingPopUp* notice = open<SendFenXingPopUp>(host.topPopUpLayer);
  EXPECT_EQ(notice->getTouchGroup()->getTouchPriority(), -100);
  EXPECT_FALSE(screenshot("send_fenxing").empty());
  notice->retain();
  tapWidget(notice->getRootPanel(), "close_button");
  step(5, 1.0f / 30);
  EXPECT_EQ(notice->getParent(), nullptr);
  notice->release();
}

// The address of told serves only as the observer's identity. The observer must be removed at the
// end, because its lambda refers to a local variable and the notification center outlives the
// test.
TEST_F(Dialogs, SurveyGoReportsTellsAndCloses) {
  int told = 0;
  NotificationCenter::getInstance()->addObserver(&told, [&](Ref*) { ++told; }, InquiryPopUpView::kGotoInquiryNotice);
  useSampleTexts();
  InquiryPopUpView* survey = open<InquiryPopUpView>(host.topPopUpLayer);
  EXPECT_EQ(survey->getTouchGroup()->getTouchPriority(), -100);
  EXPECT_FALSE(screenshot("inquiry").empty());
  tapWidget(survey->getRootPanel(), "button_1");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(zr::test::sentRoutes(), std::vector<std::string>{"gamelogic.snsLumoHandler.fillSurvey"});
  // Only the start of the hide is checked; no frames are stepped to let it finish.
  EXPECT_TRUE(survey->isHiding());
  NotificationCenter::getInstance()->removeAllObservers(&told);
}

// Ids are taken from the end of the queue, so 1, 2, 999, 3 is shown as 3, 2, 1. The id 999 has no
// row in the table and is removed without being shown.
TEST_F(Dialogs, QueuedUnlocksShowOneByOneFromTheEndSkippingRowlessIds) {
  useSampleTexts();
  Array* ids = GetGameData()->getUnlockSysIDs();
  for (int id : {1, 2, 999, 3}) ids->addObject(Integer::create(id));
  UnlockNoticePopup* notice = UnlockNoticePopup::create();
  notice->retain();
  notice->showInParent(host.popUpLayer, 0);
  notice->load(UnlockNoticePopup::takeNextUnlockId());
  EXPECT_EQ(notice->getSystemId(), 3);
  // Loading a notice also marks the table row as shown.
  EXPECT_TRUE(GetOpenSystemConfig()->getInfo(3)->getHasShow());
  // The feature's picture is found and drawn inside the round frame.
  const Sprite* picture = nullptr;
  // The frame may have other children, so the picture is recognised by its type.
  for (Node* child : ui::Helper::requireWidget(notice->getRootPanel(), "open_system_img")->getChildren()) {
    if (auto* masked = dynamic_cast<MaskSprite*>(child)) picture = masked;
  }
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture->getTexture(), nullptr);
  tapWidget(notice->getRootPanel(), "panel");  // not touch-ready yet
  EXPECT_EQ(notice->getSystemId(), 3);
  step(20, 1.0f / 30);
  EXPECT_FALSE(screenshot("unlock_notice").empty());
  std::vector<int> shown;
  // Every round waits 20 frames, since a newly loaded notice ignores touches for a while, then
  // taps. The first tap moves from 3 to 2, the second from 2 to 1, and the third finds the queue
  // empty and closes the notice, recorded as -1.
  for (int round = 0; round < 3; ++round) {
    step(20, 1.0f / 30);
    tapWidget(notice->getRootPanel(), "panel");
    shown.push_back(notice->getParent() ? notice->getSystemId() : -1);
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 1, -1}));  // 999 has no row and was dropped
  EXPECT_EQ(ids->count(), 0u);
  notice->release();
}

}  // namespace

// The battle result screen opened through the game scene on the sample
// tables: what it shows besides the draw, the tutorial's guidance through its
// draw, and the friend offer before routing on.
// Cases:
//   Settlement.BonusesSplitOffTheBaseGainsAndPopInBeside    VIP and messenger factors split the gains; the
//                                                           counters stop at the base, the bonuses pop in
//   Settlement.LuckLineOnlyForAWonMapThatGivesLuck          luck shown, full meter, loss, map without luck
//   Settlement.ALossFillsTheAdvicePanel                    titles, descriptions and hint; next usable at once
//   Settlement.CardBacksFlyInBeforeTheyTakeTouches          below their place at first, untouchable; landed,
//                                                           touchable, the price line and the VIP badge shown,
//                                                           next and share grey until the free draw; a timed-out
//                                                           draw asks for the server's draw state
//   Settlement.AFiveStarCardOpensItsDialogAfterTheTurn     touches wait 0.8 s, then the gained-card dialog;
//                                                           a turned item opens the item dialog
//   Kinds/SettlementReveal.TheDrawnObjectShowsInItsOwnView   a card, a card fragment and an item each in
//                                                           their view (by tag), within the card back's
//                                                           room, opening their detail when touched
//   Settlement.TutorialGuidanceByStepAndSubStep             the pointer, text or overlay state of each case
//   Settlement.TutorialDrawLeadsFromTextToCardToNextButton  step 1 played by taps: each reveal moves it on
//   Settlement.LossBranchOnlyWhenEveryConditionHolds        big map 2 loss with idle cards and spare leadership
//   Settlement.StrangerAssistantIsOfferedBeforeRouting      OK asks for the friendship, Close does not; a
//                                                           friend assistant is no offer
//   Classes/SettlementLayout.GemCounterClearOfTheBanner     the gem counter's add button beside the banner
//   Classes/SettlementLayout.DropsStandWholeInTheirPage     dropped objects not clipped by the page view
//   Classes/SettlementLayout.ResultWordCentredOnItsBanner   the win and loss words in the banner's middle
//   Classes/SettlementLayout.EmptyExpBarShowsItsTrack       no experience yet: the bar's track still shows
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "app/AssistCache.h"
#include "app/SettingCache.h"
#include "app/UserSetting.h"
#include "app/widgets/MoneyView.h"
#include "battle/BattleAddFriendView.h"
#include "data/config/TutorialConfig.h"
#include "data/config/VipConfig.h"
#include "data/model/AssistantData.h"
#include "data/model/FriendsData.h"
#include "data/model/LevelData.h"
#include "data/model/LuckyData.h"
#include "data/model/VipData.h"
#include "engine/Image.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TouchGroup.h"
#include "screens/cards/CardDetailLayer.h"
#include "screens/cards/ItemPopUpView.h"
#include "screens/cards/MainCardPieceView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/MainItemView.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/login/TutorialLayer.h"
#include "support/TutorialHint.h"
#include "support/TextContrast.h"
#include "support/WindowLayout.h"

namespace zr::test {
namespace {

// Drives the result screen through the real game scene. A test fills the shared game data first,
// with playOn() for the map and open() for the settled battle, and then reads widgets by name from
// the screen it gets back. Since the scene keeps one instance of that screen, a test that opens it
// more than once has to get out of it between cases, or the next entry would not be a fresh one.
class Settlement : public BattleScreen {
 protected:
  // Adds the VIP and tutorial tables to what the base suite loads. They are read once per suite,
  // not per test, and the suites derived from this class inherit the step. The base goes first, so
  // these tables come on top of its own.
  static void SetUpTestSuite() {
    BattleScreen::SetUpTestSuite();
    for (auto [file, table] : {std::pair<const char*, DataBaseReader*>{"vip.txt", GetVipConfig()},
                               {"newplayer.txt", GetTutorialConfig()}}) {
      std::ifstream in(sourceDir() + "/assets/tables/" + file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      loadTableText(table, text.str());
    }
  }
  void SetUp() override {
    BattleScreen::SetUp();
    // A fatal assertion in the base SetUp() ends just that function, so this one has to look for
    // it and stop before it uses game data that may not have been made.
    if (HasFatalFailure()) return;
    // Step 10 is the starting point for tests that are not about guidance; those that are parse a
    // step of their own over it.
    GetGameData()->getTutorialData()->parse(jsonDict(R"({"nowStep":10,"branches":0})"));
    GetGameData()->getMapData()->initDetailData();
  }

  // Splits a map id into the parts the map data keeps: 10201 gives mode 10201 / 10000 = 1, big map
  // 10201 / 100 % 100 = 2 and level 10201 % 100 = 1. Call it before open(), which reads the
  // current map id back for the draw.
  void playOn(int mapId) {
    MapData* maps = GetGameData()->getMapData();
    maps->setIsActMap(false);
    maps->setCurrentModeId(mapId / 10000);
    maps->setCurrentMapBigId(mapId / 100 % 100);
    maps->setCurrentLevelId(mapId % 100);
    maps->openMap(mapId);
  }

  // Opens the screen for a settled battle; frames run until the fade is over.
  SettlementLayer* open(bool win, int coins = 150, bool lumo = false, int levelAfter = 12) {
    // The outcome has to stand in the battle data before enter(), because the tests compare what
    // the screen shows after entry with these numbers.
    BattleData* battle = GetGameData()->getBattleData();
    battle->setIsWin(win);
    battle->setSettleResult(100, 12, levelAfter == 12 ? 300 : 20, levelAfter, coins, 10, lumo);
    // A draw is begun for a win alone; a lost battle offers no card backs.
    if (win) GetGameData()->getBattleDrawCard()->onBattleEnd(GetGameData()->getMapData()->getCurrentMapId());
    enter();
    // At most 300 frames, ten seconds of game time, so a fade that never ends fails a test instead
    // of hanging it. If another screen is current by then, the cast gives null, which is why
    // callers assert the result.
    for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
    return dynamic_cast<SettlementLayer*>(game->getCurLayer());
  }
  // Switches to the result screen (the scene keeps one instance of it) and
  // steps until it is entered.
  void enter() {
    // Lets a fade left over from the previous case run out, so that the wait after the switch
    // measures this switch.
    for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
    game->setNextState(kGameStateSettlement, 0);
    // Both conditions are needed: the requested state goes back to none when the scene takes it
    // up, and the fade goes on for a while after that.
    for (int i = 0; i < 300 && (game->getNextState() != kGameStateNone || game->getFadeState() != kFadeStateIdle); ++i)
      step(1, 1.0f / 30);
    // Without a server the level screen a last visit led to asked in vain,
    // and the scene offers to reconnect: a modal dialog over this screen.
    clearDialogs();
  }
  // Leaves the screen by its routing and steps until another screen shows.
  void leaveScreen(SettlementLayer* settle) {
    // Counts the draws as made, since the screen keeps its next button disabled until the free
    // draw is done. The routing is then called directly, without a tap on the button.
    GetGameData()->getBattleDrawCard()->setDrawTimes(3);
    settle->leave(0);
    // Waits in two stages, first for the scene to give up the result screen and then for the fade
    // to the following one, so the next open() starts from a scene at rest.
    for (int i = 0; i < 300 && game->m_currentState == kGameStateSettlement; ++i) step(1, 1.0f / 30);
    for (int i = 0; i < 300 && game->getFadeState() != kFadeStateIdle; ++i) step(1, 1.0f / 30);
  }

  TutorialLayer* overlay() const { return dynamic_cast<TutorialLayer*>(game->getTutorialLayer()); }

  // The text the overlay's bubble shows, empty when none.
  static std::string bubbleText(engine::Node* root) {
    // Searches depth first in child order and returns the first match.
    for (engine::Node* child : root->getChildren()) {
      // A hidden node is skipped with its whole subtree, so text left over in a bubble that is no
      // longer shown does not count.
      if (!child->isVisible()) continue;
      // The font size of 22 tells the bubble's text from other labels on the overlay; a change of
      // that size in the layout would make this search come back empty.
      if (auto* label = dynamic_cast<engine::ui::Label*>(child); label && !label->getStringValue().empty())
        if (label->getParent() && label->getParent()->isVisible() && label->getFontSize() == 22)
          return label->getStringValue();
      std::string inner = bubbleText(child);
      if (!inner.empty()) return inner;
    }
    return "";
  }
  // Expected texts go through the same lookup by key as the game's own, so the checks do not
  // depend on the wording of a language.
  static std::string loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

  // Frames until the tutorial overlay's text has finished sliding in.
  void settleText() {
    // Text that is still sliding in would be read or photographed half way; the limit of 200
    // frames is a little under seven seconds.
    for (int i = 0; i < 200 && overlay()->isTextAnimating(); ++i) step(1, 1.0f / 30);
  }

  static engine::ui::Widget* widget(SettlementLayer* s, const char* name) { return s->findWidget(name); }
  static std::string labelText(SettlementLayer* s, const char* name) {
    auto* label = dynamic_cast<engine::ui::Label*>(widget(s, name));
    return label ? label->getStringValue() : "<none>";
  }
};

// Recomputes the split of the gains from the VIP row and the lumo flag, compares it with the
// screen's numbers, then lets the counters run out and compares the labels. The formulas here must
// round exactly as the screen does, so a change of rounding there has to be repeated here.
TEST_F(Settlement, BonusesSplitOffTheBaseGainsAndPopInBeside) {
  struct Case {
    int vipLevel;
    bool lumo;
  };
  playOn(kMap);
  // Neither bonus, VIP alone, both, and lumo alone, so each bonus is seen with and without the
  // other. The trace number joins the two: 31 is VIP 3 with lumo.
  for (const Case& c : {Case{0, false}, Case{3, false}, Case{3, true}, Case{0, true}}) {
    SCOPED_TRACE(c.vipLevel * 10 + c.lumo);
    GetGameData()->getVipData()->setVipLv(c.vipLevel);
    const VipDat* vip = GetVipConfig()->getDatByVipLv(c.vipLevel);
    ASSERT_NE(vip, nullptr);
    SettlementLayer* settle = open(true, 1000, c.lumo);
    ASSERT_NE(settle, nullptr);
    const int total = settle->getTotalExp();
    const double expFactor = vip->getMapExpFactor();
    // The base is cut down to a whole number and the bonus takes the remainder, so the two always
    // add up to the total. With a total of 100 and a factor of 1.5 the base is 66 and the bonus
    // 34.
    const int baseExp = expFactor > 1 ? static_cast<int>(total / expFactor) : total;
    EXPECT_EQ(settle->getBaseExp(), baseExp);
    EXPECT_EQ(settle->getBonusExp(), total - baseExp);
    // The two coin bonuses are added to one factor, not multiplied, and the base is what remains
    // when the total is divided by it.
    const double factor = vip->getMapCoinFactor() + (c.lumo ? 0.05 : 0);
    // Coins round up where experience rounds down. The quotient is narrowed to float before the
    // ceiling, so a tiny excess from the double division does not cost a whole coin. With a factor
    // of 1.05, 1000 / 1.05 is 952.38 and the base becomes 953.
    const int baseCoin = factor > 1 ? static_cast<int>(std::ceil(static_cast<float>(1000 / factor))) : 1000;
    EXPECT_EQ(settle->getBaseCoin(), baseCoin);
    // Each coin bonus is worked out from the rounded base and cut down by itself. If the VIP
    // factor were 1.25 and lumo applied, the base would be 1000 / 1.3 rounded up, 770, with 192
    // for VIP and 38 for lumo.
    EXPECT_EQ(settle->getVipCoin(), factor > 1 ? static_cast<int>(baseCoin * (vip->getMapCoinFactor() - 1)) : 0);
    EXPECT_EQ(settle->getLumoCoin(), c.lumo ? static_cast<int>(baseCoin * 0.05) : 0);
    // Guards the test itself: were the sample row's coin factor 1, the VIP cases would pass
    // without showing any bonus.
    if (c.vipLevel > 0) {
      EXPECT_GT(settle->getVipCoin(), 0) << "the sample's VIP 3 row pays a coin bonus";
    }
    EXPECT_FALSE(widget(settle, "vip_gain_coin")->isVisible()) << "popped in only when the counter is done";
    // Nearly seven seconds, enough for the counters to reach the base gains and for the bonuses to
    // pop in after them.
    step(200, 1.0f / 30);
    EXPECT_EQ(settle->getShownExpGain(), baseExp);
    EXPECT_EQ(settle->getShownCoinGain(), baseCoin);
    EXPECT_EQ(labelText(settle, "gain_coin_label"), "+" + std::to_string(baseCoin));
    // Visibility follows the amount, not the VIP level, so a factor that yields nothing must leave
    // the label hidden.
    EXPECT_EQ(widget(settle, "vip_gain_exp")->isVisible(), settle->getBonusExp() > 0);
    if (settle->getBonusExp() > 0) {
      EXPECT_EQ(labelText(settle, "vip_gain_exp"), "+" + std::to_string(settle->getBonusExp()));
    }
    EXPECT_EQ(widget(settle, "vip_gain_coin")->isVisible(), settle->getVipCoin() > 0);
    if (settle->getVipCoin() > 0) {
      EXPECT_EQ(labelText(settle, "vip_gain_coin"), "+" + std::to_string(settle->getVipCoin()));
    }
    EXPECT_EQ(widget(settle, "lumo_member_img")->isVisible(), c.lumo);
    EXPECT_EQ(widget(settle, "lumo_member_val_label")->isVisible(), c.lumo);
    if (c.lumo) {
      EXPECT_EQ(labelText(settle, "lumo_member_val_label"), "+" + std::to_string(settle->getLumoCoin()));
    }
    // The pop animates the scale; exactly 1 means it has run to its end.
    if (settle->getVipCoin() > 0) {
      EXPECT_FLOAT_EQ(widget(settle, "vip_gain_coin")->getScale(), 1.0f) << "popped";
    }
    if (c.vipLevel == 3 && c.lumo) screenshot("settlement_bonuses");
    leaveScreen(settle);
  }
}

// The luck line needs a win, a map that gives luck and a meter that is not full. The second and
// third cases each take one of these away from the first.
TEST_F(Settlement, LuckLineOnlyForAWonMapThatGivesLuck) {
  struct Case {
    int map;
    bool win;
    int drawLuck;
    bool shown;
  };
  // With a map that gives no luck the first case could not show the line, so this is settled
  // before the screen is opened.
  ASSERT_GE(GetMapInfoConfig()->getDatByID(kMap)->getGainLucky(), 1);
  for (const Case& c : {Case{kMap, true, 0, true}, Case{kMap, true, LuckyData::kDrawCardLuckyFull, false},
                        Case{kMap, false, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.map) + (c.win ? " won" : " lost") + " luck " + std::to_string(c.drawLuck));
    playOn(c.map);
    // The meter is set before the screen is opened, because the line is checked as it stands after
    // entry.
    GetGameData()->getLuckyData()->setDrawCardLucky(c.drawLuck);
    SettlementLayer* settle = open(c.win);
    ASSERT_NE(settle, nullptr);
    EXPECT_EQ(widget(settle, "gain_lucky_img")->isVisible(), c.shown);
    EXPECT_EQ(widget(settle, "gain_lucky_label")->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(labelText(settle, "gain_lucky_label"),
                "+" + std::to_string(GetMapInfoConfig()->getDatByID(c.map)->getGainLucky()));
    }
    leaveScreen(settle);
  }
}

// A loss shows the advice panel: three ways to grow stronger, each titled
// and described, and its hint; no card backs, and the next button at once.
TEST_F(Settlement, ALossFillsTheAdvicePanel) {
  playOn(kMap);
  SettlementLayer* settle = open(false);
  ASSERT_NE(settle, nullptr);
  EXPECT_TRUE(widget(settle, "lose_panel")->isVisible());
  EXPECT_EQ(widget(settle, "lose_panel")->getTag(), 1) << "filled";
  const char* titles[] = {"Upgrade_Title", "Evo_Title", "ShopTag_Draw"};
  const char* descs[] = {"LoseDesc_Upgrade", "LoseDesc_Evo", "LoseDesc_DrawCard"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* title = dynamic_cast<engine::ui::LabelBMFont*>(widget(settle, ("losetitle" + std::to_string(i)).c_str()));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getStringValue(), loc(titles[i]));
    EXPECT_EQ(labelText(settle, ("losedesc" + std::to_string(i)).c_str()), loc(descs[i]));
  }
  EXPECT_EQ(labelText(settle, "lose_hint_txt"), loc("LoseDesc_Title"));
  EXPECT_FALSE(settle->getCardBack(0)->isVisible());
  // After a win this button waits for the free draw; after a loss there is no draw to wait for.
  EXPECT_TRUE(settle->getNextButton()->isTouchEnabled());
  screenshot("settlement_lost");
}

// Follows the card backs from the first frame to a finished draw: flying, landed, asked for, timed
// out, and answered. The order matters, as each stage starts from the state the one before it
// left.
TEST_F(Settlement, CardBacksFlyInBeforeTheyTakeTouches) {
  playOn(kMap);
  GetGameData()->getVipData()->setVipLv(3);
  const int factor = GetVipConfig()->getDatByVipLv(3)->getDisplayMapItemFactor();
  ASSERT_GE(factor, 1);
  // The battle is settled by hand here because open() runs on until the fade is over, by which
  // time the card backs could already have landed.
  BattleData* battle = GetGameData()->getBattleData();
  battle->setIsWin(true);
  battle->setSettleResult(100, 12, 300, 12, 150, 10, false);
  GetGameData()->getBattleDrawCard()->onBattleEnd(kMap);
  // Stepped only up to the switch: the screen has just been entered.
  game->setNextState(kGameStateSettlement, 0);
  for (int i = 0; i < 300 && game->getNextState() != kGameStateNone; ++i) step(1, 1.0f / 30);
  auto* settle = dynamic_cast<SettlementLayer*>(game->getCurLayer());
  ASSERT_NE(settle, nullptr);
  std::vector<float> landed;
  for (int i = 0; i < SettlementLayer::kCardBacks; ++i) {
    engine::ui::Button* back = settle->getCardBack(i);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isTouchEnabled()) << "still flying";
    // The landing place comes from the screen, not from the button, whose own position is still
    // changing; it is kept for the comparison after the flight.
    landed.push_back(settle->getCardBackPlace(i).y);
    EXPECT_LT(back->getPositionY(), landed[i] - 100) << "rising from below";
    // The card backs come in enlarged and shrink to their normal size of 1 as they land.
    EXPECT_GT(back->getScale(), 1.2f);
  }
  EXPECT_FALSE(widget(settle, "reroll_panel")->isVisible());
  EXPECT_FALSE(settle->getNextButton()->isVisible());
  EXPECT_FALSE(widget(settle, "vip_img")->isVisible());
  step(40, 1.0f / 30);
  for (int i = 0; i < SettlementLayer::kCardBacks; ++i) {
    SCOPED_TRACE(i);
    engine::ui::Button* back = settle->getCardBack(i);
    EXPECT_FLOAT_EQ(back->getPositionY(), landed[i]);
    EXPECT_FLOAT_EQ(back->getScale(), 1.0f);
    EXPECT_TRUE(back->isTouchEnabled());
  }
  EXPECT_TRUE(widget(settle, "reroll_panel")->isVisible());
  EXPECT_TRUE(settle->getNextButton()->isVisible());
  EXPECT_FALSE(settle->getNextButton()->isTouchEnabled()) << "the free draw comes first";
  // Greying is done by drawing with another shader program, so comparing the renderer's program is
  // what tells a grey button from a coloured one.
  engine::ShaderProgram* grey = engine::ShaderCache::getInstance()->programForKey(engine::ShaderCache::kGrayscale);
  for (const char* name : {"next_level_button", "share_btn"}) {
    auto* button = dynamic_cast<engine::ui::Button*>(widget(settle, name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getVirtualRenderer()->getShaderProgram(), grey) << name << " greyed";
  }
  ASSERT_TRUE(widget(settle, "vip_img")->isVisible());
  // Two lines in one label: the localized words, then the percentage from the VIP row. A factor of
  // 20 would read "+20%" on the second line.
  EXPECT_EQ(labelText(settle, "vip_img_label"), loc("Settle_VIPDesc") + "\n+" + std::to_string(factor) + "%");
  step(20, 1.0f / 30);
  EXPECT_FLOAT_EQ(widget(settle, "vip_img")->getScale(), 1.0f);
  screenshot("settlement_landed");

  // A tap on a landed card back draws.
  forgetSent();
  tap(worldCentre(settle->getCardBack(0)));
  EXPECT_EQ(sentCount("gamelogic.battleHandler.draw"), 1);
  // Timed out: the server may have drawn all the same, so its count is asked
  // for before the card is offered again.
  engine::NotificationCenter::getInstance()->postNotification("gamelogic.battleHandler.draw", replyWithCode(-9999));
  EXPECT_EQ(sentCount("gamelogic.battleHandler.drawInfo"), 1);
  EXPECT_TRUE(settle->getCardBack(0)->isVisible()) << "still face down";
  clearDialogs();
  // The posted reply carries just its code, so the drawn object and the number of draws are put
  // into the data by hand first. The screen turns the card from that data when the reply arrives,
  // and would find none of it if the order were reversed.
  GetGameData()->getBattleDrawCard()->parseDrawResult(1001, 1, 0, 0);
  GetGameData()->getBattleDrawCard()->setDrawTimes(1);
  engine::NotificationCenter::getInstance()->postNotification("gamelogic.battleHandler.draw", replyWithCode(0));
  EXPECT_NE(settle->getNextButton()->getVirtualRenderer()->getShaderProgram(), grey) << "usable once drawn";
  EXPECT_TRUE(settle->getNextButton()->isTouchEnabled());
}

// A drawn card of more than three stars: touches wait while it turns, then
// its own dialog opens; a plainer object opens none.
TEST_F(Settlement, AFiveStarCardOpensItsDialogAfterTheTurn) {
  playOn(kMap);
  SettlementLayer* settle = open(true);
  ASSERT_NE(settle, nullptr);
  step(30, 1.0f / 30);
  // The handler is called directly, as taps on a card back are covered by another test.
  settle->onCardBackTouched(0);
  GetGameData()->getBattleDrawCard()->parseDrawResult(13091, 1, 0, 0);
  GetGameData()->getBattleDrawCard()->setDrawTimes(1);
  engine::NotificationCenter::getInstance()->postNotification("gamelogic.battleHandler.draw", replyWithCode(0));
  EXPECT_TRUE(game->isTouchProtected()) << "while the card turns";
  // The scene hands out the dialog before it is shown. Being open means having a parent, so a
  // missing parent after the reply says it is still waiting for the card to turn.
  auto* dialog = dynamic_cast<QuestGainCardPopUp*>(game->popupByType(kPopUpQuestGainCard));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getParent(), nullptr);
  // One second, longer than the 0.8 s for which touches are held back.
  step(30, 1.0f / 30);
  EXPECT_FALSE(game->isTouchProtected());
  EXPECT_EQ(dialog->getParent(), game->getPopUpLayer());
  EXPECT_EQ(dialog->getCardType(), 13091);
  dialog->removeFromParent();

  // The free draw has been used, so the player gets money before drawing again.
  GetGameData()->getPlayerData()->parse(jsonDict(R"({"money":100000})"));
  settle->onCardBackTouched(1);
  GetGameData()->getBattleDrawCard()->parseDrawResult(1001, 1, 0, 1);
  GetGameData()->getBattleDrawCard()->setDrawTimes(2);
  engine::NotificationCenter::getInstance()->postNotification("gamelogic.battleHandler.draw", replyWithCode(0));
  // A plain object does not hold touches back, not even right after the reply.
  EXPECT_FALSE(game->isTouchProtected());
  step(30, 1.0f / 30);
  // The dialog was detached by hand above, so a parent here would mean that the second object had
  // opened it again.
  EXPECT_EQ(dialog->getParent(), nullptr);

  // The turned object opens its detail: the item dialog.
  engine::Node* item = widget(settle, "card_container_1")->getChildByTag(SettlementLayer::kDrawItemViewTag);
  ASSERT_NE(item, nullptr);
  PopUpAnimationLayer* detail = game->popupByType(0);
  ASSERT_NE(detail, nullptr);
  // Checked before the tap, so that it is the tap that opens the dialog.
  EXPECT_EQ(detail->getParent(), nullptr);
  clearDialogs();  // the unlock notice a win may have opened
  tap(worldCentre(item));
  EXPECT_EQ(detail->getParent(), game->getPopUpLayer());
}

// One kind of drawn object: what the server's answer names, which view has to show it and which
// detail has to open from it.
struct RevealCase {
  const char* name;
  // The id in the draw's answer, which is not always the card type shown: the fragment 3001 is
  // shown as card 14002.
  int objId;
  int uid;       // the owned card a drawn card made
  int tag;       // the view that shows it
  int detail;    // 0: the card detail of `shown`, 1: the item dialog
  int shown;     // the card type the detail shows
};

// Runs the reveal once per kind on the same fixture, including its tables and set-up.
class SettlementReveal : public Settlement, public ::testing::WithParamInterface<RevealCase> {};

// The drawn object turns up in the view of its kind, the size of the card
// back it replaces; touched, it opens its detail.
TEST_P(SettlementReveal, TheDrawnObjectShowsInItsOwnView) {
  const RevealCase& c = GetParam();
  playOn(kMap);
  SettlementLayer* settle = open(true);
  ASSERT_NE(settle, nullptr);
  step(30, 1.0f / 30);
  // Measured before the touch, because the card back is hidden once it turns and its place is what
  // the view is held against.
  const auto back = windowBox(settle->getCardBack(1));
  settle->onCardBackTouched(1);
  GetGameData()->getBattleDrawCard()->parseDrawResult(c.objId, 2, c.uid, 0);
  GetGameData()->getBattleDrawCard()->setDrawTimes(1);
  engine::NotificationCenter::getInstance()->postNotification("gamelogic.battleHandler.draw", replyWithCode(0));
  step(30, 1.0f / 30);
  engine::Node* container = widget(settle, "card_container_1");
  // The view is looked up by tag under the container of the touched card back, so one put into
  // another container would not be found.
  auto* view = dynamic_cast<engine::ui::Widget*>(container->getChildByTag(c.tag));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->getZOrder(), SettlementLayer::kDrawViewZ);
  // The other two views may be absent or just hidden, since the screen is free to make them when
  // they are first needed; a visible one would overlap the drawn object.
  for (int other : {SettlementLayer::kDrawCardViewTag, SettlementLayer::kDrawPieceViewTag, SettlementLayer::kDrawItemViewTag})
    if (other != c.tag) {
      engine::Node* n = container->getChildByTag(other);
      EXPECT_TRUE(!n || !n->isVisible()) << "tag " << other;
    }
  // The tag alone does not prove the kind, so the view is also cast to its class and asked which
  // object it holds.
  if (c.tag == SettlementLayer::kDrawCardViewTag) {
    auto* card = dynamic_cast<MainCardView*>(view);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getCardData(), nullptr);
    EXPECT_EQ(card->getCardData()->getUid(), c.uid) << "the owned card";
  } else if (c.tag == SettlementLayer::kDrawPieceViewTag) {
    auto* piece = dynamic_cast<MainCardPieceView*>(view);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getCardType(), c.shown);
  } else {
    auto* item = dynamic_cast<MainItemView*>(view);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getItemId(), c.objId);
  }
  // Where the card back stood, no bigger than it.
  const auto box = windowBox(view);
  // Adding both edges gives twice the centre, so a difference of 4 lets the centre be off by 2. A
  // view from 102 to 202 against a back from 100 to 200 gives 304 against 300 and just passes.
  EXPECT_NEAR(box.first.x + box.second.x, back.first.x + back.second.x, 4);
  EXPECT_NEAR(box.first.y + box.second.y, back.first.y + back.second.y, 4);
  // One unit of slack is left for scaling.
  EXPECT_LE(box.second.x - box.first.x, back.second.x - back.first.x + 1);
  EXPECT_LE(box.second.y - box.first.y, back.second.y - back.first.y + 1);
  screenshot(std::string("settlement_reveal_") + c.name);

  // A win may have brought up a notice that would take the tap meant for the view.
  clearDialogs();
  tap(worldCentre(view));
  if (c.detail == 0) {
    auto* detail = dynamic_cast<CardDetailLayer*>(game->layerByType(kGameStateCardDetail, 0));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getParent(), game->getPopUpLayer());
    ASSERT_NE(detail->getCardData(), nullptr);
    EXPECT_EQ(detail->getCardData()->getType(), c.shown);
    // A fragment makes no owned card, so its uid is 0 and just the card type is compared.
    if (c.uid) {
      EXPECT_EQ(detail->getCardData()->getUid(), c.uid);
    }
  } else {
    PopUpAnimationLayer* dialog = game->popupByType(kPopUpItem);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), game->getPopUpLayer());
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettlementReveal,
                         ::testing::Values(RevealCase{"card", 13002, 1003, SettlementLayer::kDrawCardViewTag, 0, 13002},
                                           RevealCase{"fragment", 3001, 0, SettlementLayer::kDrawPieceViewTag, 0, 14002},
                                           RevealCase{"item", 1002, 0, SettlementLayer::kDrawItemViewTag, 1, 0}),
                         [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

// Puts the tutorial at each pair of step and sub-step on one open result screen, runs the screen's
// check and looks at what it did to the overlay. The cases do not build on each other, as the
// overlay is reset around each one.
TEST_F(Settlement, TutorialGuidanceByStepAndSubStep) {
  // kReset and kOff both hide the panel, but kReset leaves it taking touches while kOff also ends
  // the overlay's activity. kNothing means the check did not act, so the overlay stays active and
  // has no target.
  enum Expect { kText, kBack1, kBack2, kNext, kReset, kOff, kNothing };
  struct Case {
    int step;
    int sub;
    Expect expect;
    const char* key;
  };
  // The key is given for text cases alone. Steps 4 and 6 each have a sub-step for the card and one
  // for the next button, while step 1 walks through 13 to 18.
  const Case cases[] = {
      {1, 13, kText, "NewPlayer_Dialogue07"}, {1, 14, kBack1, nullptr}, {1, 15, kText, "NewPlayer_Dialogue08"},
      {1, 16, kBack2, nullptr},  {1, 17, kNext, nullptr},  {1, 18, kReset, nullptr}, {4, 46, kBack1, nullptr},
      {4, 47, kNext, nullptr},   {4, 45, kOff, nullptr},   {6, 62, kBack1, nullptr},  {6, 63, kNext, nullptr},
      {6, 61, kNothing, nullptr}, {5, 50, kNothing, nullptr}, {7, 70, kNothing, nullptr}, {8, 80, kOff, nullptr},
  };
  playOn(kMap);
  SettlementLayer* settle = open(true);
  ASSERT_NE(settle, nullptr);
  step(30, 1.0f / 30);
  TutorialLayer* layer = overlay();
  ASSERT_NE(layer, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.step) + "/" + std::to_string(c.sub));
    // The step lives in the game data and the sub-step in the overlay, so both have to be set to
    // reach a case.
    GetGameData()->getTutorialData()->parse(jsonDict(R"({"nowStep":)" + std::to_string(c.step) + R"(,"branches":0})"));
    layer->reset();
    // Starts each case from an active overlay. Without this, a case expecting it to be switched
    // off would pass even if the check did nothing, and one expecting it to be left alone could
    // not be told from that.
    layer->enableTutorialTouch();
    layer->setTutorialSubStep(c.sub);
    settle->checkTutorial();
    settleText();
    switch (c.expect) {
      case kText:
        EXPECT_EQ(bubbleText(layer), loc(c.key));
        EXPECT_TRUE(layer->isActive());
        break;
      case kBack1:
        EXPECT_TRUE(overlayHintOn(layer, settle->getCardBack(1), kTutorialPointerStyle01));
        break;
      case kBack2:
        EXPECT_TRUE(overlayHintOn(layer, settle->getCardBack(2), kTutorialPointerStyle01));
        break;
      case kNext:
        EXPECT_TRUE(overlayHintOn(layer, settle->getNextButton(), kTutorialPointerStyle03));
        break;
      case kReset:
        // Hidden and yet touchable: the screen shows through but the panel still catches touches.
        EXPECT_FALSE(layer->getPanel()->isVisible());
        EXPECT_TRUE(layer->getPanel()->isTouchEnabled());
        break;
      case kOff:
        EXPECT_FALSE(layer->getPanel()->isVisible());
        EXPECT_FALSE(layer->isActive());
        EXPECT_FALSE(layer->getPanel()->isTouchEnabled());
        break;
      case kNothing:
        EXPECT_TRUE(layer->isActive()) << "left as it was";
        EXPECT_EQ(layer->getTarget(), nullptr);
        break;
    }
    layer->reset();  // gives a lifted target back to the screen
  }
}

// The first tutorial battle's draw, played by taps: text, card, text, card,
// the next button; each revealed card moves the tutorial on by itself.
TEST_F(Settlement, TutorialDrawLeadsFromTextToCardToNextButton) {
  playOn(10101);
  GetGameData()->getTutorialData()->parse(jsonDict(R"({"nowStep":1,"branches":0})"));
  TutorialLayer* layer = overlay();
  ASSERT_NE(layer, nullptr);
  // The sub-step is set before the screen opens, because entering it is what brings up the first
  // text.
  layer->setTutorialSubStep(13);
  SettlementLayer* settle = open(true, 100);
  ASSERT_NE(settle, nullptr);
  step(30, 1.0f / 30);
  settleText();
  EXPECT_EQ(bubbleText(layer), loc("NewPlayer_Dialogue07"));
  screenshot("settlement_tutorial_text");
  forgetSent();
  // Two rounds of text and card. The sub-step goes from 13 to 14 on the background touch and to 15
  // when card 1 is revealed, then to 16 and, with card 2, to 17, which points at the next button.
  for (int card : {1, 2}) {
    SCOPED_TRACE(card);
    layer->onBackgroundTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(overlayHintOn(layer, settle->getCardBack(card), kTutorialPointerStyle01)) << layer->getTutorialSubStep();
    if (card == 1) screenshot("settlement_tutorial_pointer");
    // Remembered before the tap, to show that the sub-step stands still while the card turns and
    // goes up by one after the reveal.
    const int sub = layer->getTutorialSubStep();
    tap(worldCentre(settle->getCardBack(card)));
    EXPECT_FALSE(settle->getCardBack(card)->isVisible()) << "turned";
    EXPECT_TRUE(layer->isActive()) << "the overlay blocks the screen while the card turns";
    EXPECT_EQ(layer->getTutorialSubStep(), sub);
    step(40, 1.0f / 30);
    EXPECT_EQ(layer->getTutorialSubStep(), sub + 1) << "the reveal moved the tutorial on";
    settleText();
    if (card == 1) {
      EXPECT_EQ(bubbleText(layer), loc("NewPlayer_Dialogue08"));
    }
  }
  // The scripted draws are counted in the local data although no request was sent.
  EXPECT_EQ(GetGameData()->getBattleDrawCard()->getDrawTimes(), 2);
  EXPECT_EQ(sentCount("gamelogic.battleHandler.draw"), 0) << "the tutorial's draw is scripted";
  ASSERT_TRUE(overlayHintOn(layer, settle->getNextButton(), kTutorialPointerStyle03));
  tap(worldCentre(settle->getNextButton()));
  // Leaving by the next button reports the tutorial step to the server, and the message must name
  // step 1.
  ASSERT_EQ(sentCount("gamelogic.tutorialHandler.stepComplete"), 1);
  EXPECT_EQ(WireValue::toInt(lastOf("gamelogic.tutorialHandler.stepComplete")->getData()->objectForKey(std::string("step"))),
            1);
}

// The guidance after a loss depends on several conditions at once. The first case meets them all
// and must show the text; each of the others spoils a single one and must leave the overlay quiet,
// so a failing case names the condition that is not respected.
TEST_F(Settlement, LossBranchOnlyWhenEveryConditionHolds) {
  // The condition a case takes away; kNone takes away none.
  enum Break { kNone, kTaught, kWon, kOtherBigMap, kCleared, kNoIdleCard, kNoRoom, kNotIdle };
  // Mode 1, big map 2, level 1. The kOtherBigMap case uses 10101 instead, which differs in the big
  // map.
  constexpr int kLostMap = 10201;
  UserSetting* settings = SettingCache::getInstance()->getUserSetting();
  ASSERT_NE(settings, nullptr);
  const std::string taughtKey = UserSetting::getKey(kUserSettingLoseTutorial, 0);
  const int userId = GetGameData()->getPlayerData()->getUserId();
  settings->load(userId);
  for (Break b : {kNone, kTaught, kWon, kOtherBigMap, kCleared, kNoIdleCard, kNoRoom, kNotIdle}) {
    SCOPED_TRACE(static_cast<int>(b));
    // Written for every case, so that none depends on what the one before it recorded for this
    // user.
    settings->save(b == kTaught ? 1 : 0, taughtKey, userId);
    GetGameData()->getTutorialData()->parse(jsonDict(R"({"nowStep":9,"branches":0})"));
    const int map = b == kOtherBigMap ? 10101 : kLostMap;
    playOn(map);
    if (b == kCleared) GetGameData()->getMapData()->completeMap(map);
    // A sixth card outside the group, unless the case takes it away.
    const char* cards =
        b == kNoIdleCard
            ? "[[1001,12002,0,20,3,0,3,0],[1002,11002,0,20,3,0,3,0],[1003,13002,0,20,3,0,3,0],"
              "[1004,14002,0,20,3,0,3,0],[1005,15002,0,20,3,0,3,0]]"
            : "[[1001,12002,0,20,3,0,3,0],[1002,11002,0,20,3,0,3,0],[1003,13002,0,20,3,0,3,0],"
              "[1004,14002,0,20,3,0,3,0],[1005,15002,0,20,3,0,3,0],[1006,11002,0,1,1,0,1,0]]";
    GetGameData()->getCardBagData()->parse(dynamic_cast<engine::Array*>(JsonUtil::getCCObjectFromString(cards)));
    // Read after the cards are parsed, because the need is that of the group just loaded.
    const int need = GetGameData()->getCardBagData()->getCurrCardGroup()->getCurrentNeedLeadership();
    // Tests the edge of the room needed: 10 points to spare are enough and 9 are not. With a need
    // of 50, a leadership of 60 shows the branch and 59 does not.
    GetGameData()->getPlayerData()->setLeadership(need + (b == kNoRoom ? 9 : 10));
    // The branch may start just from an idle overlay; 77 stands for guidance already under way.
    overlay()->setTutorialSubStep(b == kNotIdle ? 77 : TutorialLayer::kTutorialSubStepIdle);
    SettlementLayer* settle = open(b == kWon);
    ASSERT_NE(settle, nullptr);
    step(10, 1.0f / 30);
    // Run by hand for the won battle, so a quiet overlay shows that the check refused and not
    // merely that it was never reached.
    if (b == kWon) settle->checkTutorial();
    settleText();
    if (b == kNone) {
      EXPECT_EQ(overlay()->getTutorialSubStep(), 76);
      EXPECT_EQ(bubbleText(overlay()), loc("NewPlayer_Dialogue15"));
      EXPECT_TRUE(overlay()->isActive());
      screenshot("settlement_lose_branch");
    } else {
      EXPECT_NE(overlay()->getTutorialSubStep(), 76);
      EXPECT_FALSE(overlay()->isActive());
    }
    // The overlay belongs to the scene and outlives this screen, so it is cleared before the
    // screen is left.
    overlay()->reset();
    leaveScreen(settle);
  }
  // The flag is saved per user outside the game data, so it is put back for whatever runs next.
  settings->save(0, taughtKey, userId);
}

// The offer stands between the next button and the routing. For a stranger the next state must
// stay empty until the offer has been answered and hidden; for a friend the same tap routes at
// once.
TEST_F(Settlement, StrangerAssistantIsOfferedBeforeRouting) {
  struct Case {
    int kind;
    const char* button;  // null: no offer
    bool asks;
  };
  playOn(kMap);
  for (const Case& c : {Case{kAssistantKindStranger, "button_1", true}, Case{kAssistantKindStranger, "button_2", false},
                        Case{kAssistantKindFriend, nullptr, false}}) {
    SCOPED_TRACE(std::to_string(c.kind) + (c.button ? c.button : ""));
    // Made anew for each case, because the screen drops the current assistant when it has been
    // dealt with. The leader card is written like a row of the card bag, with the uid 2001 first
    // and the type 13002 second.
    AssistantData* helper = AssistantData::create();
    helper->parseAssistantData(jsonDict(R"({"userId":777,"level":20,"nick":"Rowan","leaderCard":[2001,13002,0,20,3,0,3,0]})"));
    helper->setKind(c.kind);
    GetGameData()->getFriendsData()->setCurrAssistData(helper);
    // A loss is used because its next button works at once, without a draw.
    SettlementLayer* settle = open(false);
    ASSERT_NE(settle, nullptr);
    forgetSent();
    tap(worldCentre(settle->getNextButton()));
    EXPECT_EQ(GetGameData()->getFriendsData()->getCurrAssistData(), nullptr) << "used once";
    BattleAddFriendView* offer = settle->getFriendView();
    if (!c.button) {
      // The screen may never have made the offer or may keep one from an earlier case, so either
      // no view or a detached one will do.
      EXPECT_TRUE(offer == nullptr || offer->getParent() == nullptr);
      EXPECT_EQ(game->getNextState(), kGameStateSelectLevel);
    } else {
      ASSERT_NE(offer, nullptr);
      EXPECT_EQ(offer->getParent(), settle);
      EXPECT_EQ(game->getNextState(), kGameStateNone) << "routing waits for the offer";
      // Half a second for the offer to come in, so that its buttons stand still when they are
      // tapped.
      step(15, 1.0f / 30);
      ASSERT_NE(offer->getNameLabel(), nullptr);
      EXPECT_EQ(offer->getNameLabel()->getStringValue(), "Rowan");
      ASSERT_NE(offer->getCardView()->getCardData(), nullptr);
      EXPECT_EQ(offer->getCardView()->getCardData()->getType(), 13002);
      if (c.asks) screenshot("settlement_friend_offer");
      // The first button sends the friend request and the second one just closes; both must lead
      // on to the level screen.
      tap(worldCentre(offer->getWidgetByName(c.button)));
      EXPECT_EQ(sentCount("gamelogic.friendHandler.applyFriend"), c.asks ? 1 : 0);
      if (c.asks) {
        EXPECT_EQ(WireValue::toInt(lastOf("gamelogic.friendHandler.applyFriend")->getData()->objectForKey(
                      std::string("friendId"))),
                  777);
      }
      // Hiding takes some frames and the routing follows it, so up to a second is allowed.
      for (int i = 0; i < 30 && game->getNextState() != kGameStateSelectLevel; ++i) step(1, 1.0f / 30);
      EXPECT_EQ(offer->getParent(), nullptr);
      EXPECT_EQ(game->getNextState(), kGameStateSelectLevel) << "routing goes on once the offer has hidden";
    }
    // Lets the scene carry out the routing, so the next case enters the result screen anew.
    for (int i = 0; i < 300 && game->m_currentState == kGameStateSettlement; ++i) step(1, 1.0f / 30);
  }
}

// Runs the layout checks once per resolution class. The positions are compared in window
// coordinates, after the scaling of that class, so the limits are in window pixels.
class SettlementLayout : public Settlement, public ::testing::WithParamInterface<ResolutionClass> {
 protected:
  int resolutionClass() const override { return GetParam().type; }
};

TEST_P(SettlementLayout, GemCounterClearOfTheBanner) {
  playOn(kMap);
  SettlementLayer* settle = open(true);
  ASSERT_NE(settle, nullptr);
  step(40, 1.0f / 30);
  engine::ui::Widget* banner = widget(settle, "top_bg");
  for (const char* panel : {"coin_panel", "gem_panel"}) {
    SCOPED_TRACE(panel);
    MoneyView* money = nullptr;
    // A child of another class sets the pointer back to null, so a panel without a counter ends in
    // the assertion below and not with a stale pointer.
    for (engine::Node* child : widget(settle, panel)->getChildren())
      if ((money = dynamic_cast<MoneyView*>(child))) break;
    ASSERT_NE(money, nullptr);
    ASSERT_NE(money->getAddButton(), nullptr);
    const auto add = windowBox(money->getAddButton());
    const auto top = windowBox(banner);
    // Two boxes are apart if one lies wholly to a side of the other on at least one axis. Edges
    // that just touch count as apart: a button ending at x = 40 clears a banner that starts at 40.
    const bool apart = add.second.x <= top.first.x || add.first.x >= top.second.x || add.second.y <= top.first.y ||
                       add.first.y >= top.second.y;
    EXPECT_TRUE(apart) << "add button " << add.first.x << ".." << add.second.x << ", banner " << top.first.x << ".."
                       << top.second.x;
  }
  expectInsideWindow(settle, "settlement");
  screenshot(std::string("settlement_layout_") + GetParam().name);
}

// The dropped objects, scaled down, stand whole inside their page (the page
// view clips what passes its edge).
TEST_P(SettlementLayout, DropsStandWholeInTheirPage) {
  playOn(kMap);
  // This is the battle data's own array, changed in place, so it has to be filled before the
  // screen is opened and builds its pages from it.
  engine::Array* drops = GetGameData()->getBattleData()->getDrops();
  drops->removeAllObjects();
  for (int id : {1001, 13091, 0, 1001}) drops->addObject(engine::Integer::create(id));
  SettlementLayer* settle = open(true);
  ASSERT_NE(settle, nullptr);
  step(40, 1.0f / 30);
  engine::ui::PageView* pages = settle->getDropPages();
  ASSERT_NE(pages, nullptr);
  const auto page = windowBox(pages);
  int shown = 0;
  ASSERT_NE(pages->getPages(), nullptr);
  auto* first = dynamic_cast<engine::Node*>(pages->getPages()->objectAtIndex(0));
  ASSERT_NE(first, nullptr);
  for (engine::Node* child : first->getChildren()) {
    auto* view = dynamic_cast<engine::ui::Widget*>(child);
    // Hidden children take no room on the page and are not counted.
    if (!view || !view->isVisible()) continue;
    ++shown;
    const auto box = windowBox(view);
    EXPECT_GE(box.first.y, page.first.y - 0.5f);
    EXPECT_LE(box.second.y, page.second.y + 0.5f) << "top " << box.second.y << " above the page's " << page.second.y;
    EXPECT_GE(box.first.x, page.first.x - 0.5f);
    EXPECT_LE(box.second.x, page.second.x + 0.5f);
  }
  // Four ids went in, 0 and a repeated one among them, and four views must be visible: no entry is
  // dropped or merged. The count also keeps the loop above from passing on an empty page.
  EXPECT_EQ(shown, 4);
  screenshot(std::string("settlement_drops_") + GetParam().name);
}

// The player's level, dark gold on the dark gains panel, is drawn with its
// white outline, so it reads.
TEST_P(SettlementLayout, LevelIsOutlinedOnItsPanel) {
  playOn(kMap);
  SettlementLayer* settle = open(true);
  ASSERT_NE(settle, nullptr);
  step(40, 1.0f / 30);
  auto* level = dynamic_cast<engine::ui::Label*>(widget(settle, "player_level_label"));
  ASSERT_NE(level, nullptr);
  ASSERT_FALSE(level->getStringValue().empty());
  // The check reads pixels from a drawing of the scene, since the label's settings alone would not
  // show whether the outline is really drawn.
  engine::RenderTexture* drawing = drawRunningScene();
  ASSERT_NE(drawing, nullptr);
  const auto [lo, hi] = windowBox(level);
  const int height = static_cast<int>(engine::Director::getInstance()->getWinSize().height);
  bool outline = false, fill = false;
  // Window coordinates count upwards from the bottom while the picture's rows count from the top,
  // hence the flip: with a height of 640, y = 100 is read from row 539. One matching pixel of each
  // colour within the label's box is enough.
  for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
      const engine::Color4B p = drawing->getRenderer()->pixelAt(x, height - 1 - y);
      outline = outline || (p.r > 230 && p.g > 230 && p.b > 230);
      // Allows for smoothing at the edges of the letters: red from 112 to 150, green from 91 to
      // 129 and blue below 40.
      fill = fill || (std::abs(p.r - 131) < 20 && std::abs(p.g - 110) < 20 && p.b < 40);
    }
  }
  EXPECT_TRUE(outline) << "no white outline around the level";
  EXPECT_TRUE(fill) << "no dark-gold letters";
  screenshot(std::string("settlement_level_") + GetParam().name);
}

// The drop pages' arrows point away from the page on either side: the up
// arrow picture turned, its tip outward; once the drops have turned to the
// second page, the left one is lit and the right one dark.
TEST_P(SettlementLayout, DropArrowsPointAwayFromThePage) {
  playOn(kMap);
  engine::Array* drops = GetGameData()->getBattleData()->getDrops();
  drops->removeAllObjects();
  // Nine drops are more than one page holds, which the page index below relies on.
  for (int i = 0; i < 9; ++i) drops->addObject(engine::Integer::create(1001));
  SettlementLayer* settle = open(true);
  ASSERT_NE(settle, nullptr);
  step(40, 1.0f / 30);
  // By now the view has turned to the second page by itself; the lit and dark arrows expected
  // below belong to that page.
  ASSERT_EQ(settle->getDropPages()->getCurPageIndex(), 1);
  const auto page = windowBox(settle->getDropPages());
  struct Arrow {
    const char* name;
    bool pointsLeft;
    const char* picture;
  };
  for (Arrow a : {Arrow{"left_arrow", true, "button_up_light.png"}, Arrow{"right_arrow", false, "button_up_dark.png"}}) {
    SCOPED_TRACE(a.name);
    auto* arrow = dynamic_cast<engine::ui::Button*>(widget(settle, a.name));
    ASSERT_NE(arrow, nullptr);
    const engine::Size size = arrow->getSize();
    const engine::Vec2 centre = arrow->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // The tip is the top middle of the unturned button. Converted to world space it follows the
    // button's rotation, so a tip level with the centre means a quarter turn, and the side it lies
    // on gives the direction.
    const engine::Vec2 tip = arrow->convertToWorldSpace(engine::Vec2(size.width / 2, size.height));
    EXPECT_NEAR(tip.y, centre.y, 0.5f);
    EXPECT_EQ(tip.x < centre.x, a.pointsLeft) << "the tip points " << (a.pointsLeft ? "left" : "right");
    EXPECT_EQ(centre.x < page.first.x, a.pointsLeft) << "it stands on its side of the page";
    auto* shown = dynamic_cast<engine::Sprite*>(arrow->getVirtualRenderer());
    ASSERT_TRUE(shown && shown->getTexture());
    // The key may carry a path before the file name, so just its end is compared.
    const std::string& key = shown->getTexture()->getKey();
    EXPECT_EQ(key.substr(key.size() - std::string(a.picture).size()), a.picture);
    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(binaryDir() + "/assets/UI/battle_960/" + a.picture));
    const int w = picture.getWidth();
    // Four bytes a pixel with alpha last: for a picture 40 wide, the pixel (1, 1) is number 41 and
    // its alpha is at byte 41 * 4 + 3 = 167.
    auto alpha = [&](int x, int y) { return picture.getData()[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
    // Clear corners and a solid spot at the top middle show that the picture is an arrow pointing
    // up, which the rotation checked above relies on.
    EXPECT_EQ(alpha(1, 1), 0) << "an arrow, not a plate";
    EXPECT_EQ(alpha(1, picture.getHeight() - 2), 0);
    EXPECT_GT(alpha(w / 2, 4), 0) << "its tip at the top";
  }
  screenshot(std::string("settlement_drop_arrows_") + GetParam().name);
}

// The result word stands in the middle of its banner, on a win and a loss.
TEST_P(SettlementLayout, ResultWordCentredOnItsBanner) {
  playOn(kMap);
  // Both outcomes use the same screen, which has to swap the word's picture on its next entry.
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    SettlementLayer* settle = open(win);
    ASSERT_NE(settle, nullptr);
    step(40, 1.0f / 30);
    auto* word = dynamic_cast<engine::ui::Widget*>(widget(settle, "ImageView_92"));
    ASSERT_NE(word, nullptr);
    // An image that failed to load has no width and could still be centred, so the size is checked
    // first.
    ASSERT_GT(word->getSize().width, 0);
    const auto banner = windowBox(widget(settle, "top_bg"));
    const auto box = windowBox(word);
    // The sums are twice the centres, so the word may be off by one unit at most on either axis.
    EXPECT_NEAR(box.first.x + box.second.x, banner.first.x + banner.second.x, 2);
    EXPECT_NEAR(box.first.y + box.second.y, banner.first.y + banner.second.y, 2);
    if (win) screenshot(std::string("settlement_banner_") + GetParam().name);
    leaveScreen(settle);
  }
}

// An empty experience bar still shows where it runs: its track's rim stands
// out from the gains panel around it, and its inside is not the panel.
TEST_P(SettlementLayout, EmptyExpBarShowsItsTrack) {
  playOn(kMap);
  SettlementLayer* settle = open(true);
  ASSERT_NE(settle, nullptr);
  step(40, 1.0f / 30);
  auto* bar = dynamic_cast<engine::ui::LoadingBar*>(widget(settle, "exp_bar"));
  ASSERT_NE(bar, nullptr);
  // Emptied by hand once the gains have been counted in, since the settled battle leaves some
  // experience in the bar.
  bar->setPercent(0);
  engine::RenderTexture* drawing = drawRunningScene();
  ASSERT_NE(drawing, nullptr);
  const int height = static_cast<int>(engine::Director::getInstance()->getWinSize().height);
  auto luminance = [&](float x, float y) {
    const engine::Color4B p = drawing->getRenderer()->pixelAt(static_cast<int>(x), height - 1 - static_cast<int>(y));
    return relativeLuminance(p.r, p.g, p.b);
  };
  const auto [lo, hi] = windowBox(bar);
  const float middle = (lo.x + hi.x) / 2;
  // Three samples: 6 above the bar's top edge for the panel, 1.5 below that edge for the rim, and
  // 40 in from the left at half height for the inside. They are tied to the thickness of the
  // track's picture and move with it.
  const double panel = luminance(middle, hi.y + 6);
  const double rim = luminance(middle, hi.y - 1.5f);
  const double inside = luminance(lo.x + 40, (lo.y + hi.y) / 2);
  // The usual contrast ratio, with 0.05 added to both sides. The rim has to be the brighter of the
  // two: against a panel of 0.05 it needs a luminance of at least 0.15.
  EXPECT_GE((rim + 0.05) / (panel + 0.05), 2.0) << "the track's rim against the panel";
  EXPECT_NE(inside, panel) << "the track's inside against the panel";
  screenshot(std::string("settlement_exp_track_") + GetParam().name);
}

// The VIP bonus badge holds its two lines whole, a margin of plate all round
// them, and its green words stand out from the plate.
TEST_P(SettlementLayout, VipBadgeHoldsItsWords) {
  playOn(kMap);
  GetGameData()->getVipData()->setVipLv(3);
  SettlementLayer* settle = open(true);
  ASSERT_NE(settle, nullptr);
  // Two seconds, so the card backs have landed and the badge that follows them has finished its
  // pop; measured earlier, its box would still be changing.
  step(60, 1.0f / 30);
  engine::ui::Widget* badge = widget(settle, "vip_img");
  auto* words = dynamic_cast<engine::ui::Label*>(widget(settle, "vip_img_label"));
  ASSERT_TRUE(badge && words);
  ASSERT_TRUE(badge->isVisible());
  ASSERT_FALSE(words->getStringValue().empty());
  engine::RenderTexture* drawing = drawRunningScene();
  ASSERT_NE(drawing, nullptr);
  const int height = static_cast<int>(engine::Director::getInstance()->getWinSize().height);
  auto pixel = [&](float x, float y) {
    return drawing->getRenderer()->pixelAt(static_cast<int>(x), height - 1 - static_cast<int>(y));
  };
  const auto plate = windowBox(badge);
  const auto [lo, hi] = windowBox(words);
  // The plate's own colour, taken near its top edge at the middle, above the words.
  const engine::Color4B fill = pixel((plate.first.x + plate.second.x) / 2, plate.second.y - 6);
  // Points 2 outside each corner of the words' box. They must still have the plate's colour, which
  // proves there is a margin of plate on all sides; words reaching the edge would have the
  // background there.
  for (engine::Vec2 corner : {engine::Vec2(lo.x - 2, lo.y - 2), engine::Vec2(hi.x + 2, lo.y - 2),
                              engine::Vec2(lo.x - 2, hi.y + 2), engine::Vec2(hi.x + 2, hi.y + 2)}) {
    const engine::Color4B p = pixel(corner.x, corner.y);
    EXPECT_TRUE(std::abs(p.r - fill.r) < 12 && std::abs(p.g - fill.g) < 12 && std::abs(p.b - fill.b) < 12)
        << "the words run off the plate near (" << corner.x << ", " << corner.y << ")";
  }
  // Measured in the drawing, so it covers whatever colours and outline the words really end up
  // with.
  EXPECT_GE(contrastBeside(drawing, words), 4.5);
  screenshot(std::string("settlement_vip_badge_") + GetParam().name);
}

// Every layout test above runs in each resolution class, with the class's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Classes, SettlementLayout, resolutionClasses(), resolutionClassName);

}  // namespace
}  // namespace zr::test

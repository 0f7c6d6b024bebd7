// The main tutorial's scripted upgrade and evolution, played through the
// screens against the stand-in server (its tutorial record set by the
// operator route): every hint on its widget and on screen, each taught tap
// moving the script on, the completion sent once for a double tap with the
// scripted results applied, and the way out. Screenshots of each hint go to
// the test output.
// Cases: GrowthTutorial.UpgradeFromDialogueToExit, GrowthTutorial.EvolutionFromCardToReturn,
// Growth/TutorialCompletion.TimeOutResendIsBounded (the completion timed out once, or always).
#include "GrowthFixture.h"
#include "support/TutorialHint.h"
#include "data/config/TutorialConfig.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "network/JsonUtil.h"
#include "animation/ZRCharaInst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "screens/cards/CardSetLayer.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/EvolutionLayer.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/UpgradeLayer.h"
#include "screens/hub/HubTutorial.h"
#include "screens/login/TutorialLayer.h"

using namespace engine;

namespace {

constexpr const char* kComplete = "gamelogic.tutorialHandler.stepComplete";

class GrowthTutorial : public zr::test::GrowthServer {
 protected:
  TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(game->getTutorialLayer()); }
  int sub() { return overlay()->getTutorialSubStep(); }

  // The server and the client agree on the main step; the overlay at `sub`.
  void startAt(int step, int subStep) {
    Dictionary* body = Dictionary::create();
    body->setObject(Integer::create(step), "nowStep");
    operatorCall("gamelogic.testHandler.setTutorial", body);
    GetGameData()->getTutorialData()->setStep(step);
    ASSERT_NE(overlay(), nullptr);
    overlay()->setTutorialSubStep(subStep);
  }
  // The screen of the type once the switch, its cover and shield are done.
  template <class T>
  T* screen() {
    until([&] {
      return dynamic_cast<T*>(game->getCurLayer()) && game->getNextState() == kGameStateNone &&
             game->getFadeState() == kFadeStateIdle && !game->isTouchProtected();
    });
    frames(2);
    return dynamic_cast<T*>(game->getCurLayer());
  }
  // A widget of the screen by name, also while the overlay holds it lifted.
  ui::Widget* named(Node* screen, const std::string& name) {
    ui::Widget* w = ui::Helper::seekWidgetByName(rootOf(screen), name);
    if (!w) w = ui::Helper::seekWidgetByName(overlay()->getPanel(), name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void tapOn(Node* n, int times = 1) {
    ASSERT_NE(n, nullptr);
    const Vec2 at = zr::test::worldCentre(n);
    for (int i = 0; i < times; ++i) {
      Director::getInstance()->getTouchDispatcher()->touchBegan(1, at);
      Director::getInstance()->getTouchDispatcher()->touchEnded(1, at);
    }
  }
  // The overlay's hint on the target, as the screenshot shows it.
  void expectHintOn(Node* target, int style, const std::string& shotName) {
    EXPECT_TRUE(zr::test::overlayHintOn(overlay(), target, style)) << shotName;
    screenshot(shotName);
  }
  // A dialogue on show, tapped away once its slide-in is over.
  void tapDialogue(const std::string& shotName) {
    ASSERT_TRUE(overlay()->isActive());
    EXPECT_EQ(HubTutorial::lastRequest().kind, "text");
    ASSERT_TRUE(until([&] { return !overlay()->isTextAnimating(); }));
    screenshot(shotName);
    const int before = sub();
    Director::getInstance()->getTouchDispatcher()->touchBegan(1, Vec2(480, 320));
    Director::getInstance()->getTouchDispatcher()->touchEnded(1, Vec2(480, 320));
    EXPECT_EQ(sub(), before + 1);
  }
  // The card widget the overlay holds lifted, when it shows a card of the type.
  MainCardView* taughtCard(int type) {
    auto* view = dynamic_cast<MainCardView*>(overlay()->getTarget());
    return view && view->getCardData() && view->getCardData()->getType() == type ? view : nullptr;
  }
  static std::vector<CardData*> ownedOfType(int type) {
    std::vector<CardData*> out;
    for (const DictElement& e : GetGameData()->getCardBagData()->getCards()->elements()) {
      auto* card = static_cast<CardData*>(e.object);
      if (card->getType() == type) out.push_back(card);
    }
    return out;
  }
  // The completion answered: the script's own moves made, the overlay on.
  void expectCompletedOnce(int step, int subAfter) {
    ASSERT_TRUE(until([&] { return sub() == subAfter; })) << session.log();
    EXPECT_EQ(received(kComplete), 1);
    json_t* body = lastBody(kComplete);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(json_integer_value(json_object_get(body, "step")), step);
    json_decref(body);
    EXPECT_EQ(GetGameData()->getTutorialData()->getStep(), step + 1);
  }
};

TEST_F(GrowthTutorial, UpgradeFromDialogueToExit) {
  TutorialConfig* script = GetTutorialConfig();
  startAt(2, 23);
  open(kGameStateUpgrade, 0);
  auto* upgrade = screen<UpgradeLayer>();
  ASSERT_NE(upgrade, nullptr);
  tapDialogue("tutorial_upgrade_23_dialogue");
  expectHintOn(named(upgrade, "main_card_button"), HubTutorial::kPointerClick, "tutorial_upgrade_24");
  tapOn(named(upgrade, "main_card_button"));

  auto* list = screen<CardSetLayer>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getType(), kCardSetUpgradeMain);
  EXPECT_EQ(sub(), 25);
  // The script's cards are on the list: the captain back at level 10, both draws.
  MainCardView* captain = taughtCard(script->getCaptainId());
  ASSERT_NE(captain, nullptr);
  EXPECT_EQ(captain->getCardData()->getLevel(), 10);
  expectHintOn(captain, HubTutorial::kPointerClick, "tutorial_upgrade_25_main_card");
  const int captainUid = captain->getCardData()->getUid();
  tapOn(captain);

  upgrade = screen<UpgradeLayer>();
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(sub(), 26);
  EXPECT_EQ(UIDataSharer::getInstance()->getUpgradeMainCardId(), captainUid);
  expectHintOn(named(upgrade, "card_button_1"), HubTutorial::kPointerClick, "tutorial_upgrade_26");
  tapOn(named(upgrade, "card_button_1"));

  list = screen<CardSetLayer>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getType(), kCardSetUpgradeFodder);
  EXPECT_EQ(sub(), 27);
  MainCardView* fodder = taughtCard(script->getFakeDrawCardResult2());
  ASSERT_NE(fodder, nullptr);
  expectHintOn(fodder, HubTutorial::kPointerClick, "tutorial_upgrade_27_fodder");
  const int fodderUid = fodder->getCardData()->getUid();
  tapOn(fodder);
  EXPECT_EQ(sub(), 28);
  EXPECT_EQ(UIDataSharer::getInstance()->getUpgradeCardIds(), std::vector<int>({fodderUid}));
  EXPECT_TRUE(fodder->isSelected());
  expectHintOn(list->getConfirmButton(), HubTutorial::kPointerClick03, "tutorial_upgrade_28_confirm");
  tapOn(list->getConfirmButton());

  upgrade = screen<UpgradeLayer>();
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(sub(), 29);
  ASSERT_NE(upgrade->getSlotCard(0), nullptr);
  EXPECT_EQ(upgrade->getSlotCard(0)->getUid(), fodderUid);
  ui::Widget* button = named(upgrade, "upgrade_button");
  expectHintOn(button, HubTutorial::kPointerClick03, "tutorial_upgrade_29");
  // A double tap: the completion goes once and the card route not at all.
  tapOn(button, 2);
  expectCompletedOnce(2, 30);
  // The scripted result plays as a real upgrade would.
  EXPECT_EQ(upgrade->getUpgradeInfo().running, 1);
  frames(10);
  EXPECT_EQ(received(kComplete), 1);
  EXPECT_EQ(received(UpgradeLayer::kRoute), 0);
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), TutorialData::getCoinInTutorialStart(3));
  EXPECT_TRUE(ownedOfType(script->getFakeDrawCardResult2()).empty());
  expectHintOn(named(upgrade, "exit_btn"), HubTutorial::kPointerClick02, "tutorial_upgrade_30_exit");

  tapOn(named(upgrade, "exit_btn"));
  EXPECT_EQ(sub(), 31);
  ASSERT_TRUE(until([&] { return game->m_currentState == kGameStateStrengthen; }));
  CardData* owned = GetGameData()->getCardBagData()->getCardByUid(captainUid);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->getLevel(), 30);
  EXPECT_EQ(UIDataSharer::getInstance()->getUpgradeMainCardId(), 0);
}

TEST_F(GrowthTutorial, EvolutionFromCardToReturn) {
  TutorialConfig* script = GetTutorialConfig();
  startAt(3, 34);
  open(kGameStateEvolution, 0);
  auto* evolution = screen<EvolutionLayer>();
  ASSERT_NE(evolution, nullptr);
  expectHintOn(named(evolution, "evo_card_button1"), HubTutorial::kPointerClick, "tutorial_evolution_34");
  tapOn(named(evolution, "evo_card_button1"));

  auto* list = screen<CardSetLayer>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getType(), kCardSetEvolutionMain);
  EXPECT_EQ(sub(), 35);
  MainCardView* captain = taughtCard(script->getCaptainId());
  ASSERT_NE(captain, nullptr);
  expectHintOn(captain, HubTutorial::kPointerClick, "tutorial_evolution_35_card");
  const int captainUid = captain->getCardData()->getUid();
  tapOn(captain);

  evolution = screen<EvolutionLayer>();
  ASSERT_NE(evolution, nullptr);
  EXPECT_EQ(UIDataSharer::getInstance()->getEvoMainCardId(), captainUid);
  EXPECT_EQ(sub(), 36);
  tapDialogue("tutorial_evolution_36_dialogue");
  expectHintOn(named(evolution, "evo_detail_button"), HubTutorial::kPointerClick, "tutorial_evolution_37");
  tapOn(named(evolution, "evo_detail_button"));

  list = screen<CardSetLayer>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getType(), kCardSetEvolutionResource);
  EXPECT_EQ(sub(), 38);
  MainCardView* material = taughtCard(script->getFakeDrawCardResult1());
  ASSERT_NE(material, nullptr);
  expectHintOn(material, HubTutorial::kPointerClick, "tutorial_evolution_38_material");
  const int materialUid = material->getCardData()->getUid();
  tapOn(material);

  evolution = screen<EvolutionLayer>();
  ASSERT_NE(evolution, nullptr);
  EXPECT_EQ(UIDataSharer::getInstance()->getEvoResourceCardId(), materialUid);
  EXPECT_EQ(sub(), 39);
  ui::Widget* confirm = named(evolution, "confirm_button");
  expectHintOn(confirm, HubTutorial::kPointerClick03, "tutorial_evolution_39");
  tapOn(confirm, 2);
  expectCompletedOnce(3, 40);
  frames(10);
  EXPECT_EQ(received(kComplete), 1);
  EXPECT_EQ(received(EvolutionLayer::kRoute), 0);
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), TutorialData::getCoinInTutorialStart(4));
  EXPECT_FALSE(GetGameData()->getCardBagData()->isMyCard(materialUid));
  CardData* evolved = GetGameData()->getCardBagData()->getCardByUid(captainUid);
  ASSERT_NE(evolved, nullptr);
  EXPECT_EQ(evolved->getType(), script->getCaptainId() + 1);
  EXPECT_EQ(evolved->getLevel(), 30);
  ui::Widget* back = named(evolution, "evolution_return_btn");
  expectHintOn(back, HubTutorial::kPointerClick02, "tutorial_evolution_40_return");
  // The evolution's shield is down: the return button takes the tap.
  ui::Widget* shield = named(evolution, EvolutionLayer::kShield);
  ASSERT_NE(shield, nullptr);
  EXPECT_FALSE(shield->isTouchEnabled());
  tapOn(back);
  EXPECT_EQ(sub(), 41);
  ASSERT_TRUE(until([&] { return game->m_currentState == kGameStateStrengthen; }));
}

// The completion refused with the time-out code: resent at most three
// times, then the disconnect dialog; an answer after the tutorial moved on
// (a late twin) moves it no further.
struct CompletionCase {
  const char* name;
  int state;
  int step;
  int subStep;
  const char* button;
  int refusals;
  int requests;
  bool movesOn;
};

class TutorialCompletion : public GrowthTutorial, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(TutorialCompletion, TimeOutResendIsBounded) {
  const CompletionCase& c = GetParam();
  // The taught button takes a tap with a card and a material chosen.
  const int main = grantCard(11001);
  const int material = grantCard(40102);
  ASSERT_TRUE(main && material);
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->setUpgradeMainCardId(main);
  sharer->setUpgradeCardIds({material});
  sharer->setEvoMainCardId(main);
  sharer->setEvoResourceCardId(material);
  startAt(c.step, c.subStep);
  Dictionary* refuse = Dictionary::create();
  refuse->setObject(String::create("tutorialHandler.stepComplete"), "route");
  refuse->setObject(Integer::create(-9999), "code");
  refuse->setObject(Integer::create(c.refusals), "times");
  operatorCall("gamelogic.gameHandler.failNext", refuse);
  open(c.state, 0);
  frames(2);
  tapOn(named(game->getCurLayer(), c.button));

  if (c.movesOn) {
    ASSERT_TRUE(until([&] { return sub() == c.subStep + 1; })) << session.log();
  } else {
    ASSERT_TRUE(until([&] { return game->isDisconnectShown(); })) << session.log();
  }
  frames(30);
  EXPECT_EQ(received(kComplete), c.requests);
  EXPECT_EQ(game->isDisconnectShown(), !c.movesOn);
  const int settled = c.movesOn ? c.subStep + 1 : c.subStep;
  EXPECT_EQ(sub(), settled);
  NotificationCenter::getInstance()->postNotification(
      kComplete, JsonUtil::getCCObjectFromString(R"({"status":0,"response":{"code":"0"}})"));
  frames(3);
  EXPECT_EQ(sub(), settled) << "a late answer moves nothing";
  EXPECT_EQ(received(kComplete), c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Growth, TutorialCompletion,
    ::testing::Values(CompletionCase{"UpgradeRefusedOnce", kGameStateUpgrade, 2, 29, "upgrade_button", 1, 2, true},
                      CompletionCase{"UpgradeAlwaysRefused", kGameStateUpgrade, 2, 29, "upgrade_button", 10, 4, false},
                      CompletionCase{"EvolutionAlwaysRefused", kGameStateEvolution, 3, 39, "confirm_button", 10, 4,
                                     false}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.name); });

}  // namespace

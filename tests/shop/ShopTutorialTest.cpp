// The shop's part in the main tutorial, as the town's draw button opens it,
// against the stand-in server (its tutorial record set by the
// operator route): the scripted draw (nothing sent, card 13091 at level 30
// shown, its gained-card dialog closed by a tap, the draw state after the
// lucky draw), the result's way back, the
// return button completing the step once for a double tap and closing the
// shop on the answer; a refused completion keeps the shop open under the
// disconnect dialog.
// Cases: ShopTutorial.ScriptedDrawThenCompletionClosesTheShop, ShopTutorialRefusal.KeepsTheShopOpen (codes).
#include "ShopFixture.h"
#include "data/config/BirthConfig.h"
#include "data/model/LuckyData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/ui/Layout.h"
#include "data/model/WireValue.h"
#include "engine/String.h"
#include "screens/cards/DrawCardResultView.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/hub/HubTutorial.h"
#include "screens/hub/TownLayer.h"
#include "screens/shop/ShopLayer.h"
#include "support/TutorialHint.h"

namespace zr::test {
namespace {

constexpr const char* kComplete = "gamelogic.tutorialHandler.stepComplete";

class ShopTutorial : public ShopTest {
 protected:
  TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(game->getTutorialLayer()); }
  int sub() { return overlay()->getTutorialSubStep(); }
  void operate(const std::string& route, engine::Dictionary* body) {
    grant([&] { return NetManager::getInstance()->request(route.c_str(), body); }, route);
  }
  // The server and the client at main step 5, the overlay at `subStep`.
  void startAt(int subStep) {
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(engine::Integer::create(5), "nowStep");
    operate("gamelogic.testHandler.setTutorial", body);
    GetGameData()->getTutorialData()->setStep(5);
    ASSERT_NE(overlay(), nullptr);
    overlay()->setTutorialSubStep(subStep);
  }
  ShopLayer* shop() { return dynamic_cast<ShopLayer*>(game->layerByType(kGameStateShop, 0)); }
  // The shop laid over and its cover faded.
  bool shopShown() {
    return until([&] { return shop() && shop()->getParent() && game->getFadeState() == kFadeStateIdle && !game->isTouchProtected(); });
  }
  static void tapTwice(engine::Node* n) {
    ASSERT_NE(n, nullptr);
    tapAt(worldCentre(n));
    tapAt(worldCentre(n));
  }
};

TEST_F(ShopTutorial, ScriptedDrawThenCompletionClosesTheShop) {
  // The town's tap on its draw button moved the script on and opened the shop.
  startAt(52);
  open<TownLayer>(kGameStateTown);
  settle();
  game->showShop(0, true);
  ASSERT_TRUE(shopShown());
  EXPECT_EQ(sub(), 52);
  EXPECT_EQ(shop()->getCurrentTag(), kShopTabDrawCard);
  engine::Node* coinDraw = find(overlay()->getPanel(), "coin_one_draw_btn");
  EXPECT_TRUE(overlayHintOn(overlay(), coinDraw, HubTutorial::kPointerClick));
  shot("tutorial_52_draw");

  // A double tap: one scripted draw, nothing sent, the script moved once.
  mark();
  tapTwice(coinDraw);
  frames(2);
  EXPECT_EQ(sub(), 53);
  EXPECT_EQ(count("gamelogic.cardHandler.draw"), 0);
  EXPECT_EQ(shop()->getResultShowCount(), 1);
  EXPECT_EQ(shop()->getLastResultDrawType(), 3);
  ASSERT_NE(shop()->getLastDropList(), nullptr);
  ASSERT_EQ(shop()->getLastDropList()->count(), 1u);
  auto* drop = dynamic_cast<engine::Dictionary*>(shop()->getLastDropList()->objectAtIndex(0));
  int itemId = 0, level = 0;
  ASSERT_TRUE(WireValue::readInt(drop, "itemId", itemId) && WireValue::readInt(drop, "initLevel", level));
  EXPECT_EQ(itemId, 13091);
  EXPECT_EQ(level, 30);
  PlayerData* player = GetGameData()->getPlayerData();
  EXPECT_EQ(player->getCoinFreeDrawCount(), 4);
  EXPECT_NEAR(player->getCoinFreeDrawCD(), 300, 1);
  EXPECT_NEAR(player->getFreeDrawCD(), 172800, 1);
  EXPECT_EQ(GetGameData()->getLuckyData()->getDrawCardLucky(), GetBirthConfig()->getInitDrawCardLucky());
  auto* result = dynamic_cast<DrawCardResultView*>(game->layerByType(kGameStateDrawCardResult, 0));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getParent(), shop());

  // The scripted card is a good one: the gained-card dialog stops the
  // reveal until a tap closes it.
  QuestGainCardPopUp* gained = nullptr;
  ASSERT_TRUE(until([&] {
    for (engine::Node* n : game->getPopUpLayer()->getChildren()) {
      if (auto* d = dynamic_cast<QuestGainCardPopUp*>(n)) gained = d;
    }
    return gained && gained->isAnimationEnded();
  }));
  EXPECT_EQ(gained->getCardType(), 13091);
  EXPECT_EQ(overlay()->getTarget(), nullptr);
  // The share button is off and grey while the tutorial runs: a tap on it
  // closes the dialog like any other.
  EXPECT_FALSE(gained->getShareButton()->isEnabled());
  EXPECT_FALSE(gained->getShareButton()->isBright());
  shot("tutorial_53_gained_card");
  tapAt(worldCentre(gained->getShareButton()));
  ASSERT_TRUE(until([&] { return gained->getParent() == nullptr; }));
  // Once the card is revealed the result points at its own way back.
  ASSERT_TRUE(until([&] { return overlay()->getTarget() && overlay()->isActive(); }));
  engine::Node* resultBack = overlay()->getTarget();
  EXPECT_EQ(dynamic_cast<engine::ui::Widget*>(resultBack)->getName(), "return_btn");
  EXPECT_TRUE(overlayHintOn(overlay(), resultBack, HubTutorial::kPointerClick02));
  shot("tutorial_53_result");
  tapAt(worldCentre(resultBack));
  frames(2);
  EXPECT_EQ(sub(), 54);
  EXPECT_EQ(result->getParent(), nullptr);
  engine::Node* shopBack = find(overlay()->getPanel(), "return_btn");
  EXPECT_TRUE(overlayHintOn(overlay(), shopBack, HubTutorial::kPointerClick02));
  shot("tutorial_54_return");

  // The way out completes the step once; the answer closes the shop.
  tapTwice(shopBack);
  ASSERT_TRUE(until([&] { return sub() == 55; })) << session.log();
  ASSERT_TRUE(until([&] { return !shop()->getParent() && !game->isTouchProtected(); }));
  frames(10);
  std::vector<json_t*> sent = bodies(kComplete);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(intOf(sent[0], "step"), 5);
  for (json_t* j : sent) json_decref(j);
  EXPECT_EQ(GetGameData()->getTutorialData()->getStep(), 6);
  EXPECT_EQ(count("gamelogic.cardHandler.draw"), 0);
  shot("tutorial_55_town");
}

class ShopTutorialRefusal : public ShopTutorial, public ::testing::WithParamInterface<int> {};

TEST_P(ShopTutorialRefusal, KeepsTheShopOpen) {
  startAt(54);
  open<TownLayer>(kGameStateTown);
  settle();
  game->showShop(0, false);
  ASSERT_TRUE(shopShown());
  engine::Node* back = overlay()->getTarget();
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(dynamic_cast<engine::ui::Widget*>(back)->getName(), "return_btn");
  engine::Dictionary* fail = engine::Dictionary::create();
  fail->setObject(engine::String::create("tutorialHandler.stepComplete"), "route");
  fail->setObject(engine::Integer::create(GetParam()), "code");
  fail->setObject(engine::Integer::create(1), "times");
  operate("gamelogic.gameHandler.failNext", fail);
  mark();
  tapAt(worldCentre(back));
  ASSERT_TRUE(until([&] { return game->isDisconnectShown(); })) << session.log();
  frames(10);
  EXPECT_EQ(count(kComplete), 1);
  EXPECT_EQ(sub(), 54);
  EXPECT_NE(shop()->getParent(), nullptr);
  EXPECT_EQ(GetGameData()->getTutorialData()->getStep(), 5);
}

// A refusal, and the client's own time-out code: neither is resent here.
INSTANTIATE_TEST_SUITE_P(Codes, ShopTutorialRefusal, ::testing::Values(2, -9999));

}  // namespace
}  // namespace zr::test

// The growth screens against the stand-in game server: an upgrade with two
// materials sent once for a double tap, its level-by-level playback ending
// on the server's card; auto-select on the server's cards; the coin
// shortage (4001) and stale materials (5001, the choice cleared and the
// cards asked for again); an evolution paid with items and one paid with
// gems, each sent once for a double tap; an item bought with gems once for
// a double tap. Screenshots of both screens go to the test output.
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameServerSession.h"
#include "GrowthFixture.h"
#include "app/GameScene.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Integer.h"
#include "engine/RenderTexture.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "screens/cards/EvolutionLayer.h"
#include "screens/cards/UpgradeLayer.h"
#include "screens/cards/WidgetText.h"

using namespace engine;
using zr::test::GameServerSession;

namespace {

constexpr int kMainType = 11001;
constexpr int kBigExp = 40102;

using zr::test::GrowthServer;

TEST_F(GrowthServer, UpgradeSentOnceAndPlayedLevelByLevel) {
  const int main = grantCard(kMainType);
  const int m1 = grantCard(kBigExp), m2 = grantCard(kBigExp);
  ASSERT_TRUE(main && m1 && m2);
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->setUpgradeMainCardId(main);
  sharer->setUpgradeCardIds({m1, m2});
  auto* screen = dynamic_cast<UpgradeLayer*>(open(kGameStateUpgrade, 0));
  ASSERT_NE(screen, nullptr);
  // 4000 experience at VIP 1 (x1.1) from level 1: level 10 with 780.
  const UpgradeInfo& info = screen->getUpgradeInfo();
  EXPECT_EQ(info.rows[UpgradeInfo::kCard].gained, 4400);
  EXPECT_EQ(info.rows[UpgradeInfo::kCard].levelAfter, 10);
  screenshot("upgrade_before");
  const int money = GetGameData()->getPlayerData()->getCoin();
  doubleTap(rootOf(screen), "upgrade_button");
  EXPECT_TRUE(screen->isUpgradeInFlight());
  ASSERT_TRUE(until([&] { return info.running == 1; })) << session.log();
  EXPECT_EQ(received(UpgradeLayer::kRoute), 1);
  EXPECT_FALSE(GetGameData()->getCardBagData()->isMyCard(m1));
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), money - 2 * 100);
  // The level label climbs one level at a time to the server's level.
  ui::Widget* level = ui::Helper::seekWidgetByName(rootOf(screen), "cur_card_level_value");
  std::vector<int> shown = {1};
  for (int i = 0; i < 2000 && info.running == 1; ++i) {
    frames(1);
    const int now = std::stoi(WidgetText::get(level));
    if (now != shown.back()) shown.push_back(now);
    if (i == 20) screenshot("upgrade_playback");
  }
  ASSERT_EQ(info.running, 0);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] + 1);
  EXPECT_EQ(shown.back(), 10);
  CardData* owned = GetGameData()->getCardBagData()->getCardByUid(main);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->getLevel(), 10);
  EXPECT_EQ(owned->getExp(), 780);
  EXPECT_EQ(screen->getMainCard()->getLevel(), 10);
  EXPECT_TRUE(GetGameData()->getEnableShowPopup());
  frames(60);
  screenshot("upgrade_after");
}

TEST_F(GrowthServer, AutoSelectThenStaleMaterialsAndCoinShortage) {
  const int main = grantCard(kMainType);
  const int m1 = grantCard(kBigExp);
  ASSERT_TRUE(main && m1);
  ASSERT_NE(open(kGameStateStrengthen, 0), nullptr);
  screenshot("strengthen_menu");
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->setUpgradeMainCardId(main);
  auto* screen = dynamic_cast<UpgradeLayer*>(open(kGameStateUpgrade, 0));
  ASSERT_NE(screen, nullptr);
  tapNow(rootOf(screen), "auto_btn");
  frames(2);
  // The granted card and the sample's spares are picked, no card of a group.
  const std::vector<int> picked = sharer->getUpgradeCardIds();
  ASSERT_NE(std::find(picked.begin(), picked.end(), m1), picked.end());
  for (int uid : picked) EXPECT_FALSE(GetGameData()->getCardBagData()->isInCardGroup(uid)) << uid;
  CardData* granted = nullptr;
  for (int i = 0; i < static_cast<int>(picked.size()); ++i)
    if (screen->getSlotCard(i) && screen->getSlotCard(i)->getUid() == m1) granted = screen->getSlotCard(i);
  ASSERT_NE(granted, nullptr);
  // The material is spent elsewhere before the upgrade: the server answers 5001.
  Dictionary* sell = Dictionary::create();
  Array* uids = Array::create();
  uids->addObject(Integer::create(m1));
  sell->setObject(uids, "cardUids");
  operatorCall("gamelogic.cardHandler.sellCard", sell);
  GetGameData()->getCardBagData()->addCardData(granted);  // the client still thinks it owns it
  until([&] { return !game->isTouchProtected(); });
  tapNow(rootOf(screen), "upgrade_button");
  ASSERT_TRUE(until([&] { return received(UpgradeLayer::kRoute) == 1; })) << session.log();
  ASSERT_TRUE(until([&] { return received("gamelogic.cardHandler.getCardInfo") >= 3; })) << session.log();
  EXPECT_TRUE(sharer->getUpgradeCardIds().empty());
  EXPECT_EQ(sharer->getUpgradeMainCardId(), 0);
  EXPECT_TRUE(GetGameData()->getEnableShowPopup());
  // Coins short: 4001, the shortage dialog, the choice kept.
  const int m2 = grantCard(kBigExp);
  Dictionary* spend = Dictionary::create();
  spend->setObject(Integer::create(-GetGameData()->getPlayerData()->getCoin()), "money");
  operatorCall("gamelogic.testHandler.playerAddMoney", spend);
  sharer->setUpgradeMainCardId(main);
  sharer->setUpgradeCardIds({m2});
  screen->reloadData();
  GetGameData()->getPlayerData()->setCoin(0);
  until([&] { return !game->isTouchProtected(); });
  tapNow(rootOf(screen), "upgrade_button");
  ASSERT_TRUE(until([&] { return received(UpgradeLayer::kRoute) == 2; })) << session.log();
  ASSERT_TRUE(until([&] { return !screen->isUpgradeInFlight(); }));
  EXPECT_EQ(sharer->getUpgradeCardIds(), std::vector<int>({m2}));
  EXPECT_TRUE(GetGameData()->getCardBagData()->isMyCard(m2));
  EXPECT_TRUE(GetGameData()->getEnableShowPopup());
  EXPECT_EQ(screen->getUpgradeInfo().running, 0);
}

TEST_F(GrowthServer, EvolutionWithItemsSentOnce) {
  const int main = grantCard(kMainType);
  const int material = grantCard(kBigExp);
  ASSERT_TRUE(main && material);
  setCardLevel(main, 30, 1);
  grantItem(2001, 2);
  grantItem(1002, 5);
  const int books = GetGameData()->getBagData()->getItemNumById(1002);
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->setEvoMainCardId(main);
  sharer->setEvoResourceCardId(material);
  auto* screen = dynamic_cast<EvolutionLayer*>(open(kGameStateEvolution, 0));
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->getCardAfter(), nullptr);
  EXPECT_EQ(screen->getCardAfter()->getType(), 11002);
  screenshot("evolution_before");
  const int money = GetGameData()->getPlayerData()->getCoin();
  doubleTap(rootOf(screen), "confirm_button");
  ASSERT_TRUE(until([&] { return screen->isAnimating(); })) << session.log();
  EXPECT_EQ(received(EvolutionLayer::kRoute), 1);
  json_t* body = lastBody(EvolutionLayer::kRoute);
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(json_is_true(json_object_get(body, "useCoin")));
  json_decref(body);
  EXPECT_FALSE(GetGameData()->getEnableShowPopup());
  screenshot("evolution_animation");
  ASSERT_TRUE(until([&] { return !screen->isAnimating(); }));
  CardData* evolved = GetGameData()->getCardBagData()->getCardByUid(main);
  ASSERT_NE(evolved, nullptr);
  EXPECT_EQ(evolved->getType(), 11002);
  EXPECT_FALSE(GetGameData()->getCardBagData()->isMyCard(material));
  EXPECT_EQ(GetGameData()->getBagData()->getItemNumById(1002), books - 5);
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), money - 3000);
  // The card after alone, the left side asking for a card, confirm grey.
  EXPECT_EQ(screen->getCardBefore(), nullptr);
  EXPECT_FALSE(dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(rootOf(screen), "confirm_button"))->isBright());
  EXPECT_TRUE(GetGameData()->getEnableShowPopup());
  screenshot("evolution_after");
}

// The sample's spare swordsman stands at its level limit, its spare archer
// is a material of the recipe's kind and the bag holds the recipe's items:
// the evolution goes through as the player finds them.
TEST_F(GrowthServer, SampleSparesEvolveAsTheyStand) {
  constexpr int kSwordsman = 1008, kArcher = 1009;
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->setEvoMainCardId(kSwordsman);
  sharer->setEvoResourceCardId(kArcher);
  auto* screen = dynamic_cast<EvolutionLayer*>(open(kGameStateEvolution, 0));
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->getCardAfter(), nullptr);
  EXPECT_EQ(screen->getCardAfter()->getType(), 12002);
  tapNow(rootOf(screen), "confirm_button");
  ASSERT_TRUE(until([&] { return screen->isAnimating(); })) << session.log();
  ASSERT_TRUE(until([&] { return !screen->isAnimating(); }));
  CardBagData* bag = GetGameData()->getCardBagData();
  ASSERT_NE(bag->getCardByUid(kSwordsman), nullptr);
  EXPECT_EQ(bag->getCardByUid(kSwordsman)->getType(), 12002);
  EXPECT_FALSE(bag->isMyCard(kArcher));
  EXPECT_EQ(GetGameData()->getBagData()->getItemNumById(2001), 0);
  EXPECT_EQ(GetGameData()->getBagData()->getItemNumById(1002), 0);
}

TEST_F(GrowthServer, GemPurchaseAndGemEvolutionEachSentOnce) {
  const int main = grantCard(kMainType);
  const int material = grantCard(kBigExp);
  ASSERT_TRUE(main && material);
  setCardLevel(main, 30, 3);  // VIP 3 may pay evolution items with gems
  // Without the sample's own stones and books.
  takeItems(2001);
  takeItems(1002);
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->setEvoMainCardId(main);
  sharer->setEvoResourceCardId(material);
  auto* screen = dynamic_cast<EvolutionLayer*>(open(kGameStateEvolution, 0));
  ASSERT_NE(screen, nullptr);
  // Two stones short at 20 gems each, bought through the first buy button.
  const int gems = GetGameData()->getPlayerData()->getGem();
  tapNow(rootOf(screen), "evo_add_button1");
  confirmDialogTwice();
  ASSERT_TRUE(until([&] { return GetGameData()->getBagData()->getItemNumById(2001) == 2; })) << session.log();
  EXPECT_EQ(received(EvolutionLayer::kBuyRoute), 1);
  EXPECT_EQ(GetGameData()->getPlayerData()->getGem(), gems - 40);
  // The exp books (5 at 4 gems) are paid with the evolution itself.
  untilScreenTakesTaps();
  tapNow(rootOf(screen), "confirm_button");
  confirmDialogTwice();
  ASSERT_TRUE(until([&] { return screen->isAnimating(); })) << session.log();
  EXPECT_EQ(received(EvolutionLayer::kRoute), 1);
  json_t* body = lastBody(EvolutionLayer::kRoute);
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(json_is_true(json_object_get(body, "useCoin")));
  json_decref(body);
  ASSERT_TRUE(until([&] { return !screen->isAnimating(); }));
  EXPECT_EQ(GetGameData()->getPlayerData()->getGem(), gems - 40 - 20);
  EXPECT_EQ(GetGameData()->getCardBagData()->getCardByUid(main)->getType(), 11002);
}

TEST_F(GrowthServer, LeavingMidAnimationLowersTheShield) {
  const int main = grantCard(kMainType);
  const int material = grantCard(kBigExp);
  ASSERT_TRUE(main && material);
  setCardLevel(main, 30, 1);
  grantItem(2001, 2);
  grantItem(1002, 5);
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->setEvoMainCardId(main);
  sharer->setEvoResourceCardId(material);
  auto* screen = dynamic_cast<EvolutionLayer*>(open(kGameStateEvolution, 0));
  ASSERT_NE(screen, nullptr);
  tapNow(rootOf(screen), "confirm_button");
  ASSERT_TRUE(until([&] { return screen->isAnimating(); })) << session.log();
  open(kGameStateTown, 0);
  EXPECT_FALSE(screen->isAnimating());
  EXPECT_TRUE(GetGameData()->getEnableShowPopup());
  ui::Widget* shield = ui::Helper::seekWidgetByName(rootOf(screen), EvolutionLayer::kShield);
  ASSERT_NE(shield, nullptr);
  EXPECT_FALSE(shield->isTouchEnabled());
  EXPECT_EQ(sharer->getEvoMainCardId(), 0);
}

}  // namespace

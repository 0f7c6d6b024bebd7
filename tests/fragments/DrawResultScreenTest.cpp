// The draw result screens against the stand-in game server, the test playing
// the shop's part (it sends the draw and hands the reply's results over): a
// single and a ten-card draw revealed one by one, each good card stopping
// the reveal until its own gained-card dialog closes (another close is no
// cue); "Draw again" tapped twice sending one draw, and a full card bag
// sending none; a result list of another size clearing the screen; the list
// of drawable cards tilted in turn.
#include <string>

#include "FragmentsFixture.h"
#include "app/UIDataSharer.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/CardBagData.h"
#include "data/model/PlayerData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/TableViewCell.h"
#include "screens/cards/CardBagNotEnoughPopUp.h"
#include "screens/cards/DrawCardResultView.h"
#include "screens/cards/DrawableCardShowLayer.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/QuestGainCardPopUp.h"

using namespace engine;

namespace zr::test {
namespace {

constexpr const char* kDrawRoute = "gamelogic.cardHandler.draw";

class DrawResultScreen : public FragmentsTest {
 protected:
  void SetUp() override {
    FragmentsTest::SetUp();
    grant("gamelogic.testHandler.playerAddCoin", "coin", 5000);
    NotificationCenter::getInstance()->addObserver(this, [this](Ref* o) {
      auto* reply = dynamic_cast<Dictionary*>(o);
      auto* response = reply ? dynamic_cast<Dictionary*>(reply->objectForKey(std::string("response"))) : nullptr;
      auto* list = response ? dynamic_cast<Array*>(response->objectForKey(std::string("dropList"))) : nullptr;
      if (list) {
        list->retain();
        if (drops) drops->release();
        drops = list;
      }
    }, kDrawRoute);
  }
  void TearDown() override {
    NotificationCenter::getInstance()->removeAllObservers(this);
    if (drops) drops->release();
    FragmentsTest::TearDown();
  }
  // Draws through the server and lays the result screen over the scene as
  // the shop does.
  DrawCardResultView* draw(int type) {
    const int before = count(kDrawRoute);
    if (drops) drops->release();
    drops = nullptr;
    UIDataSharer::getInstance()->setLastDrawType(type);
    EXPECT_GT(NetManager::getInstance()->requestDrawCard(type), 0);
    EXPECT_TRUE(until([&] { return drops != nullptr && count(kDrawRoute) == before + 1; })) << session.log();
    auto* view = dynamic_cast<DrawCardResultView*>(game->layerByType(kGameStateDrawCardResult, 0));
    if (!view || !drops) return view;
    if (!view->getParent()) game->showTopGameLayer(view);
    view->loadResult(drops, type);
    return view;
  }
  static int goodCards(Array* results) {
    int n = 0;
    for (Ref* r : *results) {
      auto* d = dynamic_cast<Dictionary*>(r);
      auto* id = d ? d->objectForKey(std::string("itemId")) : nullptr;
      CardInfoDat* row = id ? GetCardInfoConfig()->getDatByID(WireValue::toInt(id)) : nullptr;
      n += row && row->needShowInPopUpWhenGain();
    }
    return n;
  }
  // Plays the reveal to its end, closing each gained-card dialog once its
  // stars have played; the number of dialogs shown.
  int playReveal(DrawCardResultView* view, const std::string& shotName) {
    int dialogs = 0;
    bool midShot = false;
    for (int guard = 0; guard < 4000 && view->isRevealing(); ++guard) {
      frames(1);
      if (!midShot && view->getAniIndex() == 0 && !view->isWaitingForGainDialog()) {
        frames(8);
        shot(shotName + "_reveal");
        midShot = true;
        // Another screen's gained-card dialog closing is no cue for this reveal.
        NotificationCenter::getInstance()->postNotification(QuestGainCardPopUp::kCloseNotification);
        EXPECT_EQ(view->getAniIndex(), 0);
      }
      QuestGainCardPopUp* gained = shown<QuestGainCardPopUp>();
      if (!gained || gained->isHiding()) continue;
      EXPECT_TRUE(view->isWaitingForGainDialog());
      ++dialogs;
      until([&] { return gained->isAnimationEnded(); });
      if (dialogs == 1) shot(shotName + "_gained_card");
      tapAt(Vec2(100, 100));
      until([&] { return shown<QuestGainCardPopUp>() == nullptr; });
    }
    return dialogs;
  }

  Array* drops = nullptr;
};

TEST_F(DrawResultScreen, SingleDrawRevealsItsResult) {
  const size_t cards = GetGameData()->getCardBagData()->getCardCount();
  DrawCardResultView* view = draw(1);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->getResultCount(), 1);
  EXPECT_TRUE(view->isRevealing());
  EXPECT_TRUE(find(view, "single_draw_result")->isVisible());
  EXPECT_FALSE(find(view, "ten_draw_result")->isVisible());
  EXPECT_FALSE(find(view, "exit_ani_btn")->isVisible());  // VIP 7 or less
  const int dialogs = playReveal(view, "draw_single");
  EXPECT_EQ(dialogs, goodCards(drops));
  EXPECT_FALSE(view->isRevealing());
  EXPECT_GE(GetGameData()->getCardBagData()->getCardCount(), cards);
  shot("draw_single_result");
}

TEST_F(DrawResultScreen, TenDrawStopsForEachGoodCardAndDrawsAgainOnce) {
  DrawCardResultView* view = draw(2);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->getResultCount(), 10);
  EXPECT_TRUE(find(view, "ten_draw_result")->isVisible());
  EXPECT_FALSE(find(view, "single_draw_result")->isVisible());
  // The lucky counter makes one of the ten rare.
  EXPECT_GE(goodCards(drops), 1);
  const int dialogs = playReveal(view, "draw_ten");
  EXPECT_EQ(dialogs, goodCards(drops));
  EXPECT_FALSE(view->isRevealing());
  shot("draw_ten_result");

  const int before = count(kDrawRoute);
  CardBagData* bag = GetGameData()->getCardBagData();
  const size_t cards = bag->getCardCount();
  ui::Widget* again = find(view, "draw_again");
  tapWidget(again);
  tapAt(centreOf(again));
  ASSERT_TRUE(until([&] { return bag->getCardCount() == cards + 10; })) << session.log();
  frames(30);
  EXPECT_EQ(count(kDrawRoute), before + 1);

  // A full card bag: the bag dialog, no draw.
  PlayerData* player = GetGameData()->getPlayerData();
  player->setCardMax(static_cast<int>(GetGameData()->getCardBagData()->getCardCount()));
  EXPECT_FALSE(player->canGetMoreCard());
  tapWidget(again);
  frames(10);
  EXPECT_NE(shown<CardBagNotEnoughPopUp>(), nullptr);
  EXPECT_EQ(count(kDrawRoute), before + 1);
}

TEST_F(DrawResultScreen, AResultListOfAnotherSizeClearsTheScreen) {
  DrawCardResultView* view = draw(1);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->getResultCount(), 1);
  for (int size : {0, 3, 11}) {
    Array* odd = Array::create();
    for (int i = 0; i < size; ++i) odd->addObject(drops->objectAtIndex(0));
    view->loadResult(odd, 1);
    EXPECT_EQ(view->getResultCount(), 0) << size;
    EXPECT_FALSE(view->isRevealing()) << size;
    EXPECT_FALSE(find(view, "single_draw_result")->isVisible()) << size;
    EXPECT_FALSE(find(view, "ten_draw_result")->isVisible()) << size;
  }
  view->loadResult(nullptr, 1);
  EXPECT_EQ(view->getResultCount(), 0);
}

TEST_F(DrawResultScreen, DrawableCardsAreTiltedInTurn) {
  game->showDrawableCardLayer();
  frames(5);
  auto* list = dynamic_cast<DrawableCardShowLayer*>(game->layerByType(kGameStateDrawableCardShow, 0));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->getParent(), nullptr);
  ASSERT_GE(list->getDrawableIds().size(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    TableViewCell* cell = list->getTable()->cellAtIndex(i);
    ASSERT_NE(cell, nullptr);
    auto* card = dynamic_cast<MainCardView*>(cell->getChildByTag(DrawableCardShowLayer::kCardTag));
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->getBgButton()->getRotation(), i == 0 ? -3.0f : 3.0f);
  }
  shot("drawable_cards");
  tap(list, "return_btn");
  frames(3);
  EXPECT_EQ(list->getParent(), nullptr);
}

}  // namespace
}  // namespace zr::test

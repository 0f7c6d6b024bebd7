// The card screens against the stand-in game server: an exp card granted by
// the operator route, sold from the card list's sell mode through the
// confirmation, the player leaving for another screen before the reply, the
// card gone from the bag with the reply all the same and sold once on the
// server; a double tap on the detail page's lock sending one request and the
// card locked by its reply; the bag-full dialog's extend sending the purchase;
// a sale paying the card's price, and one holding a grouped card (or one in
// the ladder defence) refused whole; the book counting every card family the player owns from the handbook
// reply (keyed by book entry, not by card type).
#include <gtest/gtest.h>
#include <jansson.h>

#include <set>
#include <string>
#include <vector>

#include "GameServerSession.h"
#include "SceneServerFixture.h"
#include "app/GameScene.h"
#include "network/NetManager.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/HandbookData.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "screens/cards/WidgetText.h"
#include "data/model/CardGroupData.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Integer.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "screens/cards/BookLayer.h"
#include "screens/cards/CardBagNotEnoughPopUp.h"
#include "screens/cards/CardDetailLayer.h"
#include "screens/cards/CardDetailMode.h"
#include "screens/cards/CardSetLayer.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/SellConfirmPopUp.h"

using namespace engine;
using zr::test::GameServerSession;

namespace {

constexpr int kExpCard = 40101;

class CardServer : public zr::test::SceneServerFixture {
 protected:
  BaseLayer* open(int state, int sub) {
    game->setNextState(state, sub);
    until([&] { return game->getNextState() == kGameStateNone && game->getFadeState() == kFadeStateIdle; });
    until([&] { return !game->isTouchProtected(); });
    return game->getCurLayer();
  }
  void tapAt(ui::Widget* root, const std::string& name) {
    frames(15);
    until([&] { return !game->isTouchProtected(); });
    ui::Widget* w = ui::Helper::seekWidgetByName(root, name);
    ASSERT_NE(w, nullptr) << name;
    Vec2 at = w->convertToWorldSpace(Vec2(w->getSize().width / 2, w->getSize().height / 2));
    Director::getInstance()->getTouchDispatcher()->touchBegan(1, at);
    Director::getInstance()->getTouchDispatcher()->touchEnded(1, at);
  }
  // A free exp card granted by the operator route, then the card list refreshed.
  int grantFreeCard() {
    CardBagData* bag = GetGameData()->getCardBagData();
    const size_t before = bag->getCardCount();
    Dictionary* body = Dictionary::create();
    body->setObject(Integer::create(kExpCard), "itemId");
    body->setObject(Integer::create(1), "count");
    EXPECT_GT(NetManager::getInstance()->request("gamelogic.testHandler.addSth", body), 0);
    EXPECT_TRUE(until([&] { return received("gamelogic.testHandler.addSth") == 1; }));
    frames(5);
    EXPECT_GT(NetManager::getInstance()->requestAllCardInfo(), 0);
    EXPECT_TRUE(until([&] { return bag->getCardCount() == before + 1; })) << session.log();
    for (const DictElement& e : bag->getCards()->elements()) {
      auto* card = static_cast<CardData*>(e.object);
      if (card->getType() == kExpCard) return card->getUid();
    }
    return 0;
  }
  // Whether the list holds the card and only cards outside the groups.
  static bool listsTheFreeCards(CardSetLayer* screen, int uid) {
    bool found = false;
    for (CardData* card : screen->getListedCards()) {
      if (GetGameData()->getCardBagData()->isInCardGroup(card->getUid())) return false;
      found = found || card->getUid() == uid;
    }
    return found;
  }
};

TEST_F(CardServer, SellRoundTripWithTheScreenLeftBeforeTheReply) {
  const int uid = grantFreeCard();
  ASSERT_GT(uid, 0);
  auto* screen = dynamic_cast<CardSetLayer*>(open(kGameStateCardSet, kCardSetSell));
  ASSERT_NE(screen, nullptr);
  // The granted card and the sample's spares; no grouped card.
  ASSERT_TRUE(listsTheFreeCards(screen, uid));
  MainCardView* view = screen->viewOfUid(uid);
  ASSERT_NE(view, nullptr);
  screen->onCardTapped(view, GetGameData()->getCardBagData()->getCardByUid(uid), false);
  screen->onSellBtnTouched(nullptr, ui::TOUCH_EVENT_ENDED);
  frames(15);
  auto* confirm = dynamic_cast<SellConfirmPopUp*>(game->popupByType(kPopUpSellConfirm));
  ASSERT_NE(confirm, nullptr);
  ASSERT_EQ(confirm->getParent(), screen);
  const int coins = GetGameData()->getPlayerData()->getCoin();
  tapAt(confirm->getRootPanel(), "button_1");
  EXPECT_TRUE(confirm->isSellInFlight());
  // Off to the book before the answer comes.
  game->setNextState(kGameStateBook, 0);
  ASSERT_TRUE(until([&] { return !GetGameData()->getCardBagData()->isMyCard(uid); })) << session.log();
  ASSERT_TRUE(until([&] { return !confirm->isSellInFlight(); }));
  EXPECT_EQ(received("gamelogic.cardHandler.sellCard"), 1);
  EXPECT_TRUE(UIDataSharer::getInstance()->getSellCardIds().empty());
  // It pays what the sell mode showed: the card's price.
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), coins + GetCardInfoConfig()->getDatByID(kExpCard)->getPrice());
}

TEST_F(CardServer, ASaleHoldingAGroupedCardIsRefusedWhole) {
  const int uid = grantFreeCard();
  ASSERT_GT(uid, 0);
  CardBagData* bag = GetGameData()->getCardBagData();
  const int grouped = bag->getCardGroup(0)->getCaptainId();
  ASSERT_TRUE(bag->isInCardGroup(grouped));
  const int coins = GetGameData()->getPlayerData()->getCoin();
  Array* uids = Array::create();
  uids->addObject(Integer::create(uid));
  uids->addObject(Integer::create(grouped));
  ASSERT_GT(NetManager::getInstance()->requestCardsSell(uids), 0);
  ASSERT_TRUE(until([&] { return received("gamelogic.cardHandler.sellCard") == 1; }));
  frames(10);
  // Nothing sold on either side: both cards kept, no coins paid.
  EXPECT_TRUE(bag->isMyCard(uid));
  EXPECT_TRUE(bag->isMyCard(grouped));
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), coins);
  auto* info = dynamic_cast<CardSetLayer*>(open(kGameStateCardSet, kCardSetSell));
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(listsTheFreeCards(info, uid));
  EXPECT_FALSE(listsTheFreeCards(info, grouped));
  // A card standing only in the ladder defence is not sold either.
  Dictionary* defence = Dictionary::create();
  defence->setObject(Integer::create(7), std::to_string(uid));
  ASSERT_GT(NetManager::getInstance()->requestLadderSaveCardGroup(defence, uid), 0);
  ASSERT_TRUE(until([&] { return received("gamelogic.ladderHandler.saveDefendGroup") == 1; }));
  Array* alone = Array::create();
  alone->addObject(Integer::create(uid));
  ASSERT_GT(NetManager::getInstance()->requestCardsSell(alone), 0);
  ASSERT_TRUE(until([&] { return received("gamelogic.cardHandler.sellCard") == 2; }));
  frames(10);
  EXPECT_TRUE(bag->isMyCard(uid));
  EXPECT_EQ(GetGameData()->getPlayerData()->getCoin(), coins);
}

TEST_F(CardServer, LockDoubleTapSendsOnce) {
  CardData* card = GetGameData()->getCardBagData()->getCardByUid(1007);
  ASSERT_NE(card, nullptr);
  ASSERT_FALSE(card->isLock());
  game->showCardDetail(card, kCardDetailGrowth);
  frames(15);
  auto* page = dynamic_cast<CardDetailLayer*>(game->layerByType(kGameStateCardDetail, kCardDetailGrowth));
  ASSERT_NE(page, nullptr);
  page->onLockTouched(page->getLockButton(), ui::TOUCH_EVENT_ENDED);
  page->onLockTouched(page->getLockButton(), ui::TOUCH_EVENT_ENDED);
  ASSERT_TRUE(until([&] { return card->isLock(); })) << session.log();
  EXPECT_EQ(received("gamelogic.cardHandler.lock"), 1);
  ASSERT_TRUE(until([&] { return !page->isLockInFlight(); }));
  page->onLockTouched(page->getLockButton(), ui::TOUCH_EVENT_ENDED);
  ASSERT_TRUE(until([&] { return !card->isLock(); })) << session.log();
  EXPECT_EQ(received("gamelogic.cardHandler.lock"), 2);
}

TEST_F(CardServer, BagFullExtendSendsThePurchase) {
  game->showCardBagFullPopUp(kGameStateSelectLevel, 0);
  frames(15);
  auto* full = dynamic_cast<CardBagNotEnoughPopUp*>(game->popupByType(kPopUpCardBagNotEnough));
  ASSERT_NE(full, nullptr);
  tapAt(full->getRootPanel(), "extend_button");
  frames(15);
  CommonPopUpView* cost = nullptr;
  for (Node* child : game->getPopUpLayer()->getChildren())
    if (auto* d = dynamic_cast<CommonPopUpView*>(child)) cost = d;
  ASSERT_NE(cost, nullptr);
  tapAt(cost->getRootPanel(), "button_1");
  ASSERT_TRUE(until([&] { return received("gamelogic.playerHandler.buyLimit") == 1; })) << session.log();
}

TEST_F(CardServer, BookCountsTheFamiliesThePlayerOwns) {
  // The book entries of the families owned, from the card table.
  std::set<int> families;
  for (const DictElement& e : GetGameData()->getCardBagData()->getCards()->elements()) {
    auto* card = dynamic_cast<CardData*>(e.object);
    CardInfoDat* row = card ? GetCardInfoConfig()->getDatByID(card->getType()) : nullptr;
    if (row && row->getDirId() > 0) families.insert(row->getDirId());
  }
  ASSERT_FALSE(families.empty());
  auto* book = dynamic_cast<BookLayer*>(open(kGameStateBook, 0));
  ASSERT_NE(book, nullptr);
  HandbookData* data = GetGameData()->getBookData();
  ASSERT_TRUE(until([&] { return data->getOwnNum() > 0; })) << session.log();
  EXPECT_EQ(data->getOwnNum(), static_cast<int>(families.size()));
  for (int dirId : families) EXPECT_EQ(data->getStatusByBookId(dirId), 2) << dirId;
  frames(2);
  const std::string count = WidgetText::get(book->getCountLabel());
  EXPECT_NE(count.find(std::to_string(families.size()) + "/"), std::string::npos) << count;
}

}  // namespace

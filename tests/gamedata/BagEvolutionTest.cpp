// Bag, fragments, evolution and the card book.
// Cases: fragment exchange status at its boundaries (own enough, half with
// universal pieces, below half, odd need) and without an item row; an item
// push that raises the combine offer only for a new or grown full fragment;
// signed item changes stored even below zero; every evolution condition
// (no row or level too low, no material, grouped, locked, items missing,
// ready with or without a third item); material order; the gem cost of
// missing items; experience still needed; the book's owned count.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardLevelConfig.h"
#include "data/config/EvoConfig.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/SkillLevelConfig.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/HandbookData.h"
#include "data/model/PlayerData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

namespace {

constexpr int kCardFrag = 11;
constexpr int kItemFrag = 12;

TEST_F(ModelTest, FragmentExchangeStatus) {
  struct Case {
    int need, own, uni, want;
  };
  const Case cases[] = {{10, 10, 0, 0}, {10, 5, 5, 1}, {10, 4, 100, 2}, {10, 6, 3, 2},
                        {9, 4, 5, 1},   {9, 3, 6, 2},  {10, 11, 0, 0},  {1, 0, 1, 1},
                        {0, 5, 0, 2}};
  for (const Case& c : cases) {
    GetItemInfoConfig()->reset();
    addItemRow(501, kCardFrag, c.need);
    BagData* bag = GetGameData()->getBagData();
    bag->reset();
    bag->addItem(501, c.own);
    GetGameData()->getPlayerData()->setUniFrag(c.uni);
    EXPECT_EQ(bag->getFragExchangeStatus(501), c.want) << c.need << "/" << c.own << "/" << c.uni;
    EXPECT_EQ(bag->canFragExchange(501), c.want != 2);
    EXPECT_EQ(bag->getCardCompleteFragNum(), c.want == 0 ? 1 : 0);
  }
  EXPECT_EQ(GetGameData()->getBagData()->getFragExchangeStatus(999), 2);
}

TEST_F(ModelTest, ItemPushRaisesCombineOfferOnlyForGrowth) {
  addItemRow(501, kCardFrag, 10);
  addItemRow(502, kCardFrag, 5);
  addItemRow(601, kItemFrag, 3);
  addItemRow(701, 1);
  BagData* bag = GetGameData()->getBagData();
  GameData* g = GetGameData();

  bag->parseItem(dict({{"itemId", "501"}, {"count", "10"}}));  // a new kind, straight to full
  EXPECT_EQ(g->getHasFlagCombinable(), 501);
  g->setHasFlagCombinable(0);
  bag->parseItem(dict({{"itemId", "501"}, {"count", "12"}}));  // grown, still full
  EXPECT_EQ(g->getHasFlagCombinable(), 501);
  g->setHasFlagCombinable(0);
  bag->parseItem(dict({{"itemId", "501"}, {"count", "11"}}));  // lowered
  EXPECT_EQ(g->getHasFlagCombinable(), 0);
  bag->parseItem(dict({{"itemId", "502"}, {"count", "4"}}));  // new but short
  EXPECT_EQ(g->getHasFlagCombinable(), 0);
  bag->parseItem(dict({{"itemId", "601"}, {"count", "3"}}));  // an item fragment never offers
  EXPECT_EQ(g->getHasFlagCombinable(), 0);
  EXPECT_EQ(bag->getFragNumById(601, kItemFrag), 3);
  bag->parseItem(dict({{"itemId", "701"}, {"count", "2"}}));
  EXPECT_EQ(bag->getItemNumById(701), 2);
  bag->parseItem(dict({{"itemId", "999"}, {"count", "2"}}));  // no row
  bag->parseItem(dict({{"itemId", "701"}}));                    // no count
  EXPECT_EQ(bag->getItemNumById(701), 2);
  EXPECT_EQ(bag->getItemNumById(999), 0);
}

TEST_F(ModelTest, AddItemKeepsSignedCounts) {
  addItemRow(701, 1);
  BagData* bag = GetGameData()->getBagData();
  bag->addItem(701, 2);
  bag->addItem(701, -3);
  EXPECT_EQ(bag->getItemNumById(701), -1);
  bag->addItem(999, 5);
  EXPECT_EQ(bag->getItemNumById(999), 0);
  bag->updateItem(701, 8);
  EXPECT_EQ(bag->getItemNumById(701), 8);
  bag->removeItem(701);
  EXPECT_EQ(bag->getItemNumById(701), 0);
}

// Main card 1 (type 40001, evolves by row 7 of type 1: same quality and phase)
// with materials of type 40002.
class Evolution : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    CardInfoDat* main = addCardRow(40001, 1, 3, 3, 0);
    main->setLevelLimit(20);
    main->setNextItemId(7);
    addCardRow(40002, 1, 3, 2, 0)->setDirId(5);
    addCardRow(40003, 1, 4, 2, 0);  // other quality: never material
    evo = addEvoRow(7, 1);
    evo->setEvoItem1(801);
    evo->setEvoItemNum1(2);
    evo->setEvoItem2(802);
    evo->setEvoItemNum2(1);
    addItemRow(801, 1, 0, 10);
    addItemRow(802, 1, 0, 20);
    addItemRow(803, 1, 0, 30);
    setPlayer(100, 14);
  }
  EvoDat* evo = nullptr;
};

TEST_F(Evolution, ConditionCodes) {
  CardData* card = own(1, 40001, 20);
  EXPECT_EQ(card->getEvoCondition(), 4);  // no material
  own(9, 40003, 1);
  EXPECT_EQ(card->getEvoCondition(), 4);

  CardData* m1 = own(2, 40002, 1);
  CardData* m2 = own(3, 40002, 1);
  CardBagData* bag = GetGameData()->getCardBagData();
  bag->getCardGroups()->setObject(CardGroupData::create(), static_cast<intptr_t>(0));
  bag->getCardGroup(0)->parse(dict({{"2", "0"}, {"3", "1"}}));
  m2->setLock(1);
  EXPECT_EQ(card->getEvoCondition(), 2);  // one unlocked, but grouped
  m1->setLock(1);
  EXPECT_EQ(card->getEvoCondition(), 3);  // all locked

  bag->getCardGroup(0)->parse(dict({}));
  m1->setLock(0);
  EXPECT_EQ(card->getEvoCondition(), 1);  // items missing
  BagData* items = GetGameData()->getBagData();
  items->updateItem(801, 2);
  EXPECT_EQ(card->getEvoCondition(), 1);
  items->updateItem(802, 1);
  EXPECT_EQ(card->getEvoCondition(), 0);  // no third item asked
  evo->setEvoItem3(803);
  evo->setEvoItemNum3(1);
  EXPECT_EQ(card->getEvoCondition(), 1);
  items->updateItem(803, 1);
  EXPECT_EQ(card->getEvoCondition(), 0);
  EXPECT_EQ(bag->getCanEvoCardUID(), 1);
  EXPECT_EQ(bag->getCanEvoCard(), 40001);

  card->setLevel(19);
  EXPECT_EQ(card->getEvoCondition(), 5);
  EXPECT_EQ(bag->getCanEvoCardUID(), -1);
}

TEST_F(Evolution, MaterialOrderAndFilters) {
  own(1, 40001, 20);
  own(2, 40002, 9);
  own(3, 40002, 4);
  CardData* locked = own(4, 40002, 1);
  locked->setLock(1);
  own(5, 40003, 1);
  CardBagData* bag = GetGameData()->getCardBagData();
  engine::Array* plain = bag->getEvoResourceCards(1);
  ASSERT_EQ(plain->count(), 2u);
  EXPECT_EQ(static_cast<CardData*>(plain->objectAtIndex(0))->getUid(), 3);  // lower level first
  EXPECT_EQ(static_cast<CardData*>(plain->objectAtIndex(1))->getUid(), 2);
  EXPECT_EQ(bag->getEvoResourceCards(1, false, true)->count(), 3u);
  EXPECT_EQ(bag->getEvoResourceCards(99)->count(), 0u);
}

TEST_F(Evolution, GemCostOfMissingItems) {
  CardData* card = own(1, 40001, 20);
  GetGameData()->getBagData()->updateItem(802, 0);
  evo->setEvoItemNum1(1);
  evo->setEvoItemNum2(2);
  EXPECT_EQ(card->getEvoGemReplaceCost(), 1 * 10 + 2 * 20);
  GetGameData()->getBagData()->updateItem(801, 5);
  EXPECT_EQ(card->getEvoGemReplaceCost(), 40);
}

TEST_F(Evolution, ExperienceStillNeeded) {
  CardInfoDat* row = GetCardInfoConfig()->getDatByID(40001);
  row->setSpecialSkillLvLimit(3);
  row->setPassiveSkillLvLimit(3);
  const int cardTotals[][2] = {{1, 0}, {10, 900}, {20, 5000}};
  for (const auto& t : cardTotals) {
    auto* level = new CardLevelDat();
    level->setLevel(t[0]);
    level->setTotalExp(t[1]);
    GetCardLevelConfig()->addRow(level);
  }
  GetCardLevelConfig()->loadDBFromLocal();
  const int skillTotals[][2] = {{1, 0}, {3, 300}};
  for (const auto& t : skillTotals) {
    auto* level = new SkillLevelDat();
    level->setLevel(t[0]);
    level->setTotalExp(t[1]);
    GetSkillLevelConfig()->addRow(level);
  }
  GetSkillLevelConfig()->loadDBFromLocal();

  CardData* card = own(1, 40001, 10);
  card->setExp(100);
  EXPECT_EQ(card->getUpgradeToMaxNeedExp(), 5000 - 900 - 100);
  EXPECT_EQ(card->getSSkillUpgradeToMaxNeedExp(), 300);
  EXPECT_FALSE(card->isAllExpMax());
  card->setLevel(20);
  card->setExp(0);
  card->setSpecialSkillLv(3);
  card->setPassiveSkillLv(3);
  EXPECT_EQ(card->getUpgradeToMaxNeedExp(), 0);
  EXPECT_TRUE(card->isAllExpMax());
  card->setLevel(15);  // a level without a row counts from 0
  EXPECT_EQ(card->getUpgradeToMaxNeedExp(), 5000);

  // Past a limit nothing is needed: leftover experience, a level above the
  // limit with or without its own row.
  auto* above = new SkillLevelDat();
  above->setLevel(4);
  above->setTotalExp(600);
  GetSkillLevelConfig()->addRow(above);
  GetSkillLevelConfig()->loadDBFromLocal();
  card->setLevel(20);
  card->setExp(250);
  card->setSpecialSkillLv(4);
  card->setPassiveSkillLv(3);
  card->setPassiveSkillExp(40);
  EXPECT_EQ(card->getUpgradeToMaxNeedExp(), 0);
  EXPECT_EQ(card->getSSkillUpgradeToMaxNeedExp(), 0);
  EXPECT_EQ(card->getPSkillUpgradeToMaxNeedExp(), 0);
  EXPECT_TRUE(card->isAllExpMax());
  card->setLevel(25);
  card->setSpecialSkillLv(7);
  EXPECT_EQ(card->getUpgradeToMaxNeedExp(), 0);
  EXPECT_EQ(card->getSSkillUpgradeToMaxNeedExp(), 0);
  EXPECT_TRUE(card->isAllExpMax());
  card->setPassiveSkillLv(1);
  card->setPassiveSkillExp(0);
  EXPECT_EQ(card->getPSkillUpgradeToMaxNeedExp(), 300);
  EXPECT_FALSE(card->isAllExpMax());
}

TEST_F(ModelTest, HandbookStatusAndOwned) {
  HandbookData* book = GetGameData()->getBookData();
  book->parse(dict({{"3", "2"}, {"4", "1"}, {"5", "2"}, {"x", "2"}}));
  EXPECT_EQ(book->getStatusByBookId(3), 2);
  EXPECT_EQ(book->getStatusByBookId(4), 1);
  EXPECT_EQ(book->getStatusByBookId(9), 0);
  EXPECT_EQ(book->getOwnNum(), 2);
  book->parse(dict({{"4", "2"}}));
  EXPECT_EQ(book->getOwnNum(), 1);
  EXPECT_EQ(book->getStatusByBookId(3), 0);
}

}  // namespace

// Gifts, sign-in, shops and recharge offers.
// Cases: each gift type's kind, name, description and rewards; a push taking
// its type's place or appended; the collectable count leaving out the star
// reward and the sign-in; the strength countdown; late sign-ins by day of
// the month, capped at 25, on the server's day in any device zone; the month-card offer; one refresh notification
// per crossing, none while the server keeps the countdown at 0; gem-mart
// prices; incomplete shop and offer replies; offers by id, highest first;
// logout dropping the month card and the unlocked systems.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Model2Fixture.h"
#include "data/config/IapConfig.h"
#include "data/config/IapDat.h"
#include "data/config/MapStarConfig.h"
#include "data/config/MapStarDat.h"
#include "data/config/ShopRandomConfig.h"
#include "data/config/ShopRandomDat.h"
#include "data/config/VipConfig.h"
#include "data/config/VipDat.h"
#include "data/model/GameData.h"
#include "data/model/GiftData.h"
#include "data/model/GiftMonthCardData.h"
#include "data/model/GiftStrengthData.h"
#include "data/model/GiftsData.h"
#include "data/model/IapData.h"
#include "data/model/IapItem.h"
#include "data/model/MapData.h"
#include "data/model/ShopData.h"
#include "data/model/ShopItem.h"
#include "data/model/Shops.h"
#include "data/model/SignInData.h"
#include "data/model/TimeData.h"
#include "data/model/VipData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"

namespace {

// Listens for the shop refresh notification during each test and keeps the shop types in the order
// they arrive, so tests can check both how many were sent and for which shop.
class GiftsShops : public Model2Test {
 protected:
  void SetUp() override {
    Model2Test::SetUp();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) {
          // The notification carries the shop type as an Integer. Anything else is recorded as -1,
          // so a wrong payload shows up in the comparison instead of being ignored.
          auto* type = dynamic_cast<engine::Integer*>(object);
          refreshes.push_back(type ? static_cast<int>(type->getValue()) : -1);
        },
        "notify_secretshoprefresh");
  }
  void TearDown() override {
    // The notification centre is a singleton and outlives the fixture; an observer left behind
    // would write to a dead object.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    Model2Test::TearDown();
  }
  // Adds a "rewards" list of item id and count pairs, written as strings like the rest of a reply,
  // and returns the dictionary so that calls can be nested.
  static engine::Dictionary* rewards(engine::Dictionary* into, std::initializer_list<std::pair<int, int>> list) {
    engine::Array* a = engine::Array::create();
    for (const auto& r : list) a->addObject(dict({{"itemId", std::to_string(r.first)}, {"count", std::to_string(r.second)}}));
    return with(into, "rewards", a);
  }
  std::vector<int> refreshes;
};

TEST_F(GiftsShops, EachGiftTypeReadsItsKind) {
  // Only the descriptions that hold a number get a text here. Every other key has none and comes
  // back as itself, which is why names such as "QuestName_9003" are expected below.
  setTexts({{"QuestIntro_9003", "stars %d"}, {"QuestIntro_9005", "rank %d"}, {"QuestIntro_9006", "best %d"},
            {"QuestIntro_9011", "tower %d"}, {"QuestIntro_9008", "left %d"}});
  auto* star = new MapStarDat();
  // The row for 0 stars, the count a fresh account has, so its 250 coins are the star gift's
  // reward.
  star->setStarNum(0);
  star->setCoin(250);
  GetMapStarConfig()->addRow(star);
  GetMapStarConfig()->loadDBFromLocal();
  // The daily VIP reward is looked up by level, so this row and the level set below must both be
  // 2. Type 1 with number 40 becomes the reward {1, 40}.
  auto* vip = new VipDat();
  vip->setVipLv(2);
  vip->setPerDayRewardType(1);
  vip->setPerDayRewardNum(40);
  GetVipConfig()->addRow(vip);
  GetVipConfig()->loadDBFromLocal();
  GetGameData()->getVipData()->setVipLv(2);
  auto* monthCard = new IapDat();
  monthCard->setIapId(7);
  // The month card's reward comes from this row and not from the reply, so it is {1, 120} even
  // with no days left.
  monthCard->setPerDayGem(120);
  GetIapConfig()->addRow(monthCard);
  GetIapConfig()->loadDBFromLocal();

  struct Case {
    engine::Dictionary* data;
    const char* name;
    const char* desc;
    std::map<int, int> rewards;
  };
  // Gifts differ in where their data lies. Types 4 and 5 have the rank at the top level and the
  // rewards inside "params"; type 6 has both inside, so without "params" its rank is 0 and it has
  // no rewards. Type 7 changes to another pair of texts when no days remain. The unknown type 42
  // is kept, with empty texts.
  const std::vector<Case> cases = {
      {dict({{"type", "0"}, {"state", "1"}}), "QuestName_9003", "stars 0", {{0, 250}}},
      {dict({{"type", "1"}, {"state", "0"}, {"cd", "5"}, {"strength", "30"}}), "QuestName_9001", "QuestIntro_9001",
       {{3, 30}}},
      {with(dict({{"type", "2"}, {"state", "1"}, {"month", "5"}}), "params", dict({{"times", "3"}, {"useCoinTimes", "1"}})),
       "", "", {}},
      {dict({{"type", "3"}, {"state", "1"}}), "QuestName_9004", "QuestIntro_9004", {{1, 40}}},
      {with(dict({{"type", "4"}, {"state", "1"}, {"rank", "12"}}), "params", rewards(dict(), {{1, 5}, {1001, 2}})),
       "QuestName_9005", "rank 12", {{1, 5}, {1001, 2}}},
      {with(dict({{"type", "5"}, {"state", "1"}, {"rank", "3"}}), "params", rewards(dict(), {{0, 900}})), "QuestName_9006",
       "best 3", {{0, 900}}},
      {with(dict({{"type", "6"}, {"state", "1"}}), "params", rewards(dict({{"rank", "8"}}), {{6, 70}})), "QuestName_9011",
       "tower 8", {{6, 70}}},
      {dict({{"type", "6"}, {"state", "1"}}), "QuestName_9011", "tower 0", {}},
      {dict({{"type", "7"}, {"state", "1"}, {"remainTimes", "20"}}), "QuestName_9008", "left 20", {{1, 120}}},
      {dict({{"type", "7"}, {"state", "0"}, {"remainTimes", "0"}}), "QuestName_9015", "QuestIntro_9015", {{1, 120}}},
      {dict({{"type", "42"}, {"state", "1"}}), "", "", {}},
  };
  GiftsData* gifts = GetGameData()->getGiftsData();
  engine::Array* list = engine::Array::create();
  // All gifts go into one reply, so the count below also proves that none of them is dropped or
  // merged, not even the repeated types 6 and 7.
  for (const Case& c : cases) list->addObject(c.data);
  gifts->parse(list);
  ASSERT_EQ(gifts->getGifts()->count(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    auto* gift = static_cast<GiftData*>(gifts->getGifts()->objectAtIndex(i));
    // Read back from the input, so each row states its type only once.
    const int type = WireValue::toInt(cases[i].data->objectForKey(std::string("type")));
    EXPECT_EQ(gift->getType(), type) << i;
    EXPECT_EQ(gift->getName(), cases[i].name) << i;
    EXPECT_EQ(gift->getDesc(), cases[i].desc) << i;
    EXPECT_EQ(gift->getRewards(), cases[i].rewards) << i;
  }
  EXPECT_NE(gifts->getSignInData(), nullptr);
  EXPECT_FALSE(gifts->getSignInData()->canShowInRewardCenter());
  EXPECT_EQ(gifts->getSignInData()->getTimes(), 3);
  // Late sign-ins already paid for, taken from useCoinTimes.
  EXPECT_EQ(gifts->getSignInData()->getResignTimes(), 1);
  // Ready: VIP, ladder, best rank, tower twice, month card, unknown; not the stars or the sign-in.
  EXPECT_EQ(gifts->getCanGainRewardNum(), 7);

  // Stands in when the server has sent no month-card gift: nothing remains, so it takes the texts
  // of an offer, but the reward is still read from the table.
  auto* fake = GiftMonthCardData::create();
  fake->makeFakeData();
  EXPECT_EQ(fake->getName(), "QuestName_9015");
  EXPECT_EQ(fake->getRewards(), (std::map<int, int>{{1, 120}}));
  EXPECT_EQ(fake->getRemainTimes(), 0);
}

TEST_F(GiftsShops, PushedGiftTakesItsTypesPlace) {
  GiftsData* gifts = GetGameData()->getGiftsData();
  // Type 3 appears twice on purpose, to show which of the two a push replaces.
  gifts->parse(array({dict({{"type", "3"}, {"state", "1"}}), dict({{"type", "4"}, {"state", "1"}, {"rank", "9"}}),
                      dict({{"type", "3"}, {"state", "2"}})}));
  // The gift must stay at index 1 with the new state, as the order of the list is kept.
  gifts->parseOne(dict({{"type", "4"}, {"state", "2"}, {"rank", "5"}}));
  ASSERT_EQ(gifts->getGifts()->count(), 3u);
  auto* ladder = static_cast<GiftData*>(gifts->getGifts()->objectAtIndex(1));
  EXPECT_EQ(ladder->getType(), kGiftTypeLadderDaily);
  EXPECT_EQ(ladder->getState(), 2);
  gifts->parseOne(dict({{"type", "3"}, {"state", "0"}}));
  EXPECT_EQ(static_cast<GiftData*>(gifts->getGifts()->objectAtIndex(0))->getState(), 0);  // the first of its type
  EXPECT_EQ(static_cast<GiftData*>(gifts->getGifts()->objectAtIndex(2))->getState(), 2);
  // No gift of this type is in the list yet, so it is added at the end, where lastObject() finds
  // it.
  gifts->parseOne(dict({{"type", "1"}, {"state", "0"}, {"cd", "2"}}));
  ASSERT_EQ(gifts->getGifts()->count(), 4u);

  auto* strength = static_cast<GiftStrengthData*>(gifts->getGifts()->lastObject());
  // 0.5 of the 2 seconds is left, so the strength can't be collected yet.
  GetGameData()->updateData(1.5);
  EXPECT_EQ(strength->getState(), 0);
  // The countdown reaches 0, and the gift turns to state 1 by itself, without a reply.
  GetGameData()->updateData(0.5);
  EXPECT_EQ(strength->getState(), 1);
  EXPECT_DOUBLE_EQ(strength->getCD(), 0);
  // The other three have states 0, 2 and 2, so only the strength counts.
  EXPECT_EQ(gifts->getCanGainRewardNum(), 1);

  gifts->parseOne(dict({{"type", "4"}, {"state", "1"}}));  // no rank: refused
  gifts->parseOne(dict({{"state", "1"}}));                 // no type
  // The same object as before: a refused push must leave the old gift in place, not an emptied or
  // half-read one.
  EXPECT_EQ(ladder, gifts->getGifts()->objectAtIndex(1));
  EXPECT_EQ(gifts->getGifts()->count(), 4u);
}

TEST_F(GiftsShops, LateSignInsByDayOfMonth) {
  struct Case {
    int day;
    int signedDays;
    int state;  // 2: today signed
    int resign;
  };
  // Days missed are the day of the month minus the signed days, less one more while today is
  // unsigned. Day 20 with 12 signed gives 20 - 1 - 12 = 7, or 8 once today is signed. Day 31 with
  // none gives 30, capped at 25. Day 5 with 9 signed would be negative and gives 0.
  const Case cases[] = {
      {20, 12, 0, 7}, {20, 12, 2, 8}, {31, 0, 0, 25}, {1, 0, 0, 0}, {5, 9, 0, 0}, {26, 0, 2, 25},
  };
  for (const Case& c : cases) {
    // The sign-in takes the current day from the time data, so the server's time has to be set for
    // each row.
    ASSERT_TRUE(GetGameData()->getTimeData()->parse(dict({{"year", "2014"}, {"month", "5"},
                                                          {"monthDay", std::to_string(c.day)}, {"secondsTo24OClock", "3600"}})));
    SignInData* sign = SignInData::create();
    ASSERT_TRUE(sign->parse(with(dict({{"state", std::to_string(c.state)}, {"month", "5"}}), "params",
                                 dict({{"times", std::to_string(c.signedDays)}, {"useCoinTimes", "0"}}))));
    EXPECT_EQ(sign->getCanResignTimes(), c.resign) << c.day << "/" << c.signedDays << "/" << c.state;
    EXPECT_EQ(sign->canResign(), c.resign > 0);
    // State 2 blocks today's sign-in only; late ones are still allowed, as the second row shows.
    EXPECT_EQ(sign->canSign(), c.state != 2);
  }
  // The price has a value even before any reply was read.
  EXPECT_EQ(SignInData::create()->getResignPrice(), 50);
}

// The server's day of the month, not the device's: at 23:00 on the server's
// 20th a device eight hours east is already on the 21st.
TEST_F(GiftsShops, LateSignInsCountTheServersDayInAnyZone) {
  // In this notation the sign is reversed: "XST-8" lies eight hours east of UTC and "YST+10" ten
  // hours west.
  for (const char* zone : {"UTC", "XST-8", "YST+10"}) {
    setenv("TZ", zone, 1);
    // The C library takes over a changed TZ for certain only after this call.
    tzset();
    ASSERT_TRUE(GetGameData()->getTimeData()->parse(
        dict({{"year", "2014"}, {"month", "5"}, {"monthDay", "20"}, {"secondsTo24OClock", "3600"}})));
    // Parsed once and then left alone, so the change from 7 to 8 below can only come from the
    // clock.
    SignInData* sign = SignInData::create();
    ASSERT_TRUE(sign->parse(with(dict({{"state", "0"}, {"month", "5"}}), "params",
                                 dict({{"times", "12"}, {"useCoinTimes", "0"}}))));
    EXPECT_EQ(sign->getCanResignTimes(), 7) << zone;
    // 3600 seconds were left until midnight, so this step starts day 21, and 21 - 1 - 12 gives 8.
    GetGameData()->updateData(3600);  // the server's midnight: the 21st everywhere
    EXPECT_EQ(sign->getCanResignTimes(), 8) << zone;
  }
  // The zone belongs to the whole process, so it is put back for the tests that follow.
  setenv("TZ", "UTC", 1);
  tzset();
}

TEST_F(GiftsShops, OneRefreshPerCrossingEvenWhenServerKeepsZero) {
  Shops* shops = GetGameData()->getShops();
  shops->parseShopData(dict({{"type", "1"}, {"cd", "1"}, {"refreshCost", "20"}, {"refreshMoneyType", "1"},
                             {"refreshFreeCount", "0"}}));
  ASSERT_NE(shops->getShopByType(1), nullptr);
  // Half a second is left, so nothing may be sent yet.
  GetGameData()->updateData(0.5);
  EXPECT_TRUE(refreshes.empty());
  // This update reaches 0 and sends the notification; the next one runs on to -0.5 and must stay
  // silent. Sending whenever the value is not positive would notify on each update.
  GetGameData()->updateData(0.5);
  GetGameData()->updateData(0.5);
  EXPECT_EQ(refreshes, (std::vector<int>{1}));
  EXPECT_DOUBLE_EQ(shops->getShopByType(1)->getCD(), -0.5);

  // The screen asks again; a server that answers 0 each time is not asked again.
  for (int reply = 0; reply < 3; ++reply) {
    // Each reply sets the countdown to 0 again. It was not positive in between, so there is no new
    // crossing; otherwise reply and request would chase each other without end.
    shops->parseShopData(dict({{"type", "1"}, {"cd", "0"}, {"refreshCost", "20"}, {"refreshMoneyType", "1"},
                               {"refreshFreeCount", "0"}}));
    GetGameData()->updateData(0.1);
  }
  EXPECT_EQ(refreshes, (std::vector<int>{1}));

  // A positive countdown arms the shop again, so running out a second time is reported once more.
  shops->parseShopData(dict({{"type", "1"}, {"cd", "2"}, {"refreshCost", "20"}, {"refreshMoneyType", "1"},
                             {"refreshFreeCount", "0"}}));
  GetGameData()->updateData(2);
  EXPECT_EQ(refreshes, (std::vector<int>{1, 1}));

  // A shop whose first countdown is 0 tells once on its first update.
  shops->parseShopData(dict({{"type", "3"}, {"cd", "0"}, {"refreshCost", "0"}, {"refreshMoneyType", "5"},
                             {"refreshFreeCount", "1"}}));
  // There was no earlier countdown for this shop, so its 0 counts as a crossing. The second update
  // adds nothing.
  GetGameData()->updateData(0.1);
  GetGameData()->updateData(0.1);
  EXPECT_EQ(refreshes, (std::vector<int>{1, 1, 3}));
}

// A complete shop item that may be bought twice. dropKey takes one field away to make the record
// incomplete.
engine::Dictionary* item(int slot, int price, const char* dropKey = nullptr) {
  engine::Dictionary* d = Model2Test::dict({{"slot", std::to_string(slot)}, {"buyCount", "0"}, {"buyLimit", "2"},
                                            {"itemId", "1001"}, {"count", "1"}, {"moneyType", "1"},
                                            {"price", std::to_string(price)}});
  if (dropKey) d->removeObjectForKey(std::string(dropKey));
  return d;
}

// Without items the "items" key is left out altogether, which is not the same as sending an empty
// list.
engine::Dictionary* shop(int type, engine::Array* items) {
  engine::Dictionary* d = Model2Test::dict({{"type", std::to_string(type)}, {"cd", "100"}, {"refreshCost", "20"},
                                            {"refreshMoneyType", "1"}, {"refreshFreeCount", "0"}});
  return items ? Model2Test::with(d, "items", items) : d;
}

TEST_F(GiftsShops, PurchasesAndGemMartPrices) {
  auto* step = new ShopRandomDat();
  // The row id is put together from the shop type and the slot, 2 * 100 + 3, so it applies to slot
  // 3 of shop 2 only.
  step->setRandomId(203);
  step->setPriceDelta(15);
  GetShopRandomConfig()->addRow(step);
  GetShopRandomConfig()->loadDBFromLocal();
  Shops* shops = GetGameData()->getShops();
  // Four entries, of which two are usable: one lacks its price and the last is no dictionary.
  shops->parseShopData(shop(2, array({item(3, 100), item(4, 100), item(5, 1, "price"), engine::String::create("x")})));
  shops->parseShopData(shop(1, array({item(3, 100)})));
  ASSERT_EQ(shops->getShopByType(2)->getShopItems()->count(), 2u);  // the priceless one is left out

  // These pointers are taken before any purchase, so buy() must change the items in place for the
  // checks below to see it.
  auto* mart = static_cast<ShopItem*>(shops->getShopByType(2)->getShopItems()->objectForKey(intptr_t{3}));
  auto* noStep = static_cast<ShopItem*>(shops->getShopByType(2)->getShopItems()->objectForKey(intptr_t{4}));
  auto* secret = static_cast<ShopItem*>(shops->getShopByType(1)->getShopItems()->objectForKey(intptr_t{3}));
  shops->buy(2, 3);
  shops->buy(2, 4);
  shops->buy(1, 3);
  // Neither a shop that does not exist nor an empty slot may change anything or fail.
  shops->buy(9, 3);
  shops->buy(2, 77);
  // The step is added after the purchase: 100 + 15.
  EXPECT_EQ(mart->getBuyMoneyPrice(), 115);
  EXPECT_EQ(noStep->getBuyMoneyPrice(), 100);  // no random row for slot 204
  // Same slot as the first item but in shop 1, where no step row applies, so the price stays.
  EXPECT_EQ(secret->getBuyMoneyPrice(), 100);
  EXPECT_EQ(mart->getBuyCount(), 1);
  EXPECT_TRUE(mart->canBuyMore());
  // The second purchase reaches the limit of 2.
  shops->buy(2, 3);
  EXPECT_FALSE(mart->canBuyMore());

  shops->parseShopData(shop(2, nullptr));  // no "items": the goods stay
  EXPECT_EQ(shops->getShopByType(2)->getShopItems()->count(), 2u);
  // The countdown is required. Without it the reply is refused whole, and no half-filled shop 4 is
  // created.
  engine::Dictionary* noCd = shop(4, nullptr);
  noCd->removeObjectForKey(std::string("cd"));
  shops->parseShopData(noCd);
  EXPECT_EQ(shops->getShopByType(4), nullptr);
}

TEST_F(GiftsShops, OffersByIdAndLogoutDropsTheAccountsState) {
  // One complete offer. Only id 5 is recommended, and drop takes a field away to make the offer
  // incomplete.
  auto offer = [](int id, const char* drop = nullptr) {
    engine::Dictionary* d = dict({{"iapId", std::to_string(id)}, {"iapType", "1"}, {"iapRecommend", id == 5 ? "1" : "0"},
                                  {"iapPrice", "6"}, {"iapCoin", "60"}, {"iapExtraCoin", "6"}, {"iapName", "n"},
                                  {"iapDesc", "d"}, {"iapIdentifier", "com.x." + std::to_string(id)}});
    if (drop) d->removeObjectForKey(std::string(drop));
    return d;
  };
  IapData* iap = GetGameData()->getIapData();
  engine::Dictionary* reply = dict();
  // The keys carry no meaning and the ids are out of order, so the sequence 5, 3, 1 can come only
  // from sorting.
  with(reply, "a", offer(1));
  with(reply, "b", offer(5));
  with(reply, "c", offer(3));
  // An offer without its identifier is left out, as is the plain string after it.
  with(reply, "d", offer(8, "iapIdentifier"));
  with(reply, "e", engine::String::create("x"));
  iap->parse(reply);
  std::vector<int> ids;
  for (engine::Ref* o : *iap->getIapList()) ids.push_back(static_cast<IapItem*>(o)->getIapId());
  EXPECT_EQ(ids, (std::vector<int>{5, 3, 1}));
  EXPECT_TRUE(static_cast<IapItem*>(iap->getIapList()->objectAtIndex(0))->isRecommend());
  // The gems come from iapCoin alone; the extra 6 are not added.
  EXPECT_EQ(static_cast<IapItem*>(iap->getIapList()->objectAtIndex(0))->getIapGem(), 60);

  iap->parseMonthCardRemainTime(12);
  iap->parseMonthCardRemainTimes(12);
  EXPECT_TRUE(iap->hasMonthCard());
  // Put in by hand so that the reset has something to remove.
  GetGameData()->getUnlockSysIDs()->addObject(engine::Integer::create(4));
  // The iap pointer stays in use after this, so the reset has to clear the object itself and not
  // swap it for a new one.
  GetGameData()->reset();
  EXPECT_TRUE(iap->isEmpty());
  EXPECT_FALSE(iap->hasMonthCard());
  EXPECT_EQ(iap->getMonthCardRemainDays(), 0);
  EXPECT_TRUE(GetGameData()->getUnlockSysIDs()->empty());
}

}  // namespace

// Countdowns and bookkeeping of the managers the hub ticks.
// Cases: the shop refresh notification posted once per crossing of 0 (and at
// once for a shop at 0); the strength gift becoming collectable when its
// countdown ends; friends' counters running for real friends only and the
// player's production counter only when the friend card is valid; the
// opening-server records rebuilt from their table; the ladder cool-down; the
// auto-formation and tutorial placements of a group.
#include <gtest/gtest.h>

#include <vector>

#include "ModelFixture.h"
#include "data/config/OpenServerActConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/GiftStrengthData.h"
#include "data/model/GiftsData.h"
#include "data/model/LadderData.h"
#include "data/model/OSAActData.h"
#include "data/model/OSAActDatas.h"
#include "data/model/ShopData.h"
#include "data/model/Shops.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"

namespace {

// One shop starts at 1 second and the other at 0, so a single run covers both a countdown that
// crosses 0 and one that is there from the start.
TEST_F(ModelTest, ShopRefreshPostsOncePerCrossing) {
  std::vector<long long> posted;
  int owner = 0;
  // The observer refers to locals of this test, so it has to be removed before they go out of
  // scope. The address of owner serves only as the key for that removal.
  engine::NotificationCenter::getInstance()->addObserver(
      &owner, [&posted](engine::Ref* object) {
        auto* type = dynamic_cast<engine::Integer*>(object);
        // An object of another kind is recorded as -1, so a wrong payload makes the comparison
        // fail instead of passing unnoticed.
        posted.push_back(type ? type->getValue() : -1);
      },
      "notify_secretshoprefresh");
  ShopData* secret = ShopData::create();
  secret->setType(kShopTypeSecret);
  secret->setCD(1);
  ShopData* atZero = ShopData::create();
  atZero->setType(kShopTypeLadder);
  atZero->setCD(0);
  Shops* shops = GetGameData()->getShops();
  // The cast to intptr_t picks the integer-keyed form of setObject; the dictionary also accepts
  // string keys.
  shops->getShops()->setObject(secret, static_cast<intptr_t>(kShopTypeSecret));
  shops->getShops()->setObject(atZero, static_cast<intptr_t>(kShopTypeLadder));

  GetGameData()->updateData(0.5);
  EXPECT_EQ(posted, (std::vector<long long>{kShopTypeLadder}));
  // These two ticks take the secret shop from 0.5 to 0 and then to -0.5. It must post once across
  // both, and the ladder shop, which is already below 0, must not post again.
  GetGameData()->updateData(0.5);
  GetGameData()->updateData(0.5);
  EXPECT_EQ(posted, (std::vector<long long>{kShopTypeLadder, kShopTypeSecret}));
  EXPECT_DOUBLE_EQ(secret->getCD(), -0.5);  // no floor
  engine::NotificationCenter::getInstance()->removeAllObservers(&owner);
}

// The first tick leaves 1 of the 2 seconds and the gift stays at state 0. The second overshoots by
// half a second, so the countdown is held at 0 while the state turns to 1.
TEST_F(ModelTest, StrengthGiftReadyWhenCountdownEnds) {
  GiftStrengthData* gift = GiftStrengthData::create();
  gift->parse(dict({{"state", "0"}, {"cd", "2"}}));
  GetGameData()->getGiftsData()->getGifts()->addObject(gift);
  GetGameData()->updateData(1);
  EXPECT_EQ(gift->getState(), 0);
  GetGameData()->updateData(1.5);
  EXPECT_EQ(gift->getState(), 1);
  EXPECT_DOUBLE_EQ(gift->getCD(), 0);
}

// These counters count upwards from 0. The entry without a user id stands in the same dictionary
// but is passed over, so its counter stays at 0.
TEST_F(ModelTest, FriendCountersRunForRealFriends) {
  FriendsData* friends = GetGameData()->getFriendsData();
  FriendData* real = FriendData::create();
  real->setUserId(8);
  FriendData* noId = FriendData::create();
  friends->getFriends()->setObject(real, static_cast<intptr_t>(8));
  friends->getFriends()->setObject(noId, static_cast<intptr_t>(0));
  GetGameData()->updateData(2);
  EXPECT_DOUBLE_EQ(real->getChallengeCD(), 2);
  EXPECT_DOUBLE_EQ(real->getAssistCD(), 2);
  EXPECT_DOUBLE_EQ(noId->getChallengeCD(), 0);
  EXPECT_DOUBLE_EQ(friends->getFriendMineData()->getGainProduceMoneyCD(), 0);  // not valid yet
  // The card becomes valid once it has both an open id and a level. The 2 seconds that ran before
  // are not credited, so the next tick brings the counter to 2 and not 4.
  friends->getFriendMineData()->setOpenId("o");
  friends->getFriendMineData()->setLevel(3);
  GetGameData()->updateData(2);
  EXPECT_DOUBLE_EQ(friends->getFriendMineData()->getGainProduceMoneyCD(), 2);
  EXPECT_EQ(friends->getFriendById(8), real);
  GetGameData()->reset();
  // The reset empties the same FriendsData object instead of replacing it, so the pointer taken at
  // the start can still be used here.
  EXPECT_EQ(friends->getFriends()->count(), 0u);
  EXPECT_FALSE(friends->getFriendMineData()->isValid());
}

TEST_F(ModelTest, OpeningServerRecordsRebuiltFromTable) {
  // The rows go in with the higher id first, so that finding 1001 as the first element below
  // proves the records come out in ascending order of id.
  for (int id : {1003, 1001}) {
    auto* row = new OpenServerActDat();
    row->setActId(id);
    row->setActType(id == 1001 ? 4 : 2);
    GetOpenServerActConfig()->addRow(row);
  }
  GetOpenServerActConfig()->loadDBFromLocal();
  OSAActDatas* acts = GetGameData()->getOpenServerActs();
  // Both values are moved away from their starting state, so the checks after reset show that it
  // restores them as well as rebuilding the records.
  acts->setCd(50);
  acts->setIsJustInit(false);
  acts->reset();
  ASSERT_EQ(acts->getDatas()->count(), 2u);
  EXPECT_EQ(acts->getDatas()->elements()[0].intKey, 1001);
  EXPECT_EQ(static_cast<OSAActData*>(acts->getDatas()->objectForKey(static_cast<intptr_t>(1003)))->getActType(), 2);
  EXPECT_TRUE(acts->getIsJustInit());
  EXPECT_DOUBLE_EQ(acts->getCd(), 0);
  acts->setCd(1);
  acts->updateData(3);
  EXPECT_DOUBLE_EQ(acts->getCd(), 0);
}

TEST_F(ModelTest, LadderCooldownRunsDownToZero) {
  LadderData* ladder = GetGameData()->getLadderData();
  // Each row is the starting value, the tick and the expected result. A positive value stops at 0,
  // as 0.5 less 1.0 does, but a value already negative is left as it is: -1 stays -1 and is not
  // raised to 0.
  const double cases[][3] = {{0.5, 1.0, 0}, {0, 1.0, 0}, {3, 1.0, 2}, {-1, 1.0, -1}};
  for (const auto& c : cases) {
    ladder->setCdTime(c[0]);
    ladder->updateData(c[1]);
    EXPECT_DOUBLE_EQ(ladder->getCdTime(), c[2]) << c[0];
  }
  ladder->setMyRank(0);
  EXPECT_TRUE(ladder->isJustInit());
  ladder->setBuyCount(2);
  ladder->setPlayCount(5);
  // Ten plays a day plus 2 bought less 5 played leaves 7.
  EXPECT_EQ(ladder->getTodayRemainCount(), 7);
  ladder->addLadderPlayCount();
  // addLadderPlayCount adds to the bought count, which goes from 2 to 3.
  EXPECT_EQ(ladder->getBuyCount(), 3);
}

TEST_F(ModelTest, AutoFormationAndTutorialPlacement) {
  addCardRow(10001, 3);
  own(1, 10001);
  own(2, 10001);
  CardGroupData* g = CardGroupData::create();
  // In this form a numeric key is a card uid and its value the position, so card 1 stands at 0.
  // The leader and the friend's position are named keys in the same dictionary.
  g->parse(dict({{"1", "0"}, {"leaderCardUid", "1"}, {"friendPos", "5"}}));
  EXPECT_FALSE(g->setCardPosInAutoEmbattle(0, 2, false));  // occupied
  EXPECT_FALSE(g->setCardPosInAutoEmbattle(5, 2, false));  // the friend's
  EXPECT_TRUE(g->setCardPosInAutoEmbattle(3, 2, false));
  // Position 3 was given to card 2 one line earlier, so the friend is refused there. Position 7 is
  // free, and taking it moves the friend away from 5.
  EXPECT_FALSE(g->setCardPosInAutoEmbattle(3, 0, true));
  EXPECT_TRUE(g->setCardPosInAutoEmbattle(7, 0, true));
  EXPECT_EQ(g->getFriendPosId(), 7);
  // Automatic placement does not mark the group as changed, even after moves that succeeded.
  EXPECT_FALSE(g->getIsDirty());

  g->makeSureTutorialNotInGroup(10001);  // the first owned card of the type
  EXPECT_FALSE(g->containCard(1));
  // The tutorial names a card type, not a uid. Cards 1 and 2 share type 10001, and the first one
  // owned is chosen again, so card 1 returns at position 9.
  g->makeSureTutorialGroup(10001, 9);
  EXPECT_EQ(g->getPosOf(1), 9);
}

}  // namespace

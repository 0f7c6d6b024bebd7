// Every parser against a null container, a reply missing the keys it reads
// and values of the wrong kind: nothing changes and nothing crashes.
// Cases: player, account, VIP and server clock; nicknames; the card, the
// collection and its group snapshot; card groups; bag and book; big maps,
// level info and the star reward; levels; activities and their details; the
// tower and its ranking; tutorial and ladder.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/model/ActivityDetailData.h"
#include "data/model/ActivityList.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/HandbookData.h"
#include "data/model/InfiRankData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/LadderData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "data/model/NicknameData.h"
#include "data/model/PlayerData.h"
#include "data/model/TimeData.h"
#include "data/model/TutorialData.h"
#include "data/model/UserData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace {

// Two behaviours are checked. The player, nickname and tutorial parsers keep what they have when
// there is nothing to read. The account, VIP and clock parsers also report success, and refuse a
// reply as a whole when one of their keys is absent.
TEST_F(ModelTest, PlayerRecordsIgnoreNullAndIncompleteReplies) {
  GameData* g = GetGameData();
  g->getPlayerData()->setLevel(7);
  g->getPlayerData()->parse(nullptr);
  g->getPlayerData()->parse(dict({}));
  EXPECT_EQ(g->getPlayerData()->getLevel(), 7);
  // Built by hand because dict makes only text values. The key is present here, which is why the
  // level is overwritten and not kept as with the empty dictionary above.
  engine::Dictionary* wrongKind = engine::Dictionary::create();
  wrongKind->setObject(engine::Array::create(), std::string("level"));
  g->getPlayerData()->parse(wrongKind);
  EXPECT_EQ(g->getPlayerData()->getLevel(), 0);  // present but not a number reads as 0

  UserData* user = g->getUserData();
  ASSERT_TRUE(user->parse(dict({{"userid", "5"}, {"username", "u"}, {"nick", "n"}, {"email", "e"}})));
  EXPECT_FALSE(user->parse(nullptr));
  // Only "email" is absent, and the other three values differ from the accepted ones. The id
  // staying 5 and the nickname "n" shows that the keys are checked before a field is written.
  EXPECT_FALSE(user->parse(dict({{"userid", "6"}, {"username", "v"}, {"nick", "m"}})));
  EXPECT_EQ(user->getUserId(), 5);
  EXPECT_EQ(user->getNickName(), "n");

  VipData* vip = g->getVipData();
  EXPECT_TRUE(vip->parse(dict({{"level", "3"}, {"exp", "40"}})));
  // The level is present but "exp" is not, so the level must stay 3 and not become 4.
  EXPECT_FALSE(vip->parse(dict({{"level", "4"}})));
  EXPECT_FALSE(vip->parse(nullptr));
  EXPECT_EQ(vip->getVipLv(), 3);
  EXPECT_FALSE(vip->canUseGemReplaceEvoItem());  // no VIP row

  TimeData* time = g->getTimeData();
  ASSERT_TRUE(time->parse(dict({{"year", "2014"}, {"month", "5"}, {"monthDay", "6"}, {"secondsTo24OClock", "0"}})));
  // The whole date is compared as text, so a refused reply that had changed just the year, 2014 to
  // 2015, would be noticed.
  const std::string before = time->getDate().getUTCString();
  EXPECT_FALSE(time->parse(dict({{"year", "2015"}, {"month", "5"}, {"monthDay", "6"}})));
  EXPECT_FALSE(time->parse(nullptr));
  EXPECT_EQ(time->getDate().getUTCString(), before);

  engine::Array* names = engine::Array::create();
  names->addObject(engine::String::create("a"));
  names->addObject(engine::Array::create());  // not a text: skipped
  g->getNickData()->parse(names);
  g->getNickData()->parse(nullptr);
  // The null call comes after a list that was accepted, so a count of 1 proves both that the stray
  // element was skipped and that null does not clear the names.
  EXPECT_EQ(g->getNickData()->getTotalCount(), 1);

  g->getTutorialData()->setStep(4);
  g->getTutorialData()->parse(nullptr);
  g->getTutorialData()->parse(dict({}));
  EXPECT_EQ(g->getTutorialData()->getStep(), 4);
  g->getTutorialData()->completeBranch(40);
  EXPECT_FALSE(g->getTutorialData()->isBranchComplete(40));
}

TEST_F(ModelTest, CardParsersIgnoreNullAndShortInput) {
  CardData* card = CardData::create();
  card->parse(wireCard({"3", "10001", "0", "5", "1", "0", "1", "0"}));
  card->parse(nullptr);
  EXPECT_EQ(card->getUid(), 3);
  // A non-null card is read afresh and not merged with the old values: the level falls from 5 to 0
  // because its position lies past the end of the array.
  card->parse(wireCard({"4", "10001"}));  // short: the missing numbers read 0
  EXPECT_EQ(card->getUid(), 4);
  EXPECT_EQ(card->getLevel(), 0);

  CardBagData* bag = GetGameData()->getCardBagData();
  own(1, 10001);
  bag->parse(nullptr);
  bag->addCard(nullptr);
  bag->addCards(nullptr);
  bag->addCardData(nullptr);
  EXPECT_EQ(bag->getCardCount(), 1u);
  engine::Array* list = engine::Array::create();
  list->addObject(engine::String::create("not a card"));
  list->addObject(wireCard({"8", "10001", "0", "1", "1", "0", "1", "0"}));
  // Parsing a list replaces the collection: card 1 is gone and card 8 is the only one, so the
  // count is 1 again. The lookup of uid 0 below makes sure that the text element did not leave an
  // empty card behind.
  bag->parse(list);
  EXPECT_EQ(bag->getCardCount(), 1u);
  EXPECT_NE(bag->getCardByUid(8), nullptr);
  EXPECT_EQ(bag->getCardByUid(0), nullptr);

  // This limit decides how many groups parseCardGroups creates, so it has to be set first. Two
  // groups appear below even though the reply holds no usable group at all.
  GetGameData()->getPlayerData()->setCardGroupMax(2);
  bag->parseCardGroups(nullptr);
  EXPECT_EQ(bag->getCardGroupNum(), 0);
  engine::Dictionary* odd = dict({{"usingId", "1"}, {"groups", "text"}});
  bag->parseCardGroups(odd);
  EXPECT_EQ(bag->getCardGroupNum(), 2);
  // Two different defects in one reply: a valid group number whose value is not a dictionary, and
  // a key that is not a number. Neither may add to the two groups or remove one.
  engine::Dictionary* groups = dict({{"0", "text"}, {"x", "1"}});
  engine::Dictionary* snapshot = dict({});
  snapshot->setObject(groups, std::string("groups"));
  bag->parseCardGroups(snapshot);
  EXPECT_EQ(bag->getCardGroupNum(), 2);
  EXPECT_EQ(bag->getUsingGroupId(), 1);  // no "usingId": kept

  CardGroupData* group = CardGroupData::create();
  // Card 1 at position 3 is the only entry with a numeric key. "leaderCardUid" is read as the
  // captain and "abc" is ignored, so a single card is counted.
  group->parse(dict({{"1", "3"}, {"leaderCardUid", "1"}, {"abc", "4"}}));
  EXPECT_EQ(group->getCards()->count(), 1u);
  group->parse(nullptr);
  group->parseClientCardGroupJSON(nullptr);
  group->parseClientCardGroupJSON(dict({{"cardPos", "text"}}));
  EXPECT_EQ(group->getCaptainId(), 1);
  // The client form without usable positions leaves the group with no cards, while the captain
  // read earlier is kept. An emptied group can therefore still name a captain.
  EXPECT_EQ(group->getCards()->count(), 0u);
}

TEST_F(ModelTest, BagAndBookParsersIgnoreNullAndStrayElements) {
  BagData* bag = GetGameData()->getBagData();
  engine::Array* items = engine::Array::create();
  items->addObject(dict({{"itemId", "5"}, {"count", "2"}}));
  items->addObject(engine::String::create("stray"));
  // An entry with a count but no id must be dropped, or it would add a second item to the bag.
  items->addObject(dict({{"count", "9"}}));
  bag->parse(items);
  bag->parse(nullptr);
  bag->parseCardFrags(nullptr);
  bag->parseItemFrags(nullptr);
  bag->parseItem(nullptr);
  // By now the bag holds 2 of item 5. The null calls and the empty entry must leave that as it is,
  // which the single item counted below confirms.
  bag->parseItem(dict({}));
  EXPECT_EQ(bag->getItemNumById(5), 2);
  EXPECT_EQ(bag->getItems()->count(), 1u);

  HandbookData* book = GetGameData()->getBookData();
  book->parse(dict({{"1", "2"}}));
  book->parse(nullptr);
  EXPECT_EQ(book->getOwnNum(), 1);
}

TEST_F(ModelTest, ProgressParsersIgnoreNullAndMissingKeys) {
  addMapRow(10101);
  MapData* map = GetGameData()->getMapData();
  // The map builds its big maps and levels from the table on reset. SetUp reset it while the table
  // was empty, so without this second reset level 10101 would not exist and the lookups below
  // would have nothing to return.
  map->reset();
  map->parseBigMapData(nullptr);
  map->parseDetailMapData(nullptr);
  map->parseDetailMapData(dict({{"groupId", "1"}}));  // no "info"
  map->praseRewardStar(nullptr, 1);
  map->praseRewardStar(dict({{"groupId", "1"}}), 1);  // no "starReward"
  EXPECT_EQ(map->getStarRewardData()->count(), 0u);
  // The one big map comes from the table row added above, not from a reply, so null must not have
  // cleared it.
  EXPECT_EQ(map->getBigMapData()->count(), 1u);
  EXPECT_TRUE(map->getLevelDetailData(10101)->isLevelEnable());
  // The level id is a real one but its value is no level record, and group 77 matches no big map.
  // The reply therefore has the right outer shape, and level 10101 must still stay enabled.
  engine::Dictionary* info = engine::Dictionary::create();
  info->setObject(engine::String::create("x"), std::string("10101"));
  engine::Dictionary* reply = dict({{"groupId", "77"}});
  reply->setObject(info, std::string("info"));
  map->parseDetailMapData(reply);  // a big map that does not exist
  EXPECT_TRUE(map->getLevelDetailData(10101)->isLevelEnable());

  LevelData* level = LevelData::create();
  level->setState(2);
  level->parse(nullptr);
  EXPECT_EQ(level->getState(), 2);

  ActivityList* acts = GetGameData()->getActivities();
  engine::Array* list = engine::Array::create();
  list->addObject(engine::String::create("stray"));
  acts->parse(list);
  acts->parse(nullptr);
  acts->parseDetail(nullptr);
  acts->parseDetail(dict({}));
  EXPECT_EQ(acts->getActivities()->count(), 0u);
  EXPECT_EQ(acts->getActDetails()->count(), 0u);
  // The activity id alone is enough to create a detail record, so the count rises to 1. The empty
  // reply before it had no id and created none.
  acts->parseDetail(dict({{"actId", "4"}}));  // no "maps"
  EXPECT_EQ(acts->getActDetails()->count(), 1u);

  InfinityLevelData* tower = GetGameData()->getInfinityLevelData();
  tower->parse(nullptr);
  // The rank is not taken over by itself: without "info" the reply is ignored as a whole, so the
  // rank stays 0 and the tower still counts as having no data.
  tower->parse(dict({{"rank", "3"}}));  // no "info"
  EXPECT_TRUE(tower->isFirstData());
  EXPECT_EQ(tower->getMyRank(), 0);
  tower->parseRanks(nullptr);
  // The key looks like a valid rank, but the value is text, so no ranking entry is made for it.
  tower->parseRanks(dict({{"1", "not a row"}}));
  EXPECT_EQ(tower->getRanks()->count(), 0u);
  InfiRankData* rank = InfiRankData::create();
  // The rank is passed in separately and would be usable, yet a null row leaves it at 0, so an
  // entry is not half filled.
  rank->parse(2, nullptr);
  EXPECT_EQ(rank->getRank(), 0);
  EXPECT_EQ(rank->getCard(), nullptr);

  LadderData* ladder = GetGameData()->getLadderData();
  // The rank is beyond what is displayed in full, so it shows as "9999+". The null call that
  // follows must not clear it.
  ladder->parse(dict({{"rank", "12000"}, {"cdTime", "0.5"}}));
  ladder->parse(nullptr);
  EXPECT_EQ(ladder->getRankStr(), "9999+");
  // The tick goes through the hub to the ladder. It is longer than the 0.5 seconds left, so the
  // cool-down stops at 0 and ends.
  GetGameData()->updateData(1.0);
  EXPECT_DOUBLE_EQ(ladder->getCdTime(), 0);
  EXPECT_FALSE(ladder->isInCD());
  // The reply carried no bought or played counts, so the full daily allowance of 10 remains.
  EXPECT_EQ(ladder->getTodayRemainCount(), 10);
}

}  // namespace

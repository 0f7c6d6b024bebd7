// Every parser of these managers against a null container and against a
// reply that lacks the keys it reads: nothing crashes, a null changes
// nothing, and a record either refuses (by return value) or reads its
// defaults.
// Cases: friends, own card, assistants, challenge; ladder lists and records;
// chat, mail, notices; quests and opening-server activities; gifts, shops,
// offers.
#include <gtest/gtest.h>

#include "Model2Fixture.h"
#include "data/model/AssistantData.h"
#include "data/model/ChatData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/FriendBattleData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/GiftData.h"
#include "data/model/GiftsData.h"
#include "data/model/IapData.h"
#include "data/model/IapItem.h"
#include "data/model/LadderBattleData.h"
#include "data/model/LadderData.h"
#include "data/model/LadderRecordData.h"
#include "data/model/MailData.h"
#include "data/model/MailsData.h"
#include "data/model/NormalRecordData.h"
#include "data/model/NoticeDataMgr.h"
#include "data/model/OSAActData.h"
#include "data/model/OSAActDatas.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/RecordBattleData.h"
#include "data/model/Records.h"
#include "data/model/ShopData.h"
#include "data/model/ShopItem.h"
#include "data/model/Shops.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace {

using RepliesWithoutKeys = Model2Test;

// The friend with id 4 is parsed first, so the null calls after it have something to lose: a count
// of 1 at the end shows that none of them cleared or extended the list.
TEST_F(RepliesWithoutKeys, SocialParsers) {
  FriendsData* friends = GetGameData()->getFriendsData();
  friends->parseFriendsData(array({dict({{"userId", "4"}})}));
  friends->parseFriendsData(nullptr);
  friends->parseTempFriendsData(nullptr);
  friends->parseFriendMineData(nullptr);
  friends->parseAssistantData(nullptr);
  friends->parseBattle(nullptr);
  EXPECT_EQ(friends->getFriends()->count(), 1u);

  // Looked up by id now, because the empty reply below sets that id to 0; the remaining checks go
  // through this pointer.
  FriendData* f = friends->getFriendById(4);
  f->setNickName("kept");
  f->parseFriendData(nullptr);
  EXPECT_EQ(f->getNickName(), "kept");
  // An empty reply is not treated like null. It overwrites what was there, so the name goes from
  // "kept" to "" and the type reads 1, not 0.
  f->parseFriendData(dict());
  EXPECT_EQ(f->getType(), 1);
  EXPECT_EQ(f->getUserId(), 0);
  EXPECT_EQ(f->getNickName(), "");
  EXPECT_EQ(f->getCard(), nullptr);

  friends->parseFriendMineData(dict());
  EXPECT_FALSE(friends->getFriendMineData()->isValid());
  // The key is present but holds text; the lead card must then be null.
  friends->parseFriendMineData(with(dict(), "leaderCard", engine::String::create("card")));
  EXPECT_EQ(friends->getFriendMineData()->getLeadCard(), nullptr);

  // Two wrong shapes in turn: text in place of the list, then a list holding an empty record and a
  // nested array. Neither may leave an entry in the cache.
  friends->parseAssistantData(with(dict(), "strangers", engine::String::create("none")));
  friends->parseAssistantData(with(dict(), "strangers", array({dict(), engine::Array::create()})));
  EXPECT_EQ(friends->getStrangerAssistantsCache()->count(), 0u);
  AssistantData* stranger = AssistantData::create();
  // The id 3 is a marker: still reading 3 after the null parse proves that nothing was reset.
  stranger->setUserId(3);
  stranger->parseAssistantData(nullptr);
  EXPECT_EQ(stranger->getUserId(), 3);

  friends->parseBattle(dict());
  EXPECT_TRUE(friends->getFriendBattleData()->getIsDirty());
  EXPECT_FALSE(friends->getFriendBattleData()->getIsWin());
}

TEST_F(RepliesWithoutKeys, LadderAndRecordParsers) {
  LadderData* ladder = GetGameData()->getLadderData();
  // Unlike the strangers above, an empty record in these lists counts as an entry, so each list
  // holds one. The empty reply parsed after them must not drop either.
  ladder->parseEnemy(array({dict()}));
  ladder->parseRanks(array({dict()}));
  ladder->parse(dict());
  EXPECT_EQ(ladder->getEnemies()->count(), 1u);
  EXPECT_EQ(ladder->getRanks()->count(), 1u);
  ladder->parseRanks(nullptr);
  EXPECT_EQ(ladder->getRanks()->count(), 1u);
  ladder->parseBattle(nullptr, 0, 0, false);
  EXPECT_EQ(ladder->getLadderBattleData()->getEnemyInfo(), nullptr);

  Records* records = GetGameData()->getRecords();
  records->parse(nullptr);
  records->parse(engine::String::create("x"));
  // One record has no "info" and the other has text there; both are skipped. The count of 0 also
  // covers the null and the plain text passed before.
  records->parse(array({dict(), with(dict(), "info", engine::String::create("x"))}));
  EXPECT_EQ(records->getLadderRecords()->count(), 0u);
  records->parse(array({with(dict(), "info", dict())}));  // an empty record is still a record
  EXPECT_EQ(records->getLadderRecords()->count(), 1u);

  LadderRecordData* ladderRecord = LadderRecordData::create();
  EXPECT_FALSE(ladderRecord->parse(nullptr));
  EXPECT_FALSE(ladderRecord->parse(dict()));
  NormalRecordData* normal = NormalRecordData::create();
  EXPECT_FALSE(normal->parse(nullptr));
  // Here a wrongly typed "myGroup" does not refuse the record: parse returns true, and the cards
  // are merely empty with no captain.
  EXPECT_TRUE(normal->parse(with(dict(), "myGroup", engine::String::create("x"))));
  EXPECT_EQ(normal->getCards()->count(), 0u);
  EXPECT_EQ(normal->getCaptainCard(), nullptr);
  RecordBattleData* battle = RecordBattleData::create();
  // Seed 5 is set first so that the null parse has a value it could wrongly clear.
  battle->parse(dict({{"seed", "5"}}));
  battle->parse(nullptr);
  EXPECT_EQ(battle->getSeed(), 5);
  // The text "1,2" is not split into numbers; a string under this key gives zero entries.
  battle->parse(with(dict(), "superSkillData", engine::String::create("1,2")));
  EXPECT_EQ(battle->getSuperSkillData()->count(), 0u);
}

TEST_F(RepliesWithoutKeys, ChatMailNoticeParsers) {
  ChatDataMgr* chat = GetGameData()->getChatDataMgr();
  chat->parse(nullptr, nullptr);
  chat->addGlobalChat(nullptr);
  chat->addPrivateChat(nullptr);
  EXPECT_TRUE(chat->getLatestChats()->empty());
  chat->addGlobalChat(dict());
  chat->addPrivateChat(dict());
  EXPECT_TRUE(chat->getGlobalChats()->empty()) << "a push without sender or text is no line";
  EXPECT_TRUE(chat->getPrivateChats()->empty());
  EXPECT_TRUE(chat->getLatestChats()->empty());
  // Having the keys is what matters, not having text: an empty "chat" still makes a line, while
  // the empty push above made none. With no time in the push, the time string reads "old data".
  chat->addGlobalChat(dict({{"from", "a"}, {"chat", ""}}));
  ChatData* line = static_cast<ChatData*>(chat->getGlobalChats()->lastObject());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getMsg(), "");
  EXPECT_EQ(line->getTimeStr(), "old data");

  MailData* mail = MailData::create();
  mail->setTitle("kept");
  mail->parse(nullptr);
  EXPECT_EQ(mail->getTitle(), "kept");
  // A "rewards" dictionary with nothing in it counts as no reward, and such a mail may be deleted.
  mail->parse(with(dict(), "rewards", dict()));
  EXPECT_FALSE(mail->hasReward());
  EXPECT_TRUE(mail->shouldDelete());
  // The list element is an array instead of a record, so it is skipped and the mail count stays 0.
  GetGameData()->getMailsData()->parse(array({engine::Array::create()}));
  EXPECT_EQ(GetGameData()->getMailsData()->getMailNum(), 0);

  // Notices are more lenient than chat lines: an empty one is still stored.
  GetGameData()->getNoticeDataMgr()->parseNewNotice(dict());
  EXPECT_EQ(GetGameData()->getNoticeDataMgr()->getNotices()->count(), 1u);
}

TEST_F(RepliesWithoutKeys, QuestAndOpeningServerParsers) {
  QuestsData* quests = GetGameData()->getQuestsData();
  quests->parse(nullptr);
  quests->completeQuest(nullptr);
  quests->parse(with(dict(), "quests", dict()));
  quests->parse(with(dict(), "random", engine::Array::create()));
  EXPECT_EQ(quests->getQuests()->count(), 0u);
  EXPECT_EQ(quests->getCurMainQuest(), nullptr);
  // The quest list is empty at this point, so this only has to return without a quest to finish.
  quests->finishAppRateQuest();
  EXPECT_FALSE(QuestData::create()->parse(nullptr));

  addOpenServerActRow(1, 2);
  OSAActDatas* acts = GetGameData()->getOpenServerActs();
  acts->reset();
  // The count below is taken after this list, which holds an empty record and a text, and after
  // one more empty record; together with the reset they must leave exactly one activity.
  acts->parse(with(dict(), "acts", array({dict(), engine::String::create("x")})));
  acts->parseOne(dict());
  EXPECT_EQ(acts->getDatas()->count(), 1u);
  EXPECT_DOUBLE_EQ(acts->getCd(), 0);
  OSAActData* act = OSAActData::create();
  act->setState(1);
  act->parse(nullptr);
  EXPECT_EQ(act->getState(), 1);
  // State 1 survived the null, but an empty reply resets fields: the type reads 0 and the param is
  // null, not an empty container.
  act->parse(dict());
  EXPECT_EQ(act->getActType(), 0);
  EXPECT_EQ(act->getParam(), nullptr);
}

TEST_F(RepliesWithoutKeys, GiftShopAndOfferParsers) {
  GiftsData* gifts = GetGameData()->getGiftsData();
  gifts->parse(array({dict({{"type", "1"}, {"state", "1"}})}));  // a strength gift needs its countdown
  EXPECT_TRUE(gifts->getGifts()->empty());
  gifts->parse(nullptr);
  gifts->parseOne(nullptr);
  // Ten types, from -1 to 8. createGift must return an object for each, since the result is used
  // unchecked, and two refused parses must leave the type it was created with.
  for (int type = -1; type <= 8; ++type) {
    GiftData* gift = GiftsData::createGift(type);
    EXPECT_FALSE(gift->parse(nullptr)) << type;
    EXPECT_FALSE(gift->parse(dict())) << type;
    EXPECT_EQ(gift->getType(), type) << type;
  }
  GiftData* signIn = GiftsData::createGift(2);
  EXPECT_FALSE(signIn->parse(dict({{"state", "1"}, {"month", "5"}})));  // no "params"

  Shops* shops = GetGameData()->getShops();
  shops->parseShopData(nullptr);
  // A type alone does not make a shop, so looking up type 1 afterwards finds nothing.
  shops->parseShopData(dict({{"type", "1"}}));
  EXPECT_EQ(shops->getShopByType(1), nullptr);
  ShopData* shop = ShopData::create();
  EXPECT_FALSE(shop->parse(nullptr));
  // The reply carries type 2, yet the type must still read 0 afterwards: a refused shop keeps no
  // half-read values.
  EXPECT_FALSE(shop->parse(dict({{"type", "2"}, {"cd", "1"}})));
  EXPECT_EQ(shop->getType(), 0);
  EXPECT_FALSE(ShopItem::create()->parse(dict({{"slot", "1"}})));
  EXPECT_FALSE(IapItem::create()->parse(nullptr));

  IapData* iap = GetGameData()->getIapData();
  // The value under "1" is text, which must give no item, and the null that follows must not add
  // one.
  iap->parse(dict({{"1", "x"}}));
  iap->parse(nullptr);
  EXPECT_TRUE(iap->isEmpty());
}

}  // namespace

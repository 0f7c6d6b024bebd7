// Any JSON text, turned into engine containers as the network layer does, is
// handed to every parser of the friends, ladder, records, chat, mail, notice,
// quest, opening-server, gift, shop and offer managers as the reply it could
// be, and then to the queries that walk what was parsed. Nothing may crash,
// and the model must stay usable afterwards.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/model/ChatDataMgr.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/GiftData.h"
#include "data/model/GiftsData.h"
#include "data/model/IapData.h"
#include "data/model/LadderData.h"
#include "data/model/MailsData.h"
#include "data/model/NoticeData.h"
#include "data/model/NoticeDataMgr.h"
#include "data/model/OSAActDatas.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/Records.h"
#include "data/model/Shops.h"
#include "data/model/SignInData.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "network/JsonUtil.h"

// Runs one input through a fixed sequence: build the reply, offer it to the parsers, run the
// queries, then reset. The model comes from GetGameData() and is not rebuilt per input, so later
// parsers and queries work on what earlier calls left in it, and a failure may depend on that
// order.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogEnabled(false);
  GameData* g = GetGameData();
  // The fuzzer's bytes have no ending NUL, so the length has to go along with the pointer.
  engine::Ref* reply = JsonUtil::getCCObjectFromString(reinterpret_cast<const char*>(data), size);
  // A reply is a dictionary, an array or neither, so at least one of these two pointers is null.
  // For the text [1] array is set and dict is null, and every parser below that takes dict is
  // called with null. The calls are deliberately not guarded, as a reply of the wrong shape has to
  // be survived too.
  auto* dict = dynamic_cast<engine::Dictionary*>(reply);
  auto* array = dynamic_cast<engine::Array*>(reply);

  FriendsData* friends = g->getFriendsData();
  friends->parseFriendsData(array);
  friends->parseTempFriendsData(array);
  friends->parseFriendMineData(dict);
  friends->parseAssistantData(dict);
  friends->parseBattle(dict);
  friends->getLastSearchUser()->parseFriendData(dict);
  g->getLadderData()->parse(dict);
  g->getLadderData()->parseEnemy(array);
  g->getLadderData()->parseRanks(array);
  g->getLadderData()->parseBattle(dict, 1, 1, true);
  // This parser takes the reply before any cast, so it sees dictionaries, arrays and other results
  // alike.
  g->getRecords()->parse(reply);
  g->getChatDataMgr()->parse(array, array);
  g->getChatDataMgr()->addGlobalChat(dict);
  g->getChatDataMgr()->addPrivateChat(dict);
  g->getMailsData()->parse(array);
  g->getNoticeDataMgr()->parseNewNotice(dict);
  g->getQuestsData()->parse(dict);
  g->getQuestsData()->completeQuest(dict);
  g->getOpenServerActs()->parse(dict);
  // The same dictionary is read first as the whole reply and then as a single entry, on top of
  // what the first call stored.
  g->getOpenServerActs()->parseOne(dict);
  g->getGiftsData()->parse(array);
  g->getGiftsData()->parseOne(dict);
  g->getShops()->parseShopData(dict);
  g->getIapData()->parse(dict);

  // The queries that walk what was parsed.
  g->updateData(1.5);
  g->getMailsData()->updateData(1.5);
  // 0x84 has bits 2 and 7 set, while the -1 in the next call has every bit set.
  friends->getSortedCombatDataByMask(0x84);
  friends->getSortedDataByMask(-1);
  friends->assistantList({1, 3});
  friends->getFriendsNotCompleteMap(1);
  // The casts in this loop and the ones below are unchecked: they rely on the parsers having
  // stored only objects of the expected class in each container. An entry of another class would
  // be undefined behaviour here, so a parser must not put raw reply objects into them.
  for (const engine::DictElement& e : friends->getFriends()->elements()) {
    auto* f = static_cast<FriendData*>(e.object);
    f->getChallengeCheckError();
    f->canUseFreeSuper();
    f->getSNSNick();
  }
  for (const engine::DictElement& e : g->getQuestsData()->getQuests()->elements()) {
    static_cast<QuestData*>(e.object)->getRealCount();
    static_cast<QuestData*>(e.object)->getDesc();
  }
  for (engine::Ref* gift : *g->getGiftsData()->getGifts()) {
    static_cast<GiftData*>(gift)->getName();
    static_cast<GiftData*>(gift)->getDesc();
  }
  for (engine::Ref* notice : *g->getNoticeDataMgr()->getNotices()) static_cast<NoticeData*>(notice)->isValidNotice();
  // Sign-in data can be null, so it is queried only when present.
  if (SignInData* sign = g->getGiftsData()->getSignInData()) sign->getCanResignTimes();
  g->getGiftsData()->getCanGainRewardNum();
  g->getOpenServerActs()->getDataByType(2);
  g->getRecords()->getMaxLadderRecordId();

  // The reset comes last because the queries need the parsed data. Clearing the pool after it
  // frees the autoreleased objects of this input, which would otherwise pile up over a long run.
  g->reset();
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}

// NetManager's push handlers: chat lines, notices, quest, gift, item and
// activity changes, and the player's single totals. A push without a body
// changes nothing, nor does a total the push does not carry.
#include "data/model/BagData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/GameData.h"
#include "data/model/GiftsData.h"
#include "data/model/LuckyData.h"
#include "data/model/NoticeDataMgr.h"
#include "data/model/OSAActDatas.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestsData.h"
#include "data/model/VipData.h"
#include "network/NetManager.h"
#include "network/ReplyFields.h"

using engine::Dictionary;
using engine::Ref;
using reply::asDict;
using reply::dict;
using reply::ifInt;

namespace {

// Fetched anew on each call, so the lambdas below need no capture and no pointer is kept from one
// push to the next.
PlayerData* player() { return GetGameData()->getPlayerData(); }

}  // namespace

void NetManager::onEventGlobalChat(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getChatDataMgr()->addGlobalChat(d);
}

void NetManager::onEventPrivateChat(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getChatDataMgr()->addPrivateChat(d);
}

void NetManager::onEventNotice(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getNoticeDataMgr()->parseNewNotice(d);
}

void NetManager::onEventQuestComplete(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getQuestsData()->completeQuest(d);
}

void NetManager::onEventOpenServerActChange(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getOpenServerActs()->parseOne(d);
}

void NetManager::onEventItemChange(Ref* object) {
  // The changed item sits one level down, under "item". dict() is given asDict's result unchecked,
  // so it has to accept null for a push without a body.
  if (Dictionary* item = dict(asDict(object), "item")) GetGameData()->getBagData()->parseItem(item);
}

void NetManager::onEventGiftChange(Ref* object) {
  if (Dictionary* gift = dict(asDict(object), "gift")) GetGameData()->getGiftsData()->parseOne(gift);
}

// The two values are written independently: a push with "strength" alone leaves the recovery
// seconds as they were.
void NetManager::onEventAddStrength(Ref* object) {
  Dictionary* d = asDict(object);
  ifInt(d, "strength", [](int v) { player()->setStrength(v); });
  reply::ifDouble(d, "cd", [](double v) { player()->setStrengthRecoverSeconds(v); });
}

void NetManager::onEventLevelUp(Ref* object) {
  // Level and exp are new totals, not gains: "level" 12 sets level 12, and without "exp" the old
  // exp stays.
  Dictionary* d = asDict(object);
  ifInt(d, "level", [](int v) { player()->setLevel(v); });
  ifInt(d, "exp", [](int v) { player()->setExp(v); });
}

void NetManager::onEventMoneyChange(Ref* object) {
  // The wire names are crossed with the model's: "money" is the coin total here, while "coin" in
  // onEventAddGem is the gem total. Swapping the keys would write one currency over the other.
  ifInt(asDict(object), "money", [](int v) { player()->setCoin(v); });
}

void NetManager::onEventAddGem(Ref* object) {
  ifInt(asDict(object), "coin", [](int v) { player()->setGem(v); });
}

void NetManager::onEventFriendPointChange(Ref* object) {
  ifInt(asDict(object), "friendPoint", [](int v) { player()->setFriendPoint(v); });
}

void NetManager::onEventHonorChange(Ref* object) {
  ifInt(asDict(object), "honor", [](int v) { player()->setHonor(v); });
}

void NetManager::onEventCourageMedalChange(Ref* object) {
  ifInt(asDict(object), "courageMedal", [](int v) { player()->setCourageMedal(v); });
}

void NetManager::onEventTriumphMedalChange(Ref* object) {
  ifInt(asDict(object), "triumphMedal", [](int v) { player()->setTriumphMedal(v); });
}

void NetManager::onEventUslFragmentChange(Ref* object) {
  ifInt(asDict(object), "universalFragment", [](int v) { player()->setUniFrag(v); });
}

void NetManager::onEventAddLucky(Ref* object) {
  // This push and onEventAddDrawLucky use the same key, "lucky", for two different counters, so
  // the handler alone decides which one is written: battle luck here, card draw luck there.
  ifInt(asDict(object), "lucky", [](int v) { GetGameData()->getLuckyData()->setBattleLucky(v); });
}

void NetManager::onEventAddDrawLucky(Ref* object) {
  ifInt(asDict(object), "lucky", [](int v) { GetGameData()->getLuckyData()->setDrawCardLucky(v); });
}

void NetManager::onEventVipLvUp(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  VipData* vip = GetGameData()->getVipData();
  // The old level has to be read before parse overwrites it. Going from 3 to 4 asks for the player
  // again; a push that leaves it at 3 sends no request.
  int before = vip->getVipLv();
  vip->parse(d);
  // The player record carries the limits that depend on the VIP level.
  if (vip->getVipLv() != before) requestPlayerInfo();
}

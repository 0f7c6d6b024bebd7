// NetManager's reply handlers: maps, battles and their settlement, the
// post-battle draw, activities and the tower, the ladder, friends, chat,
// mail, quests, gifts and opening-server activities.
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "data/config/MapIdRule.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/OpenServerActConfig.h"
#include "data/config/OpenServerActDat.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/model/ActivityList.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/GiftsData.h"
#include "data/model/InfiTopHistoryData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/LuckyData.h"
#include "data/model/MailsData.h"
#include "data/model/MapData.h"
#include "data/model/OSAActDatas.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestsData.h"
#include "data/model/Records.h"
#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/String.h"
#include "network/NetManager.h"
#include "network/ReplyFields.h"

using engine::Dictionary;
using engine::Ref;
using reply::array;
using reply::asDict;
using reply::dict;
using reply::ifInt;

namespace {

// Stage map type of the activity maps, whose play counts the activity keeps.
constexpr int kMapTypeActivity = 4;
// A battle start's record; an empty one when the reply lacks it, so the new
// battle reads seed 0 and no drops (as any missing number reads 0) instead of
// keeping the last battle's stream, result and drops.
const Dictionary* battleRecord(const Dictionary* d) {
  const Dictionary* record = dict(d, "battle");
  return record ? record : Dictionary::create();
}

PlayerData* player() { return GetGameData()->getPlayerData(); }
BagData* bag() { return GetGameData()->getBagData(); }
CardBagData* cardBag() { return GetGameData()->getCardBagData(); }
BattleData* battle() { return GetGameData()->getBattleData(); }
FriendsData* friends() { return GetGameData()->getFriendsData(); }
LadderData* ladder() { return GetGameData()->getLadderData(); }

void setBattleLuck(const Dictionary* d) {
  ifInt(d, "lucky", [](int v) { GetGameData()->getLuckyData()->setBattleLucky(v); });
}

// A before value counts only as text; otherwise the current value stands in.
int beforeValue(const Dictionary* d, const char* key, int current) {
  // d is used without a test, so the caller must pass a real dictionary. With 800 held now, the
  // text "500" gives 500, while a missing key or a value of another type gives 800.
  auto* text = dynamic_cast<engine::String*>(d->objectForKey(std::string(key)));
  return text ? WireValue::toInt(text) : current;
}

// The flag is accepted as a Bool or as text: true and "1" both give true. Text reading as any
// other number, a missing key and values of other types give false.
bool vipFlag(const Dictionary* d) {
  Ref* value = d->objectForKey(std::string("isLumoVip"));
  if (auto* flag = dynamic_cast<engine::Bool*>(value)) return flag->getValue();
  if (auto* text = dynamic_cast<engine::String*>(value)) return WireValue::toInt(text) == 1;
  return false;
}

// Looks through three reward slots for a card. With needCount, a slot also needs a number above 0:
// a card id with number 0 counts for quest rewards, which pass false, but not for opening-server
// rewards, which pass true.
bool anyCardReward(const int ids[3], const int nums[3], bool needCount) {
  for (int i = 0; i < 3; ++i) {
    if ((!needCount || nums[i] > 0) && MapIdRule::isCardId(ids[i])) return true;
  }
  return false;
}

}  // namespace

void NetManager::settleBattle(Dictionary* d) {
  PlayerData* p = player();
  // All four before values must be read ahead of the player's parse, because their fallback is the
  // value the player still holds. Read afterwards, a missing before value would equal the new
  // total and every gain would show as 0.
  int beforeMoney = beforeValue(d, "beforeMoney", p->getCoin());
  int beforeFP = beforeValue(d, "beforeFP", p->getFriendPoint());
  int levelBefore = beforeValue(d, "beforeLV", p->getLevel());
  int expBefore = beforeValue(d, "beforeExp", p->getExp());
  p->parse(dict(d, "player"));
  // Exp and level go in as before and after, money and friend points as differences: 500 before
  // and 620 now gives 120. The subtraction is done in long long, since two ints far apart, such as
  // 2000000000 and -2000000000, differ by more than an int holds.
  battle()->setSettleResult(expBefore, levelBefore, p->getExp(), p->getLevel(),
                            WireValue::clampToInt(static_cast<long long>(p->getCoin()) - beforeMoney),
                            WireValue::clampToInt(static_cast<long long>(p->getFriendPoint()) - beforeFP),
                            vipFlag(d));
}

// ---- Maps ----

void NetManager::responseMapInfo(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getMapData()->parseBigMapData(dict(d, "info"));
}

void NetManager::responseLevelInfo(Ref* object) {
  // The whole reply is the detail data here, while responseMapInfo takes its map data from under
  // "info".
  if (Dictionary* d = asDict(object)) GetGameData()->getMapData()->parseDetailMapData(d);
}

void NetManager::responseBuyMapCount(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // The reply's "coin" is the gem total. It is applied before the stage lookup, so a map id
  // missing from the config still updates the gems but adds no play count.
  ifInt(d, "coin", [](int v) { player()->setGem(v); });
  int mapId = reply::sentInt(d, "mapId");
  MapInfoDat* stage = GetMapInfoConfig()->getDatByID(mapId);
  if (!stage) return;
  // Activity maps keep their play counts in the activity list and the others in the map data, so
  // the bought count must go to the matching one or the wrong list would change.
  if (stage->getMapType() == kMapTypeActivity) {
    GetGameData()->getActivities()->buyLevelCount(mapId);
  } else {
    GetGameData()->getMapData()->buyLevelCount(mapId);
  }
}

void NetManager::responseStarReward(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  int groupId = -1;
  // The result of sentInt is not tested, so the stars are handled whether or not a group was sent.
  reply::sentInt(d, "groupId", groupId);
  GetGameData()->getMapData()->praseRewardStar(d, groupId);
  // The reply's cards are not read here, so the full card list is requested each time, whatever
  // the reward was.
  requestAllCardInfo();
}

// ---- Battles ----

void NetManager::responseNormalBattleStart(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  battle()->parseNormalBattleStart(battleRecord(d));
  // The formation is taken from the sent request, because that is what the battle was started
  // with. Without it the battle is still set up above, but the saved groups and the group in use
  // stay as they are.
  Dictionary* sentGroup = dict(dict(d, "request"), "cardGroup");
  if (!sentGroup) return;
  int groupId = reply::sentInt(d, "groupId");
  if (CardGroupData* group = cardBag()->getCardGroup(groupId)) {
    group->parseClientCardGroupJSON(sentGroup);
    // The group now equals what was sent, so it no longer counts as edited. The same holds for the
    // choice of group in use below, which is set even if no local group has this id.
    group->setIsDirty(false);
  }
  cardBag()->setUsingGroupId(groupId);
  cardBag()->setIsUsingGroupIdDirty(false);
}

void NetManager::responseNormalBattleEnd(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  battle()->parseNormalBattleEnd(dict(d, "battledata"));
  cardBag()->parse(array(d, "cards"));
  bag()->parse(array(d, "bag"));
  setBattleLuck(d);
  // Settling comes last and is the one step that parses "player". Parsing it earlier would spoil
  // the before values settleBattle falls back on.
  settleBattle(d);
}

void NetManager::responseLevelRush(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  cardBag()->parse(array(d, "cards"));
  bag()->parse(array(d, "bag"));
  setBattleLuck(d);
  // A rush has no "battledata"; its results come as the "drops" array. The rest is applied as in
  // responseNormalBattleEnd, with the player again left to settleBattle.
  battle()->parseLevelRushData(array(d, "drops"));
  settleBattle(d);
}

void NetManager::responseManualBattleBegin(Ref* object) {
  if (Dictionary* d = asDict(object)) battle()->parseManualBattle(battleRecord(d));
}

void NetManager::responseManualBattleEnd(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // The presence of "player" is what marks a win; no separate result field is read.
  if (d->objectForKey(std::string("player"))) {
    battle()->setIsWin(true);
    cardBag()->parse(array(d, "cards"));
    bag()->parse(array(d, "bag"));
    setBattleLuck(d);
    settleBattle(d);
    return;
  }
  battle()->setIsWin(false);
  PlayerData* p = player();
  // A loss reports the same exp and level before and after, with zero money and friend points: at
  // level 10 with 300 exp, both pairs are 300 and 10. This also replaces the previous battle's
  // settlement.
  battle()->setSettleResult(p->getExp(), p->getLevel(), p->getExp(), p->getLevel(), 0, 0, false);
}

void NetManager::responseBattleDrawInfo(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getBattleDrawCard()->parse(dict(d, "drawInfo"));
}

void NetManager::responseBattleDraw(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  int dropId = WireValue::toInt(d->objectForKey(std::string("dropId")));
  int dropCount = WireValue::toInt(d->objectForKey(std::string("dropCount")));
  PlayerData* p = player();
  int cardUid = 0;
  // What was drawn is told by the range or value of dropId, and one branch at most runs. An id
  // matching none of them changes no holdings here, but the result is still recorded below.
  if (MapIdRule::isItemId(dropId)) {
    // The number passed on is "itemCount", not dropCount; without it the item's count is left
    // alone.
    ifInt(d, "itemCount", [dropId](int count) { bag()->updateItem(dropId, count); });
  } else if (MapIdRule::isCardId(dropId)) {
    // The new card is the first card array of the list; its first element is its uid.
    if (engine::Array* cards = array(d, "cards")) {
      for (Ref* element : *cards) {
        auto* card = dynamic_cast<engine::Array*>(element);
        // Elements that are not arrays are skipped, and the break below stops after the first that
        // is one, so a single card is added.
        if (!card) continue;
        cardBag()->addCard(card);
        // An empty card array leaves the uid at 0, and the count test keeps element 0 from being
        // read out of range.
        if (card->count() > 0) cardUid = WireValue::toInt(card->objectAtIndex(0));
        break;
      }
    }
  } else if (dropId == kObjIdPvpCoin) {
    // These four branches add the drop to the local total: 100 honor and a drop of 20 make 120.
    // The sum is formed in long long and then clamped, so a total near the int limit stops there
    // instead of overflowing.
    p->setHonor(WireValue::clampToInt(static_cast<long long>(p->getHonor()) + dropCount));
  } else if (dropId == kObjIdTowerCoin) {
    p->setCourageMedal(WireValue::clampToInt(static_cast<long long>(p->getCourageMedal()) + dropCount));
  } else if (dropId == kObjIdTriumphMedal) {
    p->setTriumphMedal(WireValue::clampToInt(static_cast<long long>(p->getTriumphMedal()) + dropCount));
  } else if (dropId == kObjIdPiece) {
    p->setUniFrag(WireValue::clampToInt(static_cast<long long>(p->getUniFrag()) + dropCount));
  }
  // Totals carried by the reply come after the branches above and overwrite them. With 40 courage
  // medals and a drop of 5, the branch gives 45, and a carried "courageMedal" of 45 sets 45 again.
  // Adding after this point would count the drop twice.
  ifInt(d, "money", [p](int v) { p->setCoin(v); });
  ifInt(d, "coin", [p](int v) { p->setGem(v); });
  setBattleLuck(d);
  ifInt(d, "friendPoint", [p](int v) { p->setFriendPoint(v); });
  ifInt(d, "strength", [p](int v) { p->setStrength(v); });
  ifInt(d, "courageMedal", [p](int v) { p->setCourageMedal(v); });
  int drawTime = 0, mapId = 0;
  WireValue::readInt(d, "drawTime", drawTime);
  WireValue::readInt(d, "mapId", mapId);
  BattleDrawCardData* draw = GetGameData()->getBattleDrawCard();
  // The slot is checked against the draw's bounds there; a wild drawTime fills none.
  draw->parseDrawResult(dropId, dropCount, cardUid, drawTime);
  draw->setMapId(mapId);
  // drawTime is the number of the draw just made, counted from 0, so the draws made are one more:
  // 0 gives 1. Adding in long long keeps the largest int from overflowing before the clamp.
  draw->setDrawTimes(WireValue::clampToInt(static_cast<long long>(drawTime) + 1));
}

void NetManager::responseGiveUpBattleDraw(Ref* object) {
  if (object) GetGameData()->getBattleDrawCard()->reset();
}

void NetManager::responseRecords(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // The records are passed on as a plain object, with no demand here that they be an array or a
  // dictionary. If the key is absent, the old records stay.
  if (Ref* records = d->objectForKey(std::string("records"))) GetGameData()->getRecords()->parse(records);
}

// ---- Activities and the tower ----

void NetManager::responseActList(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getActivities()->parse(array(d, "activities"));
}

void NetManager::responseActDetailInfo(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getActivities()->parseDetail(dict(d, "actInfo"));
}

void NetManager::responseInfinityInfo(Ref* object) {
  // The tower's state lies at the top level of the reply, so the whole dictionary is parsed.
  // responseInfinityReset relies on the same shape.
  if (Dictionary* d = asDict(object)) GetGameData()->getInfinityLevelData()->parse(d);
}

void NetManager::responseInfinityReset(Ref* object) { responseInfinityInfo(object); }

void NetManager::responseInfinityPromote(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // One reply serves two purposes: its top level is the tower's new state, and "player", "bag" and
  // "newCards" hold what the player receives.
  GetGameData()->getInfinityLevelData()->parse(d);
  player()->parse(dict(d, "player"));
  bag()->parse(array(d, "bag"));
  cardBag()->addCards(array(d, "newCards"));
}

void NetManager::responseInfinityTopRanks(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getInfinityLevelData()->parseRanks(dict(d, "topRanks"));
}

void NetManager::responseInfinityTopHistory(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getInfinityLevelData()->getTopHistoryData()->parse(d);
}

// ---- Ladder ----

void NetManager::responseLadderInfo(Ref* object) {
  if (Dictionary* d = asDict(object)) ladder()->parse(dict(d, "ladder"));
}

void NetManager::responseLadderEnemy(Ref* object) {
  if (Dictionary* d = asDict(object)) ladder()->parseEnemy(array(d, "enemies"));
}

void NetManager::responseLadderStartBattle(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // The ladder part may carry the stored defence group: the formation that
  // fights is the one sent, so it is applied after.
  ladder()->parse(dict(d, "ladder"));
  if (Dictionary* sentGroup = dict(dict(d, "request"), "attackGroup")) {
    ladder()->getLadderCardGroup()->parseClientCardGroupJSON(sentGroup);
  }
  // battleRecord never returns null, so the result can be read from it directly below.
  const Dictionary* battleInfo = battleRecord(d);
  battle()->parse(battleInfo);
  // A win is result 1 and nothing else, so a reply without a battle record counts as a loss, its
  // missing number reading as 0.
  bool won = WireValue::toInt(battleInfo->objectForKey(std::string("result"))) == 1;
  ladder()->parseBattle(dict(d, "enemyInfo"), WireValue::toInt(d->objectForKey(std::string("oldRank"))),
                        WireValue::toInt(d->objectForKey(std::string("oldHighestRank"))), won);
}

void NetManager::responseLadderRanks(Ref* object) {
  if (Dictionary* d = asDict(object)) ladder()->parseRanks(array(d, "topRanks"));
}

void NetManager::responseLadderSaveCardGroup(Ref*) {}

// Both purchases carry the player with the gems taken; a success without it
// asks for the player again.
void NetManager::responseLadderClearCD(Ref* object) {
  if (!object) return;
  // The cooldown is cleared for any non-null reply, before the player is looked for. A reply
  // without the player therefore still clears it and adds a player request for the new gem total.
  ladder()->clearLadderCD();
  player()->parse(dict(asDict(object), "player"));
  reply::askForMissingLists(this, asDict(object), reply::kPlayer);
}

void NetManager::responseLadderBuyPlayCount(Ref* object) {
  if (!object) return;
  // One play is added per reply, so handling the same reply twice would add two.
  ladder()->addLadderPlayCount();
  player()->parse(dict(asDict(object), "player"));
  reply::askForMissingLists(this, asDict(object), reply::kPlayer);
}

// ---- Friends ----

void NetManager::responseFriendList(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  friends()->parseFriendMineData(dict(d, "myInfo"));
  friends()->parseFriendsData(array(d, "friends"));
}

void NetManager::responseTempFriendList(Ref* object) {
  if (Dictionary* d = asDict(object)) friends()->parseTempFriendsData(array(d, "friends"));
}

void NetManager::responseAssistantList(Ref* object) {
  if (Dictionary* d = asDict(object)) friends()->parseAssistantData(d);
}

void NetManager::responseFindUserByCode(Ref* object) {
  // The result is written into the friends data's own last-search entry, so a new search
  // overwrites the previous one. Search by name uses the same reply shape.
  if (Dictionary* d = asDict(object)) friends()->getLastSearchUser()->parseFriendData(dict(d, "userInfo"));
}

void NetManager::responseFindUserByName(Ref* object) { responseFindUserByCode(object); }
void NetManager::responseApplyFriend(Ref*) {}

void NetManager::responseAcceptFriend(Ref* object) {
  // The friend is identified by the id that was sent, as in the delete, send and receive handlers,
  // so the reply needs no friend record.
  if (Dictionary* d = asDict(object)) friends()->acceptFriend(reply::sentInt(d, "friendId"));
}

void NetManager::responseDeleteFriend(Ref* object) {
  if (Dictionary* d = asDict(object)) friends()->deleteFriend(reply::sentInt(d, "friendId"));
}

void NetManager::responseSendFriendStrength(Ref* object) {
  if (Dictionary* d = asDict(object)) friends()->sendFriendStrengthSuccess(reply::sentInt(d, "friendId"));
}

void NetManager::responseSendAllFriendStrength(Ref* object) {
  if (object) friends()->sendAllFriendStrengthSuccess();
}

void NetManager::responseRecvFriendStrength(Ref* object) {
  if (Dictionary* d = asDict(object)) friends()->recvFriendStrengthSuccess(reply::sentInt(d, "friendId"));
}

void NetManager::responseChallengeCloseFriend(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // The battle is set up from the "battle" record, or an empty one, and then the friends data
  // reads its own part from the whole reply.
  battle()->parse(battleRecord(d));
  friends()->parseBattle(d);
}

// ---- Chat, mail, quests, gifts, opening-server activities ----

void NetManager::responseChatHistory(Ref* object) {
  Dictionary* d = asDict(object);
  if (d) GetGameData()->getChatDataMgr()->parse(array(d, "globalChats"), array(d, "privateChats"));
}

// The replies to sent chat lines add nothing to the chat. Lines are added by the pushes,
// onEventGlobalChat and onEventPrivateChat, so adding them here as well could show a line twice.
void NetManager::responseGlobalChat(Ref*) {}
void NetManager::responsePrivateChat(Ref*) {}

void NetManager::responseMails(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getMailsData()->parse(array(d, "mails"));
}

void NetManager::responseReadMail(Ref*) {}

void NetManager::responseGainMailReward(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // A mail's reward is applied from the reply's three parts; the mail list itself is not changed
  // here.
  player()->parse(dict(d, "player"));
  bag()->parse(array(d, "bag"));
  cardBag()->parse(array(d, "cards"));
}

void NetManager::responseDeleteMail(Ref*) {}

void NetManager::responseGetQuestList(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getQuestsData()->parse(d);
}

void NetManager::responseRefreshRandomQuest(Ref* object) { responseGetQuestList(object); }

void NetManager::responseGainQuestReward(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // The reply also has the shape of a quest list, so the quests are refreshed first, as in
  // responseGetQuestList.
  GetGameData()->getQuestsData()->parse(d);
  // The reward's totals and items; cards come with the card list below.
  player()->parse(dict(d, "player"));
  bag()->parse(array(d, "bag"));
  QuestDat* quest = GetQuestConfig()->getDatById(reply::sentInt(d, "qId"));
  // By now the quests, totals and items are applied; a quest missing from the config merely means
  // no card request.
  if (!quest) return;
  const int ids[3] = {quest->getRewardId1(), quest->getRewardId2(), quest->getRewardId3()};
  const int nums[3] = {quest->getRewardNum1(), quest->getRewardNum2(), quest->getRewardNum3()};
  if (anyCardReward(ids, nums, false)) requestAllCardInfo();
}

void NetManager::responseGiftList(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getGiftsData()->parse(array(d, "gifts"));
}

void NetManager::responseGainGiftReward(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  GetGameData()->getGiftsData()->parse(array(d, "gifts"));
  // Just the gift list and the player's totals are read here. The sign-in reply is handled the
  // same way, so a change here affects both.
  player()->parse(dict(d, "player"));
}

void NetManager::responseSignIn(Ref* object) { responseGainGiftReward(object); }

void NetManager::responseOpenServerActList(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getOpenServerActs()->parse(d);
}

void NetManager::responseOpenServerActGainRewards(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  GetGameData()->getOpenServerActs()->parse(d);
  // The reply's own reward contents are not read, so the config of the activity sent tells whether
  // a card was among them. An unknown activity ends here with the list already updated.
  OpenServerActDat* act = GetOpenServerActConfig()->getInfo(reply::sentInt(d, "actId"));
  if (!act) return;
  const int ids[3] = {act->getRewardId1(), act->getRewardId2(), act->getRewardId3()};
  const int nums[3] = {act->getRewardNum1(), act->getRewardNum2(), act->getRewardNum3()};
  // The number matters here: a slot with a card id but a count of 0 asks for no card list.
  if (anyCardReward(ids, nums, true)) requestAllCardInfo();
}

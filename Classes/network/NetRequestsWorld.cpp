// NetManager's request methods: maps, battles and records, the ladder,
// friends, chat, mail, quests, gifts, opening-server activities, and the
// pull of data after login.
#include <string>

#include "app/util/WordsFilter.h"
#include "app/util/GmCommand.h"
#include "data/model/CardData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/Array.h"
#include "engine/Base64.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/String.h"
#include "network/NetManager.h"
#include "network/NetParams.h"

namespace {

// The assist card goes along only for a chosen assistant with a card.
void setAssist(NetParams& p, int assistId, CardData* assist) {
  // Both keys are sent or neither. An assistId of 12 with a null card sends nothing about an
  // assistant, and so does a card with assistId 0.
  if (assistId > 0 && assist) p.set("assistId", assistId).set("assistCard", assist->toServerDataArray());
}

// Integer keys become their decimal text, as JSON objects need.
engine::Dictionary* withTextKeys(const engine::Dictionary* group) {
  // A new dictionary is filled so that the caller's group keeps its own keys. The values are not
  // cloned here: the same object pointers are handed to the copy.
  auto* out = engine::Dictionary::create();
  // A null group yields an empty dictionary, so callers can add keys to the result without a
  // check.
  if (!group) return out;
  for (const engine::DictElement& e : group->elements()) {
    // The key type belongs to the dictionary as a whole and tells which field of an element is
    // valid. Integer key 3 becomes "3"; text keys pass unchanged.
    std::string key = group->keyType() == engine::Dictionary::KeyType::Int ? std::to_string(e.intKey) : e.strKey;
    out->setObject(e.object, key);
  }
  return out;
}

}  // namespace

// ---- Maps, battles and records ----

int NetManager::requestMapInfo() { return request("gamelogic.mapHandler.bigMapInfo", nullptr); }

int NetManager::requestLevelInfo(int mapGroupId) {
  return request("gamelogic.mapHandler.mapsInfo", NetParams().set("mapGroupId", mapGroupId).get());
}

int NetManager::requestBuyMapCount(int mapId) {
  return request("gamelogic.mapHandler.buyPlayCount", NetParams().set("mapId", mapId).get());
}

int NetManager::requestGetMapStarReward(int groupId) {
  return request("gamelogic.mapHandler.gainMapGroupStarReward", NetParams().set("groupId", groupId).get());
}

int NetManager::requestNormalBattleStart(int mapId, int groupId, int assistId, CardData* assist,
                                         engine::Dictionary* cardGroup) {
  NetParams p;
  p.set("mapId", mapId).set("groupId", groupId);
  // requestNormalBattleEnd() applies the same rule, so the caller should give both calls the same
  // assistId and card for the two reports to agree.
  setAssist(p, assistId, assist);
  p.set("cardGroup", cardGroup);
  return request("gamelogic.battleHandler.startBattle2StepBegin2", p.get());
}

int NetManager::requestNormalBattleEnd(int mapId, int groupId, bool win, int turn,
                                       const std::vector<int>& superskill, int freesuper, int assistId,
                                       CardData* assist) {
  NetParams p;
  // The server reads the outcome as a number.
  p.set("mapId", mapId).set("groupId", groupId).set("win", win ? 1 : 0).set("turn", turn);
  // The skills go as a list of integers in the vector's order, while freesuper is a single number
  // beside it.
  p.setIntArray("superskill", superskill).set("freesuper", freesuper);
  setAssist(p, assistId, assist);
  return request("gamelogic.battleHandler.startBattle2StepEnd2", p.get());
}

int NetManager::requestManualBattleBegin(int mapId, engine::Array* uids) {
  NetParams p;
  // The key is kept even without cards: null uids become an empty array. requestManualBattleEnd()
  // does the same.
  p.set("mapId", mapId).set("cardUids", uids ? uids : engine::Array::create());
  return request("gamelogic.battleHandler.startBattleByHandBegin", p.get());
}

int NetManager::requestManualBattleEnd(int mapId, engine::Array* uids, bool win) {
  NetParams p;
  // Here win goes out as a bool, unlike in requestNormalBattleEnd(), which turns it into 1 or 0.
  // The two routes differ, so do not unify them without checking the server.
  p.set("mapId", mapId).set("cardUids", uids ? uids : engine::Array::create()).set("win", win);
  return request("gamelogic.battleHandler.startBattleByHandEnd", p.get());
}

int NetManager::requestLevelRush(int mapId, bool useCoin) {
  return request("gamelogic.battleHandler.levelRush", NetParams().set("mapId", mapId).set("useCoin", useCoin).get());
}

int NetManager::requestBattleDrawInfo() { return request("gamelogic.battleHandler.drawInfo", nullptr); }

int NetManager::requestBattleDraw(bool useCoin) {
  return request("gamelogic.battleHandler.draw", NetParams().set("useCoin", useCoin).get());
}

int NetManager::requestGiveUpBattleDraw() { return request("gamelogic.battleHandler.giveUpDraw", nullptr); }

int NetManager::requestNormalRecords(int mapId) {
  // This route also serves the ladder. The type decides which records are meant: 1 goes with a
  // mapId, 100 with a maxRecordId.
  return request("gamelogic.battleHandler.records", NetParams().set("mapId", mapId).set("type", 1).get());
}

int NetManager::requestLadderRecords(int maxRecordId) {
  NetParams p;
  p.set("type", 100).set("maxRecordId", maxRecordId);
  return request("gamelogic.battleHandler.records", p.get());
}

int NetManager::requestActList() { return request("gamelogic.activityHandler.activities", nullptr); }

int NetManager::requestActDetailInfo(int actId) {
  return request("gamelogic.activityHandler.actInfo", NetParams().set("actId", actId).get());
}

int NetManager::requestInfinityInfo() { return request("gamelogic.infiniteLevelHandler.info", nullptr); }
int NetManager::requestInfinityPromote() { return request("gamelogic.infiniteLevelHandler.levelUp", nullptr); }
int NetManager::requestInfinityReset() { return request("gamelogic.infiniteLevelHandler.reset", nullptr); }
int NetManager::requestInfinityTopRanks() { return request("gamelogic.infiniteLevelHandler.topRanks", nullptr); }
int NetManager::requestInfinityTopHistory() { return request("gamelogic.infiniteLevelHandler.topHistory", nullptr); }

// ---- Ladder ----

int NetManager::requestLadderInfo() { return request("gamelogic.ladderHandler.ladderInfo", nullptr); }
int NetManager::requestLadderEnemy() { return request("gamelogic.ladderHandler.randomEnemies", nullptr); }

int NetManager::requestLadderStartBattle(int enemyId, engine::Dictionary* group) {
  NetParams p;
  // A null group becomes an empty dictionary, so "attackGroup" is sent either way;
  // requestChallengeCloseFriend() follows the same rule.
  p.set("enemyId", enemyId).set("attackGroup", group ? group : engine::Dictionary::create());
  return request("gamelogic.ladderHandler.startBattle", p.get());
}

int NetManager::requestLadderSaveCardGroup(engine::Dictionary* group, int leaderUid) {
  // Working on the copy matters twice: the leader's key does not end up in the caller's group, and
  // a text key is not added to a dictionary keyed by integers. A group with keys 1 and 2 and
  // leader 77 is sent with "1", "2" and "leaderCardUid" 77; a null group sends the leader alone.
  engine::Dictionary* defend = withTextKeys(group);
  defend->setObject(engine::Integer::create(leaderUid), "leaderCardUid");
  return request("gamelogic.ladderHandler.saveDefendGroup", NetParams().set("defendGroup", defend).get());
}

int NetManager::requestLadderRanks() { return request("gamelogic.ladderHandler.getTopRanks", nullptr); }
int NetManager::requestLadderClearCD() { return request("gamelogic.ladderHandler.cleanCD", nullptr); }
int NetManager::requestLadderBuyPlayCount() { return request("gamelogic.ladderHandler.buyPlayCount", nullptr); }

// ---- Friends ----

int NetManager::requestFriendList() { return request("gamelogic.friendHandler.friendList", nullptr); }
int NetManager::requestTempFriendList() { return request("gamelogic.friendHandler.tempFriendList", nullptr); }

int NetManager::requestAssistantList(bool useMoney) {
  return request("gamelogic.friendHandler.assistantList", NetParams().set("useMoney", useMoney).get());
}

int NetManager::requestFindUserByName(const std::string& nick) {
  return request("gamelogic.friendHandler.findUserByNick", NetParams().set("nick", nick).get());
}

int NetManager::requestFindUserByCode(const std::string& code) {
  // The code travels as "inviteCode", the kind of code that requestInviteCode() asks for.
  return request("gamelogic.friendHandler.findUserByInviteCode", NetParams().set("inviteCode", code).get());
}

int NetManager::requestApplyFriend(int friendId) {
  return request("gamelogic.friendHandler.applyFriend", NetParams().set("friendId", friendId).get());
}

int NetManager::requestAcceptFriend(int friendId) {
  return request("gamelogic.friendHandler.acceptFriend", NetParams().set("friendId", friendId).get());
}

int NetManager::requestDeleteFriend(int friendId) {
  return request("gamelogic.friendHandler.deleteFriend", NetParams().set("friendId", friendId).get());
}

int NetManager::requestSendFriendStrength(int friendId) {
  return request("gamelogic.friendHandler.sendFriendStrength", NetParams().set("friendId", friendId).get());
}

// Takes no ids, so the choice of friends is left to the server; requestSendFriendStrength() is the
// call for one friend.
int NetManager::requestSendAllFriendStrength() {
  return request("gamelogic.friendHandler.sendAllFriendStrength", nullptr);
}

int NetManager::requestRecvFriendStrength(int friendId) {
  return request("gamelogic.friendHandler.recvFriendStrength", NetParams().set("friendId", friendId).get());
}

int NetManager::requestChallengeCloseFriend(int friendId, engine::Dictionary* group) {
  NetParams p;
  p.set("friendId", friendId).set("attackGroup", group ? group : engine::Dictionary::create());
  return request("gamelogic.friendHandler.challengeCloseFriend", p.get());
}

// ---- Chat: filtered, then Base64 of the UTF-8 bytes ----

int NetManager::requestGlobalChat(const std::string& message) {
  // Filtering must come before encoding, because the filter could not recognise words in Base64
  // text.
  std::string filtered = WordsFilter::filter(message);
  // Sees the filtered text, not the typed one, so a command word changed by the filter arrives
  // changed. The message is sent afterwards without looking at any result. Private chat does not
  // take this step.
  GmCommand::processCmd(filtered);
  NetParams p;
  // Base64 turns the bytes into plain ASCII, for example "hi!" into "aGkh", so a reader of the
  // message has to decode it before showing it.
  p.set("chat", engine::Base64::encode(filtered));
  return request("gamelogic.chatHandler.globalChat", p.get());
}

int NetManager::requestPrivateChat(const std::string& message, const std::string& target) {
  NetParams p;
  // Only the message is filtered and encoded; the target goes out as given, since it has to name
  // the recipient exactly.
  p.set("chat", engine::Base64::encode(WordsFilter::filter(message))).set("target", target);
  return request("gamelogic.chatHandler.privateChat", p.get());
}

// Takes one id per channel, as the two histories advance separately; postLogin() passes the last
// ids held by the chat data.
int NetManager::requestChatHistory(int globalChatId, int privateChatId) {
  NetParams p;
  p.set("globalChatId", globalChatId).set("privateChatId", privateChatId);
  return request("gamelogic.chatHandler.history", p.get());
}

// ---- Mail, quests, gifts, opening-server activities ----

int NetManager::requestMails() { return request("gamelogic.mailHandler.mails", nullptr); }

int NetManager::requestReadMail(int mailId) {
  return request("gamelogic.mailHandler.read", NetParams().set("mailId", mailId).get());
}

// Collecting the rewards, reading and deleting are three separate requests; none of them triggers
// another here, so the caller decides their order.
int NetManager::requestGainMailReward(int mailId) {
  return request("gamelogic.mailHandler.gainRewards", NetParams().set("mailId", mailId).get());
}

int NetManager::requestDeleteMail(int mailId) {
  return request("gamelogic.mailHandler.delete", NetParams().set("mailId", mailId).get());
}

int NetManager::requestGetQuestList() { return request("gamelogic.questHandler.quests", nullptr); }

int NetManager::requestGainQuestReward(int qId) {
  return request("gamelogic.questHandler.questGainReward", NetParams().set("qId", qId).get());
}

int NetManager::requestRefreshRandomQuest() { return request("gamelogic.questHandler.refreshRandomQuests", nullptr); }
int NetManager::requestGiftList() { return request("gamelogic.giftHandler.gifts", nullptr); }

int NetManager::requestGainGiftReward(int type) {
  return request("gamelogic.giftHandler.giftGainReward", NetParams().set("type", type).get());
}

int NetManager::requestSignIn(bool useCoin) {
  return request("gamelogic.giftHandler.signIn", NetParams().set("useCoin", useCoin).get());
}

int NetManager::requestOpenServerActList() { return request("gamelogic.openServerActHandler.acts", nullptr); }

int NetManager::requestOpenServerActGainRewards(int actId) {
  return request("gamelogic.openServerActHandler.gainReward", NetParams().set("actId", actId).get());
}

// ---- After login ----

void NetManager::postLogin() {
  GameData* data = GetGameData();
  // During the tutorial nothing at all is pulled, and nothing here makes up for it later; the data
  // is fetched only if this method is called again once the tutorial is over.
  if (data->getTutorialData()->isInTutorial()) return;
  // Each send stands alone: one that fails waits for a resend and the rest go on.
  requestMapInfo();
  // One request for each map group from 1 to 13, both included. The bound is fixed, so a new group
  // is not loaded at login until it is raised. With these 13, a full run makes 28 requests, or 29
  // with the ladder.
  for (int group = 1; group <= 13; ++group) requestLevelInfo(group);
  requestActList();
  requestGetQuestList();
  requestMails();
  requestFriendList();
  requestTempFriendList();
  requestInviteCode();
  requestGiftList();
  requestLuckyInfo();
  // The last known ids are read now, at the moment of sending, so the chat data must already hold
  // any saved history when this method runs.
  ChatDataMgr* chats = data->getChatDataMgr();
  requestChatHistory(chats->getLastGlobalChatId(), chats->getLastPrivateChatId());
  requestIapList();
  // Level 11 skips the ladder and level 12 is the first to ask for it. The level comes from local
  // player data, which must therefore be filled before this method is called; a player who passes
  // 11 later gets no ladder data from this run.
  if (data->getPlayerData()->getLevel() > 11) requestLadderInfo();
  requestOpenServerActList();
  requestFragmentList();
  requestTime();
  requestShowInquiry();
}

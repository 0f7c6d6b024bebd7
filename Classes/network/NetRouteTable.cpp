// The route table: every request route, push and passport path with the
// name of its handler and, for routes and pushes, the member that handles it.
// The passport paths are handled by the passport client, which fills them.
#include "network/NetManager.h"

namespace {

// One row of the request table or of the push table. Rows are brace lists without field names, so
// they are filled by position: key, then the handler's name, then the member. A field added in the
// middle would shift the values of each row, and since the first two are both text, swapping them
// still compiles. The tables sit outside the class, so a member named in a row has to be
// accessible from outside NetManager, or the row does not compile.
struct Slot {
  // For a request this is the full three-part route, for a push the bare event name. PomeloWrapper
  // posts a result with the route of its request, or the push name, under "route", so the spelling
  // here must equal that text exactly, case included. The last part of a route does not identify
  // it: buyPlayCount occurs under both mapHandler and ladderHandler, with responseBuyMapCount and
  // responseLadderBuyPlayCount as their handlers.
  const char* key;
  // The member's name as text. In each row it equals the name of the member beside it, but the
  // compiler compares nothing: renaming a member breaks the build at the pointer, while an old
  // text here goes unnoticed, so change both. It is not a unique key, because several routes may
  // share a handler; responseBagInfo stands in nine rows, getBagInfo and eight of the testHandler
  // routes.
  const char* handlerName;
  // The row holds the member alone, with no object to call it on. All listed members must fit the
  // one MemberHandler type, so a handler with another signature cannot be entered. The member's
  // name need not resemble the key: onCoinChange leads to onEventAddGem and onHorseLamp to
  // onEventNotice. To find what handles a push or a reply, look up its row instead of guessing
  // from the name.
  NetManager::MemberHandler handler;
};

// A separate type without a member field, because no NetManager member is named for a passport
// path at this point. It also keeps the tables apart: a passport row cannot carry a member by
// accident, as a third value in its braces would not compile. Its two fields are again filled by
// position, path first.
struct PathSlot {
  // The path alone, starting with a slash and without scheme or host; the base URLs come from
  // PassportSettings. Case counts here too, as in "/user/Lumo/login". The text is a literal that
  // lives as long as the program, so the pointer never dangles and nobody frees it.
  const char* key;
  // Text only, with no member beside it to compare it with, so a misspelling here causes no
  // compile error.
  const char* handlerName;
};

// 116 request routes, by server handler.
const Slot kResponseSlots[] = {
    {"gate.gateHandler.queryEntry", "responseEnterGate", &NetManager::responseEnterGate},
    {"connector.entryHandler.entry", "responseEnterConnector", &NetManager::responseEnterConnector},
    {"connector.entryHandler.LumoEntry", "responseEntryLumoConnector", &NetManager::responseEntryLumoConnector},
    {"gamelogic.enterHandler.enterServer", "responseEnterLogicServer", &NetManager::responseEnterLogicServer},
    {"gamelogic.activityHandler.activities", "responseActList", &NetManager::responseActList},
    {"gamelogic.activityHandler.actInfo", "responseActDetailInfo", &NetManager::responseActDetailInfo},
    {"gamelogic.battleHandler.startBattle2StepBegin2", "responseNormalBattleStart", &NetManager::responseNormalBattleStart},
    {"gamelogic.battleHandler.startBattle2StepEnd2", "responseNormalBattleEnd", &NetManager::responseNormalBattleEnd},
    {"gamelogic.battleHandler.startBattleByHandBegin", "responseManualBattleBegin", &NetManager::responseManualBattleBegin},
    {"gamelogic.battleHandler.startBattleByHandEnd", "responseManualBattleEnd", &NetManager::responseManualBattleEnd},
    {"gamelogic.battleHandler.levelRush", "responseLevelRush", &NetManager::responseLevelRush},
    {"gamelogic.battleHandler.drawInfo", "responseBattleDrawInfo", &NetManager::responseBattleDrawInfo},
    {"gamelogic.battleHandler.draw", "responseBattleDraw", &NetManager::responseBattleDraw},
    {"gamelogic.battleHandler.giveUpDraw", "responseGiveUpBattleDraw", &NetManager::responseGiveUpBattleDraw},
    {"gamelogic.battleHandler.records", "responseRecords", &NetManager::responseRecords},
    {"gamelogic.cardHandler.getCardInfo", "responseAllCardInfo", &NetManager::responseAllCardInfo},
    {"gamelogic.cardHandler.cardAddExp", "responseCardAddExp", &NetManager::responseCardAddExp},
    {"gamelogic.cardHandler.sellCard", "responseCardsSell", &NetManager::responseCardsSell},
    {"gamelogic.cardHandler.cardEvolve", "responseCardEvo", &NetManager::responseCardEvo},
    {"gamelogic.cardHandler.saveCardGroup", "responseSaveCardGroup", &NetManager::responseSaveCardGroup},
    {"gamelogic.cardHandler.saveUsingCardGroup", "responseSaveUsingCardGroup", &NetManager::responseSaveUsingCardGroup},
    {"gamelogic.cardHandler.draw", "responseDrawCard", &NetManager::responseDrawCard},
    {"gamelogic.cardHandler.lock", "responseLockCard", &NetManager::responseLockCard},
    {"gamelogic.chatHandler.history", "responseChatHistory", &NetManager::responseChatHistory},
    {"gamelogic.chatHandler.globalChat", "responseGlobalChat", &NetManager::responseGlobalChat},
    {"gamelogic.chatHandler.privateChat", "responsePrivateChat", &NetManager::responsePrivateChat},
    {"gamelogic.exchangeHandler.exchange", "responseExchange", &NetManager::responseExchange},
    {"gamelogic.friendHandler.friendList", "responseFriendList", &NetManager::responseFriendList},
    {"gamelogic.friendHandler.tempFriendList", "responseTempFriendList", &NetManager::responseTempFriendList},
    {"gamelogic.friendHandler.assistantList", "responseAssistantList", &NetManager::responseAssistantList},
    {"gamelogic.friendHandler.findUserByNick", "responseFindUserByName", &NetManager::responseFindUserByName},
    {"gamelogic.friendHandler.findUserByInviteCode", "responseFindUserByCode", &NetManager::responseFindUserByCode},
    {"gamelogic.friendHandler.applyFriend", "responseApplyFriend", &NetManager::responseApplyFriend},
    {"gamelogic.friendHandler.acceptFriend", "responseAcceptFriend", &NetManager::responseAcceptFriend},
    {"gamelogic.friendHandler.deleteFriend", "responseDeleteFriend", &NetManager::responseDeleteFriend},
    {"gamelogic.friendHandler.sendFriendStrength", "responseSendFriendStrength", &NetManager::responseSendFriendStrength},
    {"gamelogic.friendHandler.sendAllFriendStrength", "responseSendAllFriendStrength", &NetManager::responseSendAllFriendStrength},
    {"gamelogic.friendHandler.recvFriendStrength", "responseRecvFriendStrength", &NetManager::responseRecvFriendStrength},
    {"gamelogic.friendHandler.challengeCloseFriend", "responseChallengeCloseFriend", &NetManager::responseChallengeCloseFriend},
    {"gamelogic.giftHandler.gifts", "responseGiftList", &NetManager::responseGiftList},
    {"gamelogic.giftHandler.giftGainReward", "responseGainGiftReward", &NetManager::responseGainGiftReward},
    {"gamelogic.giftHandler.signIn", "responseSignIn", &NetManager::responseSignIn},
    {"gamelogic.handbookHandler.handbook", "responseHandbook", &NetManager::responseHandbook},
    {"gamelogic.iapHandler.items", "responseIapList", &NetManager::responseIapList},
    {"gamelogic.iapHandler.verify", "responseIapVerify", &NetManager::responseIapVerify},
    {"gamelogic.iapHandler.canBuyMonthCard", "responseIapCanBuyMonthCard", &NetManager::responseIapCanBuyMonthCard},
    {"gamelogic.iapHandler.monthCardRemainDays", "responseMonthCardRemainDays", &NetManager::responseMonthCardRemainDays},
    {"gamelogic.infiniteLevelHandler.info", "responseInfinityInfo", &NetManager::responseInfinityInfo},
    {"gamelogic.infiniteLevelHandler.levelUp", "responseInfinityPromote", &NetManager::responseInfinityPromote},
    {"gamelogic.infiniteLevelHandler.reset", "responseInfinityReset", &NetManager::responseInfinityReset},
    {"gamelogic.infiniteLevelHandler.topRanks", "responseInfinityTopRanks", &NetManager::responseInfinityTopRanks},
    {"gamelogic.infiniteLevelHandler.topHistory", "responseInfinityTopHistory", &NetManager::responseInfinityTopHistory},
    {"gamelogic.itemHandler.getBagInfo", "responseBagInfo", &NetManager::responseBagInfo},
    {"gamelogic.itemHandler.buyItem", "responseBuyItem", &NetManager::responseBuyItem},
    {"gamelogic.itemHandler.compositeItem", "responseCompositeItem", &NetManager::responseCompositeItem},
    {"gamelogic.itemHandler.getFragments", "responseFragmentList", &NetManager::responseFragmentList},
    {"gamelogic.itemHandler.compositeItemFragment", "responseCompositeItemFrag", &NetManager::responseCompositeItemFrag},
    {"gamelogic.itemHandler.compositeHeroFragment", "responseCompositeCardFrag", &NetManager::responseCompositeCardFrag},
    {"gamelogic.itemHandler.shop", "responseShopInfo", &NetManager::responseShopInfo},
    {"gamelogic.itemHandler.buyShopItem", "responseShopBuyItem", &NetManager::responseShopBuyItem},
    {"gamelogic.itemHandler.refreshShop", "responseShopRefresh", &NetManager::responseShopRefresh},
    {"gamelogic.ladderHandler.ladderInfo", "responseLadderInfo", &NetManager::responseLadderInfo},
    {"gamelogic.ladderHandler.randomEnemies", "responseLadderEnemy", &NetManager::responseLadderEnemy},
    {"gamelogic.ladderHandler.startBattle", "responseLadderStartBattle", &NetManager::responseLadderStartBattle},
    {"gamelogic.ladderHandler.getTopRanks", "responseLadderRanks", &NetManager::responseLadderRanks},
    {"gamelogic.ladderHandler.saveDefendGroup", "responseLadderSaveCardGroup", &NetManager::responseLadderSaveCardGroup},
    {"gamelogic.ladderHandler.cleanCD", "responseLadderClearCD", &NetManager::responseLadderClearCD},
    {"gamelogic.ladderHandler.buyPlayCount", "responseLadderBuyPlayCount", &NetManager::responseLadderBuyPlayCount},
    {"gamelogic.mailHandler.mails", "responseMails", &NetManager::responseMails},
    {"gamelogic.mailHandler.read", "responseReadMail", &NetManager::responseReadMail},
    {"gamelogic.mailHandler.gainRewards", "responseGainMailReward", &NetManager::responseGainMailReward},
    {"gamelogic.mailHandler.delete", "responseDeleteMail", &NetManager::responseDeleteMail},
    {"gamelogic.mapHandler.bigMapInfo", "responseMapInfo", &NetManager::responseMapInfo},
    {"gamelogic.mapHandler.mapsInfo", "responseLevelInfo", &NetManager::responseLevelInfo},
    {"gamelogic.mapHandler.buyPlayCount", "responseBuyMapCount", &NetManager::responseBuyMapCount},
    {"gamelogic.mapHandler.gainMapGroupStarReward", "responseStarReward", &NetManager::responseStarReward},
    {"gamelogic.openServerActHandler.acts", "responseOpenServerActList", &NetManager::responseOpenServerActList},
    {"gamelogic.openServerActHandler.gainReward", "responseOpenServerActGainRewards", &NetManager::responseOpenServerActGainRewards},
    {"gamelogic.playerHandler.getPlayerInfo", "responsePlayerInfo", &NetManager::responsePlayerInfo},
    {"gamelogic.playerHandler.buyStrength", "responseBuyStrength", &NetManager::responseBuyStrength},
    {"gamelogic.playerHandler.getLuckyInfo", "responseLuckyInfo", &NetManager::responseLuckyInfo},
    {"gamelogic.playerHandler.buyLimit", "responseBuyLimit", &NetManager::responseBuyLimit},
    {"gamelogic.questHandler.quests", "responseGetQuestList", &NetManager::responseGetQuestList},
    {"gamelogic.questHandler.questGainReward", "responseGainQuestReward", &NetManager::responseGainQuestReward},
    {"gamelogic.questHandler.refreshRandomQuests", "responseRefreshRandomQuest", &NetManager::responseRefreshRandomQuest},
    {"gamelogic.snsLumoHandler.getBalance", "responseSNSBalance", &NetManager::responseSNSBalance},
    {"gamelogic.snsLumoHandler.gainProduceMoney", "responseGainMyProduceMoney", &NetManager::responseGainMyProduceMoney},
    {"gamelogic.snsLumoHandler.clientAction", "responseClientAction", &NetManager::responseClientAction},
    {"gamelogic.snsLumoHandler.showSurvey", "responseInquiryShow", &NetManager::responseInquiryShow},
    {"gamelogic.snsLumoHandler.fillSurvey", "responseInquiryComplete", &NetManager::responseInquiryComplete},
    {"gamelogic.tutorialHandler.stepComplete", "responseTutorialComplete", &NetManager::responseTutorialComplete},
    {"gamelogic.tutorialHandler.completeBranch", "responseTutorialBranchComplete", &NetManager::responseTutorialBranchComplete},
    {"gamelogic.userHandler.inviteCode", "responseInviteCode", &NetManager::responseInviteCode},
    {"gamelogic.userHandler.randomNick", "responseRandomNickname", &NetManager::responseRandomNickname},
    {"gamelogic.userHandler.changeNick", "responseChangeNickname", &NetManager::responseChangeNickname},
    {"gamelogic.userHandler.bindEmail", "responseBindEmail", &NetManager::responseBindEmail},
    {"gamelogic.userHandler.changePassword", "responseChangePassword", &NetManager::responseChangePassword},
    {"gamelogic.userHandler.time", "responseTime", &NetManager::responseTime},
    {"gamelogic.userHandler.appstoreRate", "responseAppRate", &NetManager::responseAppRate},
    {"gamelogic.userHandler.shareToSns", "responseSNSShare", &NetManager::responseSNSShare},
    {"gamelogic.testHandler.playerAddMoney", "onGMPlayerDataChange", &NetManager::onGMPlayerDataChange},
    {"gamelogic.testHandler.playerAddCoin", "onGMPlayerDataChange", &NetManager::onGMPlayerDataChange},
    {"gamelogic.testHandler.playerAddExp", "onGMPlayerDataChange", &NetManager::onGMPlayerDataChange},
    {"gamelogic.testHandler.playerAddStrength", "onGMPlayerDataChange", &NetManager::onGMPlayerDataChange},
    {"gamelogic.testHandler.playerAddFriendPoint", "onGMPlayerDataChange", &NetManager::onGMPlayerDataChange},
    {"gamelogic.testHandler.playerAddUniversalFragment", "onGMPlayerDataChange", &NetManager::onGMPlayerDataChange},
    {"gamelogic.testHandler.openAllMaps", "responseMapInfo", &NetManager::responseMapInfo},
    {"gamelogic.testHandler.completeAllMaps", "responseMapInfo", &NetManager::responseMapInfo},
    {"gamelogic.testHandler.addSth", "responseBagInfo", &NetManager::responseBagInfo},
    {"gamelogic.testHandler.changeLevel", "responseBagInfo", &NetManager::responseBagInfo},
    {"gamelogic.testHandler.clearUserDailyData", "responseBagInfo", &NetManager::responseBagInfo},
    {"gamelogic.testHandler.questComplete", "responseBagInfo", &NetManager::responseBagInfo},
    {"gamelogic.testHandler.sendUserMail", "responseBagInfo", &NetManager::responseBagInfo},
    {"gamelogic.testHandler.sendSysMail", "responseBagInfo", &NetManager::responseBagInfo},
    {"gamelogic.testHandler.giftComplete", "responseBagInfo", &NetManager::responseBagInfo},
    {"gamelogic.testHandler.openServerActComplete", "responseBagInfo", &NetManager::responseBagInfo},
};

// 22 pushes, in registration order.
const Slot kEventSlots[] = {
    {"onGlobalChat", "onEventGlobalChat", &NetManager::onEventGlobalChat},
    {"onPrivateChat", "onEventPrivateChat", &NetManager::onEventPrivateChat},
    {"onAddStrength", "onEventAddStrength", &NetManager::onEventAddStrength},
    {"onHorseLamp", "onEventNotice", &NetManager::onEventNotice},
    {"onLevelUp", "onEventLevelUp", &NetManager::onEventLevelUp},
    {"onCoinChange", "onEventAddGem", &NetManager::onEventAddGem},
    {"onQuestChange", "onEventQuestComplete", &NetManager::onEventQuestComplete},
    {"onVipChange", "onEventVipLvUp", &NetManager::onEventVipLvUp},
    {"onOpenServerActChange", "onEventOpenServerActChange", &NetManager::onEventOpenServerActChange},
    {"onItemChange", "onEventItemChange", &NetManager::onEventItemChange},
    {"disconnect", "onEventDisconnect", &NetManager::onEventDisconnect},
    {"onKick", "onEventKick", &NetManager::onEventKick},
    {"timeout", "onEventTimeOut", &NetManager::onEventTimeOut},
    {"onBattleDrawLuckyChange", "onEventAddLucky", &NetManager::onEventAddLucky},
    {"onDrawLuckyChange", "onEventAddDrawLucky", &NetManager::onEventAddDrawLucky},
    {"onGiftChange", "onEventGiftChange", &NetManager::onEventGiftChange},
    {"onHonorChange", "onEventHonorChange", &NetManager::onEventHonorChange},
    {"onFriendPointChange", "onEventFriendPointChange", &NetManager::onEventFriendPointChange},
    {"onMoneyChange", "onEventMoneyChange", &NetManager::onEventMoneyChange},
    {"onCourageMedalChange", "onEventCourageMedalChange", &NetManager::onEventCourageMedalChange},
    {"onTriumphMedalChange", "onEventTriumphMedalChange", &NetManager::onEventTriumphMedalChange},
    {"onUniversalFragmentChange", "onEventUslFragmentChange", &NetManager::onEventUslFragmentChange},
};

// 6 passport paths.
const PathSlot kHttpSlots[] = {
    {"/user/login", "responseHttpLogin"},
    {"/user/Lumo/login", "responseHttpLumoLogin"},
    {"/server/list", "responseHttpServerList"},
    {"/user/register", "responseHttpRegister"},
    {"/user/registerByInviteCode", "responseHttpCodeRegister"},
    {"/config/list", "responseHttpResCheck"},
};

}  // namespace

// Walks the three tables in turn and hands each row to the registering method of its kind, then
// lets the passport handlers be set. The loops take their length from the arrays, so a new row is
// picked up with no count to adjust; the counts in the comments above the tables are for readers
// only. Rows go in from top to bottom. There is no check for duplicate keys and no guard against a
// second call, which would register everything again.
void NetManager::initResponseAndEventMap() {
  // The first row, for example, becomes registerResponse("gate.gateHandler.queryEntry",
  // "responseEnterGate", &NetManager::responseEnterGate). Routes that share a handler are still
  // registered one by one: the six playerAdd routes of testHandler make six calls, each with its
  // own key and the same onGMPlayerDataChange. A route missing from the table is not registered by
  // this loop.
  for (const Slot& slot : kResponseSlots) registerResponse(slot.key, slot.handlerName, slot.handler);
  // Pushes use the same Slot type as requests, so a row placed in the wrong table compiles and is
  // merely registered as the wrong kind. This registerEvent takes three arguments and is not
  // PomeloWrapper::registerEvent, which takes just a name, adds a listener to the current client
  // and does nothing while there is none. The key "onKick" is also compared literally in
  // PomeloWrapper.cpp and PomeloMsg.cpp, so it has to change in all three places.
  for (const Slot& slot : kEventSlots) registerEvent(slot.key, slot.handlerName, slot.handler);
  // Each path is registered with its name and a default-constructed Handler, so the entry carries
  // no member yet. "/server/list", for instance, goes in as responseHttpServerList with nothing
  // behind it.
  for (const PathSlot& slot : kHttpSlots) registerHttpResponse(slot.key, slot.handlerName, Handler());
  // Keep this after the loop. By now all the passport paths have been registered with their empty
  // handlers; called earlier, the loop would register the empty ones after the real ones.
  registerPassportHandlers();
}

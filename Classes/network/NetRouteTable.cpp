// The route table: every request route, push and passport path with the
// name of its handler. A null handler is a slot whose body is not written yet
// ("no handler yet"); it is filled by pointing the entry at the member.
#include "network/NetManager.h"

namespace {

struct Slot {
  const char* key;
  const char* handlerName;
};

// 116 request routes, by server handler.
const Slot kResponseSlots[] = {
    {"gate.gateHandler.queryEntry", "responseEnterGate"},
    {"connector.entryHandler.entry", "responseEnterConnector"},
    {"connector.entryHandler.LumoEntry", "responseEntryLumoConnector"},
    {"gamelogic.enterHandler.enterServer", "responseEnterLogicServer"},
    {"gamelogic.activityHandler.activities", "responseActList"},
    {"gamelogic.activityHandler.actInfo", "responseActDetailInfo"},
    {"gamelogic.battleHandler.startBattle2StepBegin2", "responseNormalBattleStart"},
    {"gamelogic.battleHandler.startBattle2StepEnd2", "responseNormalBattleEnd"},
    {"gamelogic.battleHandler.startBattleByHandBegin", "responseManualBattleBegin"},
    {"gamelogic.battleHandler.startBattleByHandEnd", "responseManualBattleEnd"},
    {"gamelogic.battleHandler.levelRush", "responseLevelRush"},
    {"gamelogic.battleHandler.drawInfo", "responseBattleDrawInfo"},
    {"gamelogic.battleHandler.draw", "responseBattleDraw"},
    {"gamelogic.battleHandler.giveUpDraw", "responseGiveUpBattleDraw"},
    {"gamelogic.battleHandler.records", "responseRecords"},
    {"gamelogic.cardHandler.getCardInfo", "responseAllCardInfo"},
    {"gamelogic.cardHandler.cardAddExp", "responseCardAddExp"},
    {"gamelogic.cardHandler.sellCard", "responseCardsSell"},
    {"gamelogic.cardHandler.cardEvolve", "responseCardEvo"},
    {"gamelogic.cardHandler.saveCardGroup", "responseSaveCardGroup"},
    {"gamelogic.cardHandler.saveUsingCardGroup", "responseSaveUsingCardGroup"},
    {"gamelogic.cardHandler.draw", "responseDrawCard"},
    {"gamelogic.cardHandler.lock", "responseLockCard"},
    {"gamelogic.chatHandler.history", "responseChatHistory"},
    {"gamelogic.chatHandler.globalChat", "responseGlobalChat"},
    {"gamelogic.chatHandler.privateChat", "responsePrivateChat"},
    {"gamelogic.exchangeHandler.exchange", "responseExchange"},
    {"gamelogic.friendHandler.friendList", "responseFriendList"},
    {"gamelogic.friendHandler.tempFriendList", "responseTempFriendList"},
    {"gamelogic.friendHandler.assistantList", "responseAssistantList"},
    {"gamelogic.friendHandler.findUserByNick", "responseFindUserByName"},
    {"gamelogic.friendHandler.findUserByInviteCode", "responseFindUserByCode"},
    {"gamelogic.friendHandler.applyFriend", "responseApplyFriend"},
    {"gamelogic.friendHandler.acceptFriend", "responseAcceptFriend"},
    {"gamelogic.friendHandler.deleteFriend", "responseDeleteFriend"},
    {"gamelogic.friendHandler.sendFriendStrength", "responseSendFriendStrength"},
    {"gamelogic.friendHandler.sendAllFriendStrength", "responseSendAllFriendStrength"},
    {"gamelogic.friendHandler.recvFriendStrength", "responseRecvFriendStrength"},
    {"gamelogic.friendHandler.challengeCloseFriend", "responseChallengeCloseFriend"},
    {"gamelogic.giftHandler.gifts", "responseGiftList"},
    {"gamelogic.giftHandler.giftGainReward", "responseGainGiftReward"},
    {"gamelogic.giftHandler.signIn", "responseSignIn"},
    {"gamelogic.handbookHandler.handbook", "responseHandbook"},
    {"gamelogic.iapHandler.items", "responseIapList"},
    {"gamelogic.iapHandler.verify", "responseIapVerify"},
    {"gamelogic.iapHandler.canBuyMonthCard", "responseIapCanBuyMonthCard"},
    {"gamelogic.iapHandler.monthCardRemainDays", "responseMonthCardRemainDays"},
    {"gamelogic.infiniteLevelHandler.info", "responseInfinityInfo"},
    {"gamelogic.infiniteLevelHandler.levelUp", "responseInfinityPromote"},
    {"gamelogic.infiniteLevelHandler.reset", "responseInfinityReset"},
    {"gamelogic.infiniteLevelHandler.topRanks", "responseInfinityTopRanks"},
    {"gamelogic.infiniteLevelHandler.topHistory", "responseInfinityTopHistory"},
    {"gamelogic.itemHandler.getBagInfo", "responseBagInfo"},
    {"gamelogic.itemHandler.buyItem", "responseBuyItem"},
    {"gamelogic.itemHandler.compositeItem", "responseCompositeItem"},
    {"gamelogic.itemHandler.getFragments", "responseFragmentList"},
    {"gamelogic.itemHandler.compositeItemFragment", "responseCompositeItemFrag"},
    {"gamelogic.itemHandler.compositeHeroFragment", "responseCompositeCardFrag"},
    {"gamelogic.itemHandler.shop", "responseShopInfo"},
    {"gamelogic.itemHandler.buyShopItem", "responseShopBuyItem"},
    {"gamelogic.itemHandler.refreshShop", "responseShopRefresh"},
    {"gamelogic.ladderHandler.ladderInfo", "responseLadderInfo"},
    {"gamelogic.ladderHandler.randomEnemies", "responseLadderEnemy"},
    {"gamelogic.ladderHandler.startBattle", "responseLadderStartBattle"},
    {"gamelogic.ladderHandler.getTopRanks", "responseLadderRanks"},
    {"gamelogic.ladderHandler.saveDefendGroup", "responseLadderSaveCardGroup"},
    {"gamelogic.ladderHandler.cleanCD", "responseLadderClearCD"},
    {"gamelogic.ladderHandler.buyPlayCount", "responseLadderBuyPlayCount"},
    {"gamelogic.mailHandler.mails", "responseMails"},
    {"gamelogic.mailHandler.read", "responseReadMail"},
    {"gamelogic.mailHandler.gainRewards", "responseGainMailReward"},
    {"gamelogic.mailHandler.delete", "responseDeleteMail"},
    {"gamelogic.mapHandler.bigMapInfo", "responseMapInfo"},
    {"gamelogic.mapHandler.mapsInfo", "responseLevelInfo"},
    {"gamelogic.mapHandler.buyPlayCount", "responseBuyMapCount"},
    {"gamelogic.mapHandler.gainMapGroupStarReward", "responseStarReward"},
    {"gamelogic.openServerActHandler.acts", "responseOpenServerActList"},
    {"gamelogic.openServerActHandler.gainReward", "responseOpenServerActGainRewards"},
    {"gamelogic.playerHandler.getPlayerInfo", "responsePlayerInfo"},
    {"gamelogic.playerHandler.buyStrength", "responseBuyStrength"},
    {"gamelogic.playerHandler.getLuckyInfo", "responseLuckyInfo"},
    {"gamelogic.playerHandler.buyLimit", "responseBuyLimit"},
    {"gamelogic.questHandler.quests", "responseGetQuestList"},
    {"gamelogic.questHandler.questGainReward", "responseGainQuestReward"},
    {"gamelogic.questHandler.refreshRandomQuests", "responseRefreshRandomQuest"},
    {"gamelogic.snsLumoHandler.getBalance", "responseSNSBalance"},
    {"gamelogic.snsLumoHandler.gainProduceMoney", "responseGainMyProduceMoney"},
    {"gamelogic.snsLumoHandler.clientAction", "responseClientAction"},
    {"gamelogic.snsLumoHandler.showSurvey", "responseInquiryShow"},
    {"gamelogic.snsLumoHandler.fillSurvey", "responseInquiryComplete"},
    {"gamelogic.tutorialHandler.stepComplete", "responseTutorialComplete"},
    {"gamelogic.tutorialHandler.completeBranch", "responseTutorialBranchComplete"},
    {"gamelogic.userHandler.inviteCode", "responseInviteCode"},
    {"gamelogic.userHandler.randomNick", "responseRandomNickname"},
    {"gamelogic.userHandler.changeNick", "responseChangeNickname"},
    {"gamelogic.userHandler.bindEmail", "responseBindEmail"},
    {"gamelogic.userHandler.changePassword", "responseChangePassword"},
    {"gamelogic.userHandler.time", "responseTime"},
    {"gamelogic.userHandler.appstoreRate", "responseAppRate"},
    {"gamelogic.userHandler.shareToSns", "responseSNSShare"},
    {"gamelogic.testHandler.playerAddMoney", "onGMPlayerDataChange"},
    {"gamelogic.testHandler.playerAddCoin", "onGMPlayerDataChange"},
    {"gamelogic.testHandler.playerAddExp", "onGMPlayerDataChange"},
    {"gamelogic.testHandler.playerAddStrength", "onGMPlayerDataChange"},
    {"gamelogic.testHandler.playerAddFriendPoint", "onGMPlayerDataChange"},
    {"gamelogic.testHandler.playerAddUniversalFragment", "onGMPlayerDataChange"},
    {"gamelogic.testHandler.openAllMaps", "responseMapInfo"},
    {"gamelogic.testHandler.completeAllMaps", "responseMapInfo"},
    {"gamelogic.testHandler.addSth", "responseBagInfo"},
    {"gamelogic.testHandler.changeLevel", "responseBagInfo"},
    {"gamelogic.testHandler.clearUserDailyData", "responseBagInfo"},
    {"gamelogic.testHandler.questComplete", "responseBagInfo"},
    {"gamelogic.testHandler.sendUserMail", "responseBagInfo"},
    {"gamelogic.testHandler.sendSysMail", "responseBagInfo"},
    {"gamelogic.testHandler.giftComplete", "responseBagInfo"},
    {"gamelogic.testHandler.openServerActComplete", "responseBagInfo"},
};

// 22 pushes, in registration order.
const Slot kEventSlots[] = {
    {"onGlobalChat", "onEventGlobalChat"},
    {"onPrivateChat", "onEventPrivateChat"},
    {"onAddStrength", "onEventAddStrength"},
    {"onHorseLamp", "onEventNotice"},
    {"onLevelUp", "onEventLevelUp"},
    {"onCoinChange", "onEventAddGem"},
    {"onQuestChange", "onEventQuestComplete"},
    {"onVipChange", "onEventVipLvUp"},
    {"onOpenServerActChange", "onEventOpenServerActChange"},
    {"onItemChange", "onEventItemChange"},
    {"disconnect", "onEventDisconnect"},
    {"onKick", "onEventKick"},
    {"timeout", "onEventTimeOut"},
    {"onBattleDrawLuckyChange", "onEventAddLucky"},
    {"onDrawLuckyChange", "onEventAddDrawLucky"},
    {"onGiftChange", "onEventGiftChange"},
    {"onHonorChange", "onEventHonorChange"},
    {"onFriendPointChange", "onEventFriendPointChange"},
    {"onMoneyChange", "onEventMoneyChange"},
    {"onCourageMedalChange", "onEventCourageMedalChange"},
    {"onTriumphMedalChange", "onEventTriumphMedalChange"},
    {"onUniversalFragmentChange", "onEventUslFragmentChange"},
};

// 6 passport paths.
const Slot kHttpSlots[] = {
    {"/user/login", "responseHttpLogin"},
    {"/user/Lumo/login", "responseHttpLumoLogin"},
    {"/server/list", "responseHttpServerList"},
    {"/user/register", "responseHttpRegister"},
    {"/user/registerByInviteCode", "responseHttpCodeRegister"},
    {"/config/list", "responseHttpResCheck"},
};

}  // namespace

void NetManager::initResponseAndEventMap() {
  for (const Slot& slot : kResponseSlots) registerResponse(slot.key, slot.handlerName, MemberHandler(nullptr));
  for (const Slot& slot : kEventSlots) registerEvent(slot.key, slot.handlerName, MemberHandler(nullptr));
  for (const Slot& slot : kHttpSlots) registerHttpResponse(slot.key, slot.handlerName, Handler());
  registerPassportHandlers();
  // The pomelo client's own events: observers act on their notifications.
  registerEvent("disconnect", "onEventDisconnect", &NetManager::onEventDisconnect);
  registerEvent("onKick", "onEventKick", &NetManager::onEventKick);
  registerEvent("timeout", "onEventTimeOut", &NetManager::onEventTimeOut);
}

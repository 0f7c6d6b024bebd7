// NetManager: the only door to the game server. It sends requests (keeping
// each until its reply or its 20-second time-out), keeps the sends that
// failed for a resend after a reconnect, drives the gate and connector
// phases, and dispatches every connect result, reply and push to its handler
// and then to the notification named after its route.
//
// Handler slots: the tables hold every route and push with the name of its
// reply or push handler; dispatch runs the handler (writing the game data)
// before it posts the route's notification.
//
// The request methods (one per route, named after what they ask for) build
// the route's parameters and return the request id or -1. Their bodies live
// in NetRequests*.cpp, the reply handlers in NetReplies*.cpp, the push
// handlers in NetPushes.cpp.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/model/CardGroupSyncTarget.h"
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
class HttpClient;
class HttpResponse;
}  // namespace engine
class CardData;

class NetManager : public engine::Ref, public CardGroupSyncTarget {
 public:
  using Handler = std::function<void(engine::Ref*)>;
  using MemberHandler = void (NetManager::*)(engine::Ref*);
  struct HandlerSlot {
    std::string name;  // the handler's name, e.g. "responseEnterGate"
    Handler handler;   // empty: no handler yet
  };

  // Seconds a request may wait for its reply.
  static constexpr float kRequestTimeout = 20.0f;
  // Reconnect attempts before the game gives up and asks for a new login.
  static constexpr int kMaxReconnects = 3;

  static NetManager* getInstance();

  int request(const char* route, engine::Dictionary* params);
  virtual void update(float dt);

  int connectGate();
  int login();
  int connectConnector(const char* host, int port);
  void disconnect();
  void reset();
  void setPassportUrl(const std::string& url) { passportUrl = url; }
  const std::string& getPassportUrl() const { return passportUrl; }

  bool isMsgSuccess(engine::Dictionary* result);
  // A logic-server entry that really enters: a success whose snapshot holds
  // the account and player records. Without them the game would run as
  // nobody (first login) or on a stale snapshot (reconnect), so the login,
  // the reconnect and the snapshot handler all refuse such an entry.
  bool isLogicServerEntry(engine::Dictionary* result);
  static bool holdsPlayerRecords(const engine::Dictionary* response);
  int getLogicErrorCode(engine::Dictionary* result);
  bool isNetworkOK();
  bool isSocketDisconnect();
  bool isSocketWorking();
  bool isReconnecting() const { return reconnecting; }
  bool checkReconnect();
  int getConnectorPhase() const { return connectorPhase; }

  void onReceiveMsgFromServer(engine::Ref* object);

  // Store or replace the entry for the key.
  void registerResponse(const char* route, const std::string& name, Handler handler);
  void registerResponse(const char* route, const std::string& name, MemberHandler handler);
  void registerEvent(const char* name, const std::string& handlerName, Handler handler);
  void registerEvent(const char* name, const std::string& handlerName, MemberHandler handler);
  void registerHttpResponse(const char* path, const std::string& name, Handler handler);
  void registerGateEvents();
  void registerConnectorEvents();

  // The tables, for the passport client and for checks.
  const std::map<std::string, HandlerSlot>& getResponseHandlers() const { return m_responseHandlers; }
  const std::map<std::string, HandlerSlot>& getEventHandlers() const { return m_eventHandlers; }
  const std::map<std::string, HandlerSlot>& getHttpHandlers() const { return m_httpHandlers; }

  virtual engine::Dictionary* getSendedMsgs() { return sendedMsgs; }
  virtual void setSendedMsgs(engine::Dictionary* msgs) { sendedMsgs = msgs; }
  virtual engine::Array* getFailedMsgs() { return failedMsgs; }
  virtual void setFailedMsgs(engine::Array* msgs) { failedMsgs = msgs; }
  // Seconds each pending request has waited, by id.
  const std::map<int, float>& getMsgWaitTimes() const { return msgWaitTimes; }

  // Passport requests over HTTPS (NetManagerPassport.cpp). Each sends one
  // request; its reply comes back through onHttpRequestCompleted, which runs
  // the path's handler and posts the notification named by the path.
  void requestResCheck(int version);
  void requestServerList();
  void requestLumoLogin(const std::string& openId, const std::string& openKey, const std::string& payToken,
                        const std::string& pf, const std::string& pfKey, int serverId, int platform);
  void requestLoginWithNameAndPwd(const std::string& email, const std::string& password);
  void requestRegister(int serverId);
  void requestRegisterWithInviteCode(const std::string& inviteCode);
  void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
  // Drops the passport requests still in flight: their replies run no
  // handler and post nothing, so a login given up stores no account. reset()
  // does it too.
  void cancelPassportRequests() { m_passportInFlight.clear(); }
  size_t getPassportInFlightCount() const { return m_passportInFlight.size(); }
  // Reply handlers: false for a reply of code 0 that lacks a key they need
  // (nothing stored; the notification then carries no object).
  bool responseHttpLogin(engine::Ref* reply);
  bool responseHttpRegister(engine::Ref* reply);
  bool responseHttpCodeRegister(engine::Ref* reply);
  bool responseHttpLumoLogin(engine::Ref* reply);
  bool responseHttpResCheck(engine::Ref* reply);
  bool responseHttpServerList(engine::Ref* reply);

  // The pomelo client's own events; nothing to do beyond their notifications.
  void onEventDisconnect(engine::Ref* object);
  void onEventKick(engine::Ref* object);
  void onEventTimeOut(engine::Ref* object);

  // The device record every login request carries ("vlog"). The publisher
  // SDK client installs its builder at start-up; until then the record is an
  // empty object, which the server accepts.
  static void setVLogSource(std::function<engine::Dictionary*()> source);
  static engine::Dictionary* vlogInfo();
  // Called after a lock reply so the screens drop locked cards from their
  // selections; the UI data sharer installs it.
  static void setLockCardsRefresher(std::function<void()> refresher);

  // ---- Requests: connection and login ----
  int requestEnterGate(const std::string& username);
  int requestEnterConnector(const std::string& token);
  int requestEntryLumoConnector(const std::string& openId, const std::string& openKey, const std::string& payToken,
                                const std::string& pf, const std::string& pfKey, int platform);
  int requestEnterLogicServer();
  // The pull of data right after login; nothing during the tutorial.
  void postLogin();

  // ---- Requests: user and messenger services ----
  int requestTime();
  int requestInviteCode();
  int requestRandomNickname();
  int requestChangeNickname(const std::string& nick);
  int requestBindEmail(const std::string& email, const std::string& pwd, const std::string& pwdRepeat);
  int requestChangePassword(const std::string& oldPwd, const std::string& newPwd, const std::string& newPwdRepeat);
  int requestSNSShare();
  int requestAppRate();
  int requestSNSBalance(const std::string& openId, const std::string& openKey, const std::string& payToken,
                        const std::string& pf, const std::string& pfKey, int platform);
  int requestGainMyProduceMoney();
  int requestClientAction(int action);
  int requestShowInquiry();
  int requestInquiryComplete();
  int requestPlayerInfo();
  int requestBuyStrength();
  int requestLuckyInfo();
  int requestBuyLimit(int type);
  int requestExchange(const std::string& code);
  int requestTutorialComplete(int step);
  int requestTutorialBranchComplete(int branch);

  // ---- Requests: cards, items and shops ----
  int requestAllCardInfo();
  int requestDrawCard(int type);
  int requestCardAddExp(int cardUid, engine::Array* uids);
  int requestCardsSell(engine::Array* uids);
  int requestCardEvo(int evoUid, int needUid, bool useCoin);
  int requestLockCard(int cardUid, bool lock);
  int requestSaveCardGroup(int groupId) override;
  int requestSaveUsingCardGroup(int groupId) override;
  int requestHandbook();
  int requestBagInfo();
  int requestBuyItem(int itemId, int count);
  int requestCompositeItem(int itemId);
  int requestFragmentList();
  int requestCompositeCardFrag(int itemId);
  int requestCompositeItemFrag(int itemId);
  int requestShopInfo(int type);
  int requestShopRefresh(int type);
  int requestShopBuyItem(int type, int slot);
  int requestIapList();
  int requestIapVerify(int iapId, const std::string& receipt);
  int requestIapCanBuyMonthCard();
  int requestMonthCardRemainDays();

  // ---- Requests: maps, battles and records ----
  int requestMapInfo();
  int requestLevelInfo(int mapGroupId);
  int requestBuyMapCount(int mapId);
  int requestGetMapStarReward(int groupId);
  int requestNormalBattleStart(int mapId, int groupId, int assistId, CardData* assist, engine::Dictionary* cardGroup);
  int requestNormalBattleEnd(int mapId, int groupId, bool win, int turn, const std::vector<int>& superskill,
                             int freesuper, int assistId, CardData* assist);
  int requestManualBattleBegin(int mapId, engine::Array* uids);
  int requestManualBattleEnd(int mapId, engine::Array* uids, bool win);
  int requestLevelRush(int mapId, bool useCoin);
  int requestBattleDrawInfo();
  int requestBattleDraw(bool useCoin);
  int requestGiveUpBattleDraw();
  int requestNormalRecords(int mapId);
  int requestLadderRecords(int maxRecordId);
  int requestActList();
  int requestActDetailInfo(int actId);
  int requestInfinityInfo();
  int requestInfinityPromote();
  int requestInfinityReset();
  int requestInfinityTopRanks();
  int requestInfinityTopHistory();

  // ---- Requests: ladder, friends, chat, mail, quests and gifts ----
  int requestLadderInfo();
  int requestLadderEnemy();
  int requestLadderStartBattle(int enemyId, engine::Dictionary* group);
  int requestLadderSaveCardGroup(engine::Dictionary* group, int leaderUid);
  int requestLadderRanks();
  int requestLadderClearCD();
  int requestLadderBuyPlayCount();
  int requestFriendList();
  int requestTempFriendList();
  int requestAssistantList(bool useMoney);
  int requestFindUserByName(const std::string& nick);
  int requestFindUserByCode(const std::string& code);
  int requestApplyFriend(int friendId);
  int requestAcceptFriend(int friendId);
  int requestDeleteFriend(int friendId);
  int requestSendFriendStrength(int friendId);
  int requestSendAllFriendStrength();
  int requestRecvFriendStrength(int friendId);
  int requestChallengeCloseFriend(int friendId, engine::Dictionary* group);
  int requestGlobalChat(const std::string& message);
  int requestPrivateChat(const std::string& message, const std::string& target);
  int requestChatHistory(int globalChatId, int privateChatId);
  int requestMails();
  int requestReadMail(int mailId);
  int requestGainMailReward(int mailId);
  int requestDeleteMail(int mailId);
  int requestGetQuestList();
  int requestGainQuestReward(int qId);
  int requestRefreshRandomQuest();
  int requestGiftList();
  int requestGainGiftReward(int type);
  int requestSignIn(bool useCoin);
  int requestOpenServerActList();
  int requestOpenServerActGainRewards(int actId);

  // ---- Requests: operator test routes (sent by no screen) ----
  int requestAddQuestScore(int count);
  int requestAddVipExp(int count);
  int requestAddTmedal(int count);
  int requestAddCmedal(int count);
  int requestAddHonor(int count);
  int requestAddCard(int cardId, int count);
  int requestPlayerAddItem(int itemId, int count);
  int requestPlayerAddMoney(int money);
  int requestPlayerAddCoin(int coin);
  int requestPlayerAddExp(int exp);
  int requestPlayerAddStrength(int strength);
  int requestPlayerAddFriendPoint(int friendPoint);
  int requestPlayerAddUslFragment(int universalFragment);
  int requestChangePlayerLevel(int level);
  int requestQuestComplete(int qId);
  int requestGiftComplete(int gid);
  int requestServerActComplete(int actId);
  int requestClearDailyData();
  int requestPlayerCompleteAllMaps();
  int requestPlayerOpenAllMaps();
  int requestSendSysMail(const std::string& title, const std::string& content, const std::string& deleteDate);
  int requestSendSysMailWithPackage(const std::string& title, const std::string& content,
                                    const std::string& deleteDate, int item1, int count1, int item2, int count2,
                                    int item3, int count3);
  int requestSendMail(const std::string& nick, const std::string& title, const std::string& content,
                      const std::string& deleteDate);
  int requestSendMailWithPackage(const std::string& nick, const std::string& title, const std::string& content,
                                 const std::string& deleteDate, int item1, int count1, int item2, int count2,
                                 int item3, int count3);

  // ---- Reply handlers (called with the reply, or null when it failed) ----
  void responseEnterGate(engine::Ref* object);
  void responseEnterConnector(engine::Ref* object);
  void responseEntryLumoConnector(engine::Ref* object);
  void responseEnterLogicServer(engine::Ref* object);
  void responseChangePassword(engine::Ref* object);
  void responseBindEmail(engine::Ref* object);
  void responseChangeNickname(engine::Ref* object);
  void responseRandomNickname(engine::Ref* object);
  void responseInviteCode(engine::Ref* object);
  void responseTime(engine::Ref* object);
  void responseSNSShare(engine::Ref* object);
  void responseAppRate(engine::Ref* object);
  void responsePlayerInfo(engine::Ref* object);
  void responseBuyStrength(engine::Ref* object);
  void responseBuyLimit(engine::Ref* object);
  void responseLuckyInfo(engine::Ref* object);
  void responseInquiryShow(engine::Ref* object);
  void responseInquiryComplete(engine::Ref* object);
  void responseGainMyProduceMoney(engine::Ref* object);
  void responseSNSBalance(engine::Ref* object);
  void responseClientAction(engine::Ref* object);
  void responseExchange(engine::Ref* object);
  void responseTutorialComplete(engine::Ref* object);
  void responseTutorialBranchComplete(engine::Ref* object);
  void onGMPlayerDataChange(engine::Ref* object);
  void responseAllCardInfo(engine::Ref* object);
  void responseDrawCard(engine::Ref* object);
  void responseCardAddExp(engine::Ref* object);
  void responseCardsSell(engine::Ref* object);
  void responseCardEvo(engine::Ref* object);
  void responseLockCard(engine::Ref* object);
  void responseSaveCardGroup(engine::Ref* object);
  void responseSaveUsingCardGroup(engine::Ref* object);
  void responseHandbook(engine::Ref* object);
  void responseBagInfo(engine::Ref* object);
  void responseBuyItem(engine::Ref* object);
  void responseCompositeItem(engine::Ref* object);
  void responseFragmentList(engine::Ref* object);
  void responseCompositeCardFrag(engine::Ref* object);
  void responseCompositeItemFrag(engine::Ref* object);
  void responseShopInfo(engine::Ref* object);
  void responseShopRefresh(engine::Ref* object);
  void responseShopBuyItem(engine::Ref* object);
  void responseIapList(engine::Ref* object);
  void responseIapVerify(engine::Ref* object);
  void responseIapCanBuyMonthCard(engine::Ref* object);
  void responseMonthCardRemainDays(engine::Ref* object);
  void responseMapInfo(engine::Ref* object);
  void responseLevelInfo(engine::Ref* object);
  void responseBuyMapCount(engine::Ref* object);
  void responseStarReward(engine::Ref* object);
  void responseNormalBattleStart(engine::Ref* object);
  void responseNormalBattleEnd(engine::Ref* object);
  void responseLevelRush(engine::Ref* object);
  void responseManualBattleBegin(engine::Ref* object);
  void responseManualBattleEnd(engine::Ref* object);
  void responseBattleDrawInfo(engine::Ref* object);
  void responseBattleDraw(engine::Ref* object);
  void responseGiveUpBattleDraw(engine::Ref* object);
  void responseRecords(engine::Ref* object);
  void responseActList(engine::Ref* object);
  void responseActDetailInfo(engine::Ref* object);
  void responseInfinityInfo(engine::Ref* object);
  void responseInfinityReset(engine::Ref* object);
  void responseInfinityPromote(engine::Ref* object);
  void responseInfinityTopRanks(engine::Ref* object);
  void responseInfinityTopHistory(engine::Ref* object);
  void responseLadderInfo(engine::Ref* object);
  void responseLadderEnemy(engine::Ref* object);
  void responseLadderStartBattle(engine::Ref* object);
  void responseLadderRanks(engine::Ref* object);
  void responseLadderSaveCardGroup(engine::Ref* object);
  void responseLadderClearCD(engine::Ref* object);
  void responseLadderBuyPlayCount(engine::Ref* object);
  void responseFriendList(engine::Ref* object);
  void responseTempFriendList(engine::Ref* object);
  void responseAssistantList(engine::Ref* object);
  void responseFindUserByCode(engine::Ref* object);
  void responseFindUserByName(engine::Ref* object);
  void responseApplyFriend(engine::Ref* object);
  void responseAcceptFriend(engine::Ref* object);
  void responseDeleteFriend(engine::Ref* object);
  void responseSendFriendStrength(engine::Ref* object);
  void responseSendAllFriendStrength(engine::Ref* object);
  void responseRecvFriendStrength(engine::Ref* object);
  void responseChallengeCloseFriend(engine::Ref* object);
  void responseChatHistory(engine::Ref* object);
  void responseGlobalChat(engine::Ref* object);
  void responsePrivateChat(engine::Ref* object);
  void responseMails(engine::Ref* object);
  void responseReadMail(engine::Ref* object);
  void responseGainMailReward(engine::Ref* object);
  void responseDeleteMail(engine::Ref* object);
  void responseGetQuestList(engine::Ref* object);
  void responseRefreshRandomQuest(engine::Ref* object);
  void responseGainQuestReward(engine::Ref* object);
  void responseGiftList(engine::Ref* object);
  void responseGainGiftReward(engine::Ref* object);
  void responseSignIn(engine::Ref* object);
  void responseOpenServerActList(engine::Ref* object);
  void responseOpenServerActGainRewards(engine::Ref* object);

  // ---- Push handlers (called with the push body, possibly null) ----
  void onEventGlobalChat(engine::Ref* object);
  void onEventPrivateChat(engine::Ref* object);
  void onEventNotice(engine::Ref* object);
  void onEventQuestComplete(engine::Ref* object);
  void onEventOpenServerActChange(engine::Ref* object);
  void onEventItemChange(engine::Ref* object);
  void onEventGiftChange(engine::Ref* object);
  void onEventAddStrength(engine::Ref* object);
  void onEventLevelUp(engine::Ref* object);
  void onEventMoneyChange(engine::Ref* object);
  void onEventAddGem(engine::Ref* object);
  void onEventFriendPointChange(engine::Ref* object);
  void onEventHonorChange(engine::Ref* object);
  void onEventCourageMedalChange(engine::Ref* object);
  void onEventTriumphMedalChange(engine::Ref* object);
  void onEventUslFragmentChange(engine::Ref* object);
  void onEventAddLucky(engine::Ref* object);
  void onEventAddDrawLucky(engine::Ref* object);
  void onEventVipLvUp(engine::Ref* object);

  // Read directly by the scene frame's reconnect watchdog.
  int reconnectCount = 0;

 private:
  NetManager();
  ~NetManager() override;
  void initResponseAndEventMap();
  void processConnect(engine::Dictionary* result);
  void processRequest(engine::Dictionary* result);
  void processEvent(engine::Dictionary* result);
  void forget(int id);
  void registerPassportHandlers();
  void sendPassportRequest(const char* path, bool post, engine::Dictionary* body);
  void postPassportFailure(const std::string& path);
  // The shared end of a won battle: before values, the player record, the
  // after values and the settlement record.
  void settleBattle(engine::Dictionary* reply);
  int requestAddSth(int itemId, int count);
  int requestTestMail(const char* route, const std::string* nick, const std::string& title,
                      const std::string& content, const std::string& deleteDate, const int (*items)[2], int itemCount);

  std::string passportUrl;
  int connectorPhase = 0;
  std::map<std::string, HandlerSlot> m_httpHandlers;
  std::map<std::string, HandlerSlot> m_responseHandlers;
  std::map<std::string, HandlerSlot> m_eventHandlers;
  engine::Dictionary* sendedMsgs = nullptr;
  engine::Array* failedMsgs = nullptr;
  std::map<int, float> msgWaitTimes;
  bool reconnecting = false;
  // Ids already answered with the local time-out reply; a late real reply to
  // one of the once-only routes (battle start and end) reaches no handler.
  std::set<int> answeredLocally;
  // Set by the passport handler that just ran (see the handlers above).
  bool m_httpReplyUsable = false;
  // The passport requests whose replies are still wanted (alive while in
  // flight: the client holds them).
  std::set<const void*> m_passportInFlight;
};

// The sent parameters as observers may see them: a copy without passwords,
// open keys, pay tokens and login tokens (null for null).
engine::Dictionary* requestEchoWithoutSecrets(engine::Dictionary* params);
// True for the routes whose reply must act once per battle.
bool gIsOncePerBattleRoute(const std::string& route);

// False for the chat routes, the connector entries and the gate query, whose
// resend after a reconnect would be wrong or pointless.
bool gIsMsgNeedResend(const std::string& route);
// Posts the local time-out reply (code -9999, "MSG_CLIENT_TIMEOUT") for a request.
void broadcastFakeMsgResponse(int id, const std::string& route, engine::Dictionary* params);

// NetManager: the only door to the game server. It sends requests (keeping
// each until its reply or its 20-second time-out), keeps the sends that
// failed for a resend after a reconnect, drives the gate and connector
// phases, and dispatches every connect result, reply and push to its handler
// and then to the notification named after its route.
//
// Handler slots: the tables hold every route and push with the name of its
// reply or push handler. A slot whose handler body is not written yet is
// "no handler yet": dispatch treats it exactly like a filled slot (code test,
// "notify_msgerror", route notification) but calls nothing.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
class HttpClient;
class HttpResponse;
}  // namespace engine

class NetManager : public engine::Ref {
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

  // World and private chat lines (NetChatRequests.cpp): filtered, then the
  // Base64 of the UTF-8 bytes; -1 when the line cannot be sent.
  int requestGlobalChat(const std::string& message);
  int requestPrivateChat(const std::string& message, const std::string& target);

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

  std::string passportUrl;
  int connectorPhase = 0;
  std::map<std::string, HandlerSlot> m_httpHandlers;
  std::map<std::string, HandlerSlot> m_responseHandlers;
  std::map<std::string, HandlerSlot> m_eventHandlers;
  engine::Dictionary* sendedMsgs = nullptr;
  engine::Array* failedMsgs = nullptr;
  std::map<int, float> msgWaitTimes;
  bool reconnecting = false;
  // Set by the passport handler that just ran (see the handlers above).
  bool m_httpReplyUsable = false;
};

// False for the chat routes, the connector entries and the gate query, whose
// resend after a reconnect would be wrong or pointless.
bool gIsMsgNeedResend(const std::string& route);
// Posts the local time-out reply (code -9999, "MSG_CLIENT_TIMEOUT") for a request.
void broadcastFakeMsgResponse(int id, const std::string& route, engine::Dictionary* params);

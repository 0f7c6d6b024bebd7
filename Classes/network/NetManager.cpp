/*
 * Sends requests through PomeloWrapper and turns what comes back into handler calls and
 * notifications. request() records a message in sendedMsgs and its age in msgWaitTimes under one
 * id; a reply, a time-out in update() or a reset() removes both. Incoming messages arrive at
 * onReceiveMsgFromServer(), which sorts them by type into processConnect(), processRequest() and
 * processEvent(). Requests given up by update() are answered with a made-up time-out reply, and
 * their ids go into answeredLocally so that a late real reply can be recognised. connectorPhase
 * tells whether a connect result belongs to the gate (0) or the connector (1).
 */
#include "network/NetManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "data/model/CardBagData.h"
#include "data/model/UserData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "network/AccountUtil.h"
#include "network/PomeloWrapper.h"
#include "network/ZRNetMsg.h"
#include "platform/AppUtilJni.h"

using engine::Dictionary;
using engine::Ref;

namespace {

constexpr const char* kTimeoutCode = "-9999";  // kMsgCodeClientTimeout
constexpr const char* kTimeoutMessage = "MSG_CLIENT_TIMEOUT";
constexpr int kTypeConnect = 0;
constexpr int kTypeResponse = 1;
constexpr int kTypeEvent = 3;

void post(const std::string& name, Ref* object = nullptr) {
  engine::NotificationCenter::getInstance()->postNotification(name, object);
}

// Integer-valued members arrive as Integer objects from the wrapper and as
// text from JSON; a missing member reads as the fallback.
long long integerOf(Dictionary* dict, const char* key, long long fallback) {
  Ref* value = dict ? dict->objectForKey(std::string(key)) : nullptr;
  if (auto* integer = dynamic_cast<engine::Integer*>(value)) return integer->getValue();
  if (auto* text = dynamic_cast<engine::String*>(value)) return text->int64Value();
  return fallback;
}

// The reply's "code" as an integer; false when it is missing or not a whole
// number, so that "0abc" never passes for success.
bool codeOf(Ref* response, long long& code) {
  auto* dict = dynamic_cast<Dictionary*>(response);
  auto* text = dict ? dynamic_cast<engine::String*>(dict->objectForKey(std::string("code"))) : nullptr;
  if (!text || text->length() == 0) return false;
  char* end = nullptr;
  // strtoll() sets errno on overflow but does not clear it, so a stale value would fail a good
  // code. With "0abc" end stops at the a and the check below refuses it.
  errno = 0;
  code = std::strtoll(text->getCString(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

Dictionary* msgIdDict(Ref* id, Ref* route) {
  auto* dict = Dictionary::create();
  if (id) dict->setObject(id, "msgid");
  if (route) dict->setObject(route, "route");
  return dict;
}

}  // namespace

bool gIsOncePerBattleRoute(const std::string& route) {
  static const char* const kOnce[] = {
      "gamelogic.battleHandler.startBattle2StepBegin2", "gamelogic.battleHandler.startBattle2StepEnd2",
      "gamelogic.battleHandler.startBattleByHandBegin", "gamelogic.battleHandler.startBattleByHandEnd",
      "gamelogic.battleHandler.levelRush", "gamelogic.ladderHandler.startBattle",
      "gamelogic.friendHandler.challengeCloseFriend"};
  for (const char* once : kOnce) {
    if (route == once) return true;
  }
  return false;
}

Dictionary* requestEchoWithoutSecrets(Dictionary* params) {
  if (!params) return nullptr;
  static const char* const kSecrets[] = {"pwd",     "pwdRepeat", "oldPwd",    "newPwd", "newPwdRepeat",
                                         "password", "openkey",  "pay_token", "token"};
  // The secrets are taken out of a copy, so the parameters of the stored message stay as they
  // were.
  Dictionary* copy = Dictionary::createWithDictionary(params);
  for (const char* key : kSecrets) copy->removeObjectForKey(std::string(key));
  return copy;
}

// request() asks this when a send fails: only messages on routes not listed here are kept in
// failedMsgs.
bool gIsMsgNeedResend(const std::string& route) {
  static const char* const kNeverResent[] = {
      "gamelogic.chatHandler.globalChat", "gamelogic.chatHandler.privateChat", "connector.entryHandler.LumoEntry",
      "connector.entryHandler.entry", "gate.gateHandler.queryEntry"};
  for (const char* never : kNeverResent) {
    if (route == never) return false;
  }
  return true;
}

// Builds a result in the shape of a real reply. Status is 0 and the failure sits in the code, so
// isMsgSuccess() is false and getLogicErrorCode() gives -9999. It is posted directly to observers
// without going through processRequest(), so registered response handlers do not run for it.
void broadcastFakeMsgResponse(int id, const std::string& route, Dictionary* params) {
  auto* response = Dictionary::create();
  response->setObject(engine::String::create(kTimeoutCode), "code");
  response->setObject(engine::String::create(kTimeoutMessage), "codeMsg");
  auto* result = Dictionary::create();
  result->setObject(engine::Integer::create(0), "status");
  result->setObject(response, "response");
  if (params) result->setObject(requestEchoWithoutSecrets(params), "request");
  result->setObject(engine::String::create(route), "route");
  result->setObject(engine::Integer::create(id), "id");
  result->setObject(engine::Integer::create(kTypeResponse), "type");
  post(route, result);
  post("notify_responseMsg", msgIdDict(engine::Integer::create(id), engine::String::create(route)));
}

NetManager* NetManager::getInstance() {
  static NetManager* instance = new NetManager;
  return instance;
}

NetManager::NetManager() {
  connectorPhase = 0;
  // The collection's group saves go out through this manager.
  CardBagData::setSyncTarget(this);
  engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&NetManager::onReceiveMsgFromServer),
                                                         PomeloWrapper::kNetworkNotification);
  // The manager's own reference keeps the two containers alive until the destructor releases them.
  sendedMsgs = Dictionary::create();
  sendedMsgs->retain();
  failedMsgs = engine::Array::create();
  failedMsgs->retain();
  initResponseAndEventMap();
}

NetManager::~NetManager() {
  engine::NotificationCenter::getInstance()->removeAllObservers(this);
  engine::safeRelease(sendedMsgs);
  engine::safeRelease(failedMsgs);
}

int NetManager::request(const char* route, Dictionary* params) {
  if (!route) return -1;
  if (!params) params = Dictionary::create();
  ZRNetMsg* msg = ZRNetMsg::create();
  msg->setData(params);
  msg->setRoute(route);

  int id = PomeloWrapper::getInstance()->request(route, params);
  // A send that failed has no id, so it is not timed or answered locally; the caller learns of it
  // from the -1.
  if (id < 0) {
    if (gIsMsgNeedResend(route)) failedMsgs->addObject(msg);
    return -1;
  }
  post("notify_requestMsg", msgIdDict(engine::Integer::create(id), engine::String::create(route)));
  // Both maps are filled together: update() walks the wait times and reset() walks the messages,
  // so an id in one alone would be missed by the other.
  sendedMsgs->setObject(msg, static_cast<intptr_t>(id));
  msgWaitTimes[id] = 0.0f;
  return id;
}

void NetManager::forget(int id) {
  sendedMsgs->removeObjectForKey(static_cast<intptr_t>(id));
  msgWaitTimes.erase(id);
}

void NetManager::update(float dt) {
  // Ids are gathered first, because forget() erases from msgWaitTimes, and observers may clear it
  // through reset(), either of which would break the loop over it.
  std::vector<int> expired;
  for (auto& entry : msgWaitTimes) {
    entry.second += dt;
    if (entry.second > kRequestTimeout) expired.push_back(entry.first);
  }
  for (int id : expired) {
    // Kept alive across the posts: an observer may send or reset meanwhile.
    auto* msg = dynamic_cast<ZRNetMsg*>(sendedMsgs->objectForKey(static_cast<intptr_t>(id)));
    if (msg) {
      msg->retain();
      // Forgotten before the post, so a reset() from an observer finds no entry and does not
      // answer the same id twice.
      forget(id);
      answeredLocally.insert(id);
      broadcastFakeMsgResponse(id, msg->getRoute(), msg->getData());
      msg->release();
    } else {
      forget(id);
    }
  }
}

int NetManager::connectGate() {
  AccountUtil* account = AccountUtil::getInstance();
  std::string host = account->getServerIp();
  if (PomeloWrapper::getInstance()->connect(host.c_str(), account->getServerPort()) != 0) return -1;
  // Set only once connect() has accepted the attempt; a refusal leaves the phase unchanged.
  // processConnect() reads it to announce the result as the gate's.
  connectorPhase = 0;
  answeredLocally.clear();  // a new client numbers its requests afresh
  return 0;
}

int NetManager::login() { return connectGate(); }

int NetManager::connectConnector(const char* host, int port) {
  if (PomeloWrapper::getInstance()->connect(host, port) != 0) return -1;
  connectorPhase = 1;
  answeredLocally.clear();
  return 0;
}

void NetManager::disconnect() {
  PomeloWrapper::getInstance()->disconnect();
  reconnecting = false;
}

void NetManager::reset() {
  connectorPhase = 0;
  cancelPassportRequests();
  // The client goes with everything it still has queued: no reply of the
  // session being reset reaches an observer after the local answers below.
  PomeloWrapper::getInstance()->destroyClient();
  failedMsgs->removeAllObjects();
  reconnectCount = 0;
  reconnecting = false;

  struct Pending {
    int id;
    ZRNetMsg* msg;
  };
  // Messages are copied out and retained, since emptying sendedMsgs drops its references. The maps
  // are cleared before the answers go out, so a request an observer sends in reply is recorded and
  // not wiped.
  std::vector<Pending> pending;
  for (const engine::DictElement& element : sendedMsgs->elements()) {
    auto* msg = dynamic_cast<ZRNetMsg*>(element.object);
    if (!msg) continue;
    msg->retain();
    pending.push_back({static_cast<int>(element.intKey), msg});
  }
  sendedMsgs->removeAllObjects();
  msgWaitTimes.clear();
  answeredLocally.clear();
  for (const Pending& p : pending) {
    broadcastFakeMsgResponse(p.id, p.msg->getRoute(), p.msg->getData());
    p.msg->release();
  }
}

bool NetManager::isMsgSuccess(Dictionary* result) {
  if (!result) return false;
  // An event has no code to check and counts as success by its type alone. For the rest, a missing
  // status reads as -1 and so fails.
  if (integerOf(result, "type", -1) == kTypeEvent) return true;
  if (integerOf(result, "status", -1) != 0) return false;
  long long code = 0;
  return codeOf(result->objectForKey(std::string("response")), code) && code == 0;
}

bool NetManager::isLogicServerEntry(Dictionary* result) {
  return isMsgSuccess(result) && holdsPlayerRecords(WireValue::dictForKey(result, "response"));
}

bool NetManager::holdsPlayerRecords(const Dictionary* response) {
  return UserData::isRecord(WireValue::dictForKey(response, "userdata")) &&
         WireValue::dictForKey(response, "playerdata") != nullptr;
}

// 1 stands for any reply without a usable code. Unlike isMsgSuccess() it ignores status, so a
// reply with status 1 and code "0" gives 0 here but is no success there.
int NetManager::getLogicErrorCode(Dictionary* result) {
  if (!result) return 1;
  if (integerOf(result, "type", -1) == kTypeEvent) return 0;
  Ref* response = result->objectForKey(std::string("response"));
  if (!response) return 1;
  long long code = 0;
  // A reply without a usable code is no answer at all, like one without a response.
  if (!codeOf(response, code)) return 1;
  // A code such as 3000000000 does not fit an int and would change value in the cast.
  if (code > INT_MAX || code < INT_MIN) return 1;
  return static_cast<int>(code);
}

bool NetManager::isNetworkOK() { return isNetworkOK_JNI(); }
bool NetManager::isSocketDisconnect() { return PomeloWrapper::getInstance()->isDisconnect(); }
bool NetManager::isSocketWorking() { return PomeloWrapper::getInstance()->isConnectWorking(); }

bool NetManager::checkReconnect() {
  // Counted before the checks, so an attempt while offline uses one up as well. The count returns
  // to 0 on a successful reconnect or in reset().
  reconnectCount += 1;
  if (!isNetworkOK() || reconnectCount > kMaxReconnects) return false;
  if (PomeloWrapper::getInstance()->reconnect() != 0) return false;
  // Set before the update() below, whose added time of twice the limit lifts even a wait of 0 past
  // it and so expires every pending request.
  reconnecting = true;
  // Everything still pending belonged to the lost connection: answer it now.
  update(2 * kRequestTimeout);
  // Those ids belonged to the old client; the new one numbers afresh.
  answeredLocally.clear();
  return true;
}

void NetManager::onReceiveMsgFromServer(Ref* object) {
  auto* result = dynamic_cast<Dictionary*>(object);
  if (!result) return;
  switch (integerOf(result, "type", -1)) {
    case kTypeConnect:
      processConnect(result);
      break;
    case kTypeResponse:
      processRequest(result);
      break;
    case kTypeEvent:
      processEvent(result);
      break;
    default:
      break;
  }
}

void NetManager::processConnect(Dictionary* result) {
  bool ok = integerOf(result, "status", -1) == 0;
  if (connectorPhase == 0) {
    if (ok) {
      post("notify_gate_success");
      registerGateEvents();
    } else {
      post("notify_gate_fail");
    }
    return;
  }
  if (ok) {
    registerConnectorEvents();
    post("notify_connector_success");
    if (reconnecting) {
      reconnecting = false;
      reconnectCount = 0;
      post("notify_connector_reconnect_success");
    }
  } else {
    post("notify_connector_fail");
    if (reconnecting) {
      // Cleared before the post, so an observer that calls checkReconnect() at once keeps the flag
      // it sets. reconnectCount is left as it is, so failures in a row add up to the limit.
      reconnecting = false;
      post("notify_connector_reconnect_fail");
    }
  }
}

void NetManager::processRequest(Dictionary* result) {
  // Kept for the whole dispatch: observers may reset or resend meanwhile.
  result->retain();
  Ref* idObject = result->objectForKey(std::string("id"));
  auto* routeObject = dynamic_cast<engine::String*>(result->objectForKey(std::string("route")));
  long long id = integerOf(result, "id", 0);
  bool late = false;
  if (idObject && id > 0 && id <= INT_MAX) {
    post("notify_responseMsg", msgIdDict(idObject, routeObject));
    forget(static_cast<int>(id));
    // If update() answered request 12 itself, 12 is in the set: erase() returns 1, late is true
    // and the mark is used up.
    late = answeredLocally.erase(static_cast<int>(id)) > 0;
  }
  // Observers and handlers never see the secrets that were sent.
  if (auto* sent = dynamic_cast<Dictionary*>(result->objectForKey(std::string("request")))) {
    result->setObject(requestEchoWithoutSecrets(sent), "request");
  }
  // The screen already took the time-out reply as a failure and may have
  // resent: a late answer to a battle start or end must not start a second
  // battle or settle one twice, so it goes to neither handler nor observers.
  if (late && routeObject && gIsOncePerBattleRoute(routeObject->getString())) {
    result->release();
    return;
  }
  Ref* response = result->objectForKey(std::string("response"));
  // A reply with another status or no response skips the handlers and goes to the observers alone.
  if (routeObject && integerOf(result, "status", -1) == 0 && response) {
    auto it = m_responseHandlers.find(routeObject->getString());
    // notify_msgerror depends on a slot being registered, even one with an empty handler; a route
    // without one posts no error notice.
    if (it != m_responseHandlers.end()) {
      Handler handler = it->second.handler;  // a copy: the handler may re-register
      long long code = 0;
      auto* responseDict = dynamic_cast<Dictionary*>(response);
      if (!responseDict || !codeOf(response, code) || code != 0) {
        // Null tells a handler that the request failed, so handlers must accept it.
        if (handler) handler(nullptr);
        auto* error = Dictionary::create();
        error->setObject(response, "response");
        error->setObject(routeObject, "route");
        post("notify_msgerror", error);
      } else {
        if (Ref* request = result->objectForKey(std::string("request"))) responseDict->setObject(request, "request");
        if (handler) handler(responseDict);
      }
    }
  }
  // Observers of the route get success and failure alike, after the handler, and have to check the
  // result themselves.
  if (routeObject) post(routeObject->getString(), result);
  result->release();
}

void NetManager::processEvent(Dictionary* result) {
  result->retain();
  auto* nameObject = dynamic_cast<engine::String*>(result->objectForKey(std::string("route")));
  if (nameObject && integerOf(result, "status", -1) == 0) {
    auto it = m_eventHandlers.find(nameObject->getString());
    if (it != m_eventHandlers.end() && it->second.handler) {
      Handler handler = it->second.handler;
      // Unlike a reply, an event's response is handed over with no code check and may be null.
      handler(result->objectForKey(std::string("response")));
    }
  }
  if (nameObject) post(nameObject->getString(), result);
  result->release();
}

void NetManager::registerResponse(const char* route, const std::string& name, Handler handler) {
  if (route) m_responseHandlers[route] = HandlerSlot{name, std::move(handler)};
}

void NetManager::registerResponse(const char* route, const std::string& name, MemberHandler handler) {
  // A null member pointer becomes an empty Handler, which the dispatch tests for, and not a lambda
  // that would call through null.
  registerResponse(route, name, handler ? Handler([this, handler](Ref* o) { (this->*handler)(o); }) : Handler());
}

void NetManager::registerEvent(const char* name, const std::string& handlerName, Handler handler) {
  if (name) m_eventHandlers[name] = HandlerSlot{handlerName, std::move(handler)};
}

void NetManager::registerEvent(const char* name, const std::string& handlerName, MemberHandler handler) {
  registerEvent(name, handlerName, handler ? Handler([this, handler](Ref* o) { (this->*handler)(o); }) : Handler());
}

void NetManager::registerHttpResponse(const char* path, const std::string& name, Handler handler) {
  if (path) m_httpHandlers[path] = HandlerSlot{name, std::move(handler)};
}

void NetManager::registerGateEvents() {
  PomeloWrapper* wrapper = PomeloWrapper::getInstance();
  for (const char* name : {"disconnect", "onKick", "timeout"}) wrapper->registerEvent(name);
}

void NetManager::registerConnectorEvents() {
  PomeloWrapper* wrapper = PomeloWrapper::getInstance();
  // Only names present in m_eventHandlers now are passed on; one registered later waits for the
  // next connector success.
  for (const auto& entry : m_eventHandlers) wrapper->registerEvent(entry.first.c_str());
}

void NetManager::onEventDisconnect(Ref*) {}
void NetManager::onEventKick(Ref*) {}
void NetManager::onEventTimeOut(Ref*) {}

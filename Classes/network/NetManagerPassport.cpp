// The network manager's passport client: six HTTPS requests with JSON bodies
// and one completion handler dispatching by the path kept with the request.
#include <cerrno>
#include <cstdlib>

#include "data/model/GameData.h"
#include "data/model/ResUpdateDataMgr.h"
#include "data/model/Servers.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Integer.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/String.h"
#include "network/AccountUtil.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "network/PassportSettings.h"
#include "platform/HardwareUtil.h"
#include "platform/PYLKManager.h"

using engine::Dictionary;

namespace {

constexpr const char* kLogTag = "passport";
// Starting value of the name in the own and messenger logins; a "serverName" in the reply replaces
// it, so a reply without one still stores an account.
constexpr const char* kDefaultServerName = "服务器";
// Own e-mail and device accounts have no SDK platform behind them.
constexpr int kOwnAccountRealPlatform = 1000;
// Credentials of the request body never reach the reply's observers.
const char* const kSecretKeys[] = {"password", "openkey", "pay_token"};

// The value goes on the wire as text, even for the numbers that callers pass through
// std::to_string.
void putText(Dictionary* d, const char* key, const std::string& value) {
  d->setObject(engine::String::create(value), key);
}
void putInt(Dictionary* d, const char* key, long long value) { d->setObject(engine::Integer::create(value), key); }

// The reply's "code" as a whole number; false when missing or not one.
bool replyCode(const Dictionary* reply, long long& code) {
  // The cast accepts a code only when the parsed reply holds it as a string object; any other type
  // counts as missing.
  auto* text = dynamic_cast<const engine::String*>(reply->objectForKey(std::string("code")));
  // An empty text must be caught here: strtoll would convert nothing, stop at the terminator and
  // so pass the test below as code 0.
  if (!text || text->length() == 0) return false;
  char* end = nullptr;
  // strtoll sets errno only on failure, so an old ERANGE would otherwise reject a good code.
  errno = 0;
  code = std::strtoll(text->getCString(), &end, 10);
  // The whole text must be used up: "200" gives 200, while "12x" stops at the x and is refused, as
  // is a number too large for long long.
  return errno == 0 && end && *end == '\0';
}

// The device fields shared by both registrations.
void putDevice(Dictionary* body) {
  // Both "os" and "platform" carry the same OS type number here, unlike the messenger login, which
  // sends a description as "os" and the caller's platform.
  putText(body, "deviceId", HardwareUtil::uniqueDeviceIdentifier());
  putText(body, "deviceType", HardwareUtil::getDeviceName() + ";" + HardwareUtil::getOSDesc());
  putInt(body, "os", HardwareUtil::getOSType());
  putInt(body, "platform", HardwareUtil::getOSType());
  putInt(body, "gameId", 0);
  body->setObject(PYLKManager::getVLogInfo(), "vlog");
}

// Stores an own account (e-mail, device, invite code): token, gate host,
// server id under idKey, port and name. False when a key is missing or a
// text is one the device cannot store.
bool storeOwnAccount(Dictionary* reply, const char* idKey) {
  // The server id key is a parameter because the replies differ: "sid" after a plain registration,
  // "serverId" after a login or an invite code registration.
  std::string token, host, name = kDefaultServerName;
  int serverId = 0, port = 0;
  if (!WireValue::readString(reply, "token", token) || !WireValue::readString(reply, "ip", host) ||
      !WireValue::readInt(reply, idKey, serverId) || !WireValue::readInt(reply, "port", port) || token.empty() ||
      host.empty()) {
    engine::logTag(kLogTag, "login reply without token, ip, %s or port: nothing stored", idKey);
    return false;
  }
  // The result is ignored on purpose, as the name is optional. A false from saveAccountInfo goes
  // back to the caller, so observers then get no object.
  WireValue::readString(reply, "serverName", name);
  return AccountUtil::getInstance()->saveAccountInfo("", token, serverId, name, host, port, kOwnAccountRealPlatform,
                                                     kOwnAccountRealPlatform);
}

// Any other code makes a handler return at once, storing nothing.
bool isCodeZero(engine::Ref* reply) {
  // A null reply also ends as false, since the cast of null gives null.
  auto* dict = dynamic_cast<Dictionary*>(reply);
  long long code = -1;
  return dict && replyCode(dict, code) && code == 0;
}

}  // namespace

// Fills the passport table with handlers that report through m_httpReplyUsable whether the reply
// could be used. It also overwrites a base URL set earlier with setPassportUrl.
void NetManager::registerPassportHandlers() {
  passportUrl = PassportSettings::getLumoPassportUrl();
  using Fn = bool (NetManager::*)(engine::Ref*);
  const std::pair<const char*, Fn> rows[] = {
      {"/user/login", &NetManager::responseHttpLogin},
      {"/user/Lumo/login", &NetManager::responseHttpLumoLogin},
      {"/server/list", &NetManager::responseHttpServerList},
      {"/user/register", &NetManager::responseHttpRegister},
      {"/user/registerByInviteCode", &NetManager::responseHttpCodeRegister},
      {"/config/list", &NetManager::responseHttpResCheck},
  };
  for (const auto& [path, fn] : rows) {
    // Registering replaces the whole slot, so the name already in the table is copied first and
    // handed back; a path without a slot gets an empty name.
    auto slot = m_httpHandlers.find(path);
    std::string name = slot != m_httpHandlers.end() ? slot->second.name : std::string();
    // The bool result has no place in the void Handler type, so the wrapper keeps it in the member
    // that onHttpRequestCompleted reads right after the call. The init-capture is needed because
    // C++17 can't capture a structured binding by name.
    registerHttpResponse(path, name, [this, fn = fn](engine::Ref* reply) { m_httpReplyUsable = (this->*fn)(reply); });
  }
}

void NetManager::requestResCheck(int version) {
  Dictionary* body = Dictionary::create();
  putText(body, "version", std::to_string(version));
  sendPassportRequest("/config/list", true, body);
}

// The only request without a body, so its reply gets no "request" echo.
void NetManager::requestServerList() { sendPassportRequest("/server/list", false, nullptr); }

void NetManager::requestLumoLogin(const std::string& openId, const std::string& openKey,
                                  const std::string& payToken, const std::string& pf, const std::string& pfKey,
                                  int serverId, int platform) {
  Dictionary* body = Dictionary::create();
  // "openid" and "platform" must keep these keys: responseHttpLumoLogin reads them back from the
  // echoed body, not from the server's own fields.
  putText(body, "openid", openId);
  putText(body, "openkey", openKey);
  putText(body, "pf", pf);
  putText(body, "pfkey", pfKey);
  putText(body, "pay_token", payToken);
  putText(body, "serverId", std::to_string(serverId));
  putText(body, "platform", std::to_string(platform));
  putText(body, "deviceId", HardwareUtil::uniqueDeviceIdentifier());
  putText(body, "deviceType", HardwareUtil::getDeviceName());
  putText(body, "os", HardwareUtil::getOSDesc());
  putText(body, "userip", HardwareUtil::getIpAddress());
  body->setObject(PYLKManager::getVLogInfo(), "vlog");
  sendPassportRequest("/user/Lumo/login", true, body);
}

void NetManager::requestLoginWithNameAndPwd(const std::string& email, const std::string& password) {
  Dictionary* body = Dictionary::create();
  putText(body, "email", email);
  putText(body, "password", password);
  body->setObject(PYLKManager::getVLogInfo(), "vlog");
  sendPassportRequest("/user/login", true, body);
}

void NetManager::requestRegister(int serverId) {
  Dictionary* body = Dictionary::create();
  // -1 means no server was chosen and leaves "sid" out; 3 sends it as the text "3".
  if (serverId != -1) putText(body, "sid", std::to_string(serverId));
  putDevice(body);
  sendPassportRequest("/user/register", true, body);
}

void NetManager::requestRegisterWithInviteCode(const std::string& inviteCode) {
  Dictionary* body = Dictionary::create();
  putText(body, "inviteCode", inviteCode);
  putDevice(body);
  sendPassportRequest("/user/registerByInviteCode", true, body);
}

void NetManager::sendPassportRequest(const char* path, bool post, Dictionary* body) {
  std::string why;
  // The check comes before anything is created or marked as in flight, so a refused request leaves
  // nothing to clean up and ends in one notification without object.
  if (!PassportSettings::isAcceptableUrl(passportUrl, &why)) {
    engine::logTag(kLogTag, "%s refused: %s", path, why.c_str());
    postPassportFailure(path);
    return;
  }
  engine::HttpClient* client = engine::HttpClient::getInstance();
  std::string caFile = PassportSettings::getCAFile();
  if (!caFile.empty()) client->setCAFile(caFile);
  engine::HttpRequest* request = engine::HttpRequest::create();
  request->setUrl(passportUrl + path);
  request->setRequestType(post ? engine::HttpRequest::Type::POST : engine::HttpRequest::Type::GET);
  request->setHeaders({"Content-Type: application/json; charset=utf-8"});
  if (body) {
    std::string text = JsonUtil::getStringFromCCObject(body);
    request->setRequestData(text.data(), text.size());
  }
  // The path travels with the request: a base URL changed meanwhile cannot
  // misroute its reply.
  request->setTag(path);
  request->setResponseCallback(this, engine::httpresponseSelector(&NetManager::onHttpRequestCompleted));
  // Marked before the send, so the completion handler finds the request however early it runs. The
  // address serves only as identity and is not dereferenced through this set.
  m_passportInFlight.insert(request);
  client->send(request);
}

// The path's notification without object, in the next frame, as a failed
// transfer would give it.
void NetManager::postPassportFailure(const std::string& path) {
  // The counter makes each timer key unique, so two refusals in one frame, say
  // "passport-refused-1" and "passport-refused-2", both get their notification.
  static int serial = 0;
  std::string key = "passport-refused-" + std::to_string(++serial);
  // Keeps the manager alive until the timer has fired. The matching release is the callback's last
  // step because it may destroy this object.
  retain();
  engine::Director::getInstance()->getScheduler()->schedule(
      [this, path, key](float) {
        engine::NotificationCenter::getInstance()->postNotification(path, nullptr);
        engine::Director::getInstance()->getScheduler()->unschedule(key, this);
        release();
      },
      this, 0.0f, 0, 0.0f, false, key);
}

void NetManager::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
  if (!response || !response->getHttpRequest()) return;
  engine::HttpRequest* request = response->getHttpRequest();
  const std::string path = request->getTag();
  // Erasing both tests and ends the in-flight state, before any observer runs. After
  // cancelPassportRequests the set lacks the request, so erase gives 0 and the reply is dropped
  // without a notification.
  if (m_passportInFlight.erase(request) == 0) {
    engine::logTag(kLogTag, "%s answered after it was given up: dropped", path.c_str());
    return;
  }
  engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
  if (response->getResponseCode() != 200) {
    engine::logTag(kLogTag, "%s failed: status %ld %s", path.c_str(), response->getResponseCode(),
                   response->getErrorBuffer().c_str());
    center->postNotification(path, nullptr);
    return;
  }
  const std::vector<char>& data = *response->getResponseData();
  // Valid JSON that is not an object, such as an array, also becomes null here and takes the
  // failure path below.
  auto* reply = data.empty() ? nullptr
                             : dynamic_cast<Dictionary*>(JsonUtil::getCCObjectFromString(data.data(), data.size()));
  long long code = 0;
  if (!reply || !replyCode(reply, code)) {
    engine::logTag(kLogTag, "%s failed: the reply is no JSON object with a code", path.c_str());
    center->postNotification(path, nullptr);
    return;
  }
  // The echo is parsed anew from the sent text, so removing the secrets changes only this copy. It
  // must be in place before the handler runs, and it replaces a "request" key the server may have
  // sent.
  const std::vector<char>& sent = request->getRequestData();
  if (!sent.empty()) {
    if (auto* echoed = dynamic_cast<Dictionary*>(JsonUtil::getCCObjectFromString(sent.data(), sent.size()))) {
      for (const char* key : kSecretKeys) echoed->removeObjectForKey(key);
      reply->setObject(echoed, "request");
    }
  }
  auto slot = m_httpHandlers.find(path);
  // A path without a slot ends here, with no notification.
  if (slot == m_httpHandlers.end()) return;
  // Reset for every reply, so an empty handler, or one that doesn't set the flag, still passes its
  // reply on and no result carries over from the previous one.
  m_httpReplyUsable = true;
  if (slot->second.handler) slot->second.handler(reply);
  // Posted after the handler, so observers find the account or list already stored. A reply with a
  // non-zero code is still passed on, letting them read the code; an unusable one looks like a
  // failed transfer.
  center->postNotification(path, m_httpReplyUsable ? reply : nullptr);
}

bool NetManager::responseHttpLogin(engine::Ref* reply) {
  // True here means "pass the reply on", not "logged in": a refusal such as code 5 stores nothing
  // but reaches the observers with its code.
  if (!isCodeZero(reply)) return true;
  return storeOwnAccount(static_cast<Dictionary*>(reply), "serverId");
}

bool NetManager::responseHttpRegister(engine::Ref* reply) {
  if (!isCodeZero(reply)) return true;
  return storeOwnAccount(static_cast<Dictionary*>(reply), "sid");
}

// Shares the login handler because this reply names the server id "serverId", not "sid" as the
// plain registration does.
bool NetManager::responseHttpCodeRegister(engine::Ref* reply) { return responseHttpLogin(reply); }

bool NetManager::responseHttpLumoLogin(engine::Ref* reply) {
  if (!isCodeZero(reply)) return true;
  auto* dict = static_cast<Dictionary*>(reply);
  Dictionary* request = WireValue::dictForKey(dict, "request");
  std::string host, openId, name = kDefaultServerName;
  int serverId = 0, port = 0, platform = 0;
  if (!WireValue::readString(dict, "host", host) || !WireValue::readInt(dict, "serverId", serverId) ||
      !WireValue::readInt(dict, "port", port) || !WireValue::readString(request, "openid", openId) ||
      !WireValue::readInt(request, "platform", platform) || host.empty() || openId.empty()) {
    engine::logTag(kLogTag, "messenger login reply without host, serverId, port or echoed open id: nothing stored");
    return false;
  }
  WireValue::readString(dict, "serverName", name);
  // The open id fills the token's place too, as this login reads no token from the reply. The
  // platform is the one sent with the request, where own accounts use kOwnAccountRealPlatform.
  return AccountUtil::getInstance()->saveAccountInfo(openId, openId, serverId, name, host, port, platform, platform);
}

bool NetManager::responseHttpResCheck(engine::Ref* reply) {
  if (!isCodeZero(reply)) return true;
  auto* dict = static_cast<Dictionary*>(reply);
  std::string latest;
  auto* version = dynamic_cast<engine::String*>(dict->objectForKey(std::string("clientVersion")));
  if (version) latest = version->getString();
  // A null version pointer tells parse that "clientVersion" was missing or no string, as distinct
  // from an empty text. The pointer refers to a local and is valid only during the call.
  GetGameData()->getResUpdateDataMgr()->parse(WireValue::arrayForKey(dict, "list"), version ? &latest : nullptr);
  return true;
}

bool NetManager::responseHttpServerList(engine::Ref* reply) {
  if (!isCodeZero(reply)) return true;
  engine::Array* list = WireValue::arrayForKey(static_cast<Dictionary*>(reply), "res");
  // Returning before parse leaves the servers already held untouched, and the false result makes
  // the notification carry no object.
  if (!list) {
    engine::logTag(kLogTag, "server list reply without \"res\": list kept");
    return false;
  }
  GetGameData()->getServers()->parse(list);
  return true;
}

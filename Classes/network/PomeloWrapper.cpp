#include "network/PomeloWrapper.h"

#include <arpa/inet.h>

#include <cstring>
#include <unordered_map>

#include "app/util/Lock.h"
#include "app/util/SmartLock.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Integer.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/String.h"
#include "network/JsonUtil.h"
#include "network/MsgEnvelope.h"
#include "network/PomeloMsg.h"
#include "network/pomelo/pomelo.h"

namespace {

// Live clients and the generation each was made with. The network thread
// looks its client up here for pushes; an entry goes only after the client's
// thread has ended, so a lookup never races a destroyed client. Like the lock,
// the map is never destroyed: a client still running while the process exits
// may look itself up after static destructors have run.
Lock* clientsLock() {
  static Lock* lock = new Lock;
  return lock;
}
std::unordered_map<pc_client_t*, uint64_t>& generations() {
  static auto* map = new std::unordered_map<pc_client_t*, uint64_t>;
  return *map;
}

void* generationAsData(uint64_t generation) { return reinterpret_cast<void*>(static_cast<uintptr_t>(generation)); }
uint64_t generationOfData(void* data) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data)); }

void cc_pomelo_on_connect_cb(pc_connect_t* req, int status) {
  PomeloWrapper::getInstance()->receiveMsg(kPomeloMsgConnect, status, 0, generationOfData(req->data), nullptr, nullptr,
                                           nullptr);
  pc_connect_req_destroy(req);
}

void cc_pomelo_on_request_cb(pc_request_t* req, int status, json_t* resp) {
  PomeloWrapper::getInstance()->receiveMsg(kPomeloMsgResponse, status, static_cast<int>(req->id),
                                           generationOfData(req->data), req->route, req->msg, resp);
  if (req->msg) json_decref(req->msg);
  pc_request_destroy(req);
}

void cc_pomelo_on_event_cb(pc_client_t* client, const char* event, void* data, int length) {
  // The client does not stop itself on a kick; the server has already let go.
  if (event && std::strcmp(event, "onKick") == 0) pc_client_disconnect(client);
  PomeloWrapper::getInstance()->receiveEvent(event, data, length, PomeloWrapper::generationOf(client));
}

// Strict dotted-decimal IPv4; inet_addr would take "garbage" as 255.255.255.255.
bool makeAddress(const char* host, int port, sockaddr_in& address) {
  std::memset(&address, 0, sizeof address);
  if (!host || port < 1 || port > 65535) return false;
  if (inet_pton(AF_INET, host, &address.sin_addr) != 1) return false;
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  return true;
}

}  // namespace

PomeloWrapper* PomeloWrapper::getInstance() {
  static PomeloWrapper* instance = new PomeloWrapper;
  return instance;
}

PomeloWrapper::PomeloWrapper() : m_replyLock(new Lock), m_eventLock(new Lock) {
  engine::Director::getInstance()->getScheduler()->schedule(
      engine::scheduleSelector(&PomeloWrapper::processInMainThread), this, 0.0f);
}

uint64_t PomeloWrapper::generationOf(pc_client_t* client) {
  SmartLock guard(clientsLock());
  auto it = generations().find(client);
  return it == generations().end() ? 0 : it->second;
}

int PomeloWrapper::connect(const char* host, int port) {
  sockaddr_in address;
  if (!makeAddress(host, port, address)) {
    engine::log("PomeloWrapper: refusing to connect to %s:%d", host ? host : "(null)", port);
    return -1;
  }
  destroyClient();

  m_client = pc_client_new();
  // The server's proto definitions are cached with the app's other files, not
  // in whatever folder the process happens to run in.
  const std::string& writable = engine::FileUtils::getInstance()->getWritablePath();
  if (engine::FileUtils::getInstance()->isDirectoryExist(writable)) {
    pc_client_set_proto_dir(m_client, writable.c_str());
  }
  uint64_t generation = ++m_generation;
  {
    SmartLock guard(clientsLock());
    generations()[m_client] = generation;
  }
  pc_connect_t* req = pc_connect_req_new(&address);
  m_host = host;
  m_port = port;
  if (!req) {
    pc_client_disconnect(m_client);
    return -1;
  }
  req->data = generationAsData(generation);
  if (pc_client_connect2(m_client, req, cc_pomelo_on_connect_cb) != 0) {
    pc_connect_req_destroy(req);
    pc_client_disconnect(m_client);
    return -1;
  }
  return 0;
}

int PomeloWrapper::request(const char* route, engine::Dictionary* params) {
  if (!m_client || !route) return -1;
  json_t* message = JsonUtil::getJsonFromCCObject(params);
  json_t* envelope = msgEncryption(message);
  if (message) json_decref(message);
  if (!envelope) return -1;

  pc_request_t* req = pc_request_new();
  req->data = generationAsData(m_generation);
  // The id is taken before the hand-off: the reply callback may free the record before pc_request returns.
  uint32_t id = 0;
  if (pc_request_with_id(m_client, req, route, envelope, cc_pomelo_on_request_cb, &id) != 0) {
    json_decref(envelope);
    pc_request_destroy(req);
    return -1;
  }
  return static_cast<int>(id);
}

void PomeloWrapper::registerEvent(const char* name) {
  if (m_client && name) pc_add_listener(m_client, name, cc_pomelo_on_event_cb);
}

void PomeloWrapper::disconnect() {
  if (m_client) pc_client_disconnect(m_client);
}

void PomeloWrapper::destroyClient() {
  if (!m_client) return;
  pc_client_t* client = m_client;
  m_client = nullptr;
  // What the old client still has queued for the main thread is dropped
  // with it, as a new connection's start drops it.
  ++m_generation;
  pc_client_disconnect(client);
  pc_client_destroy(client);
  SmartLock guard(clientsLock());
  generations().erase(client);
}

bool PomeloWrapper::isConnectWorking() { return m_client && pc_client_get_state(m_client) == PC_ST_WORKING; }

bool PomeloWrapper::isDisconnect() {
  if (!m_client) return true;
  int state = pc_client_get_state(m_client);
  return state == PC_ST_CLOSING || state == PC_ST_CLOSED;
}

int PomeloWrapper::reconnect() {
  if (!isDisconnect()) return 0;
  return connect(m_host.c_str(), m_port);
}

void PomeloWrapper::receiveMsg(int type, int status, int id, uint64_t generation, const char* route,
                               const json_t* request, const json_t* response) {
  auto* msg = new PomeloMsg(type, status, id, generation, route, request, response, 0);
  SmartLock guard(m_replyLock);
  m_replyQueue.push_back(msg);
}

void PomeloWrapper::receiveEvent(const char* name, void* body, int length, uint64_t generation) {
  auto* msg = new PomeloMsg(kPomeloMsgEvent, 0, 0, generation, name, nullptr, body, length);
  SmartLock guard(m_eventLock);
  m_eventQueue.push_back(msg);
}

size_t PomeloWrapper::queuedResults() {
  size_t count = 0;
  {
    SmartLock guard(m_replyLock);
    count += m_replyQueue.size();
  }
  SmartLock guard(m_eventLock);
  return count + m_eventQueue.size();
}

void PomeloWrapper::processInMainThread(float) {
  broadcast(m_replyQueue, m_replyLock);
  broadcast(m_eventQueue, m_eventLock);
}

void PomeloWrapper::broadcast(std::vector<PomeloMsg*>& queue, Lock* lock) {
  std::vector<PomeloMsg*> batch;
  {
    SmartLock guard(lock);
    batch.swap(queue);
  }
  for (PomeloMsg* msg : batch) {
    // Results of a replaced client are dropped: a new connect starts afresh.
    if (msg->getParam() != m_generation || m_generation == 0) continue;
    auto* dict = engine::Dictionary::create();
    dict->setObject(engine::Integer::create(msg->getType()), "type");
    dict->setObject(engine::Integer::create(msg->getStatus()), "status");
    dict->setObject(engine::Integer::create(msg->getId()), "id");
    if (!msg->getRoute().empty()) dict->setObject(engine::String::create(msg->getRoute()), "route");
    if (json_t* request = msg->getRequest()) {
      json_t* plain = msgDecryption(request);
      if (engine::Ref* object = JsonUtil::getCCObjectFromJson(plain)) dict->setObject(object, "request");
      if (plain != request) json_decref(plain);
    }
    if (json_t* response = msg->getResponse()) {
      json_t* plain = msgDecryption(response);
      if (engine::Ref* object = JsonUtil::getCCObjectFromJson(plain)) dict->setObject(object, "response");
      if (plain != response) json_decref(plain);
    } else if (!msg->getExtData().empty()) {
      const std::string& raw = msg->getExtData();
      if (engine::Ref* object = JsonUtil::getCCObjectFromString(raw.data(), raw.size())) {
        dict->setObject(object, "response");
      }
    }
    engine::NotificationCenter::getInstance()->postNotification(kNetworkNotification, dict);
  }
  for (PomeloMsg* msg : batch) delete msg;
}

// Requests and notifies: the hand-off from the caller's thread (a locked queue
// and the client's one wake-up handle) and their encoding and writing on the
// network thread.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc_client_impl.h"
#include "pc_map.h"

namespace {

// One counter for the whole process: ids never repeat across clients.
std::atomic<uint32_t> g_nextId{1};

// Queues the record for the network thread together with a private copy of the route. state_mutex
// stays held from the check of handles_open to uv_async_send, so check and use fall under one
// lock. It is taken before handoff_mutex; code that needs both must keep this order or risk a
// deadlock. On -1 nothing is queued and the record keeps its earlier route.
int handOff(pc_client_t* c, int type, void* record, const char* route, char** routeSlot, pc_transport_t** tpSlot) {
  uv_mutex_lock(&c->state_mutex);
  pc_transport_t* tp = c->transport;
  if (!tp || tp->state != PC_TP_ST_WORKING || !c->handles_open) {
    uv_mutex_unlock(&c->state_mutex);
    return -1;
  }
  char* copy = strdup(route);
  pc_handoff_t* node = static_cast<pc_handoff_t*>(std::calloc(1, sizeof(pc_handoff_t)));
  if (!copy || !node) {
    uv_mutex_unlock(&c->state_mutex);
    std::free(copy);
    std::free(node);
    return -1;
  }
  // A reused record gives up its old route here. Both slots must be filled before the node is
  // linked: from then on the network thread may run the callback, which may destroy the record.
  std::free(*routeSlot);
  *routeSlot = copy;
  *tpSlot = tp;
  node->type = type;
  node->req = record;
  uv_mutex_lock(&c->handoff_mutex);
  if (c->handoff_tail) {
    c->handoff_tail->next = node;
  } else {
    c->handoff_head = node;
  }
  c->handoff_tail = node;
  uv_mutex_unlock(&c->handoff_mutex);
  // libuv may merge several sends into one wake-up, which is why a drain takes the whole list and
  // not one node.
  uv_async_send(&c->wakeup);
  uv_mutex_unlock(&c->state_mutex);
  return 0;
}

// Detaches the list in one step, so it is walked with no lock held, and a callback that hands over
// another record adds it to a new list.
pc_handoff_t* takeHandoffs(pc_client_t* c) {
  uv_mutex_lock(&c->handoff_mutex);
  pc_handoff_t* list = c->handoff_head;
  c->handoff_head = c->handoff_tail = nullptr;
  uv_mutex_unlock(&c->handoff_mutex);
  return list;
}

void answerFailed(pc_handoff_t* node) {
  if (node->type == PC_REQUEST) {
    pc_request_t* req = static_cast<pc_request_t*>(node->req);
    if (req->cb) req->cb(req, -1, nullptr);
  } else {
    pc_notify_t* req = static_cast<pc_notify_t*>(node->req);
    if (req->cb) req->cb(req, -1);
  }
}

// Asked again on the network thread because the client may have stopped working between the
// hand-off and the drain.
bool canSend(pc_client_t* c) {
  uv_mutex_lock(&c->state_mutex);
  bool ok = c->state == PC_ST_WORKING && c->transport && c->transport->state == PC_TP_ST_WORKING;
  uv_mutex_unlock(&c->state_mutex);
  return ok;
}

void sendRequest(pc_client_t* c, pc_request_t* req) {
  if (!canSend(c)) {
    if (req->cb) req->cb(req, -1, nullptr);
    return;
  }
  pc_buf_t msg = c->encode_msg(c, req->id, req->route, req->msg);
  if (msg.len < 0) {
    if (req->cb) req->cb(req, -1, nullptr);
    return;
  }
  char key[24];
  pc_map_number_key(key, req->id);
  // Stored before the write so a reply can never find it missing.
  if (pc_map_set(c->requests, key, req) != 0) {
    c->encode_msg_done(c, msg);
    if (req->cb) req->cb(req, -1, nullptr);
    return;
  }
  // The record is not passed along: a request waits in the map under its id until the reply comes.
  int rc = pc__write_msg(c, msg, PC_WRITE_REQUEST, req->id, nullptr);
  if (rc != 0) {
    // Removed before the callback, which may destroy the record and would leave the map pointing
    // at freed memory.
    pc_map_del(c->requests, key);
    if (req->cb) req->cb(req, -1, nullptr);
  }
}

void sendNotify(pc_client_t* c, pc_notify_t* req) {
  if (!canSend(c)) {
    if (req->cb) req->cb(req, -1);
    return;
  }
  // A notify gets no reply, so it has no map entry and goes out with id 0, while the request
  // counter starts at 1.
  pc_buf_t msg = c->encode_msg(c, 0, req->route, req->msg);
  if (msg.len < 0) {
    if (req->cb) req->cb(req, -1);
    return;
  }
  int rc = pc__write_msg(c, msg, PC_WRITE_NOTIFY, 0, req);
  if (rc != 0 && req->cb) req->cb(req, -1);
}

}  // namespace

pc_request_t* pc_request_new() {
  // Zeroed memory leaves the route null, so a record that was never sent can still be destroyed.
  pc_request_t* req = static_cast<pc_request_t*>(std::calloc(1, sizeof(pc_request_t)));
  if (req) req->type = PC_REQUEST;
  return req;
}

void pc_request_destroy(pc_request_t* req) {
  if (!req) return;
  std::free(req->route);
  std::free(req);
}

pc_notify_t* pc_notify_new() {
  pc_notify_t* req = static_cast<pc_notify_t*>(std::calloc(1, sizeof(pc_notify_t)));
  if (req) req->type = PC_NOTIFY;
  return req;
}

void pc_notify_destroy(pc_notify_t* req) {
  if (!req) return;
  std::free(req->route);
  std::free(req);
}

int pc_request(pc_client_t* c, pc_request_t* req, const char* route, json_t* msg, pc_request_cb cb) {
  return pc_request_with_id(c, req, route, msg, cb, nullptr);
}

int pc_request_with_id(pc_client_t* c, pc_request_t* req, const char* route, json_t* msg, pc_request_cb cb,
                       uint32_t* id) {
  if (!c || !req || !route || !msg) return -1;
  int state = pc__state(c);
  if (state != PC_ST_WORKING) {
    pc_lib_log("Invalid client state to send request: %d\n", state);
    return -1;
  }
  req->cb = cb;
  // The number is used up even when the hand-off is then refused, so ids may have gaps.
  req->id = g_nextId.fetch_add(1);
  if (id) *id = req->id;
  req->client = c;
  req->msg = msg;
  req->type = PC_REQUEST;
  return handOff(c, PC_REQUEST, req, route, &req->route, &req->transport);
}

int pc_notify(pc_client_t* c, pc_notify_t* req, const char* route, json_t* msg, pc_notify_cb cb) {
  if (!c || !req || !route || !msg) return -1;
  int state = pc__state(c);
  if (state != PC_ST_WORKING) {
    pc_lib_log("Invalid client state to send notify: %d\n", state);
    return -1;
  }
  req->cb = cb;
  req->client = c;
  req->msg = msg;
  req->type = PC_NOTIFY;
  return handOff(c, PC_NOTIFY, req, route, &req->route, &req->transport);
}

void pc__drain_handoffs(pc_client_t* c) {
  pc_handoff_t* node = takeHandoffs(c);
  while (node) {
    pc_handoff_t* next = node->next;
    if (node->type == PC_REQUEST) {
      sendRequest(c, static_cast<pc_request_t*>(node->req));
    } else {
      sendNotify(c, static_cast<pc_notify_t*>(node->req));
    }
    // The node is separate from the record, so it is freed here even if the callback has already
    // destroyed the record.
    std::free(node);
    node = next;
  }
}

void pc__fail_handoffs(pc_client_t* c) {
  pc_handoff_t* node = takeHandoffs(c);
  while (node) {
    pc_handoff_t* next = node->next;
    answerFailed(node);
    std::free(node);
    node = next;
  }
}

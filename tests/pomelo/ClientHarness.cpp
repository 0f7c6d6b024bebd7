/*
 * Turns client callbacks into recorded events that a test can wait for. The callbacks copy what
 * they were given into an Event and add it to one shared recorder, whose mutex and condition
 * variable link the reporting thread with the waiting test. The senders parse a text body and pass
 * the matching callback, which releases the message and record once the outcome arrives. Events
 * pile up across clients until cleared, so waits count or match them.
 */
#include "ClientHarness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <uv.h>

#include <thread>

#include "pc_client_impl.h"
#include "pc_json.h"

namespace pctest {

// Stamps the calling thread over whatever the event held, so it must run on the callback's own
// thread.
void Recorder::add(Event e) {
  e.thread = std::this_thread::get_id();
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(std::move(e));
  cv_.notify_all();
}

std::vector<Event> Recorder::events() {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

// The predicate runs with the mutex held, so it must read the vector it is given; calling the
// recorder from inside it would deadlock.
bool Recorder::waitFor(const std::function<bool(const std::vector<Event>&)>& pred) {
  std::unique_lock<std::mutex> lock(mutex_);
  return cv_.wait_for(lock, zr::test::Deadline::kDefault, [&] { return pred(events_); });
}

bool Recorder::waitForCount(const std::string& kind, const std::string& name, size_t n) {
  return waitFor([&](const std::vector<Event>& events) {
    size_t count = 0;
    // Each match adds 1; an empty name matches every event of the kind.
    for (const Event& e : events) count += e.kind == kind && (name.empty() || e.name == name);
    return count >= n;
  });
}

std::vector<Event> Recorder::of(const std::string& kind, const std::string& name) {
  std::vector<Event> out;
  // Works on a copy taken under the lock, so new events can arrive meanwhile.
  for (const Event& e : events()) {
    if (e.kind == kind && (name.empty() || e.name == name)) out.push_back(e);
  }
  return out;
}

void Recorder::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.clear();
}

Recorder& recorder() {
  static Recorder r;
  return r;
}

std::string dump(const json_t* v) {
  if (!v) return "";
  // Sorted keys make bodies comparable as text: {"b":1,"a":2} gives {"a":2,"b":1}. ENCODE_ANY also
  // admits a bare number or string.
  char* s = json_dumps(v, JSON_COMPACT | JSON_ENCODE_ANY | JSON_SORT_KEYS);
  std::string out = s ? s : "";
  pc_jsonp_free(s);
  return out;
}

json_t* parse(const std::string& text) {
  json_error_t e;
  return json_loads(text.c_str(), JSON_DECODE_ANY, &e);
}

void onConnect(pc_connect_t* req, int status) {
  Event e;
  e.kind = "connect";
  e.status = status;
  e.client = req->client;
  recorder().add(e);
}

void onReply(pc_request_t* req, int status, json_t* resp) {
  Event e;
  e.kind = "reply";
  e.status = status;
  e.id = req->id;
  e.name = req->route ? req->route : "";
  e.body = dump(resp);
  e.client = req->client;
  json_decref(req->msg);
  pc_request_destroy(req);
  // Recorded last, so a test woken by this event finds the record already released; the route was
  // copied beforehand.
  recorder().add(e);
}

void onNotify(pc_notify_t* req, int status) {
  Event e;
  e.kind = "notify";
  e.status = status;
  e.name = req->route ? req->route : "";
  e.client = req->client;
  json_decref(req->msg);
  pc_notify_destroy(req);
  recorder().add(e);
}

void onEvent(pc_client_t* client, const char* name, void* data, int length) {
  Event e;
  e.kind = "push";
  e.name = name;
  e.length = length;
  e.client = client;
  // A positive length means raw bytes, such as the 16 of {"reason":"bye"}; otherwise data is a
  // JSON value.
  if (length > 0) {
    e.body.assign(static_cast<const char*>(data), static_cast<size_t>(length));
  } else if (data) {
    e.body = dump(static_cast<json_t*>(data));
  }
  recorder().add(e);
}

int request(pc_client_t* client, const char* route, const std::string& body) {
  pc_request_t* req = pc_request_new();
  json_t* msg = parse(body);
  uint32_t id = 0;
  // The reply may come (and the record go) before the call returns.
  if (pc_request_with_id(client, req, route, msg, onReply, &id) != 0) {
    json_decref(msg);
    pc_request_destroy(req);
    return -1;
  }
  return static_cast<int>(id);
}

int notify(pc_client_t* client, const char* route, const std::string& body) {
  pc_notify_t* req = pc_notify_new();
  json_t* msg = parse(body);
  if (pc_notify(client, req, route, msg, onNotify) != 0) {
    json_decref(msg);
    pc_notify_destroy(req);
    return -1;
  }
  return 0;
}

pc_client_t* connectTo(int port, const std::vector<std::string>& listen, int* status, pc_client_t* client) {
  if (!client) client = pc_client_new();
  // Listeners go in before connecting, so early pushes are not missed.
  for (const std::string& name : listen) pc_add_listener(client, name.c_str(), onEvent);
  struct sockaddr_in addr;
  uv_ip4_addr("127.0.0.1", port, &addr);
  pc_connect_t* req = pc_connect_req_new(&addr);
  // Counted before connecting, as the callback may run at once: with 1 earlier connect recorded,
  // the wait below needs 2.
  size_t before = recorder().of("connect").size();
  if (pc_client_connect2(client, req, onConnect) != 0) {
    pc_connect_req_destroy(req);
    *status = -2;
    return client;
  }
  bool answered = recorder().waitForCount("connect", "", before + 1);
  *status = answered ? recorder().of("connect").back().status : -3;
  // The client forgot the request before it answered.
  if (answered) pc_connect_req_destroy(req);
  return client;
}

bool waitForState(pc_client_t* client, int state) {
  return zr::test::waitUntil([&] { return pc_client_get_state(client) == state; });
}

bool waitForHeartbeats(pc_client_t* client, int received) {
  return zr::test::waitUntil([&] {
    int got = 0;
    pc__heartbeat_counts(client, &got, nullptr);
    return got >= received;
  });
}

}  // namespace pctest

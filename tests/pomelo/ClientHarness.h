// Drives pomelo clients from tests: records every connect, reply, notify and
// push the network thread reports, waits for them, and connects clients to a
// loopback port.
#pragma once

#include <jansson.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pomelo.h"
#include "support/Deadline.h"

namespace pctest {

struct Event {
  std::string kind;  // "connect", "reply", "notify" or "push"
  int status = 0;
  uint32_t id = 0;
  std::string name;  // the request's route or the push name
  std::string body;  // canonical JSON, or the raw bytes of a kick
  int length = 0;
  pc_client_t* client = nullptr;
  std::thread::id thread;  // the thread the callback ran on
};

class Recorder {
 public:
  void add(Event e);
  std::vector<Event> events();
  // Waits (bounded by the tests' one deadline) until pred holds for the events so far; false when it passed.
  bool waitFor(const std::function<bool(const std::vector<Event>&)>& pred);
  bool waitForCount(const std::string& kind, const std::string& name, size_t n);
  std::vector<Event> of(const std::string& kind, const std::string& name = "");
  void clear();

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Event> events_;
};

// The recorder the callbacks below write to.
Recorder& recorder();

void onConnect(pc_connect_t* req, int status);
// Releases the request's message and destroys the record, as the game's wrapper does.
void onReply(pc_request_t* req, int status, json_t* resp);
void onNotify(pc_notify_t* req, int status);
void onEvent(pc_client_t* client, const char* name, void* data, int length);

std::string dump(const json_t* v);
json_t* parse(const std::string& text);

// Sends a request with a JSON text body; the id, or -1 when refused (the
// record and message are then released here).
int request(pc_client_t* client, const char* route, const std::string& body);
int notify(pc_client_t* client, const char* route, const std::string& body);

// A new client whose proto files go to the current directory, with listeners
// for the given push names, connected to 127.0.0.1:port. Waits for the
// connect result; *status gets it. The client is returned either way.
pc_client_t* connectTo(int port, const std::vector<std::string>& listen, int* status,
                       pc_client_t* client = nullptr);

// Waits until the client's state is `state`.
bool waitForState(pc_client_t* client, int state);
// Waits until the client has received that many heartbeats from the server.
bool waitForHeartbeats(pc_client_t* client, int received);

}  // namespace pctest

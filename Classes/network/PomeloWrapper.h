// PomeloWrapper: owner of the one pomelo client. It connects, sends enveloped
// requests and registers push names on the main thread; the client's network
// thread only appends results to two locked queues (replies and connect
// results; pushes), which the main thread drains once per frame, replies
// first, posting each as "async_notify_network".
#pragma once
#include <jansson.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}
struct pc_client_t;
class Lock;
class PomeloMsg;

class PomeloWrapper : public engine::Ref {
 public:
  static constexpr const char* kNetworkNotification = "async_notify_network";

  static PomeloWrapper* getInstance();

  // 0 when the attempt started; -1 otherwise, also for a host that is not a
  // dotted IPv4 address or a port outside 1..65535.
  int connect(const char* host, int port);
  // The new request id, or -1 (no working client, or the message cannot be ciphered).
  int request(const char* route, engine::Dictionary* params);
  void registerEvent(const char* name);
  void disconnect();
  void destroyClient();
  bool isConnectWorking();
  bool isDisconnect();
  // Connects again to the last host and port when the client is closed; 0 otherwise.
  int reconnect();
  void processInMainThread(float dt);

  // Network-thread entry points.
  void receiveMsg(int type, int status, int id, uint64_t generation, const char* route, const json_t* request,
                  const json_t* response);
  void receiveEvent(const char* name, void* body, int length, uint64_t generation);

  // Results waiting for the next delivery (replies and connect results, pushes).
  size_t queuedResults();

  // The generation of the current client; 0 before the first connect.
  uint64_t currentGeneration() const { return m_generation; }
  // The generation a live client was created with; 0 for an unknown one.
  static uint64_t generationOf(pc_client_t* client);

 private:
  PomeloWrapper();
  // Each lock is held only to append one result or to take a whole queue.
  void broadcast(std::vector<PomeloMsg*>& queue, Lock* lock);

  pc_client_t* m_client = nullptr;
  Lock* m_replyLock;
  Lock* m_eventLock;
  std::vector<PomeloMsg*> m_replyQueue;
  std::vector<PomeloMsg*> m_eventQueue;
  std::string m_host;
  int m_port = 0;
  uint64_t m_generation = 0;
};

// PomeloMsg: one network result (a connect result, a reply or a push) on its
// way from the pomelo client's network thread to the main thread. It carries
// the generation of the client that produced it, so results of a replaced
// client are recognised without touching a client that may be gone.
#pragma once
#include <jansson.h>

#include <cstdint>
#include <string>

enum PomeloMsgType { kPomeloMsgConnect = 0, kPomeloMsgResponse = 1, kPomeloMsgEvent = 3 };

class PomeloMsg {
 public:
  // For the push "onKick" the body is raw bytes (data, length) kept as text;
  // otherwise request and response are JSON trees, copied.
  PomeloMsg(int type, int status, int id, uint64_t generation, const char* route, const json_t* request,
            const void* response, int length);
  ~PomeloMsg();
  PomeloMsg(const PomeloMsg&) = delete;
  PomeloMsg& operator=(const PomeloMsg&) = delete;

  int getType() const { return m_type; }
  int getStatus() const { return m_status; }
  int getId() const { return m_id; }
  // The generation of the client that produced the result.
  uint64_t getParam() const { return m_generation; }
  const std::string& getRoute() const { return m_route; }
  const std::string& getExtData() const { return m_extData; }
  json_t* getRequest() const { return m_request; }
  json_t* getResponse() const { return m_response; }

 private:
  int m_type;
  int m_status;
  int m_id;
  uint64_t m_generation;
  std::string m_route;
  std::string m_extData;
  json_t* m_request = nullptr;
  json_t* m_response = nullptr;
};

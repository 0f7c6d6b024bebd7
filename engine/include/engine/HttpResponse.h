// HttpResponse: the outcome of one HttpRequest, handed to its callback on the
// main thread: the status, the body and header bytes, and the transfer
// library's error text when the transfer failed.
#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
 public:
  // Retains the request.
  explicit HttpResponse(HttpRequest* request);
  ~HttpResponse() override;

  HttpRequest* getHttpRequest() const { return m_request; }
  // True when the transfer completed and the status is 2xx.
  bool isSucceed() const { return m_succeed; }
  // 0 when no status line arrived.
  long getResponseCode() const { return m_code; }
  std::vector<char>* getResponseData() { return &m_data; }
  std::vector<char>* getResponseHeader() { return &m_header; }
  const std::string& getErrorBuffer() const { return m_error; }
  // True when the transfer gave up on one of the client's time-outs.
  bool isTimedOut() const { return m_timedOut; }

  void setSucceed(bool succeed) { m_succeed = succeed; }
  void setResponseCode(long code) { m_code = code; }
  void setResponseData(std::vector<char> data) { m_data = std::move(data); }
  void setResponseHeader(std::vector<char> header) { m_header = std::move(header); }
  void setErrorBuffer(const std::string& error) { m_error = error; }
  void setTimedOut(bool timedOut) { m_timedOut = timedOut; }

 private:
  HttpRequest* m_request;
  bool m_succeed = false;
  bool m_timedOut = false;
  long m_code = 0;
  std::vector<char> m_data;
  std::vector<char> m_header;
  std::string m_error;
};

}  // namespace engine

// HttpRequest: one HTTP request for the engine's HTTP client: method, URL,
// body, header lines, a tag, and the completion callback with its target,
// which the request retains until it is destroyed.
#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

typedef void (Ref::*SEL_HttpResponse)(HttpClient*, HttpResponse*);
template <class T>
SEL_HttpResponse httpresponseSelector(void (T::*method)(HttpClient*, HttpResponse*)) {
  return static_cast<SEL_HttpResponse>(method);
}

class HttpRequest : public Ref {
 public:
  enum class Type { GET, POST, PUT, DELETE, UNKNOWN };

  // Autoreleased, like every created engine object.
  static HttpRequest* create();
  HttpRequest() = default;
  ~HttpRequest() override;

  void setRequestType(Type type) { m_type = type; }
  Type getRequestType() const { return m_type; }
  void setUrl(const std::string& url) { m_url = url; }
  const std::string& getUrl() const { return m_url; }
  void setRequestData(const char* data, size_t length) { m_data.assign(data, data + length); }
  const std::vector<char>& getRequestData() const { return m_data; }
  void setTag(const std::string& tag) { m_tag = tag; }
  const std::string& getTag() const { return m_tag; }
  // Whole header lines, "Name: value".
  void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
  const std::vector<std::string>& getHeaders() const { return m_headers; }

  // The target is retained while the request lives (so while it is in flight).
  void setResponseCallback(Ref* target, SEL_HttpResponse selector);
  Ref* getTarget() const { return m_target; }
  SEL_HttpResponse getSelector() const { return m_selector; }

 private:
  Type m_type = Type::UNKNOWN;
  std::string m_url;
  std::vector<char> m_data;
  std::string m_tag;
  std::vector<std::string> m_headers;
  Ref* m_target = nullptr;
  SEL_HttpResponse m_selector = nullptr;
};

}  // namespace engine

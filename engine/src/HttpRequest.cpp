/*
 * Holds a callback target through safeAssign and releases it in the destructor, with the selector
 * stored beside it.
 */
#include "engine/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
  auto* request = new HttpRequest();
  request->autorelease();
  return request;
}

HttpRequest::~HttpRequest() { safeRelease(m_target); }

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
  safeAssign(m_target, target);
  m_selector = selector;
}

}  // namespace engine

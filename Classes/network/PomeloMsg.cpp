/*
 * Gives each message its own deep copies of the JSON trees, because the request callback releases
 * its tree right after queueing, and releases them on destruction.
 */
#include "network/PomeloMsg.h"

#include <cstring>

PomeloMsg::PomeloMsg(int type, int status, int id, uint64_t generation, const char* route, const json_t* request,
                     const void* response, int length)
    : m_type(type), m_status(status), m_id(id), m_generation(generation) {
  if (route) m_route = route;
  // Here response is raw bytes and must not reach the json_t cast below.
  if (m_route == "onKick") {
    if (response && length > 0) m_extData.assign(static_cast<const char*>(response), static_cast<size_t>(length));
    return;
  }
  if (request) m_request = json_deep_copy(request);
  if (response) m_response = json_deep_copy(static_cast<const json_t*>(response));
}

PomeloMsg::~PomeloMsg() {
  if (m_request) json_decref(m_request);
  if (m_response) json_decref(m_response);
}

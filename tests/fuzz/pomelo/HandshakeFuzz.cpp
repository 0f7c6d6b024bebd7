// The server's handshake reply sets the heartbeat, the route dictionary and
// the protobuf definitions the client decodes every later message with. The
// input is a reply, then (after the first NUL byte) a data-package body read
// with whatever the reply set. Nothing may crash; a kept reply leaves a sound
// heartbeat, a dictionary that answers each of its codes, and cached
// definitions that read back as they were given.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../FuzzTempDir.h"
#include "pc_client_impl.h"
#include "pc_log.h"
#include "pc_msg.h"

namespace {

std::string g_dir;

int skipAck(pc_client_t*, json_t*) { return 1; }

pc_client_t* fuzzClient() {
  static pc_client_t* client = [] {
    pc_lib_set_log(nullptr);
    g_dir = zr::fuzz::tempDir();
    pc_client_t* c = pc_client_new();
    pc_client_set_proto_dir(c, g_dir.c_str());
    // No transport: the acknowledgement is left out, so a kept reply returns 0.
    pc_client_set_handshake_cb(c, skipAck);
    return c;
  }();
  return client;
}

// Each input starts without the definitions an earlier one cached.
void forgetCache() {
  for (const char* name : {"serverProtos", "clientProtos", "protoVersion"}) {
    std::remove((g_dir + "/" + name).c_str());
  }
}

void checkDictionary(pc_client_t* c, const json_t* dict) {
  const char* route;
  json_t* code;
  json_object_foreach(const_cast<json_t*>(dict), route, code) {
    if (!json_is_integer(code) || json_integer_value(code) < 0 || json_integer_value(code) > 0xffff) continue;
    if (!pc__resolve_dictionary(c, static_cast<uint16_t>(json_integer_value(code)))) std::abort();
  }
}

// A reply without definitions takes the cached ones.
void checkCachedDefinitions(pc_client_t* c, const json_t* given) {
  static const char kBare[] = R"({"code": 200, "sys": {}})";
  if (pc__handshake_resp(c, kBare, sizeof kBare - 1) != 0) std::abort();
  if (!c->server_protos || !json_equal(c->server_protos, given)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc_client_t* c = fuzzClient();
  forgetCache();
  pc__clear_handshake_data(c);
  const char* bytes = reinterpret_cast<const char*>(data);
  const char* cut = static_cast<const char*>(std::memchr(bytes, '\0', size));
  size_t replyLen = cut ? static_cast<size_t>(cut - bytes) : size;

  if (pc__handshake_resp(c, bytes, replyLen) == 0) {
    if (c->heartbeat == 0 || c->heartbeat < -1 || c->timeout != (c->heartbeat < 0 ? -1 : 2 * c->heartbeat)) {
      std::abort();
    }
    JsonRef reply(pc__json_decode(bytes, 0, replyLen));
    json_t* sys = json_object_get(reply.get(), "sys");
    json_t* dict = json_object_get(sys, "dict");
    if (json_is_object(dict)) checkDictionary(c, dict);
    json_t* server = json_object_get(json_object_get(sys, "protos"), "server");
    if (cut) {
      pc_msg_t* msg = pc__default_msg_parse_cb(c, cut + 1, size - replyLen - 1);
      pc__default_msg_parse_done_cb(c, msg);
    }
    if (json_is_object(server)) checkCachedDefinitions(c, server);
  }
  return 0;
}

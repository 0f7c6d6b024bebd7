// Data-package bodies through the message decoder and the client's default
// parse step (route dictionary, pending requests, protobuf and JSON bodies).
// The bytes are also read as a JSON text alone: a tree read from it must
// write back to a text that reads as the same tree.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pc_client_impl.h"

namespace {

json_t* load(const char* text) {
  json_error_t e;
  return json_loads(text, 0, &e);
}

pc_client_t* fuzzClient() {
  static pc_client_t* client = [] {
    pc_lib_set_log(nullptr);
    pc_client_t* c = pc_client_new();
    c->route_to_code = load(R"({"a.b": 1, "onPb": 300, "onJson": 2})");
    c->code_to_route = pc__build_code_to_route(c->route_to_code);
    c->server_protos = load(R"({
      "a.b": {"n": {"option": "required", "type": "sInt32", "tag": 1},
              "s": {"option": "repeated", "type": "string", "tag": 2},
              "__tags": {"1": "n", "2": "s"}, "__messages": {}},
      "onPb": {"x": {"option": "optional", "type": "double", "tag": 1},
               "__tags": {"1": "x"}, "__messages": {}}})");
    const char* routes[] = {"a.b", "c.d"};
    for (uint32_t id = 1; id <= 2; ++id) {
      pc_request_t* r = pc_request_new();
      r->id = id;
      r->route = strdup(routes[id - 1]);
      pc_map_set(c->requests, id == 1 ? "1" : "2", r);
    }
    return c;
  }();
  return client;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  pc_raw_msg_t* raw = pc_msg_decode(bytes, size);
  if (raw) {
    if (raw->body < bytes || raw->body + raw->body_len != bytes + size) std::abort();
    pc_raw_msg_destroy(raw);
  }
  pc_client_t* c = fuzzClient();
  pc_msg_t* msg = pc__default_msg_parse_cb(c, bytes, size);
  pc__default_msg_parse_done_cb(c, msg);

  if (json_t* tree = pc__json_decode(bytes, 0, size)) {
    const char* text;
    size_t length;
    if (!pc__json_text(tree, &text, &length)) std::abort();
    json_t* again = pc__json_decode(text, 0, length);
    if (!again || !json_equal(again, tree)) std::abort();
    json_decref(again);
    json_decref(tree);
  }
  return 0;
}

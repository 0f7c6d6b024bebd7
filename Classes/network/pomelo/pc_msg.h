// Pomelo messages, the body of a data package: a flag byte (bit 0 route
// compressed, bits 1-3 type), a varint id for requests and responses, a route
// code or a length-prefixed route text for requests, notifies and pushes, and
// the body. Also the client's default codec callbacks, which pick between
// JSON text and protobuf bodies and apply the handshake's route dictionary.
#pragma once

#include <jansson.h>

#include <cstddef>
#include <cstdint>

#include "pc_buf.h"

struct pc_client_t;

// A fixed underlying type: the encoders take any value and refuse the unknown ones.
enum pc_msg_type : int {
  PC_MSG_REQUEST = 0,
  PC_MSG_NOTIFY = 1,
  PC_MSG_RESPONSE = 2,
  PC_MSG_PUSH = 3
};

// Longest route text the 1-byte length field can carry.
constexpr size_t PC_MSG_ROUTE_MAX = 255;

// A decoded message before its body is interpreted. route_str is owned (set
// by pc_msg_decode only); route_text and body point into the bytes that were
// decoded and live only as long as they.
struct pc_raw_msg_t {
  uint32_t id;
  pc_msg_type type;
  int compressed;
  uint16_t route_code;
  char* route_str;
  const char* route_text;  // an uncompressed route, route_len bytes, not terminated
  size_t route_len;
  const char* body;
  size_t body_len;
};

// A parsed message as the client delivers it: id 0 for pushes, the route for
// pushes, the body as JSON (nullptr for an empty body).
struct pc_msg_t {
  uint32_t id;
  char* route;
  json_t* msg;
};

// New message bytes (free with free()), or {nullptr, -1}.
pc_buf_t pc_msg_encode_route(uint32_t id, pc_msg_type type, const char* route, const char* body,
                             size_t body_len);
pc_buf_t pc_msg_encode_code(uint32_t id, pc_msg_type type, int code, const char* body, size_t body_len);

// Reads a message in place, allocating nothing: out's route_str stays null.
// 0, or -1 when the bytes are not a message.
int pc_msg_decode_view(const char* data, size_t length, pc_raw_msg_t* out);
// nullptr when the bytes are not a message. Free with pc_raw_msg_destroy.
pc_raw_msg_t* pc_msg_decode(const char* data, size_t length);
void pc_raw_msg_destroy(pc_raw_msg_t* msg);

typedef pc_msg_t* (*pc_msg_parse_cb)(pc_client_t* client, const char* data, size_t length);
typedef void (*pc_msg_parse_done_cb)(pc_client_t* client, pc_msg_t* msg);
typedef pc_buf_t (*pc_msg_encode_cb)(pc_client_t* client, uint32_t id, const char* route, const json_t* msg);
typedef void (*pc_msg_encode_done_cb)(pc_client_t* client, pc_buf_t buf);

pc_msg_t* pc__default_msg_parse_cb(pc_client_t* client, const char* data, size_t length);
void pc__default_msg_parse_done_cb(pc_client_t* client, pc_msg_t* msg);
pc_buf_t pc__default_msg_encode_cb(pc_client_t* client, uint32_t id, const char* route, const json_t* msg);
void pc__default_msg_encode_done_cb(pc_client_t* client, pc_buf_t buf);

// The route text of a compressed route, borrowed from the client, or nullptr.
const char* pc__resolve_dictionary(pc_client_t* client, uint16_t code);
// The reverse of a route -> code dictionary: decimal code text -> route.
// Entries whose code is not a 16-bit value are left out. nullptr on failure.
json_t* pc__build_code_to_route(const json_t* route_to_code);

/*
 * Builds and reads message frames. Both encoders go through encodeWith, which works out the exact
 * size, allocates once and writes the parts in order; decoding first takes a view into the input
 * and copies only what must outlive it. The default callbacks sit on top: the route selects the
 * dictionary code and the protobuf definition, and JSON is used where there is no definition. A
 * response names no route, so its request must still be in client->requests when it is parsed.
 */
#include "pc_msg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc_client_impl.h"
#include "pc_json.h"
#include "pc_log.h"
#include "pc_map.h"
#include "pc_protobuf.h"

namespace {

bool hasId(pc_msg_type type) { return type == PC_MSG_REQUEST || type == PC_MSG_RESPONSE; }
// On a valid type: every message but a response names its route.
bool hasRoute(pc_msg_type type) { return type != PC_MSG_RESPONSE; }
bool validType(int type) { return type >= PC_MSG_REQUEST && type <= PC_MSG_PUSH; }

// Must agree with putVarint, because encodeWith sizes its allocation by it. The v | 1 keeps zero
// away from __builtin_clz, which is undefined there, and gives it one byte. 300 has 9 significant
// bits, so (9 + 6) / 7 = 2 bytes.
size_t varintSize(uint32_t v) {
  // Seven bits a byte: the significant bits rounded up to groups of seven.
  unsigned bits = 32 - static_cast<unsigned>(__builtin_clz(v | 1));
  return (bits + 6) / 7;
}

// Lowest group first, with the high bit set on every byte but the last: 300 becomes 0xAC 0x02.
// Zero still writes one byte, hence the do loop.
char* putVarint(char* out, uint32_t v) {
  do {
    unsigned char b = v & 0x7f;
    v >>= 7;
    if (v) b |= 0x80;
    *out++ = static_cast<char>(b);
  } while (v);
  return out;
}

// Copies through the C library: with a known small bound on n the compiler
// would inline a string-move instruction, far slower for route-sized copies.
__attribute__((noinline)) char* copyBytes(char* out, const char* in, size_t n) {
  std::memcpy(out, in, n);
  return out + n;
}

// Flag, id and the route part are written by `route`; the body follows.
template <typename RouteWriter>
pc_buf_t encodeWith(uint32_t id, pc_msg_type type, int compressed, size_t routeBytes, const char* body,
                    size_t bodyLen, RouteWriter route) {
  if (!validType(type) || (bodyLen > 0 && !body)) return pc_buf_fail();
  size_t idBytes = hasId(type) ? varintSize(id) : 0;
  // routeBytes includes the length byte or the two code bytes. A response drops it, matching the
  // skipped route call below.
  size_t total = 1 + idBytes + (hasRoute(type) ? routeBytes : 0) + bodyLen;
  char* out = static_cast<char*>(std::malloc(total));
  if (!out) return pc_buf_fail();
  char* p = out;
  *p++ = static_cast<char>((type << 1) | (compressed ? 1 : 0));
  if (hasId(type)) p = putVarint(p, id);
  if (hasRoute(type)) p = route(p);
  if (bodyLen) std::memcpy(p, body, bodyLen);
  return pc_buf_t{out, static_cast<ssize_t>(total)};
}

}  // namespace

pc_buf_t pc_msg_encode_route(uint32_t id, pc_msg_type type, const char* route, const char* body,
                             size_t body_len) {
  // A null route is sent as an empty one, with length byte 0. The limit matters because a longer
  // length would be cut to its low eight bits.
  size_t routeLen = route ? std::strlen(route) : 0;
  if (routeLen > PC_MSG_ROUTE_MAX) {
    pc_lib_log("Route is too long for a Pomelo message: %lu.\n", static_cast<unsigned long>(routeLen));
    return pc_buf_fail();
  }
  return encodeWith(id, type, 0, 1 + routeLen, body, body_len, [&](char* p) {
    *p++ = static_cast<char>(routeLen);
    return copyBytes(p, route, routeLen);
  });
}

pc_buf_t pc_msg_encode_code(uint32_t id, pc_msg_type type, int code, const char* body, size_t body_len) {
  if (code < 0 || code > 0xffff) return pc_buf_fail();
  // The code goes high byte first, as the decoder reads it: 300 becomes 0x01 0x2C.
  return encodeWith(id, type, 1, 2, body, body_len, [&](char* p) {
    *p++ = static_cast<char>((code >> 8) & 0xff);
    *p++ = static_cast<char>(code & 0xff);
    return p;
  });
}

int pc_msg_decode_view(const char* data, size_t length, pc_raw_msg_t* out) {
  if (!data || length == 0 || !out) return -1;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  const unsigned char* end = p + length;
  unsigned flag = *p++;
  // Below 8, flag >> 1 can only be one of the four types, so the cast needs no further check; 7 is
  // a compressed push.
  if (flag >= 8) {
    pc_lib_log("Unknown Pomleo message type: %d.\n", static_cast<int>(flag));
    return -1;
  }
  pc_msg_type type = static_cast<pc_msg_type>(flag >> 1);
  int compressed = flag & 1;
  uint32_t id = 0;
  if (hasId(type)) {
    // The fifth byte lands at shift 28, where only its low four bits fit. Later bytes are read but
    // not stored, as shifting a 32-bit value by 32 or more is undefined.
    unsigned shift = 0;
    unsigned char b;
    do {
      if (p == end) return -1;
      b = *p++;
      // Only the low 32 bits count; longer ids keep their low groups.
      if (shift < 32) id |= static_cast<uint32_t>(b & 0x7f) << shift;
      shift += 7;
    } while (b & 0x80);
  }
  uint16_t code = 0;
  const char* routeText = nullptr;
  size_t routeLen = 0;
  // A response has no route bytes even when its compressed bit is set; its body starts right after
  // the id.
  if (hasRoute(type)) {
    if (compressed) {
      if (end - p < 2) return -1;
      code = static_cast<uint16_t>((p[0] << 8) | p[1]);
      p += 2;
    } else {
      if (p == end) return -1;
      routeLen = *p++;
      // Compares against the bytes left before moving p, so a length beyond the input fails
      // without reading past it.
      if (static_cast<size_t>(end - p) < routeLen) return -1;
      routeText = reinterpret_cast<const char*>(p);
      p += routeLen;
    }
  }
  // Nothing is written to out before this point, so a failed decode leaves it as it was.
  out->id = id;
  out->type = type;
  out->compressed = compressed;
  out->route_code = code;
  out->route_str = nullptr;
  out->route_text = routeText;
  out->route_len = routeLen;
  out->body = reinterpret_cast<const char*>(p);
  out->body_len = static_cast<size_t>(end - p);
  return 0;
}

pc_raw_msg_t* pc_msg_decode(const char* data, size_t length) {
  pc_raw_msg_t view;
  if (pc_msg_decode_view(data, length, &view) != 0) return nullptr;
  pc_raw_msg_t* msg = static_cast<pc_raw_msg_t*>(std::calloc(1, sizeof(pc_raw_msg_t)));
  if (!msg) return nullptr;
  *msg = view;
  // Only a route sent as text gets its own terminated copy, even an empty one. route_text and body
  // still point into data, which must outlive their use.
  if (hasRoute(view.type) && !view.compressed) {
    msg->route_str = static_cast<char*>(std::malloc(view.route_len + 1));
    if (!msg->route_str) {
      std::free(msg);
      return nullptr;
    }
    if (view.route_len) std::memcpy(msg->route_str, view.route_text, view.route_len);
    msg->route_str[view.route_len] = '\0';
  }
  return msg;
}

void pc_raw_msg_destroy(pc_raw_msg_t* msg) {
  if (!msg) return;
  std::free(msg->route_str);
  std::free(msg);
}

json_t* pc__build_code_to_route(const json_t* route_to_code) {
  JsonRef reverse(json_object());
  if (!reverse) return nullptr;
  const char* route;
  json_t* code;
  json_object_foreach(const_cast<json_t*>(route_to_code), route, code) {
    if (!json_is_integer(code)) continue;
    json_int_t c = json_integer_value(code);
    if (c < 0 || c > 0xffff) continue;
    char key[24];
    pc_map_number_key(key, static_cast<unsigned long long>(c));
    // If two routes share a code, the one visited later wins. The call takes over the new string
    // even when it fails, and reverse drops the partial table on the early return.
    if (json_object_set_new(reverse.get(), key, json_string(route)) != 0) return nullptr;
  }
  return reverse.release();
}

const char* pc__resolve_dictionary(pc_client_t* client, uint16_t code) {
  if (!client || !client->code_to_route) return nullptr;
  char key[24];
  pc_map_number_key(key, code);
  // An unknown code gives a null value, which json_string_value passes on as nullptr.
  return json_string_value(json_object_get(client->code_to_route, key));
}

pc_msg_t* pc__default_msg_parse_cb(pc_client_t* client, const char* data, size_t length) {
  pc_raw_msg_t raw;
  if (pc_msg_decode_view(data, length, &raw) != 0) return nullptr;
  const char* route = nullptr;
  size_t routeLen = 0;
  // The request is looked up by the decimal text of its id and stays in the map; its route is only
  // borrowed to choose the body's definition.
  if (raw.type == PC_MSG_RESPONSE) {
    char key[24];
    pc_map_number_key(key, raw.id);
    pc_request_t* req = static_cast<pc_request_t*>(pc_map_get(client->requests, key));
    if (!req) {
      pc_lib_log("Fail to get correlative request for the response: %u\n", raw.id);
      return nullptr;
    }
    route = req->route;
    routeLen = route ? std::strlen(route) : 0;
  } else if (raw.type == PC_MSG_PUSH) {
    if (raw.compressed) {
      route = pc__resolve_dictionary(client, raw.route_code);
      if (!route) {
        pc_lib_log("Fail to uncompress route dictionary: %d.\n", raw.route_code);
        return nullptr;
      }
      routeLen = std::strlen(route);
    } else {
      // This text is not terminated, so its length must travel with it.
      route = raw.route_text;
      routeLen = raw.route_len;
    }
  } else {
    // Requests and notifies only travel towards the server.
    return nullptr;
  }

  // Plain malloc and a cleared value: calloc's own path costs more for a block this small.
  pc_msg_t* msg = static_cast<pc_msg_t*>(std::malloc(sizeof(pc_msg_t)));
  if (!msg) return nullptr;
  *msg = pc_msg_t{};
  msg->id = raw.type == PC_MSG_RESPONSE ? raw.id : 0;
  // Only a push carries a route, copied because the source belongs to the input bytes or the
  // client's dictionary. A response leaves it null.
  if (raw.type == PC_MSG_PUSH) {
    msg->route = static_cast<char*>(std::malloc(routeLen + 1));
    if (!msg->route) {
      std::free(msg);
      return nullptr;
    }
    if (routeLen) std::memcpy(msg->route, route, routeLen);
    msg->route[routeLen] = '\0';
  }
  if (raw.body_len > 0) {
    const pc_pb_message_t* def = route ? pc_pb_find(pc__server_pb(client), route, routeLen) : nullptr;
    if (def) {
      msg->msg = pc_pb_decode_compiled(def, raw.body, raw.body_len);
      if (!msg->msg) pc_lib_log("Fail to do protobuf decode.\n");
    } else {
      msg->msg = pc__json_decode(raw.body, 0, raw.body_len);
      if (!msg->msg) {
        // The precision stops the print at the body's end, as the body is not terminated, and at
        // 200 bytes at most.
        pc_lib_log("Fail to decode json: %.*s\n", static_cast<int>(raw.body_len > 200 ? 200 : raw.body_len),
                   raw.body);
      }
    }
    // Null is a failure only here, where the body had bytes. An empty body skips this block and is
    // delivered with a null msg.
    if (!msg->msg) {
      pc__default_msg_parse_done_cb(client, msg);
      return nullptr;
    }
  }
  return msg;
}

void pc__default_msg_parse_done_cb(pc_client_t* client, pc_msg_t* msg) {
  if (!msg) return;
  std::free(msg->route);
  // Adopts the tree before msg is freed; the reference is dropped when the function returns, and a
  // null one is ignored.
  JsonRef body(msg->msg);
  std::free(msg);
}

pc_buf_t pc__default_msg_encode_cb(pc_client_t* client, uint32_t id, const char* route, const json_t* msg) {
  if (!client || !route || !msg) return pc_buf_fail();
  int code = 0;
  const json_t* entry = json_object_get(client->route_to_code, route);
  // Zero stands for no code here, so an entry of 0, or one that is missing or out of range, sends
  // the route as text.
  if (json_is_integer(entry) && json_integer_value(entry) > 0 && json_integer_value(entry) <= 0xffff) {
    code = static_cast<int>(json_integer_value(entry));
  }

  // Id 0 marks a notify, which has no id field on the wire.
  pc_msg_type type = id ? PC_MSG_REQUEST : PC_MSG_NOTIFY;
  auto frame = [&](const char* body, size_t len) {
    return code > 0 ? pc_msg_encode_code(id, type, code, body, len) : pc_msg_encode_route(id, type, route, body, len);
  };
  const json_t* def = json_object_get(client->client_protos, route);
  if (def) {
    pc_buf_t body = pc__pb_encode(msg, client->client_protos, def);
    if (body.len < 0) {
      pc_lib_log("Fail to encode message with protobuf: %s\n", route);
      return pc_buf_fail();
    }
    // The frame holds its own copy of the body, so the protobuf buffer is freed whether or not
    // framing worked.
    pc_buf_t out = frame(body.base, static_cast<size_t>(body.len));
    std::free(body.base);
    return out;
  }
  // The text is written to a buffer this thread keeps, so the message is the one allocation.
  const char* text;
  size_t length;
  if (!pc__json_text(msg, &text, &length)) {
    pc_lib_log("Fail to encode message with json: %s\n", route);
    return pc_buf_fail();
  }
  return frame(text, length);
}

// The bytes come from encodeWith's malloc; a failed buffer has a null base, which free ignores.
void pc__default_msg_encode_done_cb(pc_client_t* client, pc_buf_t buf) { std::free(buf.base); }

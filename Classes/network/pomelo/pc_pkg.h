// Pomelo packages: a type byte, a 3-byte big-endian body length and the body.
// The incremental parser cuts a byte stream into packages as bytes arrive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc_buf.h"

// A fixed underlying type: the type byte comes from the server and may hold
// any value, which the parser passes on for the client to refuse.
enum pc_pkg_type : int {
  PC_PKG_HANDSHAKE = 1,
  PC_PKG_HANDSHAKE_ACK = 2,
  PC_PKG_HEARTBEAT = 3,
  PC_PKG_DATA = 4,
  PC_PKG_KICK = 5
};

constexpr size_t PC_PKG_HEAD_BYTES = 4;
// The length field has 24 bits.
constexpr size_t PC_PKG_BODY_LIMIT = 1u << 24;

// Called once per complete package, in stream order. The body stays owned by
// the parser and is valid only during the call (nullptr when empty).
typedef void (*pc_pkg_cb)(pc_pkg_type type, const char* body, size_t length, void* attach);

enum pc_pkg_parser_state {
  PC_PKG_HEAD = 1,
  PC_PKG_BODY = 2,
  PC_PKG_CLOSED = 3
};

struct pc_pkg_parser_t {
  int state;
  unsigned char head_buf[PC_PKG_HEAD_BYTES];
  size_t head_offset;
  char* pkg_buf;
  size_t pkg_capacity;
  size_t pkg_offset;
  size_t pkg_len;
  pc_pkg_cb cb;
  void* attach;
};

// Header and body in one new buffer (length + 4), or {nullptr, -1} when the
// body does not fit the 24-bit length.
pc_buf_t pc_pkg_encode(pc_pkg_type type, const char* body, size_t length);
// Writes the header of a package of length body bytes; false when the body
// does not fit the 24-bit length.
bool pc_pkg_head(pc_pkg_type type, size_t length, char out[PC_PKG_HEAD_BYTES]);

pc_pkg_parser_t* pc_pkg_parser_new(pc_pkg_cb cb, void* attach);
int pc_pkg_parser_init(pc_pkg_parser_t* parser, pc_pkg_cb cb, void* attach);
// 0 when every byte was taken (or the parser is closed), -1 on failure.
int pc_pkg_parser_feed(pc_pkg_parser_t* parser, const char* data, size_t length);
// Drops a partly read package and waits for a header again.
void pc_pkg_parser_reset(pc_pkg_parser_t* parser);
// Ignores every later byte (a stopped client must not act on the rest of a read).
void pc_pkg_parser_close(pc_pkg_parser_t* parser);
void pc_pkg_parser_destroy(pc_pkg_parser_t* parser);

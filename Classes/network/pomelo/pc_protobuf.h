// The pomelo flavour of the protobuf wire format, driven by JSON definitions
// from the handshake rather than generated code: the encoder walks a JSON
// message and its definition together; the decoder compiles the definitions
// into tag tables (pc_pb_table.h), here for each call.
//
// A definition set maps routes (and "message <Type>" names) to message
// definitions; a message definition maps field names to
// {"option", "type", "tag"} and carries "__tags" (number text -> field name)
// and "__messages" (nested type name -> definition).
#pragma once

#include <jansson.h>

#include <cstddef>
#include <cstdint>

#include "pc_buf.h"

enum pc_pb_type {
  PC_PB_MESSAGE = 0,
  PC_PB_UINT32 = 1,
  PC_PB_INT32 = 2,
  PC_PB_SINT32 = 3,
  PC_PB_FLOAT = 4,
  PC_PB_DOUBLE = 5,
  PC_PB_STRING = 6
};

enum pc_pb_wire {
  PC_PB_WIRE_VARINT = 0,
  PC_PB_WIRE_64BIT = 1,
  PC_PB_WIRE_LENGTH = 2,
  PC_PB_WIRE_32BIT = 5
};

// Nested messages deeper than this are refused both ways: the server's
// definitions and bodies are outside input, and recursion must stay bounded.
constexpr int PC_PB_MAX_DEPTH = 32;

// Encodes msg into buf (capacity bytes), writing the length used to *written.
// 1 on success, 0 on failure.
int pc_pb_encode(uint8_t* buf, size_t capacity, size_t* written, const json_t* gprotos,
                 const json_t* protos, const json_t* msg);
// Decodes length bytes into the JSON object result. 1 on success, 0 on failure.
int pc_pb_decode(const uint8_t* buf, size_t length, const json_t* gprotos, const json_t* protos,
                 json_t* result);

// A new buffer holding the encoding (free with free()), or {nullptr, -1}.
pc_buf_t pc__pb_encode(const json_t* msg, const json_t* gprotos, const json_t* protos);
// Decodes the length bytes at data + offset into a new object, or nullptr.
json_t* pc__pb_decode(const char* data, size_t offset, size_t length, const json_t* gprotos,
                      const json_t* protos);

// The type code of a type name (0 for a message type).
int pb__get_type(const char* type);
// The wire type of a type name.
int pb__get_constant_type(const char* type);

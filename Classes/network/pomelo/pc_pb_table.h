// Protobuf definitions compiled once, when the handshake brings them, into
// tables indexed by field tag: decoding a body then looks nothing up by text.
// The decoder of pc_protobuf.h, which takes the JSON definitions themselves,
// compiles them for each call and decodes here.
#pragma once

#include <jansson.h>

#include <cstddef>
#include <cstdint>

struct pc_pb_set_t;
struct pc_pb_message_t;

// Compiles a definition set (routes and "message <Type>" names to message
// definitions, as the handshake carries them). nullptr for a null set or when
// memory runs out; definitions that make no sense compile to messages that
// fail to decode, as they would when walked.
pc_pb_set_t* pc_pb_compile(const json_t* protos);
void pc_pb_set_destroy(pc_pb_set_t* set);

// The compiled message of a route (route_len bytes), or nullptr when the set
// has no definition for it (or the set is null).
const pc_pb_message_t* pc_pb_find(const pc_pb_set_t* set, const char* route, size_t route_len);

// Decodes length bytes into a new object, or nullptr.
json_t* pc_pb_decode_compiled(const pc_pb_message_t* def, const char* data, size_t length);

// Decodes length bytes into the object result with protos (a message
// definition of the set gprotos) and what it reaches compiled for this call
// alone. 1 on success, 0 on failure.
int pc_pb_decode_compiling(const uint8_t* buf, size_t length, const json_t* gprotos, const json_t* protos,
                           json_t* result);

// The protobuf decoder on arbitrary bytes against definitions with every field
// type, nested, repeated and self-recursive messages; what decodes is encoded
// again. The decoder on definitions compiled to tag tables must give the same
// tree, or fail alike.
#include <cstdint>
#include <cstdlib>

#include "pc_log.h"
#include "pc_pb_table.h"
#include "pc_protobuf.h"

namespace {

// Parses the definitions once and hands out the same tree on every call, so the table compiled
// from it later always matches. Item is declared inside the __messages of "all", while Node stands
// at the top level under "message Node", so both places for a message type are used. Node's field
// next is again a Node, so the input's bytes decide how deep the nesting goes. Field x carries an
// option that is none of required, optional or repeated.
const json_t* protos() {
  static json_t* set = [] {
    pc_lib_set_log(nullptr);
    json_error_t e;
    return json_loads(R"({
      "all": {
        "u": {"option": "optional", "type": "uInt32", "tag": 1},
        "i": {"option": "optional", "type": "int32", "tag": 2},
        "s": {"option": "optional", "type": "sInt32", "tag": 3},
        "f": {"option": "optional", "type": "float", "tag": 4},
        "d": {"option": "optional", "type": "double", "tag": 5},
        "t": {"option": "optional", "type": "string", "tag": 6},
        "ru": {"option": "repeated", "type": "uInt32", "tag": 7},
        "rt": {"option": "repeated", "type": "string", "tag": 8},
        "m": {"option": "optional", "type": "Item", "tag": 9},
        "rm": {"option": "repeated", "type": "Item", "tag": 10},
        "n": {"option": "optional", "type": "Node", "tag": 11},
        "x": {"option": "mystery", "type": "uInt32", "tag": 12},
        "__tags": {"1": "u", "2": "i", "3": "s", "4": "f", "5": "d", "6": "t", "7": "ru", "8": "rt",
                   "9": "m", "10": "rm", "11": "n", "12": "x"},
        "__messages": {
          "Item": {"id": {"option": "required", "type": "uInt32", "tag": 1},
                   "rf": {"option": "repeated", "type": "float", "tag": 2},
                   "__tags": {"1": "id", "2": "rf"}, "__messages": {}}
        }
      },
      "message Node": {
        "next": {"option": "optional", "type": "Node", "tag": 1},
        "v": {"option": "optional", "type": "double", "tag": 2},
        "__tags": {"1": "next", "2": "v"}, "__messages": {}
      }
    })", 0, &e);
  }();
  return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const json_t* set = protos();
  const json_t* def = json_object_get(set, "all");
  json_t* msg = pc__pb_decode(reinterpret_cast<const char*>(data), 0, size, set, def);
  // Compiled on the first input and kept for the rest; this is sound because protos() returns the
  // same tree each time.
  static pc_pb_set_t* compiled = pc_pb_compile(set);
  json_t* fast = pc_pb_decode_compiled(pc_pb_find(compiled, "all", 3), reinterpret_cast<const char*>(data), size);
  // The negations reduce each pointer to null or not null, so a tree from one decoder and null
  // from the other aborts. Two nulls pass, and json_equal is reached only when both trees exist.
  if (!msg != !fast || (msg && !json_equal(msg, fast))) std::abort();
  // json_decref accepts null, so this also serves when both decoders refused the bytes; the early
  // return below then leaves nothing to free.
  json_decref(fast);
  if (!msg) return 0;
  if (!json_is_object(msg)) std::abort();
  // The encoded bytes are not compared with the input; this step only requires that the encoder
  // gets through whatever tree the decoder built.
  pc_buf_t again = pc__pb_encode(msg, set, def);
  std::free(again.base);
  json_decref(msg);
  return 0;
}

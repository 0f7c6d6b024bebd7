/*
 * Encodes a JSON message by looking up each of its members in the message definition, and passes
 * decoding on to the compiled tag tables. encodeMessage writes keys and encodeValue writes values;
 * the two call each other for nested messages, and both send their bytes through a Sink.
 * pc__pb_encode runs that walk twice, first to count bytes and then to fill a buffer of exactly
 * that size, so both passes must produce the same length.
 */
#include "pc_protobuf.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "pc_json_ref.h"
#include "pc_log.h"
#include "pc_pb_table.h"

namespace {

// ---- output ---------------------------------------------------------------

// Writes into a bounded buffer, or only counts when base is null (the
// measuring pass that sizes nested messages and whole bodies).
struct Sink {
  uint8_t* base;
  size_t capacity;
  // Stays at or below capacity, so capacity - used cannot wrap. Testing used + n instead could
  // overflow in a measuring sink, whose capacity is the largest size_t.
  size_t used;

  bool put(const void* bytes, size_t n) {
    if (n > capacity - used) return false;
    if (base && n) std::memcpy(base + used, bytes, n);
    used += n;
    return true;
  }
  // Counting only: n bytes are accounted for without being written.
  bool skip(size_t n) {
    if (base || n > capacity - used) return false;
    used += n;
    return true;
  }
  bool putVarint(uint64_t v) {
    // Seven bits go in each byte, lowest group first, with the high bit set while more follow, so
    // 64 bits need at most ten bytes. 300 becomes AC 02.
    uint8_t tmp[10];
    size_t n = 0;
    do {
      uint8_t b = v & 0x7f;
      v >>= 7;
      if (v) b |= 0x80;
      tmp[n++] = b;
    } while (v);
    return put(tmp, n);
  }
};

// Maps small magnitudes of either sign to small varints: 0, -1, 1, -2 become 0, 1, 2, 3. The shift
// by 63 gives all ones for a negative n, which flips the doubled value.
uint64_t zigzag(int64_t n) {
  return (static_cast<uint64_t>(n) << 1) ^ static_cast<uint64_t>(n >> 63);
}

// Integer value of a JSON number; reals are truncated toward zero.
bool integerOf(const json_t* v, int64_t* out) {
  if (json_is_integer(v)) {
    *out = json_integer_value(v);
    return true;
  }
  if (json_is_real(v)) {
    double d = json_real_value(v);
    if (!(d > -9.3e18 && d < 9.3e18)) return false;
    *out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

// A definition's own "__messages" wins over the global "message <Type>" entry. Nested types of an
// enclosing message are not searched, because encodeValue passes the child's definition down as
// protos.
const json_t* findMessageDef(const json_t* gprotos, const json_t* protos, const char* type) {
  const json_t* nested = json_object_get(json_object_get(protos, "__messages"), type);
  if (json_is_object(nested)) return nested;
  std::string global = std::string("message ") + type;
  const json_t* top = json_object_get(gprotos, global.c_str());
  return json_is_object(top) ? top : nullptr;
}

bool encodeMessage(Sink& out, const json_t* gprotos, const json_t* protos, const json_t* msg, int depth);

// Writes the value without its key, which the caller has already put. On failure, bytes written so
// far stay in the sink, so the whole encoding has to be dropped.
bool encodeValue(Sink& out, int typeCode, const char* typeName, const json_t* value,
                 const json_t* gprotos, const json_t* protos, int depth) {
  switch (typeCode) {
    case PC_PB_UINT32: {
      int64_t n;
      if (!integerOf(value, &n) || n < 0) return false;
      return out.putVarint(static_cast<uint64_t>(n));
    }
    // Both signed types use zigzag here, while standard protobuf writes int32 as a plain varint.
    case PC_PB_INT32:
    case PC_PB_SINT32: {
      int64_t n;
      if (!integerOf(value, &n)) return false;
      return out.putVarint(zigzag(n));
    }
    case PC_PB_FLOAT: {
      if (!json_is_number(value)) return false;
      float f = static_cast<float>(json_number_value(value));
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      uint8_t le[4];
      // Shifting the bits out gives little-endian bytes whatever the host's order: 1.0f
      // (0x3F800000) becomes 00 00 80 3F.
      for (int i = 0; i < 4; ++i) le[i] = static_cast<uint8_t>(bits >> (8 * i));
      return out.put(le, 4);
    }
    case PC_PB_DOUBLE: {
      if (!json_is_number(value)) return false;
      double d = json_number_value(value);
      uint64_t bits;
      std::memcpy(&bits, &d, 8);
      uint8_t le[8];
      for (int i = 0; i < 8; ++i) le[i] = static_cast<uint8_t>(bits >> (8 * i));
      return out.put(le, 8);
    }
    case PC_PB_STRING: {
      if (!json_is_string(value)) return false;
      size_t n = json_string_length(value);
      return out.putVarint(n) && out.put(json_string_value(value), n);
    }
    default: {
      if (!json_is_object(value)) return false;
      const json_t* def = findMessageDef(gprotos, protos, typeName);
      if (!def) return false;
      // The length prefix comes before the body and its own size varies with the value, so the
      // child has to be measured before anything of it is written.
      Sink measure{nullptr, std::numeric_limits<size_t>::max(), 0};
      if (!encodeMessage(measure, gprotos, def, value, depth + 1)) return false;
      if (!out.putVarint(measure.used)) return false;
      // A counting pass needs only the length: encoding the child again here
      // would double the work at every level of nesting.
      if (!out.base) return out.skip(measure.used);
      size_t start = out.used;
      if (!encodeMessage(out, gprotos, def, value, depth + 1)) return false;
      return out.used - start == measure.used;
    }
  }
}

// Joins tag and wire type into one key: tag 3 of type string gives (3 << 3) | 2 = 26. Tags must
// lie between 1 and 2^29 - 1; a missing or non-numeric tag fails.
bool fieldKey(const json_t* field, const char* typeName, uint64_t* key) {
  const json_t* tag = json_object_get(field, "tag");
  int64_t n;
  if (!integerOf(tag, &n) || n <= 0 || n >= (int64_t(1) << 29)) return false;
  *key = (static_cast<uint64_t>(n) << 3) | static_cast<uint64_t>(pb__get_constant_type(typeName));
  return true;
}

// Fields come out in the iteration order of msg, not in tag order. A member without a usable
// definition fails the whole message. The outermost call has depth 0.
bool encodeMessage(Sink& out, const json_t* gprotos, const json_t* protos, const json_t* msg, int depth) {
  if (depth > PC_PB_MAX_DEPTH || !json_is_object(msg) || !json_is_object(protos)) return false;
  const char* name;
  const json_t* value;
  json_object_foreach(const_cast<json_t*>(msg), name, value) {
    const json_t* field = json_object_get(protos, name);
    const char* option = json_string_value(json_object_get(field, "option"));
    const char* typeName = json_string_value(json_object_get(field, "type"));
    if (!json_is_object(field) || !option || !typeName) return false;
    int typeCode = pb__get_type(typeName);
    uint64_t key;
    if (!std::strcmp(option, "required") || !std::strcmp(option, "optional")) {
      if (!fieldKey(field, typeName, &key)) return false;
      if (!out.putVarint(key) || !encodeValue(out, typeCode, typeName, value, gprotos, protos, depth)) return false;
    } else if (!std::strcmp(option, "repeated")) {
      // A repeated member that is not an array, such as null, is left out without failing the
      // message.
      if (!json_is_array(value)) continue;
      if (!fieldKey(field, typeName, &key)) return false;
      size_t count = json_array_size(value);
      // Relies on the numeric codes being contiguous in pc_pb_type. One key serves the whole array
      // and keeps the element's wire type: [1, 2] as uInt32 with tag 1 becomes 08 02 01 02. An
      // empty array still writes its key and a zero count.
      if (typeCode >= PC_PB_UINT32 && typeCode <= PC_PB_DOUBLE) {
        // This protocol counts elements here, not bytes.
        if (!out.putVarint(key) || !out.putVarint(count)) return false;
        for (size_t i = 0; i < count; ++i) {
          if (!encodeValue(out, typeCode, typeName, json_array_get(value, i), gprotos, protos, depth)) return false;
        }
      } else {
        // Strings and messages repeat the key before each element, so an empty array writes
        // nothing.
        for (size_t i = 0; i < count; ++i) {
          if (!out.putVarint(key) ||
              !encodeValue(out, typeCode, typeName, json_array_get(value, i), gprotos, protos, depth)) {
            return false;
          }
        }
      }
    }
    // Any other option: the member is left out.
  }
  return true;
}

}  // namespace

// The match is case-sensitive, and a name not listed counts as a message type, so encoding a
// misspelt scalar depends on findMessageDef finding a definition by that name.
int pb__get_type(const char* type) {
  if (!type) return PC_PB_MESSAGE;
  if (!std::strcmp(type, "uInt32")) return PC_PB_UINT32;
  if (!std::strcmp(type, "int32")) return PC_PB_INT32;
  if (!std::strcmp(type, "sInt32")) return PC_PB_SINT32;
  if (!std::strcmp(type, "float")) return PC_PB_FLOAT;
  if (!std::strcmp(type, "double")) return PC_PB_DOUBLE;
  if (!std::strcmp(type, "string")) return PC_PB_STRING;
  return PC_PB_MESSAGE;
}

int pb__get_constant_type(const char* type) {
  switch (pb__get_type(type)) {
    case PC_PB_UINT32:
    case PC_PB_INT32:
    case PC_PB_SINT32: return PC_PB_WIRE_VARINT;
    case PC_PB_FLOAT: return PC_PB_WIRE_32BIT;
    case PC_PB_DOUBLE: return PC_PB_WIRE_64BIT;
    default: return PC_PB_WIRE_LENGTH;
  }
}

int pc_pb_encode(uint8_t* buf, size_t capacity, size_t* written, const json_t* gprotos,
                 const json_t* protos, const json_t* msg) {
  // A null buf would turn the sink into a counting one, so its capacity is forced to 0 and any
  // non-empty message fails.
  Sink out{buf, buf ? capacity : 0, 0};
  if (!encodeMessage(out, gprotos, protos, msg, 0)) {
    pc_lib_log("pb_encode error\n");
    return 0;
  }
  if (written) *written = out.used;
  return 1;
}

int pc_pb_decode(const uint8_t* buf, size_t length, const json_t* gprotos, const json_t* protos,
                 json_t* result) {
  if (!buf && length) return 0;
  // One decoder serves both: the definitions are compiled for this call.
  return pc_pb_decode_compiling(buf, length, gprotos, protos, result);
}

pc_buf_t pc__pb_encode(const json_t* msg, const json_t* gprotos, const json_t* protos) {
  // Measure first: a fixed multiple of the JSON text is too small for bodies
  // of doubles and floats, which take more bytes than their text.
  Sink measure{nullptr, std::numeric_limits<size_t>::max(), 0};
  if (!encodeMessage(measure, gprotos, protos, msg, 0)) {
    pc_lib_log("Fail to do protobuf encode.\n");
    return pc_buf_fail();
  }
  // A message without members encodes to zero bytes, and malloc(0) may return null, which would
  // look like a failure.
  uint8_t* out = static_cast<uint8_t*>(std::malloc(measure.used ? measure.used : 1));
  if (!out) return pc_buf_fail();
  size_t written = 0;
  if (!pc_pb_encode(out, measure.used, &written, gprotos, protos, msg) || written != measure.used) {
    std::free(out);
    pc_lib_log("Fail to do protobuf encode.\n");
    return pc_buf_fail();
  }
  return pc_buf_t{reinterpret_cast<char*>(out), static_cast<ssize_t>(written)};
}

json_t* pc__pb_decode(const char* data, size_t offset, size_t length, const json_t* gprotos,
                      const json_t* protos) {
  if (!data && length) return nullptr;
  JsonRef result(json_object());
  // The offset is applied only to a non-null pointer; null data gets this far only with a length
  // of 0.
  if (!result || !pc_pb_decode(reinterpret_cast<const uint8_t*>(data ? data + offset : nullptr), length, gprotos,
                               protos, result.get())) {
    return nullptr;
  }
  return result.release();
}

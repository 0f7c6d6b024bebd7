#include "pc_pb_table.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pc_json.h"
#include "pc_json_ref.h"
#include "pc_log.h"
#include "pc_protobuf.h"

namespace {

// What the decoder does with a key's value, one code per option and type so
// that one switch dispatches it.
enum Op : uint8_t {
  kFail,            // no field, no option or type text, or a type naming no message: the body fails
  kUint,            // required or optional
  kSint,            // int32 and sInt32 alike: zigzag
  kFloat,
  kDouble,
  kString,
  kMessage,
  kRepeatedUint,    // repeated numbers: a count, then the values
  kRepeatedSint,
  kRepeatedFloat,
  kRepeatedDouble,
  kRepeatedString,  // repeated texts and messages: one element per key
  kRepeatedMessage,
  kSkip,            // another option: the value is stepped over by its wire type
};

// A tag's entry in the table the decoder reads.
struct Slot {
  Op op = kFail;
  uint32_t nameLength = 0;
  const char* name = nullptr;
  // kMessage and kRepeatedMessage: the definition the type name resolves to.
  const pc_pb_message_t* message = nullptr;
};

struct Field {
  uint64_t tag = 0;
  std::string name;
  Slot slot;
};

// Tags below this are found by direct index; rarer larger ones by search.
constexpr uint64_t kDenseTags = 256;

const Slot kNoField{};

Op opOf(int type, bool repeated) {
  switch (type) {
    case PC_PB_UINT32: return repeated ? kRepeatedUint : kUint;
    case PC_PB_INT32:
    case PC_PB_SINT32: return repeated ? kRepeatedSint : kSint;
    case PC_PB_FLOAT: return repeated ? kRepeatedFloat : kFloat;
    case PC_PB_DOUBLE: return repeated ? kRepeatedDouble : kDouble;
    case PC_PB_STRING: return repeated ? kRepeatedString : kString;
    default: return repeated ? kRepeatedMessage : kMessage;
  }
}

}  // namespace

struct pc_pb_message_t {
  bool valid = false;  // the definition is an object
  std::vector<Field> fields;
  // Filled once fields is complete, which then never moves: the slots' names
  // point into it.
  std::vector<Slot> dense;                        // by tag, kFail for none
  std::unordered_map<uint64_t, Slot> sparse;      // larger tags

  [[gnu::noinline]] const Slot* sparseSlot(uint64_t tag) const {
    auto it = sparse.find(tag);
    return it == sparse.end() ? &kNoField : &it->second;
  }
};

struct pc_pb_set_t {
  std::deque<pc_pb_message_t> messages;  // stable addresses
  std::deque<std::string> routeNames;    // the keys of routes
  std::unordered_map<std::string_view, const pc_pb_message_t*> routes;
};

namespace {

// The tag number of a "__tags" key, which the walking decoder matches by its
// decimal text: only the canonical text of a number can ever match.
bool canonicalTag(const char* text, uint64_t* out) {
  size_t n = std::strlen(text);
  if (n == 0 || n > 20 || (n > 1 && text[0] == '0')) return false;
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    uint64_t d = static_cast<uint64_t>(text[i] - '0');
    if (v > (UINT64_MAX - d) / 10) return false;
    v = v * 10 + d;
  }
  *out = v;
  return true;
}

// The definition a message type name resolves to from inside def: its own
// nested types first, then the set's top-level "message <Type>" entries.
const json_t* resolveType(const json_t* set, const json_t* def, const char* type) {
  const json_t* nested = json_object_get(json_object_get(def, "__messages"), type);
  if (json_is_object(nested)) return nested;
  std::string global = std::string("message ") + type;
  const json_t* top = json_object_get(set, global.c_str());
  return json_is_object(top) ? top : nullptr;
}

// Compiles every definition reachable from the set, each once, from a work
// list rather than by recursion: definitions arrive from the server.
class Compiler {
 public:
  Compiler(const json_t* set, pc_pb_set_t* out) : set_(set), out_(out) {}

  pc_pb_message_t* entry(const json_t* def) {
    auto it = seen_.find(def);
    if (it != seen_.end()) return it->second;
    out_->messages.emplace_back();
    pc_pb_message_t* m = &out_->messages.back();
    seen_.emplace(def, m);
    work_.push_back(def);
    return m;
  }

  void run() {
    while (!work_.empty()) {
      const json_t* def = work_.back();
      work_.pop_back();
      fill(def, seen_[def]);
    }
  }

 private:
  void fill(const json_t* def, pc_pb_message_t* m) {
    m->valid = json_is_object(def);
    if (!m->valid) return;
    // Without "__tags" no key can name a field: every table stays empty.
    const json_t* tags = json_object_get(def, "__tags");
    if (!json_is_object(tags)) return;
    const char* number;
    json_t* nameValue;
    json_object_foreach(const_cast<json_t*>(tags), number, nameValue) {
      uint64_t tag;
      const char* name = json_string_value(nameValue);
      if (!name || !canonicalTag(number, &tag)) continue;  // a tag no body can name
      Field f;
      f.tag = tag;
      f.name = name;
      const json_t* spec = json_object_get(def, name);
      const char* option = json_string_value(json_object_get(spec, "option"));
      const char* type = json_string_value(json_object_get(spec, "type"));
      if (option && type) {
        bool single = !std::strcmp(option, "required") || !std::strcmp(option, "optional");
        if (single || !std::strcmp(option, "repeated")) {
          f.slot.op = opOf(pb__get_type(type), !single);
          if (f.slot.op == kMessage || f.slot.op == kRepeatedMessage) {
            const json_t* child = resolveType(set_, def, type);
            if (child) {
              f.slot.message = entry(child);
            } else {
              f.slot.op = kFail;
            }
          }
        } else {
          f.slot.op = kSkip;
        }
      }
      m->fields.push_back(std::move(f));
    }
    for (Field& f : m->fields) {
      f.slot.name = f.name.data();
      f.slot.nameLength = static_cast<uint32_t>(f.name.size());
      if (f.tag < kDenseTags) {
        if (m->dense.size() <= f.tag) m->dense.resize(static_cast<size_t>(f.tag) + 1);
        m->dense[static_cast<size_t>(f.tag)] = f.slot;
      } else {
        m->sparse[f.tag] = f.slot;
      }
    }
  }

  const json_t* set_;
  pc_pb_set_t* out_;
  std::unordered_map<const json_t*, pc_pb_message_t*> seen_;
  std::vector<const json_t*> work_;
};

// ---- decoding ---------------------------------------------------------------

// The decoder walks the bytes with a plain pointer pair held in locals, so
// the cursor stays in registers across the JSON library's calls.

[[gnu::noinline]] const uint8_t* readLongVarint(const uint8_t* p, const uint8_t* end, uint64_t* out) {
  uint64_t v = 0;
  for (int i = 0; i < 10; ++i) {
    if (p == end) {
      pc_lib_log("end-of-stream\n");
      return nullptr;
    }
    uint8_t b = *p++;
    v |= static_cast<uint64_t>(b & 0x7f) << (7 * i);
    if (!(b & 0x80)) {
      *out = v;
      return p;
    }
  }
  pc_lib_log("varint overflow\n");
  return nullptr;
}

// The varint at p, or nullptr when it runs past end or beyond ten bytes.
// Keys, counts, lengths and most values take one byte.
inline const uint8_t* readVarint(const uint8_t* p, const uint8_t* end, uint64_t* out) {
  if (p != end) {
    uint64_t low = p[0];
    if (low < 0x80) {
      *out = low;
      return p + 1;
    }
    // Ids, types and amounts below 16384 take two.
    if (end - p >= 2 && p[1] < 0x80) {
      *out = (low & 0x7f) | (static_cast<uint64_t>(p[1]) << 7);
      return p + 2;
    }
  }
  return readLongVarint(p, end, out);
}

inline const uint8_t* readFixed(const uint8_t* p, const uint8_t* end, size_t n) {
  if (n > static_cast<size_t>(end - p)) {
    pc_lib_log("end-of-stream\n");
    return nullptr;
  }
  return p + n;
}

int64_t unzigzag(uint64_t n) { return static_cast<int64_t>(n >> 1) ^ -static_cast<int64_t>(n & 1); }

// True when the n bytes at p are UTF-8 as the JSON library accepts it:
// shortest forms only, no surrogate halves, nothing past U+10FFFF. The
// library's own check takes a few times as long per character.
bool validUtf8(const uint8_t* p, size_t n) {
  const uint8_t* end = p + n;
  while (p != end) {
    uint8_t b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    size_t more;
    uint8_t low = 0x80, high = 0xbf;  // the bounds of the second byte
    if (b >= 0xc2 && b <= 0xdf) {
      more = 1;
    } else if (b >= 0xe0 && b <= 0xef) {
      more = 2;
      if (b == 0xe0) low = 0xa0;   // shorter forms of U+0000-U+07FF
      if (b == 0xed) high = 0x9f;  // surrogate halves
    } else if (b >= 0xf0 && b <= 0xf4) {
      more = 3;
      if (b == 0xf0) low = 0x90;   // shorter forms of U+0000-U+FFFF
      if (b == 0xf4) high = 0x8f;  // past U+10FFFF
    } else {
      return false;
    }
    if (static_cast<size_t>(end - p) <= more || p[1] < low || p[1] > high) return false;
    for (size_t i = 2; i <= more; ++i) {
      if ((p[i] & 0xc0) != 0x80) return false;
    }
    p += more + 1;
  }
  return true;
}

// A text of n bytes at p as a new node; nullptr when it is not UTF-8.
inline json_t* textNode(const uint8_t* p, size_t n) {
  if (!pc__ascii_only(p, n) && !validUtf8(p, n)) {
    pc_lib_log("text is not UTF-8\n");
    return nullptr;
  }
  return json_stringn_nocheck(reinterpret_cast<const char*>(p), n);
}

inline uint32_t littleEndian32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}

// Reals have no node for NaN or the infinities: json_real refuses them.
inline json_t* floatNode(const uint8_t* b) {
  uint32_t bits = littleEndian32(b);
  float f;
  std::memcpy(&f, &bits, 4);
  return json_real(static_cast<double>(f));
}

inline json_t* doubleNode(const uint8_t* b) {
  uint64_t bits = littleEndian32(b) | static_cast<uint64_t>(littleEndian32(b + 4)) << 32;
  double d;
  std::memcpy(&d, &bits, 8);
  return json_real(d);
}

// One value of a number or text op at p into *out; nullptr when the bytes end
// early or the value has no node (NaN, infinities, text that is not UTF-8).
[[gnu::always_inline]] inline const uint8_t* scalarValue(const uint8_t* p, const uint8_t* end, Op op,
                                                         json_t** out) {
  uint64_t v;
  switch (op) {
    case kUint:
    case kRepeatedUint:
      if (!(p = readVarint(p, end, &v))) return nullptr;
      *out = pc__json_integer(static_cast<json_int_t>(v));
      break;
    case kSint:
    case kRepeatedSint:
      if (!(p = readVarint(p, end, &v))) return nullptr;
      *out = pc__json_integer(static_cast<json_int_t>(unzigzag(v)));
      break;
    case kFloat:
    case kRepeatedFloat:
      if (!readFixed(p, end, 4)) return nullptr;
      *out = floatNode(p);
      p += 4;
      break;
    case kDouble:
    case kRepeatedDouble:
      if (!readFixed(p, end, 8)) return nullptr;
      *out = doubleNode(p);
      p += 8;
      break;
    default: {  // texts
      if (!(p = readVarint(p, end, &v))) return nullptr;
      if (!readFixed(p, end, v)) return nullptr;
      *out = textNode(p, static_cast<size_t>(v));
      p += v;
      break;
    }
  }
  return *out ? p : nullptr;
}

bool decodeMessage(const uint8_t* p, const uint8_t* end, const pc_pb_message_t* def, json_t* result, int depth);

// A value of a message-typed field at p into *out, a new object.
[[gnu::always_inline]] inline const uint8_t* messageValue(const uint8_t* p, const uint8_t* end,
                                                          const pc_pb_message_t* def, int depth, json_t** out) {
  uint64_t n;
  if (!(p = readVarint(p, end, &n))) return nullptr;
  if (n > static_cast<size_t>(end - p)) {
    pc_lib_log("parent stream too short\n");
    return nullptr;
  }
  json_t* obj = json_object();
  if (!obj) return nullptr;
  if (!decodeMessage(p, p + n, def, obj, depth + 1)) {
    json_decref(obj);
    return nullptr;
  }
  *out = obj;
  return p + n;
}

const uint8_t* skipValue(const uint8_t* p, const uint8_t* end, unsigned wire) {
  uint64_t n;
  switch (wire) {
    case PC_PB_WIRE_VARINT: return readVarint(p, end, &n);
    case PC_PB_WIRE_64BIT: return readFixed(p, end, 8);
    case PC_PB_WIRE_32BIT: return readFixed(p, end, 4);
    case PC_PB_WIRE_LENGTH: return (p = readVarint(p, end, &n)) ? readFixed(p, end, n) : nullptr;
    default: return nullptr;
  }
}

// The array a repeated field's elements go to: the last one used when the
// same field came before (its elements mostly come one after another),
// otherwise the member of that name, a new array when it holds none.
json_t* arrayOf(json_t* result, const Slot* s, const Slot*& lastRepeated, json_t*& lastArray) {
  if (s == lastRepeated) return lastArray;
  json_t* array = json_object_getn(result, s->name, s->nameLength);
  if (!json_is_array(array)) {
    array = json_array();
    if (!array || json_object_setn_new_nocheck(result, s->name, s->nameLength, array) != 0) return nullptr;
  }
  lastRepeated = s;
  lastArray = array;
  return array;
}

bool decodeMessage(const uint8_t* p, const uint8_t* end, const pc_pb_message_t* def, json_t* result, int depth) {
  if (depth > PC_PB_MAX_DEPTH || !def->valid) return false;
  const Slot* dense = def->dense.data();
  const uint64_t denseCount = def->dense.size();
  // A single value stored clears the last repeated field, as it may replace
  // that field's array.
  const Slot* lastRepeated = nullptr;
  json_t* lastArray = nullptr;
  while (p != end) {
    uint64_t key;
    if (*p < 0x80) {
      key = *p++;
    } else if (!(p = readVarint(p, end, &key))) {
      return false;
    }
    if (key == 0) return true;
    const uint64_t tag = key >> 3;
    const Slot* s = tag < denseCount ? &dense[tag] : def->sparseSlot(tag);
    json_t* v;
    uint64_t n;
    // Most fields are unsigned numbers of one or two bytes: they skip the switch.
    if (s->op == kUint && p != end && *p < 0x80) {
      if (!(v = pc__json_integer(static_cast<json_int_t>(*p++))) ||
          json_object_setn_new_nocheck(result, s->name, s->nameLength, v) != 0) {
        return false;
      }
      lastRepeated = nullptr;
      continue;
    }
    switch (s->op) {
      case kUint:
        if (!(p = readVarint(p, end, &n)) || !(v = pc__json_integer(static_cast<json_int_t>(n)))) return false;
        break;
      case kSint:
        if (!(p = readVarint(p, end, &n)) || !(v = pc__json_integer(unzigzag(n)))) return false;
        break;
      case kFloat:
      case kDouble:
      case kString:
        if (!(p = scalarValue(p, end, s->op, &v))) return false;
        break;
      case kMessage:
        if (!(p = messageValue(p, end, s->message, depth, &v))) return false;
        break;
      case kRepeatedUint:
      case kRepeatedSint:
      case kRepeatedFloat:
      case kRepeatedDouble: {
        json_t* array = arrayOf(result, s, lastRepeated, lastArray);
        uint64_t count;
        if (!array || !(p = readVarint(p, end, &count))) return false;
        // Every element takes at least one byte, so a count beyond the bytes left fails early.
        if (count > static_cast<size_t>(end - p)) {
          pc_lib_log("end-of-stream\n");
          return false;
        }
        for (uint64_t i = 0; i < count; ++i) {
          if (!(p = scalarValue(p, end, s->op, &v)) || json_array_append_new(array, v) != 0) return false;
        }
        continue;
      }
      case kRepeatedString:
      case kRepeatedMessage: {
        json_t* array = arrayOf(result, s, lastRepeated, lastArray);
        if (!array) return false;
        p = s->op == kRepeatedString ? scalarValue(p, end, kString, &v)
                                     : messageValue(p, end, s->message, depth, &v);
        if (!p || json_array_append_new(array, v) != 0) return false;
        continue;
      }
      case kSkip:
        if (!(p = skipValue(p, end, static_cast<unsigned>(key & 7)))) return false;
        continue;
      default:
        return false;
    }
    if (json_object_setn_new_nocheck(result, s->name, s->nameLength, v) != 0) return false;
    lastRepeated = nullptr;
  }
  return true;
}

}  // namespace

pc_pb_set_t* pc_pb_compile(const json_t* protos) {
  if (!protos) return nullptr;
  pc_pb_set_t* set = new (std::nothrow) pc_pb_set_t;
  if (!set) return nullptr;
  Compiler compiler(protos, set);
  const char* route;
  json_t* def;
  json_object_foreach(const_cast<json_t*>(protos), route, def) {
    set->routeNames.emplace_back(route);
    set->routes.emplace(set->routeNames.back(), compiler.entry(def));
  }
  compiler.run();
  return set;
}

void pc_pb_set_destroy(pc_pb_set_t* set) { delete set; }

const pc_pb_message_t* pc_pb_find(const pc_pb_set_t* set, const char* route, size_t route_len) {
  if (!set || !route) return nullptr;
  auto it = set->routes.find(std::string_view(route, route_len));
  return it == set->routes.end() ? nullptr : it->second;
}

namespace {

bool decodeInto(const pc_pb_message_t* def, const uint8_t* p, size_t length, json_t* result) {
  if (!json_is_object(result) || !decodeMessage(p, p + length, def, result, 0)) {
    pc_lib_log("decode error\n");
    return false;
  }
  return true;
}

}  // namespace

json_t* pc_pb_decode_compiled(const pc_pb_message_t* def, const char* data, size_t length) {
  if (!def || (!data && length)) return nullptr;
  JsonRef result(json_object());
  if (!result || !decodeInto(def, reinterpret_cast<const uint8_t*>(data), length, result.get())) return nullptr;
  return result.release();
}

int pc_pb_decode_compiling(const uint8_t* buf, size_t length, const json_t* gprotos, const json_t* protos,
                           json_t* result) {
  if (!buf && length) return 0;
  pc_pb_set_t set;
  Compiler compiler(gprotos, &set);
  pc_pb_message_t* def = compiler.entry(protos);
  compiler.run();
  return decodeInto(def, buf, length, result) ? 1 : 0;
}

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

enum FieldKind : uint8_t {
  kBroken,    // no option or type text: any value of it fails the body
  kSingle,    // required or optional
  kRepeated,
  kSkipped,   // another option: the value is stepped over by its wire type
};

struct Field {
  uint64_t tag = 0;
  FieldKind kind = kBroken;
  int type = PC_PB_MESSAGE;
  std::string name;
  // Message-typed fields: the definition the type name resolves to, or null.
  const pc_pb_message_t* message = nullptr;
};

// Tags below this are found by direct index; rarer larger ones by search.
constexpr uint64_t kDenseTags = 256;

}  // namespace

struct pc_pb_message_t {
  bool valid = false;     // the definition is an object
  bool hasTags = false;   // its "__tags" is an object
  std::vector<Field> fields;
  // Filled once fields is complete, which then never moves.
  std::vector<const Field*> dense;                          // tag -> field, null for none
  std::unordered_map<uint64_t, const Field*> sparse;        // larger tags

  const Field* field(uint64_t tag) const {
    if (tag < dense.size()) return dense[tag];
    auto it = sparse.find(tag);
    return it == sparse.end() ? nullptr : it->second;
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
    const json_t* tags = json_object_get(def, "__tags");
    m->hasTags = json_is_object(tags);
    if (!m->hasTags) return;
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
        f.type = pb__get_type(type);
        if (!std::strcmp(option, "required") || !std::strcmp(option, "optional")) {
          f.kind = kSingle;
        } else if (!std::strcmp(option, "repeated")) {
          f.kind = kRepeated;
        } else {
          f.kind = kSkipped;
        }
        if (f.type == PC_PB_MESSAGE && f.kind != kSkipped) {
          const json_t* child = resolveType(set_, def, type);
          if (child) f.message = entry(child);
        }
      }
      m->fields.push_back(std::move(f));
    }
    for (const Field& f : m->fields) {
      if (f.tag < kDenseTags) {
        if (m->dense.size() <= f.tag) m->dense.resize(static_cast<size_t>(f.tag) + 1, nullptr);
        m->dense[static_cast<size_t>(f.tag)] = &f;
      } else {
        m->sparse[f.tag] = &f;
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

// One value of a number or text field at p into *out; nullptr when the bytes
// end early or the value has no JSON node (NaN, infinities, text that is not
// UTF-8).
[[gnu::always_inline]] inline const uint8_t* scalarValue(const uint8_t* p, const uint8_t* end, int type,
                                                         json_t** out) {
  uint64_t v;
  switch (type) {
    case PC_PB_UINT32:
      if (!(p = readVarint(p, end, &v))) return nullptr;
      *out = pc__json_integer(static_cast<json_int_t>(v));
      break;
    case PC_PB_INT32:
    case PC_PB_SINT32:
      if (!(p = readVarint(p, end, &v))) return nullptr;
      *out = pc__json_integer(static_cast<json_int_t>(unzigzag(v)));
      break;
    case PC_PB_FLOAT: {
      const uint8_t* b = p;
      if (!(p = readFixed(p, end, 4))) return nullptr;
      uint32_t bits = 0;
      for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(b[i]) << (8 * i);
      float f;
      std::memcpy(&f, &bits, 4);
      *out = json_real(static_cast<double>(f));
      break;
    }
    case PC_PB_DOUBLE: {
      const uint8_t* b = p;
      if (!(p = readFixed(p, end, 8))) return nullptr;
      uint64_t bits = 0;
      for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(b[i]) << (8 * i);
      double d;
      std::memcpy(&d, &bits, 8);
      *out = json_real(d);
      break;
    }
    default: {  // PC_PB_STRING
      if (!(p = readVarint(p, end, &v))) return nullptr;
      const uint8_t* text = p;
      if (!(p = readFixed(p, end, v))) return nullptr;
      size_t n = static_cast<size_t>(v);
      const char* chars = reinterpret_cast<const char*>(text);
      *out = pc__ascii_only(text, n) ? json_stringn_nocheck(chars, n) : json_stringn(chars, n);
      break;
    }
  }
  return *out ? p : nullptr;
}

bool decodeMessage(const uint8_t* p, const uint8_t* end, const pc_pb_message_t* def, json_t* result, int depth);

// A value of a message-typed field f at p into *out, a new object.
[[gnu::noinline]] const uint8_t* messageValue(const uint8_t* p, const uint8_t* end, const Field& f, int depth,
                                             json_t** out) {
  if (!f.message) return nullptr;
  uint64_t n;
  if (!(p = readVarint(p, end, &n))) return nullptr;
  if (n > static_cast<size_t>(end - p)) {
    pc_lib_log("parent stream too short\n");
    return nullptr;
  }
  JsonRef obj(json_object());
  if (!obj || !decodeMessage(p, p + n, f.message, obj.get(), depth + 1)) return nullptr;
  *out = obj.release();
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

// One value of field f at p into *out: numbers and texts here, messages out of line.
[[gnu::always_inline]] inline const uint8_t* fieldValue(const uint8_t* p, const uint8_t* end, const Field& f,
                                                        int depth, json_t** out) {
  return f.type != PC_PB_MESSAGE ? scalarValue(p, end, f.type, out) : messageValue(p, end, f, depth, out);
}

bool decodeMessage(const uint8_t* p, const uint8_t* end, const pc_pb_message_t* def, json_t* result, int depth) {
  if (depth > PC_PB_MAX_DEPTH || !def->valid) return false;
  // The elements of a repeated field mostly come one after another: the
  // array of the last one is kept instead of looked up by name again. A
  // single value stored clears it, as it may replace that array.
  const Field* lastRepeated = nullptr;
  json_t* lastArray = nullptr;
  while (p != end) {
    uint64_t key;
    if (!(p = readVarint(p, end, &key))) return false;
    if (key == 0) return true;
    if (!def->hasTags) return false;
    const Field* f = def->field(key >> 3);
    if (!f || f->kind == kBroken) return false;
    if (f->kind == kSingle) {
      json_t* v;
      if (!(p = fieldValue(p, end, *f, depth, &v)) ||
          json_object_setn_new_nocheck(result, f->name.data(), f->name.size(), v) != 0) {
        return false;
      }
      lastRepeated = nullptr;
    } else if (f->kind == kRepeated) {
      json_t* array = f == lastRepeated ? lastArray : json_object_getn(result, f->name.data(), f->name.size());
      if (!json_is_array(array)) {
        array = json_array();
        if (!array || json_object_setn_new_nocheck(result, f->name.data(), f->name.size(), array) != 0) return false;
      }
      lastRepeated = f;
      lastArray = array;
      if (f->type >= PC_PB_UINT32 && f->type <= PC_PB_DOUBLE) {
        uint64_t count;
        if (!(p = readVarint(p, end, &count))) return false;
        // Every element takes at least one byte, so a count beyond the bytes left fails early.
        if (count > static_cast<size_t>(end - p)) {
          pc_lib_log("end-of-stream\n");
          return false;
        }
        for (uint64_t i = 0; i < count; ++i) {
          json_t* v;
          if (!(p = scalarValue(p, end, f->type, &v)) || json_array_append_new(array, v) != 0) return false;
        }
      } else {
        json_t* v;
        if (!(p = fieldValue(p, end, *f, depth, &v)) || json_array_append_new(array, v) != 0) return false;
      }
    } else if (!(p = skipValue(p, end, static_cast<unsigned>(key & 7)))) {
      return false;
    }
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

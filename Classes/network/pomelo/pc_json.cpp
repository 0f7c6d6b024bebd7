#include "pc_json.h"

#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pc_json_pool.h"
#include "pc_json_ref.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PC_JSON_PLAIN_MALLOC 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PC_JSON_PLAIN_MALLOC 1
#endif

namespace {

// Under AddressSanitizer the trees stay on plain malloc, so a node used after
// its release is reported rather than hidden in a kept block.
#ifdef PC_JSON_PLAIN_MALLOC
constexpr pc_json_malloc_fn kDefaultMalloc = std::malloc;
constexpr pc_json_free_fn kDefaultFree = std::free;
#else
constexpr pc_json_malloc_fn kDefaultMalloc = pc_json_pool_malloc;
constexpr pc_json_free_fn kDefaultFree = pc_json_pool_free;
#endif

std::atomic<pc_json_malloc_fn> g_malloc{kDefaultMalloc};
std::atomic<pc_json_free_fn> g_free{kDefaultFree};

// Installed while the program (or libgame) loads, before any tree exists: a
// node must be released by the allocator that made it.
[[maybe_unused]] const bool g_installed = [] {
  json_set_alloc_funcs(kDefaultMalloc, kDefaultFree);
  return true;
}();

// ---- writing ---------------------------------------------------------------

// Nesting beyond this is refused both ways, so neither side recurses without bound.
constexpr int kMaxDepth = 2048;

typedef rapidjson::Writer<rapidjson::StringBuffer> TextWriter;

bool writeValue(TextWriter& w, const json_t* v, int depth) {
  if (depth > kMaxDepth) return false;
  switch (json_typeof(v)) {
    case JSON_OBJECT: {
      if (!w.StartObject()) return false;
      const char* key;
      size_t keyLen;
      json_t* member;
      json_object_keylen_foreach(const_cast<json_t*>(v), key, keyLen, member) {
        if (!w.Key(key, static_cast<rapidjson::SizeType>(keyLen)) || !writeValue(w, member, depth + 1)) return false;
      }
      return w.EndObject();
    }
    case JSON_ARRAY: {
      if (!w.StartArray()) return false;
      size_t n = json_array_size(v);
      for (size_t i = 0; i < n; ++i) {
        if (!writeValue(w, json_array_get(v, i), depth + 1)) return false;
      }
      return w.EndArray();
    }
    case JSON_STRING:
      return w.String(json_string_value(v), static_cast<rapidjson::SizeType>(json_string_length(v)));
    case JSON_INTEGER:
      return w.Int64(json_integer_value(v));
    case JSON_REAL:
      return w.Double(json_real_value(v));
    case JSON_TRUE:
      return w.Bool(true);
    case JSON_FALSE:
      return w.Bool(false);
    case JSON_NULL:
      return w.Null();
  }
  return false;
}

// ---- reading ---------------------------------------------------------------

// A container under construction and the key it will be stored under.
struct Frame {
  json_t* container;
  const char* key;
  size_t keyLen;
};

// Builds the client's tree from the parser's events. Containers under
// construction sit on a stack of frames; the parse is in place, so keys point
// into the parsed copy and are not copied.

class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
 public:
  // mayHoldNul: the text has a \u0000 escape somewhere, so texts are checked.
  // stack: an empty vector the builder may use (the thread keeps one, so
  // its room is reused from one body to the next).
  TreeBuilder(bool mayHoldNul, std::vector<Frame>& stack) : checkNul_(mayHoldNul), stack_(stack) {}
  ~TreeBuilder() {
    // A failed parse leaves its partial tree here.
    json_decref(root_);
    for (Frame& f : stack_) json_decref(f.container);
    stack_.clear();
  }

  json_t* take() {
    json_t* r = root_;
    root_ = nullptr;
    return r;
  }

  // The text being parsed and the parser's place in it, for the reals.
  void readFrom(const char* text, rapidjson::InsituStringStream* in) {
    text_ = text;
    in_ = in;
  }

  bool Null() { return add(json_null()); }
  // Integers come converted by the parser; those past 64 signed bits fail.
  bool Int(int i) { return add(pc__json_integer(i)); }
  bool Uint(unsigned u) { return add(pc__json_integer(u)); }
  bool Int64(int64_t i) { return add(pc__json_integer(i)); }
  bool Uint64(uint64_t u) { return u <= INT64_MAX && add(pc__json_integer(static_cast<json_int_t>(u))); }
  // The parser's own reading of a real is not always the nearest double (and
  // its exact one reads out of bounds on long runs of zeros): the real's
  // checked text is read again here. The parser reads a number from a copy
  // of the stream and moves the stream past it only after this call, so the
  // stream stands at its first byte; it ends before the first byte no number
  // holds. Numbers are never touched by the in-place decoding of texts.
  bool Double(double) {
    const char* start = text_ + in_->Tell();
    const char* end = start;
    while (isNumberByte(*end)) ++end;
    return RawNumber(start, static_cast<rapidjson::SizeType>(end - start), false);
  }
  bool Bool(bool b) { return add(json_boolean(b)); }
  // A number's checked text (a real, or an integer the parser could not hold
  // in 64 bits): integers must fit 64 signed bits and reals must be finite,
  // and both are read without regard to the locale.
  bool RawNumber(const char* s, rapidjson::SizeType len, bool) {
    const char* end = s + len;
    if (std::find_if(s, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
      json_int_t i;
      auto r = std::from_chars(s, end, i);
      return r.ec == std::errc() && r.ptr == end && add(pc__json_integer(i));
    }
    double d;
    auto r = std::from_chars(s, end, d);
    return r.ec == std::errc() && r.ptr == end && add(json_real(d));
  }
  bool String(const char* s, rapidjson::SizeType len, bool) {
    // Texts with a NUL byte are refused, as they cannot be handed on as C strings.
    if (hasNul(s, len)) return false;
    return add(json_stringn_nocheck(s, len));
  }
  bool StartObject() { return open(json_object()); }
  bool Key(const char* s, rapidjson::SizeType len, bool) {
    if (hasNul(s, len)) return false;
    stack_.back().key = s;
    stack_.back().keyLen = len;
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(json_array()); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  static bool isNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
  }

  bool hasNul(const char* s, size_t len) const { return checkNul_ && std::memchr(s, 0, len); }

  // Stores a finished value into the container on top, or makes it the root.
  bool add(json_t* v) {
    if (!v) return false;
    if (stack_.empty()) {
      root_ = v;
      return true;
    }
    Frame& top = stack_.back();
    if (!top.key) return json_array_append_new(top.container, v) == 0;
    return json_object_setn_new_nocheck(top.container, top.key, top.keyLen, v) == 0;
  }
  bool open(json_t* container) {
    if (!container || stack_.size() >= static_cast<size_t>(kMaxDepth)) {
      json_decref(container);
      return false;
    }
    stack_.push_back(Frame{container, nullptr, 0});
    if (json_is_object(container)) stack_.back().key = "";  // an object's frame always has a key
    return true;
  }
  bool close() {
    json_t* done = stack_.back().container;
    stack_.pop_back();
    return add(done);
  }

  bool checkNul_;
  const char* text_ = nullptr;
  rapidjson::InsituStringStream* in_ = nullptr;
  json_t* root_ = nullptr;
  std::vector<Frame>& stack_;
};

template <unsigned kFlags>
bool parseInPlace(char* text, size_t length, TreeBuilder& builder) {
  rapidjson::InsituStringStream in(text);
  // Kept by the thread: its stack's room is reused from one body to the next.
  thread_local rapidjson::Reader reader;
  builder.readFrom(text, &in);
  if (reader.Parse<kFlags>(in, builder).IsError()) return false;
  // The parse stops after the value; the stream reads a NUL byte like its
  // end, so whatever follows is checked here.
  for (size_t i = in.Tell(); i < length; ++i) {
    char c = text[i];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

// A rare huge text does not keep its buffer for the rest of the thread's life.
constexpr size_t kKeptTextBytes = 256 * 1024;

}  // namespace

void pc_json_set_alloc_funcs(pc_json_malloc_fn malloc_fn, pc_json_free_fn free_fn) {
  if (!malloc_fn || !free_fn) {
    malloc_fn = kDefaultMalloc;
    free_fn = kDefaultFree;
  }
  g_malloc.store(malloc_fn);
  g_free.store(free_fn);
  json_set_alloc_funcs(malloc_fn, free_fn);
}

void* pc_jsonp_malloc(size_t size) { return g_malloc.load()(size); }

void pc_jsonp_free(void* ptr) {
  if (ptr) g_free.load()(ptr);
}

std::atomic<json_t*> pc__json_shared_ints[PC_JSON_SHARED_MAX - PC_JSON_SHARED_MIN + 1];

// A node whose count is the library's "never released" mark: taking and
// dropping references to it change nothing, on any thread.
json_t* pc__json_share_integer(json_int_t value) {
  std::atomic<json_t*>& slot = pc__json_shared_ints[value - PC_JSON_SHARED_MIN];
  json_t* node = json_integer(value);
  if (!node) return nullptr;
  node->refcount = static_cast<size_t>(-1);
  json_t* expected = nullptr;
  if (slot.compare_exchange_strong(expected, node, std::memory_order_acq_rel)) return node;
  // Another thread made it first: ours goes back as any node would.
  node->refcount = 1;
  json_decref(node);
  return expected;
}

bool pc__json_text(const json_t* msg, const char** text, size_t* length) {
  thread_local rapidjson::StringBuffer buffer;
  // The last text is dropped here; a huge one gives its memory back.
  bool huge = buffer.GetSize() > kKeptTextBytes;
  buffer.Clear();
  if (huge) buffer.ShrinkToFit();
  if (!msg) return false;
  TextWriter writer(buffer);
  if (!writeValue(writer, msg, 0)) return false;
  *text = buffer.GetString();
  *length = buffer.GetSize();
  return true;
}

pc_buf_t pc__json_encode(const json_t* msg) {
  const char* text;
  size_t length;
  if (!pc__json_text(msg, &text, &length)) return pc_buf_fail();
  char* copy = static_cast<char*>(pc_jsonp_malloc(length + 1));
  if (!copy) return pc_buf_fail();
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return pc_buf_t{copy, static_cast<ssize_t>(length)};
}

json_t* pc__json_decode(const char* data, size_t offset, size_t length) {
  if (!data) return nullptr;
  const char* text = data + offset;
  // Parsed in place in a copy this thread keeps. Iterative parsing keeps the
  // stack flat however deep the text nests; texts with non-ASCII bytes are
  // checked as UTF-8; reals are read again from their text (TreeBuilder::Double).
  thread_local std::vector<char> copy;
  copy.assign(text, text + length);
  // The UTF-8 check reads up to three bytes past a lead byte before it looks
  // at them: the terminator is followed by enough NUL bytes to stop it.
  copy.insert(copy.end(), 4, '\0');
  constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag |
                              rapidjson::kParseStopWhenDoneFlag;
  // Most texts have no escape at all; only those are searched for a NUL one.
  static const char kNulEscape[] = "\\u0000";
  thread_local std::vector<Frame> stack;
  if (stack.capacity() > 256) std::vector<Frame>().swap(stack);  // after a deeply nested text
  TreeBuilder builder(std::memchr(text, '\\', length) &&
                      memmem(text, length, kNulEscape, sizeof kNulEscape - 1) != nullptr, stack);
  bool ok = pc__ascii_only(text, length)
                ? parseInPlace<kFlags>(copy.data(), length, builder)
                : parseInPlace<kFlags | rapidjson::kParseValidateEncodingFlag>(copy.data(), length, builder);
  if (copy.capacity() > kKeptTextBytes) std::vector<char>().swap(copy);
  return ok ? builder.take() : nullptr;
}

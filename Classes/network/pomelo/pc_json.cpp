#include "pc_json.h"

#include <simdjson.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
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
      // Member by member through the iterator (the library's loop macro
      // finds each member again by its key to step on).
      json_t* object = const_cast<json_t*>(v);
      for (void* it = json_object_iter(object); it; it = json_object_iter_next(object, it)) {
        if (!w.Key(json_object_iter_key(it), static_cast<rapidjson::SizeType>(json_object_iter_key_len(it))) ||
            !writeValue(w, json_object_iter_value(it), depth + 1)) {
          return false;
        }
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

// The texts of a document's numbers in the order they stand, for the rare real
// that is read again from its text. The document has been validated, so a
// number is any run of number bytes outside a text.
class NumberTexts {
 public:
  NumberTexts(const char* text, size_t length) : p_(text), end_(text + length) {}

  // The text of the number with index k (counted from 0 through the
  // document); k never goes back.
  std::string_view at(size_t k) {
    for (;;) {
      while (p_ < end_ && !startsNumber(*p_)) {
        if (*p_ == '"') skipText();
        else ++p_;
      }
      const char* start = p_;
      while (p_ < end_ && isNumberByte(*p_)) ++p_;
      if (next_++ == k || start >= end_) return std::string_view(start, static_cast<size_t>(p_ - start));
    }
  }

 private:
  static bool isNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
  }
  static bool startsNumber(char c) { return (c >= '0' && c <= '9') || c == '-'; }
  // From a text's opening quote to just past its closing one, never past the end.
  void skipText() {
    for (++p_; p_ < end_ && *p_ != '"'; ++p_) {
      if (*p_ == '\\' && p_ + 1 < end_) ++p_;
    }
    if (p_ < end_) ++p_;
  }

  const char* p_;
  const char* end_;
  size_t next_ = 0;
};

// A container under construction and, in an object, the key its next value
// is stored under (nullptr while a key is due).
struct Frame {
  json_t* container;
  bool isObject;
  const char* key;
  size_t keyLen;
};

// Builds the client's tree from a parsed document in one pass over its tape,
// with the containers under construction on a stack of frames rather than
// in recursion, so deep nesting cannot overflow the thread's stack.
//
// The tape holds the document's values in text order, one 64-bit word each:
// the kind's character in the top byte, a payload below. A text's payload is
// its offset in the document's text buffer, where a 32-bit length comes
// before its bytes; an integer ('l' signed, 'u' past the signed range) or a
// real ('d') keeps its bits in the word that follows; containers open and
// close with their brackets; the first and last words ('r') frame the root.
class TreeBuilder {
 public:
  // mayHoldNul: the text has a \u0000 escape somewhere, so texts are checked.
  // stack: an empty vector the builder may use (the thread keeps one, so
  // its room is reused from one body to the next).
  TreeBuilder(const char* text, size_t length, bool mayHoldNul, std::vector<Frame>& stack)
      : numbers_(text, length), checkNul_(mayHoldNul), stack_(stack) {}
  ~TreeBuilder() {
    // A failed build leaves its partial tree here.
    json_decref(root_);
    for (Frame& f : stack_) json_decref(f.container);
    stack_.clear();
  }

  json_t* build(const simdjson::dom::document& doc) {
    const uint64_t* tape = doc.tape.get();
    const char* texts = reinterpret_cast<const char*>(doc.string_buf.get());
    // The first word points past the last one, which closes the root.
    const size_t end = (tape[0] & kPayload) - 1;
    Frame* top = nullptr;  // the innermost open container, kept out of the vector's reach
    for (size_t i = 1; i < end;) {
      const uint64_t word = tape[i];
      json_t* v;
      // Integers are most of a body: they skip the jump through the table.
      if (static_cast<char>(word >> 56) == 'l') {
        int64_t n;
        std::memcpy(&n, &tape[i + 1], sizeof n);
        ++numberIndex_;
        i += 2;
        if (!add(top, pc__json_integer(n))) return nullptr;
        continue;
      }
      switch (static_cast<char>(word >> 56)) {
        case '"': {
          uint32_t len;
          std::memcpy(&len, texts + (word & kPayload), sizeof len);
          const char* s = texts + (word & kPayload) + sizeof len;
          ++i;
          // Texts with a NUL byte are refused, as they cannot be handed on as C strings.
          if (hasNul(s, len)) return nullptr;
          if (top && top->isObject && !top->key) {
            top->key = s;
            top->keyLen = len;
            continue;
          }
          v = json_stringn_nocheck(s, len);
          break;
        }
        case 'd': {
          double d;
          std::memcpy(&d, &tape[i + 1], sizeof d);
          v = real(d);
          ++numberIndex_;
          i += 2;
          break;
        }
        case 't':
          v = json_true();
          ++i;
          break;
        case 'f':
          v = json_false();
          ++i;
          break;
        case 'n':
          v = json_null();
          ++i;
          break;
        case '{':
        case '[':
          if (!open(word >> 56 == '{' ? json_object() : json_array(), word >> 56 == '{')) return nullptr;
          top = &stack_.back();
          ++i;
          continue;
        case '}':
        case ']':
          v = top->container;
          stack_.pop_back();
          top = stack_.empty() ? nullptr : &stack_.back();
          ++i;
          break;
        default:
          // 'u': integers must fit 64 signed bits.
          return nullptr;
      }
      if (!add(top, v)) return nullptr;
    }
    json_t* r = root_;
    root_ = nullptr;
    return r;
  }

 private:
  static constexpr uint64_t kPayload = (uint64_t{1} << 56) - 1;

  // The parser reads reals to the nearest double and refuses those past the
  // largest. One that comes out zero or subnormal may have underflowed: such
  // a real is read again from its text, where underflow is refused.
  json_t* real(double d) {
    if (std::fpclassify(d) == FP_NORMAL) return json_real(d);
    std::string_view s = numbers_.at(numberIndex_);
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? json_real(d) : nullptr;
  }

  // Stores a finished value into the innermost open container, or makes it the root.
  bool add(Frame* top, json_t* v) {
    if (!v) return false;
    if (!top) {
      root_ = v;
      return true;
    }
    if (!top->isObject) return json_array_append_new(top->container, v) == 0;
    const char* key = top->key;
    top->key = nullptr;
    return json_object_setn_new_nocheck(top->container, key, top->keyLen, v) == 0;
  }
  bool open(json_t* container, bool isObject) {
    if (!container || stack_.size() >= static_cast<size_t>(kMaxDepth)) {
      json_decref(container);
      return false;
    }
    stack_.push_back(Frame{container, isObject, nullptr, 0});
    return true;
  }

  bool hasNul(const char* s, size_t len) const { return checkNul_ && std::memchr(s, 0, len); }

  NumberTexts numbers_;
  size_t numberIndex_ = 0;
  bool checkNul_;
  json_t* root_ = nullptr;
  std::vector<Frame>& stack_;
};

// A rare huge text does not keep its buffer for the rest of the thread's life.
constexpr size_t kKeptTextBytes = 256 * 1024;
// What the parser is first made to hold; it grows to the largest text. Its
// buffers take about fourteen bytes a text byte, so it is dropped after a
// text past the second figure.
constexpr size_t kFirstParsedBytes = 16 * 1024;
constexpr size_t kKeptParsedBytes = 64 * 1024;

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
  // Kept too, so its stack of open containers is not allocated per text.
  thread_local TextWriter writer;
  writer.Reset(buffer);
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
  // The parser checks the whole text (UTF-8, structure, numbers, nothing
  // after the value) before the tree is built. It reads a little past a
  // text's end, so it parses a copy with that room in a buffer it keeps; the
  // thread keeps the parser, and drops it after a rare large text.
  thread_local std::unique_ptr<simdjson::dom::parser> parser;
  if (!parser) {
    parser = std::make_unique<simdjson::dom::parser>();
    if (parser->allocate(kFirstParsedBytes, kMaxDepth) != simdjson::SUCCESS) {
      parser.reset();
      return nullptr;
    }
  }
  json_t* tree = nullptr;
  if (!parser->parse(text, length, true).error()) {
    // Most texts have no escape at all; only those are searched for a NUL one.
    static const char kNulEscape[] = "\\u0000";
    thread_local std::vector<Frame> stack;
    if (stack.capacity() > 256) std::vector<Frame>().swap(stack);  // after a deeply nested text
    TreeBuilder builder(text, length,
                        std::memchr(text, '\\', length) &&
                            memmem(text, length, kNulEscape, sizeof kNulEscape - 1) != nullptr,
                        stack);
    tree = builder.build(parser->doc);
  }
  if (length > kKeptParsedBytes) parser.reset();
  return tree;
}

#include "pc_json.h"

#include <simdjson.h>
#include <rapidjson/internal/dtoa.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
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

// What follows the backslash for each byte a text must escape: the short
// forms where JSON has one, 'u' (\u00XX) for other control bytes, 0 for
// bytes written as they are (everything else, UTF-8 included).
constexpr std::array<char, 256> kEscapes = [] {
  std::array<char, 256> e{};
  for (int c = 0; c < 0x20; ++c) e[c] = 'u';
  e['\b'] = 'b';
  e['\t'] = 't';
  e['\n'] = 'n';
  e['\f'] = 'f';
  e['\r'] = 'r';
  e['"'] = '"';
  e['\\'] = '\\';
  return e;
}();

// The growing text of one body. Room is made once per value for its
// longest form, so the bytes themselves are stored without a check each.
class TextOut {
 public:
  explicit TextOut(std::vector<char>& buffer) : buffer_(buffer) {
    p_ = buffer_.data();
    end_ = p_ + buffer_.size();
  }
  size_t size() const { return static_cast<size_t>(p_ - buffer_.data()); }

  // Room for n more bytes; false when memory runs out.
  bool reserve(size_t n) { return static_cast<size_t>(end_ - p_) >= n || grow(n); }
  void put(char c) { *p_++ = c; }
  void put(const char* s, size_t n) {
    std::memcpy(p_, s, n);
    p_ += n;
  }
  char* at() { return p_; }
  void advanceTo(char* p) { p_ = p; }

 private:
  [[gnu::noinline]] bool grow(size_t n) {
    size_t used = size();
    size_t want = std::max(buffer_.size() * 2, used + n + 256);
    buffer_.resize(want);
    p_ = buffer_.data() + used;
    end_ = buffer_.data() + buffer_.size();
    return true;
  }

  std::vector<char>& buffer_;
  char* p_;
  char* end_;
};

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// True when one of the eight bytes is a control byte, a quote or a backslash.
inline bool needsEscape(uint64_t w) {
  uint64_t control = (w - 0x20 * kOnes) & ~w;
  uint64_t q = w ^ ('"' * kOnes);
  uint64_t b = w ^ ('\\' * kOnes);
  return ((control | ((q - kOnes) & ~q) | ((b - kOnes) & ~b)) & kHighs) != 0;
}

bool writeText(TextOut& out, const char* s, size_t n) {
  // Every byte may take six (\u00XX), the quotes two more, and a key's colon one.
  if (n > (SIZE_MAX - 3) / 6 || !out.reserve(6 * n + 3)) return false;
  char* p = out.at();
  *p++ = '"';
  size_t i = 0;
  // Eight plain bytes at a time; a block with a byte to escape goes byte by byte.
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, s + i, 8);
    if (needsEscape(w)) break;
    std::memcpy(p, &w, 8);
    p += 8;
  }
  for (; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char e = kEscapes[c];
    if (!e) {
      *p++ = static_cast<char>(c);
      continue;
    }
    *p++ = '\\';
    *p++ = e;
    if (e == 'u') {
      static const char kHex[] = "0123456789ABCDEF";
      *p++ = '0';
      *p++ = '0';
      *p++ = kHex[c >> 4];
      *p++ = kHex[c & 15];
    }
  }
  *p++ = '"';
  out.advanceTo(p);
  return true;
}

// Compact text in member order; false for a value JSON cannot carry (a real
// that is not finite), nesting past the limit or no memory. Reals are written
// as their shortest text that reads back the same.
bool writeValue(TextOut& out, const json_t* v, int depth) {
  if (depth > kMaxDepth) return false;
  // Room for any scalar (a real's shortest text takes at most 25 bytes) or a
  // container's brackets.
  if (!out.reserve(32)) return false;
  switch (json_typeof(v)) {
    case JSON_OBJECT: {
      out.put('{');
      // Member by member through the iterator (the library's loop macro
      // finds each member again by its key to step on).
      json_t* object = const_cast<json_t*>(v);
      for (void* it = json_object_iter(object); it;) {
        if (!writeText(out, json_object_iter_key(it), json_object_iter_key_len(it))) return false;
        out.put(':');
        // Room for the comma or the close after the value.
        if (!writeValue(out, json_object_iter_value(it), depth + 1) || !out.reserve(1)) return false;
        it = json_object_iter_next(object, it);
        if (it) out.put(',');
      }
      out.put('}');
      return true;
    }
    case JSON_ARRAY: {
      out.put('[');
      size_t n = json_array_size(v);
      for (size_t i = 0; i < n; ++i) {
        if (!writeValue(out, json_array_get(v, i), depth + 1) || !out.reserve(1)) return false;
        if (i + 1 < n) out.put(',');
      }
      out.put(']');
      return true;
    }
    case JSON_STRING:
      return writeText(out, json_string_value(v), json_string_length(v));
    case JSON_INTEGER:
      out.advanceTo(std::to_chars(out.at(), out.at() + 24, json_integer_value(v)).ptr);
      return true;
    case JSON_REAL: {
      double d = json_real_value(v);
      if (!std::isfinite(d)) return false;
      out.advanceTo(rapidjson::internal::dtoa(d, out.at()));
      return true;
    }
    case JSON_TRUE:
      out.put("true", 4);
      return true;
    case JSON_FALSE:
      out.put("false", 5);
      return true;
    case JSON_NULL:
      out.put("null", 4);
      return true;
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

// An open container that encloses the one being filled.
struct Frame {
  json_t* container;
  bool isObject;
};

// Builds the client's tree from a parsed document in one pass over its tape,
// with the enclosing containers on a stack of frames rather than in
// recursion, so deep nesting cannot overflow the thread's stack.
//
// The tape holds the document's values in text order, one 64-bit word each:
// the kind's character in the top byte, a payload below. A text's payload is
// its offset in the document's text buffer, where a 32-bit length comes
// before its bytes; an integer ('l' signed, 'u' past the signed range) or a
// real ('d') keeps its bits in the word that follows; containers open and
// close with their brackets; the first and last words ('r') frame the root.
// In an object the words go key, value, key, value up to its close.
//
// A container joins its parent when it opens, so the tree is whole at every
// step and a failure has only the root to release.
class TreeBuilder {
 public:
  // mayHoldNul: the text has a \u0000 escape somewhere, so texts are checked.
  // stack: an empty vector the builder may use (the thread keeps one, so
  // its room is reused from one body to the next).
  TreeBuilder(const char* text, size_t length, bool mayHoldNul, std::vector<Frame>& stack)
      : numbers_(text, length), checkNul_(mayHoldNul), stack_(stack) {}
  ~TreeBuilder() {
    json_decref(root_);
    stack_.clear();
  }

  json_t* build(const simdjson::dom::document& doc) {
    tape_ = doc.tape.get();
    texts_ = reinterpret_cast<const char*>(doc.string_buf.get());
    scanned_ = tape_ + 1;
    const uint64_t* p = tape_ + 1;
    uint64_t word = *p;
    if (kind(word) != '{' && kind(word) != '[') {
      root_ = kind(word) == 'l' ? integer(p) : value(word, p);
      return finish();
    }
    json_t* c = value(word, p);
    if (!c) return nullptr;
    root_ = c;
    bool inObject = kind(word) == '{';
    // Integers are most of a body: they skip the jump through the table and
    // the test for a container. The _new setters take the value over even
    // when they fail.
    for (;;) {
      word = *p;
      json_t* v;
      if (inObject) {
        if (kind(word) == '}') goto closed;
        size_t keyLen;
        const char* key = text(word, &keyLen);
        if (hasNul(key, keyLen)) return nullptr;
        word = *++p;
        if (kind(word) == 'l') {
          v = integer(p);
          if (!v || json_object_setn_new_nocheck(c, key, keyLen, v) != 0) return nullptr;
          continue;
        }
        v = value(word, p);
        if (!v || json_object_setn_new_nocheck(c, key, keyLen, v) != 0) return nullptr;
      } else {
        if (kind(word) == ']') goto closed;
        if (kind(word) == 'l') {
          v = integer(p);
          if (!v || json_array_append_new(c, v) != 0) return nullptr;
          continue;
        }
        v = value(word, p);
        if (!v || json_array_append_new(c, v) != 0) return nullptr;
      }
      if (kind(word) == '{' || kind(word) == '[') {
        if (stack_.size() + 1 >= static_cast<size_t>(kMaxDepth)) return nullptr;
        stack_.push_back(Frame{c, inObject});
        c = v;
        inObject = kind(word) == '{';
      }
      continue;
    closed:
      ++p;
      if (stack_.empty()) break;
      c = stack_.back().container;
      inObject = stack_.back().isObject;
      stack_.pop_back();
    }
    return finish();
  }

 private:
  static constexpr uint64_t kPayload = (uint64_t{1} << 56) - 1;

  static char kind(uint64_t word) { return static_cast<char>(word >> 56); }

  json_t* finish() {
    json_t* r = root_;
    root_ = nullptr;
    return r;
  }
  const char* text(uint64_t word, size_t* len) const {
    uint32_t n;
    std::memcpy(&n, texts_ + (word & kPayload), sizeof n);
    *len = n;
    return texts_ + (word & kPayload) + sizeof n;
  }
  json_t* integer(const uint64_t*& p) {
    int64_t n;
    std::memcpy(&n, p + 1, sizeof n);
    p += 2;
    return pc__json_integer(n);
  }
  // Any value but an integer; an opening bracket gives its new, empty container.
  [[gnu::always_inline]] json_t* value(uint64_t word, const uint64_t*& p) {
    switch (kind(word)) {
      case '"': {
        size_t len;
        const char* s = text(word, &len);
        ++p;
        // Texts with a NUL byte are refused, as they cannot be handed on as C strings.
        return hasNul(s, len) ? nullptr : json_stringn_nocheck(s, len);
      }
      case 'd': {
        double d;
        std::memcpy(&d, p + 1, sizeof d);
        json_t* v = real(d, p);
        p += 2;
        return v;
      }
      case 't':
        ++p;
        return json_true();
      case 'f':
        ++p;
        return json_false();
      case 'n':
        ++p;
        return json_null();
      case '{':
        ++p;
        return json_object();
      case '[':
        ++p;
        return json_array();
      case 'l':
        return integer(p);
      default:
        // 'u': integers must fit 64 signed bits.
        return nullptr;
    }
  }

  // The parser reads reals to the nearest double and refuses those past the
  // largest. One that comes out zero or subnormal may have underflowed: such
  // a real is read again from its text, where underflow is refused. Its
  // place among the text's numbers is counted on the tape, from where the
  // last such count stopped.
  json_t* real(double d, const uint64_t* at) {
    if (std::fpclassify(d) == FP_NORMAL) return json_real(d);
    for (; scanned_ < at; ++scanned_) {
      char k = kind(*scanned_);
      if (k == 'l' || k == 'u' || k == 'd') {
        ++numbersBefore_;
        ++scanned_;
      }
    }
    std::string_view s = numbers_.at(numbersBefore_);
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? json_real(d) : nullptr;
  }

  bool hasNul(const char* s, size_t len) const { return checkNul_ && std::memchr(s, 0, len); }

  NumberTexts numbers_;
  const uint64_t* tape_ = nullptr;
  const char* texts_ = nullptr;
  // Numbers counted on the tape before scanned_.
  const uint64_t* scanned_ = nullptr;
  size_t numbersBefore_ = 0;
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
  thread_local std::vector<char> buffer;
  // A huge last text gives its memory back.
  if (buffer.size() > kKeptTextBytes) std::vector<char>().swap(buffer);
  if (!msg) return false;
  TextOut out(buffer);
  if (!writeValue(out, msg, 0)) return false;
  *text = buffer.data();
  *length = out.size();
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

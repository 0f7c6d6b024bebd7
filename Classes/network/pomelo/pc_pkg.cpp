#include "pc_pkg.h"

#include <cstdlib>
#include <cstring>

#include "pc_log.h"

namespace {

// A header alone must not make us reserve up to 16 MiB: the body buffer starts
// at most this large and grows with the bytes that actually arrive.
constexpr size_t kInitialBodyCapacity = 64 * 1024;

void freeBody(pc_pkg_parser_t* p) {
  std::free(p->pkg_buf);
  p->pkg_buf = nullptr;
  p->pkg_capacity = 0;
  p->pkg_offset = 0;
  p->pkg_len = 0;
}

bool reserveBody(pc_pkg_parser_t* p, size_t needed) {
  if (needed <= p->pkg_capacity) return true;
  size_t capacity = p->pkg_capacity ? p->pkg_capacity : kInitialBodyCapacity;
  while (capacity < needed) capacity *= 2;
  if (capacity > p->pkg_len) capacity = p->pkg_len;
  char* grown = static_cast<char*>(std::realloc(p->pkg_buf, capacity));
  if (!grown) {
    pc_lib_log("Fail to malloc buffer for package size: %lu\n", static_cast<unsigned long>(p->pkg_len));
    return false;
  }
  p->pkg_buf = grown;
  p->pkg_capacity = capacity;
  return true;
}

void deliver(pc_pkg_parser_t* p) {
  pc_pkg_type type = static_cast<pc_pkg_type>(p->head_buf[0]);
  // The callback may close the parser; only an open one goes back to headers.
  p->cb(type, p->pkg_len ? p->pkg_buf : nullptr, p->pkg_len, p->attach);
  freeBody(p);
  p->head_offset = 0;
  if (p->state == PC_PKG_BODY) p->state = PC_PKG_HEAD;
}

void deliverInPlace(pc_pkg_parser_t* p, const char* body) {
  pc_pkg_type type = static_cast<pc_pkg_type>(p->head_buf[0]);
  size_t len = p->pkg_len;
  p->pkg_len = 0;
  p->pkg_offset = 0;
  p->head_offset = 0;
  p->state = PC_PKG_HEAD;
  // The callback may close or reset the parser; the state it leaves stands.
  p->cb(type, body, len, p->attach);
}

// The byte-wise state machine: packages split across chunks, and whatever
// follows the whole packages the caller took.
__attribute__((noinline)) int feedStream(pc_pkg_parser_t* p, const char* data, size_t length) {
  size_t offset = 0;
  // An empty body completes with its header, even at the end of a chunk.
  while (offset < length || (p->state == PC_PKG_BODY && p->pkg_offset == p->pkg_len)) {
    switch (p->state) {
      case PC_PKG_HEAD: {
        if (p->head_offset == 0 && length - offset >= PC_PKG_HEAD_BYTES) {
          // A whole header in this chunk is read where it lies.
          std::memcpy(p->head_buf, data + offset, PC_PKG_HEAD_BYTES);
          offset += PC_PKG_HEAD_BYTES;
          p->head_offset = PC_PKG_HEAD_BYTES;
          p->pkg_len = (size_t(p->head_buf[1]) << 16) | (size_t(p->head_buf[2]) << 8) | p->head_buf[3];
          p->pkg_offset = 0;
          p->state = PC_PKG_BODY;
          break;
        }
        size_t take = PC_PKG_HEAD_BYTES - p->head_offset;
        if (take > length - offset) take = length - offset;
        std::memcpy(p->head_buf + p->head_offset, data + offset, take);
        p->head_offset += take;
        offset += take;
        if (p->head_offset == PC_PKG_HEAD_BYTES) {
          p->pkg_len = (size_t(p->head_buf[1]) << 16) | (size_t(p->head_buf[2]) << 8) | p->head_buf[3];
          p->pkg_offset = 0;
          p->state = PC_PKG_BODY;
        }
        break;
      }
      case PC_PKG_BODY: {
        if (p->pkg_offset == 0 && p->pkg_len > 0 && length - offset >= p->pkg_len) {
          // The whole body is in this chunk: delivered where it lies, no copy.
          const char* body = data + offset;
          offset += p->pkg_len;
          deliverInPlace(p, body);
          break;
        }
        size_t take = p->pkg_len - p->pkg_offset;
        if (take > length - offset) take = length - offset;
        if (take > 0) {
          if (!reserveBody(p, p->pkg_offset + take)) return -1;
          std::memcpy(p->pkg_buf + p->pkg_offset, data + offset, take);
          p->pkg_offset += take;
          offset += take;
        }
        if (p->pkg_offset == p->pkg_len) deliver(p);
        break;
      }
      case PC_PKG_CLOSED:
        return 0;
      default:
        pc_lib_log("Invalid package parser state: %d\n", p->state);
        return -1;
    }
  }
  return 0;
}

}  // namespace

bool pc_pkg_head(pc_pkg_type type, size_t length, char out[PC_PKG_HEAD_BYTES]) {
  if (length >= PC_PKG_BODY_LIMIT) {
    pc_lib_log("Data is to large for Pomelo package. Body limit: %d.\n", static_cast<int>(PC_PKG_BODY_LIMIT));
    return false;
  }
  out[0] = static_cast<char>(type & 0xff);
  out[1] = static_cast<char>((length >> 16) & 0xff);
  out[2] = static_cast<char>((length >> 8) & 0xff);
  out[3] = static_cast<char>(length & 0xff);
  return true;
}

pc_buf_t pc_pkg_encode(pc_pkg_type type, const char* body, size_t length) {
  if (length > 0 && !body) return pc_buf_fail();
  char head[PC_PKG_HEAD_BYTES];
  if (!pc_pkg_head(type, length, head)) return pc_buf_fail();
  char* out = static_cast<char*>(std::malloc(length + PC_PKG_HEAD_BYTES));
  if (!out) return pc_buf_fail();
  std::memcpy(out, head, PC_PKG_HEAD_BYTES);
  if (length) std::memcpy(out + PC_PKG_HEAD_BYTES, body, length);
  return pc_buf_t{out, static_cast<ssize_t>(length + PC_PKG_HEAD_BYTES)};
}

pc_pkg_parser_t* pc_pkg_parser_new(pc_pkg_cb cb, void* attach) {
  pc_pkg_parser_t* p = static_cast<pc_pkg_parser_t*>(std::calloc(1, sizeof(pc_pkg_parser_t)));
  if (!p) return nullptr;
  if (pc_pkg_parser_init(p, cb, attach) != 0) {
    std::free(p);
    return nullptr;
  }
  return p;
}

int pc_pkg_parser_init(pc_pkg_parser_t* p, pc_pkg_cb cb, void* attach) {
  if (!p || !cb) return -1;
  std::memset(p, 0, sizeof *p);
  p->state = PC_PKG_HEAD;
  p->cb = cb;
  p->attach = attach;
  return 0;
}

int pc_pkg_parser_feed(pc_pkg_parser_t* p, const char* data, size_t length) {
  if (!p) return -1;
  if (length > 0 && !data) return -1;
  size_t offset = 0;
  // Whole packages at the start of a chunk are delivered where they lie,
  // without going through the byte-wise state machine.
  while (p->state == PC_PKG_HEAD && p->head_offset == 0 && length - offset >= PC_PKG_HEAD_BYTES) {
    const unsigned char* head = reinterpret_cast<const unsigned char*>(data + offset);
    size_t len = (size_t(head[1]) << 16) | (size_t(head[2]) << 8) | head[3];
    if (length - offset - PC_PKG_HEAD_BYTES < len) break;
    offset += PC_PKG_HEAD_BYTES + len;
    // The callback may close or reset the parser; the state it leaves stands.
    p->cb(static_cast<pc_pkg_type>(head[0]), len ? reinterpret_cast<const char*>(head + PC_PKG_HEAD_BYTES) : nullptr,
          len, p->attach);
  }
  if (offset == length && p->state != PC_PKG_BODY) return 0;
  return feedStream(p, data + offset, length - offset);
}

void pc_pkg_parser_reset(pc_pkg_parser_t* p) {
  if (!p) return;
  freeBody(p);
  p->head_offset = 0;
  p->state = PC_PKG_HEAD;
}

void pc_pkg_parser_close(pc_pkg_parser_t* p) {
  if (!p) return;
  freeBody(p);
  p->head_offset = 0;
  p->state = PC_PKG_CLOSED;
}

void pc_pkg_parser_destroy(pc_pkg_parser_t* p) {
  if (!p) return;
  freeBody(p);
  std::free(p);
}

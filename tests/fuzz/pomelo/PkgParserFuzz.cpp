// The package parser on arbitrary bytes, cut into reads of fuzzer-chosen
// sizes: every delivered package must fit what was fed, and the same stream
// fed whole must deliver the same packages.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc_log.h"
#include "pc_pkg.h"

namespace {

struct Seen {
  std::vector<std::string> packages;
  size_t bytes = 0;
};

void collect(pc_pkg_type type, const char* body, size_t len, void* attach) {
  Seen* seen = static_cast<Seen*>(attach);
  if (len > 0 && !body) std::abort();
  seen->packages.push_back(std::string(1, static_cast<char>(type)) + std::string(body ? body : "", len));
  seen->bytes += len + PC_PKG_HEAD_BYTES;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc_lib_set_log(nullptr);
  if (size < 1) return 0;
  // The first byte chooses the read size; the rest is the stream.
  size_t step = data[0] % 17 + 1;
  const char* stream = reinterpret_cast<const char*>(data + 1);
  size_t len = size - 1;

  Seen pieces;
  pc_pkg_parser_t* parser = pc_pkg_parser_new(collect, &pieces);
  for (size_t off = 0; off < len; off += step) {
    size_t n = len - off < step ? len - off : step;
    if (pc_pkg_parser_feed(parser, stream + off, n) != 0) std::abort();
  }
  pc_pkg_parser_destroy(parser);

  Seen whole;
  parser = pc_pkg_parser_new(collect, &whole);
  if (pc_pkg_parser_feed(parser, stream, len) != 0) std::abort();
  pc_pkg_parser_destroy(parser);

  if (pieces.packages != whole.packages || pieces.bytes > len) std::abort();
  return 0;
}

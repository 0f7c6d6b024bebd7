// Base64 decoding of outside text (message bodies, chat lines): any input
// either is refused or decodes to bytes that encode back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<unsigned char> bytes;
  if (engine::Base64::decode(text, bytes)) {
    if (engine::Base64::encode(bytes.data(), bytes.size()) != text) std::abort();
  } else if (!bytes.empty()) {
    std::abort();
  }
  unsigned char* raw = nullptr;
  int n = engine::Base64::decode(data, static_cast<unsigned int>(size), &raw);
  if ((n >= 0) != (raw != nullptr) || (n >= 0 && static_cast<size_t>(n) != bytes.size())) std::abort();
  std::free(raw);

  // The input as bytes must survive the opposite trip too.
  std::string encoded = engine::Base64::encode(data, size);
  std::string back;
  if (!engine::Base64::decode(encoded, back) || back != std::string_view(reinterpret_cast<const char*>(data), size))
    std::abort();
  return 0;
}

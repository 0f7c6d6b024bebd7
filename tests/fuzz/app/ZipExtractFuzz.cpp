// Resource packages as a server might send them: any bytes unpacked never
// crash and never write outside the target folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../FuzzTempDir.h"
#include "app/ZipExtractor.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  const std::string& dir = zr::fuzz::tempDir();
  const std::string zip = dir + "/in.zip", target = dir + "/out";
  std::error_code ec;
  fs::remove_all(target, ec);
  fs::create_directories(target, ec);
  FILE* f = std::fopen(zip.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::string error;
  ZipExtractor::extractAll(zip, target, error, 1 << 20);
  // Only the archive, the target folder and nothing else in the fuzz folder.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string n = entry.path().filename().string();
    if (n != "in.zip" && n != "out") std::abort();
  }
  return 0;
}

// FuzzTempDir: one scratch folder per fuzz process, under TMPDIR (or /tmp),
// removed when the process exits normally.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zr::fuzz {

inline const std::string& tempDir() {
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/zr-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
  }();
  // Registered once the name exists, so it runs before the name is destroyed.
  static const bool removedAtExit = std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }) == 0;
  (void)removedAtExit;
  return dir;
}

}  // namespace zr::fuzz

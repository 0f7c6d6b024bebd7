/*
 * Creates a uniquely named folder for the object's lifetime; the path stays empty if creation
 * fails.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace zr::test {

TempFolder::TempFolder(const std::string& prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) return;
  std::string tmpl = (base / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so tmpl then holds the real name.
  if (mkdtemp(tmpl.data())) path_ = tmpl;
}

TempFolder::~TempFolder() {
  if (path_.empty() || std::getenv("ZR_KEEP_TEST_DIRS")) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace zr::test

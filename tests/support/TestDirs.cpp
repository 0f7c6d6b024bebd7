/*
 * Moves each test into a new temporary folder and afterwards back to the start folder, deleting
 * the temporary one. The two globals carry these paths from the listener to the accessors, so
 * installation must precede the test run.
 */
#include "support/TestDirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zr::test {
namespace {

std::string g_workDir;
std::string g_startDir;

std::string envOr(const char* name, const std::string& fallback) {
  // A variable set to an empty string counts as unset.
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

class WorkDirListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    std::string tmpl = (fs::temp_directory_path() / "zrtest-XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl then holds the real path.
    if (mkdtemp(tmpl.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    g_workDir = tmpl;
    if (chdir(g_workDir.c_str()) != 0) std::abort();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (chdir(g_startDir.c_str()) != 0) std::abort();
    std::error_code ec;
    // Any value keeps the folders, even an empty one; ec stops a failed removal from throwing.
    if (!std::getenv("ZR_KEEP_TEST_DIRS")) fs::remove_all(g_workDir, ec);
  }
};

}  // namespace

std::string sourceDir() { return envOr("ZR_SOURCE_DIR", "."); }
std::string binaryDir() { return envOr("ZR_BINARY_DIR", "."); }
std::string fixturePath(const std::string& relative) {
  return sourceDir() + "/tests/fixtures/" + relative;
}
std::string workDir() { return g_workDir; }
std::string startDir() { return g_startDir; }

void installWorkDirListener() {
  g_startDir = fs::current_path().string();
  ::testing::UnitTest::GetInstance()->listeners().Append(new WorkDirListener);
}

}  // namespace zr::test

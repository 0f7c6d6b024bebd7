// ./run's up-to-date check, played in a small tree of its own with a stand-in
// Ninja that notes each build it is asked for: after a first run has built
// and listed what the products are made from, a run with nothing changed
// builds nothing, and one after an edit to a listed source or recorded
// header, a file added to or removed from a folder, a newer CMake cache, a
// lost list or a missing product builds again; an edit to a file the products
// do not depend on builds nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "support/TestDirs.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

void writeScript(const fs::path& path, const std::string& text) {
  write(path, text);
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// A tree with two sources (one a header Ninja recorded), a doc, the real
// ./run, build products and a Ninja that answers its tools for them.
class RunTree {
 public:
  RunTree() : m_root(fs::path(zr::test::workDir()) / "tree") {
    fs::create_directories(m_root);
    fs::copy_file(ZR_RUN_SCRIPT, m_root / "run");
    writeScript(m_root / "scripts/install-deps", "#!/bin/sh\nexit 0\n");
    write(m_root / "CMakeLists.txt", "project(x)\n");
    write(m_root / "src/a.cpp", "int a;\n");
    write(m_root / "src/b.h", "int b();\n");
    write(m_root / "docs/notes.md", "notes\n");
    write(m_root / "build/build.ninja", "\n");
    write(m_root / "build/CMakeCache.txt", "\n");
    writeScript(m_root / "build/bin/game-host", "#!/bin/sh\nexit 0\n");
    for (const char* product : {"lib/libgame.so", "lib/libengine.so", "java/game-host.jar", "java/libaes256.so"}) {
      write(m_root / "build" / product, "\n");
    }
    fs::create_directories(m_root / "build/assets");
    // Paths as Ninja gives them from the build folder: a source, a CMake
    // file by its full path, a built object (whose recorded header follows).
    writeScript(m_root / "fakebin/ninja",
                "#!/bin/sh\n"
                "case \" $* \" in\n"
                "*\" -t inputs \"*) printf '../src/a.cpp\\n" + m_root.string() +
                    "/CMakeLists.txt\\nobj/a.o\\n' ;;\n"
                "*\" -t deps \"*) printf 'obj/a.o: #deps 1, deps mtime 1 (VALID)\\n    ../src/b.h\\n\\n' ;;\n"
                "*) echo build >>\"" + (m_root / "ninja.log").string() + "\" ;;\n"
                "esac\n");
  }

  // Runs ./run with host arguments (none would start the servers); false when it failed.
  bool run() const {
    const std::string command = "PATH='" + (m_root / "fakebin").string() + "':\"$PATH\" bash '" +
                                (m_root / "run").string() + "' --frames 1 >>'" + (m_root / "run.log").string() +
                                "' 2>&1";
    return std::system(command.c_str()) == 0;
  }

  int builds() const {
    std::ifstream in(m_root / "ninja.log");
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line == "build";
    return count;
  }

  std::string log() const {
    std::ifstream in(m_root / "run.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Past the last pass's stamp, so a change counts whatever the clock's grain.
  void makeNewer(const fs::path& path) const {
    fs::last_write_time(m_root / path, fs::last_write_time(stamp()) + std::chrono::seconds(2));
  }
  // Before the stamp: what a folder's own time would say when nothing was added.
  void makeOlder(const fs::path& path) const {
    fs::last_write_time(m_root / path, fs::last_write_time(stamp()) - std::chrono::seconds(60));
  }

  const fs::path& root() const { return m_root; }

 private:
  fs::path stamp() const { return m_root / "build/.run-build-passed"; }
  fs::path m_root;
};

struct ChangeCase {
  const char* name;
  std::function<void(const RunTree&)> change;
  bool rebuilds;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class RunUpToDateCheck : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(RunUpToDateCheck, BuildsAgainOnlyWhenAProductsInputChanged) {
  RunTree tree;
  ASSERT_TRUE(tree.run()) << tree.log();
  ASSERT_EQ(tree.builds(), 1) << "a first run builds";
  // The whole tree is older than the stamp now, folders included.
  for (const char* folder : {".", "src", "docs", "scripts"}) tree.makeOlder(folder);
  ASSERT_TRUE(tree.run()) << tree.log();
  ASSERT_EQ(tree.builds(), 1) << "nothing changed, nothing built";

  GetParam().change(tree);
  ASSERT_TRUE(tree.run()) << tree.log();
  EXPECT_EQ(tree.builds(), GetParam().rebuilds ? 2 : 1) << tree.log();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RunUpToDateCheck,
    ::testing::Values(
        ChangeCase{"Nothing", [](const RunTree&) {}, false},
        ChangeCase{"ListedSource", [](const RunTree& t) { t.makeNewer("src/a.cpp"); }, true},
        ChangeCase{"RecordedHeader", [](const RunTree& t) { t.makeNewer("src/b.h"); }, true},
        ChangeCase{"CMakeFile", [](const RunTree& t) { t.makeNewer("CMakeLists.txt"); }, true},
        ChangeCase{"FileAddedToAFolder",
                   [](const RunTree& t) {
                     write(t.root() / "src/c.cpp", "int c;\n");
                     t.makeNewer("src/c.cpp");
                     t.makeNewer("src");
                   },
                   true},
        ChangeCase{"NewFolder",
                   [](const RunTree& t) {
                     write(t.root() / "src/more/d.cpp", "int d;\n");
                     t.makeNewer("src");
                   },
                   true},
        // The folder's time is put back: the file's absence alone must tell.
        ChangeCase{"ListedFileRemoved",
                   [](const RunTree& t) {
                     fs::remove(t.root() / "src/b.h");
                     t.makeOlder("src");
                   },
                   true},
        ChangeCase{"CMakeCache", [](const RunTree& t) { t.makeNewer("build/CMakeCache.txt"); }, true},
        ChangeCase{"ListLost", [](const RunTree& t) { fs::remove(t.root() / "build/.run-build-inputs"); }, true},
        ChangeCase{"ProductMissing", [](const RunTree& t) { fs::remove(t.root() / "build/lib/libgame.so"); }, true},
        ChangeCase{"UnlistedDoc", [](const RunTree& t) { t.makeNewer("docs/notes.md"); }, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace

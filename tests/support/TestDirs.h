// Per-test working directories and the source/build folders of the tree.
#pragma once
#include <string>

namespace zr::test {

// The repository root (for fixtures) and the build folder.
std::string sourceDir();
std::string binaryDir();
std::string fixturePath(const std::string& relative);

// The temporary folder the running test works in (its current directory).
std::string workDir();
// The folder the suite was started in (the current directory between tests).
std::string startDir();

// Installs the listener that gives every test a fresh working directory.
void installWorkDirListener();

}  // namespace zr::test

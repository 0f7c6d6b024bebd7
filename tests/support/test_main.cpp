// GoogleTest main for suites without Java: every test in its own folder.
#include <gtest/gtest.h>

#include "support/TestDirs.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zr::test::installWorkDirListener();
  return RUN_ALL_TESTS();
}

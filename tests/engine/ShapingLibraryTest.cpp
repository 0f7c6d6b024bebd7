// The shaping library opened at run time. Cases: ShapingLibrary.Opens (table):
// the system library gives every function; a missing library and a library
// that is not the shaping one are refused with the reason, the table left
// empty.
#include <gtest/gtest.h>

#include <string>

#include "engine/ShapingLibrary.h"

using engine::ShapingLibrary;

namespace {

struct OpenCase {
  const char* library;
  bool opens;
  const char* reason;  // a part of the error when refused
};

class ShapingLibraryOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(ShapingLibraryOpen, FillsTheWholeTableOrNone) {
  const OpenCase& c = GetParam();
  ShapingLibrary table;
  std::string error;
  EXPECT_EQ(ShapingLibrary::open(c.library, table, error), c.opens) << error;
  EXPECT_EQ(table.blob_create_from_file != nullptr, c.opens);
  EXPECT_EQ(table.shape != nullptr, c.opens);
  if (!c.opens) {
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, ShapingLibraryOpen,
    ::testing::Values(OpenCase{ShapingLibrary::kLibraryName, true, ""},
                      OpenCase{"libno-such-shaping-library.so.3", false, "libno-such-shaping-library.so.3"},
                      // A library that exists but is not the shaping library.
                      OpenCase{"libz.so.1", false, "hb_blob_create_from_file"}));

}  // namespace

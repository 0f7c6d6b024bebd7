// The transfer library opened at run time.
// Cases: CurlLibrary.OpensTheSystemLibraryWithEveryFunction,
// CurlLibrary.MissingLibraryIsAFailureWithItsReason,
// CurlLibrary.LibraryWithoutTheFunctionsIsRefused,
// CurlLibrary.ProcessTableIsSharedAndWorks.
#include <gtest/gtest.h>

#include <string>

#include "engine/CurlLibrary.h"

using engine::CurlLibrary;

TEST(CurlLibrary, OpensTheSystemLibraryWithEveryFunction) {
  CurlLibrary table;
  std::string error;
  ASSERT_TRUE(CurlLibrary::open(CurlLibrary::kLibraryName, table, error)) << error;
  EXPECT_NE(table.easy_init, nullptr);
  EXPECT_NE(table.multi_cleanup, nullptr);
}

TEST(CurlLibrary, MissingLibraryIsAFailureWithItsReason) {
  CurlLibrary table;
  std::string error;
  EXPECT_FALSE(CurlLibrary::open("libno-such-transfer-library.so.9", table, error));
  EXPECT_NE(error.find("libno-such-transfer-library.so.9"), std::string::npos) << error;
  EXPECT_EQ(table.easy_init, nullptr);
}

// A library that exists but is not the transfer library: refused, and the
// table is left empty rather than half filled.
TEST(CurlLibrary, LibraryWithoutTheFunctionsIsRefused) {
  CurlLibrary table;
  std::string error;
  EXPECT_FALSE(CurlLibrary::open("libz.so.1", table, error));
  EXPECT_NE(error.find("curl_global_init"), std::string::npos) << error;
  EXPECT_EQ(table.global_init, nullptr);
}

TEST(CurlLibrary, ProcessTableIsSharedAndWorks) {
  std::string error;
  const CurlLibrary* first = CurlLibrary::get(error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(CurlLibrary::get(error), first);
  CURL* easy = first->easy_init();
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(first->easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1/"), CURLE_OK);
  first->easy_cleanup(easy);
}

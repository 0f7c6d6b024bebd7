// SampleTables: a suite fixture that loads the shipped, ciphered sample tables
// through the table-decipher hook and the Java cipher, as on a phone, and at
// the end of the suite puts FileUtils back and empties the tables again.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "data/config/AllConfigs.h"
#include "network/AES256Cryptor.h"
#include "support/ScopedFileUtils.h"

namespace zr::test {

class SampleTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    files() = std::make_unique<ScopedFileUtils>();
    AES256Cryptor::initialize(ZR_MESSAGE_KEY);
    DataBaseReader::installDecipherHook();
    engine::FileUtils::getInstance()->setSearchPaths({ZR_ASSETS_DIR});
    ConfigManager::getInstance()->reloadData();
  }
  static void TearDownTestSuite() {
    files().reset();
    // Without search paths every table reloads empty, as before the suite.
    ConfigManager::getInstance()->reloadData();
  }

 private:
  static std::unique_ptr<ScopedFileUtils>& files() {
    static std::unique_ptr<ScopedFileUtils> guard;
    return guard;
  }
};

}  // namespace zr::test

// The stored settings file is read back at every launch, and a cut or
// damaged one must not stop the game: any bytes as the file give defaults or
// the file's values through every typed getter, and once a new value is
// stored and flushed, every value the file held reads back as it did.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../FuzzTempDir.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/UserDefault.h"

namespace {

const char kNewKey[] = "zr-fuzz-new-value";

struct Held {
  std::string key, text;
  int integer;
  bool flag;
};

std::vector<Held> readAll(const std::vector<std::string>& keys) {
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  std::vector<Held> held;
  for (const std::string& key : keys) {
    (void)settings->getDoubleForKey(key, 0.5);
    held.push_back({key, settings->getStringForKey(key, "-"), settings->getIntegerForKey(key, -7),
                    settings->getBoolForKey(key, true)});
  }
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    engine::setLogEnabled(false);
    engine::FileUtils::getInstance()->setWritablePath(zr::fuzz::tempDir() + "/");
    return zr::fuzz::tempDir() + "/";
  }();
  const std::string path = dir + engine::UserDefault::kFileName;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  std::vector<std::string> keys;
  if (engine::Dictionary* file = engine::PlistReader::newDictionaryFromBuffer(data, size)) {
    for (const engine::DictElement& e : file->elements()) {
      if (e.strKey != kNewKey) keys.push_back(e.strKey);
    }
    file->release();
  }
  engine::UserDefault::destroyInstance();
  const std::vector<Held> before = readAll(keys);
  engine::UserDefault::getInstance()->setIntegerForKey(kNewKey, 42);
  if (!engine::UserDefault::getInstance()->flush()) std::abort();

  engine::UserDefault::destroyInstance();
  if (engine::UserDefault::getInstance()->getIntegerForKey(kNewKey, 0) != 42) std::abort();
  const std::vector<Held> after = readAll(keys);
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i].text != after[i].text || before[i].integer != after[i].integer || before[i].flag != after[i].flag) {
      std::abort();
    }
  }
  engine::UserDefault::destroyInstance();
  std::remove(path.c_str());
  return 0;
}

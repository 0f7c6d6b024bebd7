// Fuzzes the JSON conversion with server-like text: parse into engine
// containers, dump, and check that a second round gives the same text (the
// first round may drop nulls and turn numbers into text, later rounds change
// nothing).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "network/JsonUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  engine::Ref* first = JsonUtil::getCCObjectFromString(reinterpret_cast<const char*>(data), size);
  std::string once = JsonUtil::getStringFromCCObject(first);
  if (!once.empty()) {
    engine::Ref* second = JsonUtil::getCCObjectFromString(once.c_str());
    std::string twice = JsonUtil::getStringFromCCObject(second);
    if (twice != once) std::abort();
  }
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}

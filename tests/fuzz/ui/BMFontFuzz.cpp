// Bitmap-font descriptions come with downloaded packages too; the page
// picture is missing here, so only the parser is exercised.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/BMFontConfiguration.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogEnabled(false);
  engine::BMFontConfiguration::createWithText(std::string(reinterpret_cast<const char*>(data), size), "");
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}

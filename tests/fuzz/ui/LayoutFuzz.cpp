// Layout files come with downloaded resource packages: any bytes must give a
// widget tree or null, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/ui/LayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogEnabled(false);
  engine::ui::LayoutReader::getInstance()->widgetFromText(std::string(reinterpret_cast<const char*>(data), size));
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}

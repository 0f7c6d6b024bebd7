// Table files are outside input (downloaded packages can replace them): every
// table must parse and index any text without reading past a row or a buffer.
// The first byte picks the table, the rest is the deciphered text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/config/AllConfigs.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  if (size == 0) return 0;
  const auto slot = static_cast<CfgType>(data[0] % kCfgTypeCount);
  DataBaseReader* table = ConfigManager::getInstance()->getConfig(slot);
  table->reset();
  table->initWithString(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  table->loadDBFromLocal();
  for (int i = 0; i < table->numOfRow(); ++i) {
    if (!table->rowAtIndex(i)) __builtin_trap();
  }
  table->reset();
  return 0;
}

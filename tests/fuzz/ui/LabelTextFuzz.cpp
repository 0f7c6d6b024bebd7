// Chat lines come from other players: any bytes laid out and drawn by a label
// with the game's font and its emoji and symbol fallbacks (sequences shaped)
// must give lines that hold the text's characters, never a crash. The first
// byte picks a wrap width, so lines break inside and around sequences.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer lines only repeat the work: a chat line is short.
  if (size < 1 || size > 512) return 0;
  static const bool ready = [] {
    engine::setLogEnabled(false);
    engine::FileUtils::getInstance()->setSearchPaths({std::string(ZR_ASSETS_DIR) + "/"});
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const float wrap = static_cast<float>(data[0] % 8) * 24;  // 0: no wrapping
  engine::LabelTTF* label =
      engine::LabelTTF::create(text, "hanti.ttf", 24, engine::Size(wrap, 0), engine::TextHAlignment::LEFT);
  if (!label || !label->hasFont()) std::abort();
  size_t laidOut = 0;
  for (const std::string& line : label->getLines()) laidOut += engine::Utf8::length(line);
  // Wrapping drops blanks and each break drops its newline; nothing is added.
  if (laidOut > engine::Utf8::length(text)) std::abort();
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}

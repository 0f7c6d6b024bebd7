// ZRCharactorBinParser: reads the binary "CHR" character format (versions 2
// and 3 narrow the animation length and key times to one byte).
#pragma once
#include <cstddef>

#include "animation/ZRCharactorParser.h"

namespace zr::animation {

class ZRCharactorBinParser : public ZRCharactorParser {
 public:
  ZRCharactor* parse(const std::string& path) override;
  // The same from bytes in memory. Each parse keeps its own state, so
  // parses may nest or run on several threads.
  ZRCharactor* parseData(const unsigned char* data, size_t length) const;
};

}  // namespace zr::animation

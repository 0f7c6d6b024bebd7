// ZRCharactorParser: turns a character file into a new ZRCharactor.
#pragma once
#include <string>

namespace zr::animation {

class ZRCharactor;

class ZRCharactorParser {
 public:
  virtual ~ZRCharactorParser() = default;
  // A new character carrying one reference for the caller, or null when the
  // file cannot be read or is not a well-formed character file.
  virtual ZRCharactor* parse(const std::string& path) = 0;
};

}  // namespace zr::animation

// LineBreaks: where a wrapped line of text may end. Latin words break only
// at blanks; ideographs, Chinese punctuation and emoji break anywhere, except
// that a closing mark ("，", "。", "）", "》", "”" ...) never starts a line and
// an opening one ("（", "《", "“" ...) never ends one: the character before
// goes down with it. An emoji sequence is one character and never splits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class LineBreaks {
 public:
  // False for closing punctuation, which stays with the character before it.
  static bool mayStartLine(uint32_t cp);
  // False for opening punctuation, which stays with the character after it.
  static bool mayEndLine(uint32_t cp);
  // Whether a line may end between two characters (each given by its first
  // code point).
  static bool between(uint32_t before, uint32_t after);
  // Where `line` (whole characters and sequences), too wide to take `next`,
  // is cut: the index its second part begins at. The last place `between`
  // allows; without one, the last place the punctuation allows; else the
  // line's end (`next` alone moves down).
  static size_t cut(const std::vector<uint32_t>& line, uint32_t next);
};

}  // namespace engine

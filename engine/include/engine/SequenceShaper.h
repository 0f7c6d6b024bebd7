// SequenceShaper: one font file as the shaping library sees it, asked which
// single glyph the font draws an emoji sequence as (a flag, a family joined
// by zero-width joiners, a skin tone). The library and the font's tables are
// opened on the first question; answers are kept per sequence.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct ShapingLibrary;

class SequenceShaper {
 public:
  explicit SequenceShaper(std::string path) : m_path(std::move(path)) {}
  ~SequenceShaper();
  SequenceShaper(const SequenceShaper&) = delete;
  SequenceShaper& operator=(const SequenceShaper&) = delete;

  // The font's glyph index for the whole sequence, or 0 when the font draws
  // it as more than one glyph (or the library or the file cannot be read).
  uint32_t joinedGlyph(const std::vector<uint32_t>& sequence);

 private:
  bool ready();
  uint32_t shape(const std::vector<uint32_t>& sequence);

  std::string m_path;
  const ShapingLibrary* m_library = nullptr;
  bool m_tried = false;
  void* m_face = nullptr;
  void* m_font = nullptr;
  void* m_buffer = nullptr;
  std::map<std::vector<uint32_t>, uint32_t> m_known;
};

}  // namespace engine

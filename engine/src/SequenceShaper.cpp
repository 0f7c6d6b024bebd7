#include "engine/SequenceShaper.h"

#include "engine/Log.h"
#include "engine/ShapingLibrary.h"

namespace engine {

namespace {
// Chat texts come from other players: the answers kept stay bounded however
// many different sequences they send.
constexpr size_t kMaxKnown = 1024;
// No emoji sequence is longer; a longer run is not shaped at all.
constexpr size_t kMaxSequence = 32;
}  // namespace

SequenceShaper::~SequenceShaper() {
  if (!m_library) return;
  if (m_buffer) m_library->buffer_destroy(static_cast<hb_buffer_t*>(m_buffer));
  if (m_font) m_library->font_destroy(static_cast<hb_font_t*>(m_font));
  if (m_face) m_library->face_destroy(static_cast<hb_face_t*>(m_face));
}

bool SequenceShaper::ready() {
  if (m_tried) return m_font != nullptr;
  m_tried = true;
  std::string error;
  const ShapingLibrary* lib = ShapingLibrary::get(error);
  if (!lib) {
    logTag("SequenceShaper", "%s: emoji sequences draw as their first emoji", error.c_str());
    return false;
  }
  m_library = lib;
  hb_blob_t* blob = lib->blob_create_from_file(m_path.c_str());
  if (lib->blob_get_length(blob) == 0) {
    lib->blob_destroy(blob);
    logTag("SequenceShaper", "cannot read %s for shaping", m_path.c_str());
    return false;
  }
  hb_face_t* face = lib->face_create(blob, 0);
  lib->blob_destroy(blob);  // the face holds its own reference
  hb_font_t* font = lib->font_create(face);
  lib->ot_font_set_funcs(font);
  m_face = face;
  m_font = font;
  m_buffer = lib->buffer_create();
  return true;
}

uint32_t SequenceShaper::joinedGlyph(const std::vector<uint32_t>& sequence) {
  if (sequence.empty() || sequence.size() > kMaxSequence) return 0;
  auto known = m_known.find(sequence);
  if (known != m_known.end()) return known->second;
  const uint32_t glyph = ready() ? shape(sequence) : 0;
  if (m_known.size() >= kMaxKnown) m_known.clear();
  m_known.emplace(sequence, glyph);
  return glyph;
}

uint32_t SequenceShaper::shape(const std::vector<uint32_t>& sequence) {
  const ShapingLibrary* lib = m_library;
  auto* buffer = static_cast<hb_buffer_t*>(m_buffer);
  lib->buffer_clear_contents(buffer);
  lib->buffer_add_utf32(buffer, sequence.data(), static_cast<int>(sequence.size()), 0,
                        static_cast<int>(sequence.size()));
  lib->buffer_set_direction(buffer, HB_DIRECTION_LTR);
  lib->buffer_guess_segment_properties(buffer);
  // Joiners and selectors left over from a sequence the font does not join
  // would count as glyphs of their own.
  lib->buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT |
                                                                HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES));
  lib->shape(static_cast<hb_font_t*>(m_font), buffer, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* glyphs = lib->buffer_get_glyph_infos(buffer, &count);
  return count == 1 && glyphs ? glyphs[0].codepoint : 0;
}

}  // namespace engine

// ShapingLibrary: the functions of the text shaping library (HarfBuzz) the
// labels call, looked up in the library when the first emoji sequence needs
// them. Nothing links it: it and the libraries it pulls in would otherwise be
// mapped before main in every process, for texts that seldom hold a sequence.
#pragma once
#include <hb-ot.h>
#include <hb.h>

#include <string>

namespace engine {

struct ShapingLibrary {
  hb_blob_t* (*blob_create_from_file)(const char* path) = nullptr;
  unsigned (*blob_get_length)(hb_blob_t* blob) = nullptr;
  void (*blob_destroy)(hb_blob_t* blob) = nullptr;
  hb_face_t* (*face_create)(hb_blob_t* blob, unsigned index) = nullptr;
  void (*face_destroy)(hb_face_t* face) = nullptr;
  hb_font_t* (*font_create)(hb_face_t* face) = nullptr;
  void (*ot_font_set_funcs)(hb_font_t* font) = nullptr;
  void (*font_destroy)(hb_font_t* font) = nullptr;
  hb_buffer_t* (*buffer_create)() = nullptr;
  void (*buffer_destroy)(hb_buffer_t* buffer) = nullptr;
  void (*buffer_clear_contents)(hb_buffer_t* buffer) = nullptr;
  void (*buffer_add_utf32)(hb_buffer_t* buffer, const uint32_t* text, int length, unsigned offset,
                           int itemLength) = nullptr;
  void (*buffer_set_direction)(hb_buffer_t* buffer, hb_direction_t direction) = nullptr;
  void (*buffer_set_flags)(hb_buffer_t* buffer, hb_buffer_flags_t flags) = nullptr;
  void (*buffer_guess_segment_properties)(hb_buffer_t* buffer) = nullptr;
  hb_glyph_info_t* (*buffer_get_glyph_infos)(hb_buffer_t* buffer, unsigned* length) = nullptr;
  void (*shape)(hb_font_t* font, hb_buffer_t* buffer, const hb_feature_t* features, unsigned count) = nullptr;

  // The process's one table, the library opened on the first call. Null
  // when the library or one of its functions is missing, with the reason in
  // error.
  static const ShapingLibrary* get(std::string& error);

  // Opens the named library and fills table with its functions; false (the
  // library closed again) with the reason in error.
  static bool open(const char* name, ShapingLibrary& table, std::string& error);

  // HarfBuzz's ABI name, unchanged since its first release.
  static constexpr const char* kLibraryName = "libharfbuzz.so.0";
};

}  // namespace engine

/*
 * Loads the HarfBuzz functions at run time into a table of pointers, so the program can run
 * without the library. get opens it on first use and gives every later caller the same table, or
 * null with the reason in error.
 */
#include "engine/ShapingLibrary.h"

#include <mutex>

#include "engine/LateLibrary.h"

namespace engine {

bool ShapingLibrary::open(const char* name, ShapingLibrary& table, std::string& error) {
  LateLibrary library(name, "shaping", error);
  if (!library.isOpen()) return false;
  // Filled on the side and copied out only when complete: the chain stops at the first function
  // that fails to bind, and the caller's table then stays untouched.
  ShapingLibrary t;
  const bool ok = library.bind("hb_blob_create_from_file", t.blob_create_from_file) &&
                  library.bind("hb_blob_get_length", t.blob_get_length) &&
                  library.bind("hb_blob_destroy", t.blob_destroy) &&
                  library.bind("hb_face_create", t.face_create) &&
                  library.bind("hb_face_destroy", t.face_destroy) &&
                  library.bind("hb_font_create", t.font_create) &&
                  library.bind("hb_ot_font_set_funcs", t.ot_font_set_funcs) &&
                  library.bind("hb_font_destroy", t.font_destroy) &&
                  library.bind("hb_buffer_create", t.buffer_create) &&
                  library.bind("hb_buffer_destroy", t.buffer_destroy) &&
                  library.bind("hb_buffer_clear_contents", t.buffer_clear_contents) &&
                  library.bind("hb_buffer_add_utf32", t.buffer_add_utf32) &&
                  library.bind("hb_buffer_set_direction", t.buffer_set_direction) &&
                  library.bind("hb_buffer_set_flags", t.buffer_set_flags) &&
                  library.bind("hb_buffer_guess_segment_properties", t.buffer_guess_segment_properties) &&
                  library.bind("hb_buffer_get_glyph_infos", t.buffer_get_glyph_infos) &&
                  library.bind("hb_shape", t.shape);
  if (!ok) return false;
  library.keep();
  table = t;
  return true;
}

const ShapingLibrary* ShapingLibrary::get(std::string& error) {
  // Opened once and never closed: fonts keep its objects until they go.
  static std::once_flag once;
  static ShapingLibrary table;
  static bool ready = false;
  static std::string failure;
  // Concurrent first callers wait here until one has finished opening. A failed attempt also
  // counts as done, so it is not tried again, and the stored failure text is handed to each later
  // caller.
  std::call_once(once, [] { ready = open(kLibraryName, table, failure); });
  if (!ready) error = failure;
  return ready ? &table : nullptr;
}

}  // namespace engine

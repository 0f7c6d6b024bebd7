#include "engine/ShapingLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

template <typename Function>
bool bind(void* handle, const char* symbol, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(dlsym(handle, symbol));
  if (!out) error = std::string("the shaping library has no ") + symbol;
  return out != nullptr;
}

}  // namespace

bool ShapingLibrary::open(const char* name, ShapingLibrary& table, std::string& error) {
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = std::string("cannot open the shaping library ") + name + ": " + (why ? why : "unknown reason");
    return false;
  }
  ShapingLibrary t;
  const bool ok = bind(handle, "hb_blob_create_from_file", t.blob_create_from_file, error) &&
                  bind(handle, "hb_blob_get_length", t.blob_get_length, error) &&
                  bind(handle, "hb_blob_destroy", t.blob_destroy, error) &&
                  bind(handle, "hb_face_create", t.face_create, error) &&
                  bind(handle, "hb_face_destroy", t.face_destroy, error) &&
                  bind(handle, "hb_font_create", t.font_create, error) &&
                  bind(handle, "hb_ot_font_set_funcs", t.ot_font_set_funcs, error) &&
                  bind(handle, "hb_font_destroy", t.font_destroy, error) &&
                  bind(handle, "hb_buffer_create", t.buffer_create, error) &&
                  bind(handle, "hb_buffer_destroy", t.buffer_destroy, error) &&
                  bind(handle, "hb_buffer_clear_contents", t.buffer_clear_contents, error) &&
                  bind(handle, "hb_buffer_add_utf32", t.buffer_add_utf32, error) &&
                  bind(handle, "hb_buffer_set_direction", t.buffer_set_direction, error) &&
                  bind(handle, "hb_buffer_set_flags", t.buffer_set_flags, error) &&
                  bind(handle, "hb_buffer_guess_segment_properties", t.buffer_guess_segment_properties, error) &&
                  bind(handle, "hb_buffer_get_glyph_infos", t.buffer_get_glyph_infos, error) &&
                  bind(handle, "hb_shape", t.shape, error);
  if (!ok) {
    dlclose(handle);
    return false;
  }
  table = t;
  return true;
}

const ShapingLibrary* ShapingLibrary::get(std::string& error) {
  // Opened once and never closed: fonts keep its objects until they go.
  static std::once_flag once;
  static ShapingLibrary table;
  static bool ready = false;
  static std::string failure;
  std::call_once(once, [] { ready = open(kLibraryName, table, failure); });
  if (!ready) error = failure;
  return ready ? &table : nullptr;
}

}  // namespace engine

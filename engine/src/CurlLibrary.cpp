#include "engine/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

template <typename Function>
bool bind(void* handle, const char* symbol, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(dlsym(handle, symbol));
  if (!out) error = std::string("the transfer library has no ") + symbol;
  return out != nullptr;
}

}  // namespace

bool CurlLibrary::open(const char* name, CurlLibrary& table, std::string& error) {
  // RTLD_LOCAL: its symbols stay out of the way of whatever else the process loads.
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = std::string("cannot open the transfer library ") + name + ": " + (why ? why : "unknown reason");
    return false;
  }
  CurlLibrary t;
  const bool ok = bind(handle, "curl_global_init", t.global_init, error) &&
                  bind(handle, "curl_easy_init", t.easy_init, error) &&
                  bind(handle, "curl_easy_setopt", t.easy_setopt, error) &&
                  bind(handle, "curl_easy_perform", t.easy_perform, error) &&
                  bind(handle, "curl_easy_getinfo", t.easy_getinfo, error) &&
                  bind(handle, "curl_easy_cleanup", t.easy_cleanup, error) &&
                  bind(handle, "curl_easy_strerror", t.easy_strerror, error) &&
                  bind(handle, "curl_slist_append", t.slist_append, error) &&
                  bind(handle, "curl_slist_free_all", t.slist_free_all, error) &&
                  bind(handle, "curl_multi_init", t.multi_init, error) &&
                  bind(handle, "curl_multi_add_handle", t.multi_add_handle, error) &&
                  bind(handle, "curl_multi_remove_handle", t.multi_remove_handle, error) &&
                  bind(handle, "curl_multi_perform", t.multi_perform, error) &&
                  bind(handle, "curl_multi_info_read", t.multi_info_read, error) &&
                  bind(handle, "curl_multi_poll", t.multi_poll, error) &&
                  bind(handle, "curl_multi_wakeup", t.multi_wakeup, error) &&
                  bind(handle, "curl_multi_cleanup", t.multi_cleanup, error);
  if (!ok) {
    dlclose(handle);
    return false;
  }
  table = t;
  return true;
}

const CurlLibrary* CurlLibrary::get(std::string& error) {
  // Opened once and never closed: transfers may run until the process ends.
  static std::once_flag once;
  static CurlLibrary table;
  static bool ready = false;
  static std::string failure;
  std::call_once(once, [] {
    if (!open(kLibraryName, table, failure)) return;
    const CURLcode rc = table.global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) {
      failure = std::string("the transfer library failed to initialise: ") + table.easy_strerror(rc);
      return;
    }
    ready = true;
  });
  if (!ready) error = failure;
  return ready ? &table : nullptr;
}

}  // namespace engine

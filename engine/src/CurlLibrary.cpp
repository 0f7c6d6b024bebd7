/*
 * Loads the curl library at run time and exposes its functions through a table of pointers. get
 * opens and initialises it once per process, on the first call, and hands every caller the same
 * table. A failure is remembered too: later calls return null with the same message and do not try
 * again.
 */
#include "engine/CurlLibrary.h"

#include <mutex>

#include "engine/LateLibrary.h"

namespace engine {

bool CurlLibrary::open(const char* name, CurlLibrary& table, std::string& error) {
  LateLibrary library(name, "transfer", error);
  if (!library.isOpen()) return false;
  // Binding goes into a local table and stops at the first missing function, so the caller's table
  // is either complete or untouched.
  CurlLibrary t;
  const bool ok = library.bind("curl_global_init", t.global_init) &&
                  library.bind("curl_easy_init", t.easy_init) &&
                  library.bind("curl_easy_setopt", t.easy_setopt) &&
                  library.bind("curl_easy_perform", t.easy_perform) &&
                  library.bind("curl_easy_getinfo", t.easy_getinfo) &&
                  library.bind("curl_easy_cleanup", t.easy_cleanup) &&
                  library.bind("curl_easy_strerror", t.easy_strerror) &&
                  library.bind("curl_slist_append", t.slist_append) &&
                  library.bind("curl_slist_free_all", t.slist_free_all) &&
                  library.bind("curl_multi_init", t.multi_init) &&
                  library.bind("curl_multi_add_handle", t.multi_add_handle) &&
                  library.bind("curl_multi_remove_handle", t.multi_remove_handle) &&
                  library.bind("curl_multi_perform", t.multi_perform) &&
                  library.bind("curl_multi_info_read", t.multi_info_read) &&
                  library.bind("curl_multi_poll", t.multi_poll) &&
                  library.bind("curl_multi_wakeup", t.multi_wakeup) &&
                  library.bind("curl_multi_cleanup", t.multi_cleanup);
  if (!ok) return false;
  library.keep();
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
    // Global initialisation has to come before any other use of curl, so ready is set only after
    // it succeeds.
    const CURLcode rc = table.global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) {
      failure = std::string("the transfer library failed to initialise: ") + table.easy_strerror(rc);
      return;
    }
    ready = true;
  });
  // call_once makes other threads wait for the first attempt to finish, so ready and failure are
  // settled here.
  if (!ready) error = failure;
  return ready ? &table : nullptr;
}

}  // namespace engine

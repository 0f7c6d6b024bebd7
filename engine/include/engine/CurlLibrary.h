// CurlLibrary: the functions of the transfer library (libcurl) the engine and
// the game call, looked up in the library when the first transfer needs them.
// Nothing links libcurl: its forty-odd dependencies would otherwise be mapped
// and relocated before main in every process, though most launches make no
// HTTP request for seconds, if at all.
#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
  CURLcode (*global_init)(long flags) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
  CURLcode (*easy_perform)(CURL* easy) = nullptr;
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
  void (*easy_cleanup)(CURL* easy) = nullptr;
  const char* (*easy_strerror)(CURLcode code) = nullptr;
  curl_slist* (*slist_append)(curl_slist* list, const char* text) = nullptr;
  void (*slist_free_all)(curl_slist* list) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM* multi, int* queued) = nullptr;
  CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs, int* ready) = nullptr;
  CURLMcode (*multi_wakeup)(CURLM* multi) = nullptr;
  CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;

  // The process's one table, the library opened and globally initialised on
  // the first call (any thread; later calls wait for the first). Null when
  // the library or one of its functions is missing, with the reason in error.
  static const CurlLibrary* get(std::string& error);

  // Opens the named library and fills table with its functions, without the
  // global initialisation; false (the library closed again) with the reason
  // in error when it cannot be opened or lacks one of them.
  static bool open(const char* name, CurlLibrary& table, std::string& error);

  // libcurl's ABI name, unchanged since 2006.
  static constexpr const char* kLibraryName = "libcurl.so.4";
};

}  // namespace engine

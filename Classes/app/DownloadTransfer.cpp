/*
 * Streams a response body straight to disk through curl callbacks. fetchToFile copies the shared
 * settings under a lock, then runs one blocking transfer on the calling thread; writeBody and
 * onProgress are called from inside it and share a Sink on its stack. Later changes to the
 * settings affect only transfers that start afterwards.
 */
#include "app/DownloadTransfer.h"

#include <cstdio>
#include <mutex>

#include "engine/CurlLibrary.h"

namespace {

// Guards the three settings below, which one thread may change while a worker reads them.
std::mutex g_settingsLock;
std::string g_caFile;
long g_connectSeconds = DownloadTransfer::kDefaultConnectSeconds;
long g_stallSeconds = DownloadTransfer::kDefaultStallSeconds;

struct Sink {
  FILE* file = nullptr;
  bool writeFailed = false;
  const DownloadTransfer::Progress* progress = nullptr;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
    // Remembered so that fetchToFile can name the file instead of giving curl's general write
    // error.
    sink->writeFailed = true;
    return 0;  // curl ends the transfer with a write error
  }
  return bytes;
}

int onProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  auto* sink = static_cast<Sink*>(user);
  // curl also calls this before any byte has arrived; those calls are not passed on. Returning
  // anything but 0 would abort the transfer.
  if (sink->progress && *sink->progress && received > 0) (*sink->progress)(received, total);
  return 0;
}

}  // namespace

void DownloadTransfer::setCaFile(const std::string& path) {
  std::lock_guard<std::mutex> guard(g_settingsLock);
  g_caFile = path;
}

std::string DownloadTransfer::getCaFile() {
  std::lock_guard<std::mutex> guard(g_settingsLock);
  return g_caFile;
}

void DownloadTransfer::setTimeouts(long connectSeconds, long stallSeconds) {
  std::lock_guard<std::mutex> guard(g_settingsLock);
  // Zero or less restores the default: setTimeouts(0, 60) gives 15 seconds to connect and 60 of
  // stall.
  g_connectSeconds = connectSeconds > 0 ? connectSeconds : kDefaultConnectSeconds;
  g_stallSeconds = stallSeconds > 0 ? stallSeconds : kDefaultStallSeconds;
}

bool DownloadTransfer::fetchToFile(const std::string& url, const std::string& path, const Progress& progress,
                                   std::string& error) {
  std::string caFile;
  long connectSeconds, stallSeconds;
  {
    std::lock_guard<std::mutex> guard(g_settingsLock);
    caFile = g_caFile;
    connectSeconds = g_connectSeconds;
    stallSeconds = g_stallSeconds;
  }
  // The transfer library is opened by the first download (or HTTP request).
  const engine::CurlLibrary* lib = engine::CurlLibrary::get(error);
  if (!lib) return false;
  Sink sink;
  sink.progress = &progress;
  sink.file = std::fopen(path.c_str(), "wb");
  if (!sink.file) {
    error = "cannot create " + path;
    return false;
  }
  CURL* curl = lib->easy_init();
  if (!curl) {
    std::fclose(sink.file);
    error = "no transfer handle";
    return false;
  }
  char message[CURL_ERROR_SIZE] = {};
  lib->easy_setopt(curl, CURLOPT_URL, url.c_str());
  lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
  lib->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // curl leaves progress reports off by default; without this onProgress would not be called.
  lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
  lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 8L);
  // Signals belong to the whole process, so curl must not use them for time-outs on a worker
  // thread.
  lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Without this the body of a 404 answer would be saved as the file and count as success.
  lib->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectSeconds);
  // Less than one byte a second for the stall time: the server went silent.
  lib->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  lib->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds);
  if (!caFile.empty()) lib->easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
  const CURLcode rc = lib->easy_perform(curl);
  lib->easy_cleanup(curl);
  // Buffered bytes may reach the disk only in fclose, so a full disk can first show here.
  const bool closed = std::fclose(sink.file) == 0;
  if (rc != CURLE_OK || sink.writeFailed || !closed) {
    error = sink.writeFailed || !closed ? "cannot write " + path
                                        : std::string(message[0] ? message : lib->easy_strerror(rc));
    return false;
  }
  return true;
}

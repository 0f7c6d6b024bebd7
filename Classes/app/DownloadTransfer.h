// DownloadTransfer: one HTTP(S) download into a file, run on a download
// worker's thread: redirects followed, no signals, HTTP errors refused, and
// two time-outs so a silent server fails the transfer instead of freezing
// it: one to connect, one for a transfer that stops moving.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class DownloadTransfer {
 public:
  static constexpr long kDefaultConnectSeconds = 15;
  static constexpr long kDefaultStallSeconds = 30;

  // Received and total bytes (total 0 while unknown); called on the worker.
  using Progress = std::function<void(int64_t received, int64_t total)>;

  // The certificate authorities to trust (a PEM file); empty: the system's.
  static void setCaFile(const std::string& path);
  static std::string getCaFile();
  static void setTimeouts(long connectSeconds, long stallSeconds);

  // Writes the body to path (created or truncated). False with a message in
  // error for any failure: the file cannot be written, the connection, a
  // time-out, an HTTP error status, a body shorter than announced.
  static bool fetchToFile(const std::string& url, const std::string& path, const Progress& progress,
                          std::string& error);
};

// HttpClient: the engine's HTTP client. Requests are sent from the main
// thread; one worker thread, started by the first, runs all transfers side by
// side through the transfer library (redirects followed, no signals, connect and transfer
// time-outs, peers verified against the system's or a configured CA file);
// each result reaches its request's callback on the main thread, in the
// frame after the transfer ended.
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpRequest;
struct CurlLibrary;

class HttpClient {
 public:
  static constexpr int kDefaultConnectTimeout = 30;
  static constexpr int kDefaultReadTimeout = 60;
  // Redirects beyond this many end the transfer as failed.
  static constexpr long kMaxRedirects = 5;

  static HttpClient* getInstance();
  // Stops the worker; transfers in flight are dropped without callback.
  static void destroyInstance();

  // Main thread. The request is retained until its callback ran.
  void send(HttpRequest* request);

  // Seconds; they apply to requests sent afterwards.
  void setTimeoutForConnect(int seconds);
  int getTimeoutForConnect() const;
  // The whole transfer's limit, connect included.
  void setTimeoutForRead(int seconds);
  int getTimeoutForRead() const;
  // PEM file of the certificate authorities trusted for https; empty: the
  // system's.
  void setCAFile(const std::string& path);
  std::string getCAFile() const;

  // Requests sent whose callback has not run yet.
  size_t pendingCount() const;

  // The per-frame delivery, run by the director's scheduler.
  void dispatchResponses(float dt);

  struct Job;
  struct Result;

 private:
  HttpClient();
  ~HttpClient();
  void workerLoop();
  void failJobs(const std::string& error);
  void wakeWorker(bool quit);

  mutable std::mutex m_mutex;
  std::deque<std::unique_ptr<Job>> m_jobs;
  std::deque<std::unique_ptr<Result>> m_results;
  std::condition_variable m_wake;  // jobs or quit, while there is no multi handle to wake
  const CurlLibrary* m_curl = nullptr;
  void* m_multi = nullptr;  // the transfer library's multi handle, made by the worker
  std::thread m_worker;
  bool m_quit = false;
  bool m_scheduled = false;
  size_t m_pending = 0;
  int m_connectTimeout = kDefaultConnectTimeout;
  int m_readTimeout = kDefaultReadTimeout;
  std::string m_caFile;
};

}  // namespace engine

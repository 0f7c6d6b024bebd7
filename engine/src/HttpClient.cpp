/*
 * Sends HTTP requests on one worker thread and delivers the responses on the main thread. send
 * copies a request into a Job and queues it; workerLoop runs the queued jobs side by side on a
 * curl multi handle and queues a Result for each; dispatchResponses, called by the scheduler,
 * hands these to the targets. m_mutex guards both queues, the settings, the pending count and the
 * quit flag. The request is retained in send and released on the main thread, so its count is
 * never changed by the worker.
 */
#include "engine/HttpClient.h"

#include <map>

#include "engine/CurlLibrary.h"
#include "engine/Director.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

// What the worker needs of a request, copied on the main thread: the worker
// never touches the reference-counted request itself.
struct HttpClient::Job {
  HttpRequest* request = nullptr;
  std::string url;
  HttpRequest::Type type = HttpRequest::Type::GET;
  std::vector<char> body;
  std::vector<std::string> headers;
  long connectTimeout = 0;
  long readTimeout = 0;
  std::string caFile;
};

// Carries the request pointer back to the main thread, where its reference is dropped. The worker
// copies that pointer but does not follow it.
struct HttpClient::Result {
  HttpRequest* request = nullptr;
  bool succeed = false;
  bool timedOut = false;
  long code = 0;
  std::vector<char> data;
  std::vector<char> header;
  std::string error;
};

namespace {

HttpClient* g_instance = nullptr;

// Curl keeps raw pointers to the error buffer, the result's vectors and the header list, so a
// Transfer must stay at one address until its easy handle is cleaned up. The unique_ptr in the
// active map sees to that.
struct Transfer {
  std::unique_ptr<HttpClient::Job> job;
  std::unique_ptr<HttpClient::Result> result;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {0};
};

// Serves both body and header lines. Curl may call it many times for one transfer, and returning
// anything but the full byte count would abort it.
size_t appendBytes(char* data, size_t size, size_t count, void* user) {
  auto* out = static_cast<std::vector<char>*>(user);
  out->insert(out->end(), data, data + size * count);
  return size * count;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

CURL* makeEasy(const CurlLibrary& curl, Transfer& t) {
  CURL* easy = curl.easy_init();
  if (!easy) return nullptr;
  const HttpClient::Job& job = *t.job;
  curl.easy_setopt(easy, CURLOPT_URL, job.url.c_str());
  // Signals would reach the whole process (the game's and the VM's handlers).
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
  // This limits the whole transfer, connecting included, not the wait for a single read.
  curl.easy_setopt(easy, CURLOPT_TIMEOUT, job.readTimeout);
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(easy, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect never takes an https request (and its body) off TLS.
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, startsWith(job.url, "https:") ? "https" : "http,https");
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!job.caFile.empty()) curl.easy_setopt(easy, CURLOPT_CAINFO, job.caFile.c_str());
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, t.error);
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBytes);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, &t.result->data);
  curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendBytes);
  curl.easy_setopt(easy, CURLOPT_HEADERDATA, &t.result->header);
  // The list must outlive the transfer, so the worker frees it only after the easy handle is gone.
  for (const std::string& line : job.headers) t.headers = curl.slist_append(t.headers, line.c_str());
  if (t.headers) curl.easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
  switch (job.type) {
    case HttpRequest::Type::POST:
    case HttpRequest::Type::PUT:
      curl.easy_setopt(easy, CURLOPT_POST, 1L);
      // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once;
      // without it curl would look for a terminating zero the body need not have.
      curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
      curl.easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, job.body.empty() ? "" : job.body.data());
      // PUT is sent as a POST with the method name replaced, so both share the body handling.
      if (job.type == HttpRequest::Type::PUT) curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case HttpRequest::Type::DELETE:
      curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
    default:
      curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      break;
  }
  return easy;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
  if (!g_instance) g_instance = new HttpClient();
  return g_instance;
}

void HttpClient::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

// The transfer library is opened by the worker, which starts with the first
// request: a launch that sends none never loads it.
HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  // Quit is set and the worker joined before anything is freed, since it uses the queues and the
  // multi handle until it returns.
  wakeWorker(true);
  if (m_worker.joinable()) m_worker.join();
  // The worker is gone: what it left is released here, on the main thread.
  if (m_multi) m_curl->multi_cleanup(static_cast<CURLM*>(m_multi));
  for (auto& job : m_jobs) job->request->release();
  for (auto& result : m_results) result->request->release();
  // The scheduled callback captures this, so it must not outlive the client.
  if (m_scheduled) Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

// The worker can sleep in two places: in multi_poll while transfers work, or on m_wake in
// failJobs. Both are woken. A null multi means the worker has not yet reached its loop, and it
// will check the quit flag and the queue before it first sleeps.
void HttpClient::wakeWorker(bool quit) {
  void* multi = nullptr;
  const CurlLibrary* curl = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (quit) m_quit = true;
    multi = m_multi;
    curl = m_curl;
  }
  m_wake.notify_one();
  // The multi handle lives until the destructor, after the worker is joined.
  if (multi) curl->multi_wakeup(static_cast<CURLM*>(multi));
}

// Call on the main thread: the reference count, m_scheduled and m_worker are used without the
// lock.
void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  if (!m_scheduled) {
    Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                            [this](float dt) { dispatchResponses(dt); });
    m_scheduled = true;
  }
  request->retain();
  auto job = std::make_unique<Job>();
  job->request = request;
  job->url = request->getUrl();
  job->type = request->getRequestType();
  job->body = request->getRequestData();
  job->headers = request->getHeaders();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Settings are copied per request, so a later change affects only requests sent after it.
    job->connectTimeout = m_connectTimeout;
    job->readTimeout = m_readTimeout;
    job->caFile = m_caFile;
    m_jobs.push_back(std::move(job));
    ++m_pending;
  }
  // The thread starts once and stays joinable until the destructor, so later sends only wake it.
  if (!m_worker.joinable()) m_worker = std::thread(&HttpClient::workerLoop, this);
  wakeWorker(false);
}

void HttpClient::setTimeoutForConnect(int seconds) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_connectTimeout = seconds;
}
int HttpClient::getTimeoutForConnect() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_connectTimeout;
}
void HttpClient::setTimeoutForRead(int seconds) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_readTimeout = seconds;
}
int HttpClient::getTimeoutForRead() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_readTimeout;
}
void HttpClient::setCAFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_caFile = path;
}
std::string HttpClient::getCAFile() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_caFile;
}
// Counts a request from send until its callback has returned, so it still counts itself during
// that callback.
size_t HttpClient::pendingCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_pending;
}

void HttpClient::workerLoop() {
  std::string error;
  const CurlLibrary* curl = CurlLibrary::get(error);
  CURLM* multi = curl ? curl->multi_init() : nullptr;
  if (curl && !multi) error = "the transfer library has no multi handle";
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_curl = curl;
    m_multi = multi;
  }
  if (!multi) {
    failJobs("transfer could not start: " + error);
    return;
  }
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  for (;;) {
    std::deque<std::unique_ptr<Job>> fresh;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_quit) break;
      // Swapping the queue out keeps the lock short; send can add jobs while curl sets these up.
      fresh.swap(m_jobs);
    }
    for (auto& job : fresh) {
      auto t = std::make_unique<Transfer>();
      t->result = std::make_unique<Result>();
      t->result->request = job->request;
      t->job = std::move(job);
      CURL* easy = makeEasy(*curl, *t);
      if (!easy || curl->multi_add_handle(multi, easy) != CURLM_OK) {
        if (easy) curl->easy_cleanup(easy);
        curl->slist_free_all(t->headers);
        // A request that cannot start still yields a result, so its target is answered and its
        // reference released.
        t->result->error = "transfer could not start";
        std::lock_guard<std::mutex> lock(m_mutex);
        m_results.push_back(std::move(t->result));
        continue;
      }
      active[easy] = std::move(t);
    }
    int running = 0;
    curl->multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl->multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      auto it = active.find(easy);
      if (it == active.end()) continue;
      Transfer& t = *it->second;
      Result& r = *t.result;
      curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.code);
      r.timedOut = msg->data.result == CURLE_OPERATION_TIMEDOUT;
      // Success needs both a finished transfer and a 2xx status. A 404 completes with CURLE_OK, so
      // succeed is false while the error text stays empty.
      r.succeed = msg->data.result == CURLE_OK && r.code >= 200 && r.code < 300;
      if (msg->data.result != CURLE_OK) {
        r.error = t.error[0] ? t.error : curl->easy_strerror(msg->data.result);
      }
      // The message must not be read after this call, so its result code was used above. The
      // header list follows the easy handle that refers to it.
      curl->multi_remove_handle(multi, easy);
      curl->easy_cleanup(easy);
      curl->slist_free_all(t.headers);
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_results.push_back(std::move(t.result));
      }
      active.erase(it);
    }
    // Sleeps until a socket is ready, multi_wakeup is called or a second has passed.
    curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Stopping: transfers in flight are dropped; their requests go back to the
  // main thread for release.
  for (auto& [easy, t] : active) {
    curl->multi_remove_handle(multi, easy);
    curl->easy_cleanup(easy);
    curl->slist_free_all(t->headers);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_results.push_back(std::move(t->result));
  }
}

// Without the transfer library every request fails, each in its own frame's
// delivery as a transfer's failure would.
void HttpClient::failJobs(const std::string& error) {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
    // Jobs still queued at quit are left for the destructor to release.
    if (m_quit) return;
    for (auto& job : m_jobs) {
      auto result = std::make_unique<Result>();
      result->request = job->request;
      result->error = error;
      m_results.push_back(std::move(result));
    }
    m_jobs.clear();
  }
}

void HttpClient::dispatchResponses(float) {
  std::deque<std::unique_ptr<Result>> done;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Taken out under the lock and delivered without it, so a callback may call send or change a
    // timeout without deadlock.
    done.swap(m_results);
  }
  for (auto& r : done) {
    HttpRequest* request = r->request;
    auto* response = new HttpResponse(request);
    response->setSucceed(r->succeed);
    response->setTimedOut(r->timedOut);
    response->setResponseCode(r->code);
    response->setResponseData(std::move(r->data));
    response->setResponseHeader(std::move(r->header));
    response->setErrorBuffer(r->error);
    if (!r->error.empty()) logTag("HttpClient", "%s: %s", request->getTag().c_str(), r->error.c_str());
    // Without a target or selector the response is dropped, but both releases and the count below
    // still happen.
    if (Ref* target = request->getTarget(); target && request->getSelector()) {
      (target->*request->getSelector())(this, response);
    }
    // Drops the reference from new; a target that keeps the response past its callback must retain
    // it.
    response->release();
    request->release();
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_pending;
  }
}

}  // namespace engine

// WebPicManager: downloads web pictures (friend icons) one after the other
// on a worker thread, converts GIFs to JPEG, and announces each picture that
// reached its final path with "webpic_download_notify" and its base name.
// Tasks may be added from any thread (at most 101 wait); the worker reports
// through a locked relay drained on the main thread one message a frame.
#pragma once
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Ref.h"

struct WebPicTask {
  std::string url;
  std::string downloadPath;
  std::string finalPath;
};

class WebPicManager : public engine::Ref {
 public:
  static constexpr const char* kNotification = "webpic_download_notify";
  static constexpr size_t kMaxQueued = 100;

  class Helper : public engine::Ref {
   public:
    explicit Helper(WebPicManager* owner);
    ~Helper() override;
    void post(bool success);
    void update(float dt);

   private:
    WebPicManager* m_owner;
    std::mutex m_lock;
    std::deque<bool> m_messages;
  };

  static WebPicManager* getInstance();

  void addTask(const std::string& url, std::string downloadPath, const std::string& finalPath);
  const WebPicTask* getCurrentTask() const { return m_current; }
  void finishCurrentTask();
  size_t queuedCount();
  void update(float dt);

  // The text between the last "/" and the last "." after it; the whole last
  // component when it has no dot.
  static std::string pictureName(const std::string& path);
  // Puts the downloaded picture at its final path (a GIF as JPEG); false
  // when nothing was written there.
  static bool finishPicture(const WebPicTask& task);

 private:
  WebPicManager();
  ~WebPicManager() override;
  void work(WebPicTask task);
  void deliver(bool success);

  std::mutex m_queueLock;
  std::deque<WebPicTask> m_queue;
  WebPicTask* m_current = nullptr;
  Helper* m_helper = nullptr;
  std::thread m_worker;
  std::atomic<bool> m_running{false};
};

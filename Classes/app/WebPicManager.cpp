/*
 * Downloads queued pictures one at a time on a worker thread and announces each finished one by
 * notification. update() takes a task and starts the thread, work() fetches the file and posts the
 * result to the helper, and the helper's own scheduled update calls deliver(), so file placement
 * and notification stay off the worker. Only the queue and the helper's messages are shared under
 * locks.
 */
#include "app/WebPicManager.h"

#include <cstdio>

#include "app/DownloadTransfer.h"
#include "app/GifUtil.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/String.h"

using namespace engine;

namespace {
constexpr const char* kTag = "WebPicManager";
}

WebPicManager* WebPicManager::getInstance() {
  static WebPicManager* instance = new WebPicManager;
  return instance;
}

WebPicManager::WebPicManager() {
  m_helper = new Helper(this);
  Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

WebPicManager::~WebPicManager() {
  Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  // The worker posts to m_helper as its last step, so it must have ended before the helper is
  // released.
  if (m_worker.joinable()) m_worker.join();
  delete m_current;
  safeRelease(m_helper);
}

WebPicManager::Helper::Helper(WebPicManager* owner) : m_owner(owner) {
  Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

WebPicManager::Helper::~Helper() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void WebPicManager::Helper::post(bool success) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_messages.push_back(success);
}

void WebPicManager::Helper::update(float) {
  // The block ends the lock before deliver() runs, so posting is not held up by the join and file
  // work there. One message is handled per update.
  bool success;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_messages.empty()) return;
    success = m_messages.front();
    m_messages.pop_front();
  }
  m_owner->deliver(success);
}

void WebPicManager::addTask(const std::string& url, std::string downloadPath, const std::string& finalPath) {
  std::lock_guard<std::mutex> guard(m_queueLock);
  if (m_queue.size() > kMaxQueued) return;
  m_queue.push_back(WebPicTask{url, std::move(downloadPath), finalPath});
}

// Leaves out the task in progress, which update() has already taken off the queue.
size_t WebPicManager::queuedCount() {
  std::lock_guard<std::mutex> guard(m_queueLock);
  return m_queue.size();
}

void WebPicManager::finishCurrentTask() {
  delete m_current;
  m_current = nullptr;
}

void WebPicManager::update(float) {
  if (m_running || m_current) return;
  {
    std::lock_guard<std::mutex> guard(m_queueLock);
    if (m_queue.empty()) return;
    m_current = new WebPicTask(m_queue.front());
    m_queue.pop_front();
  }
  // Assigning to a thread that is still joinable would terminate the program.
  if (m_worker.joinable()) m_worker.join();
  m_running = true;
  // std::thread copies the task, so the worker never touches m_current, which deliver() deletes.
  m_worker = std::thread(&WebPicManager::work, this, *m_current);
}

void WebPicManager::work(WebPicTask task) {
  std::string error;
  const bool ok = DownloadTransfer::fetchToFile(task.url, task.downloadPath, nullptr, error);
  if (!ok) engine::logTag(kTag, "%s: %s", task.url.c_str(), error.c_str());
  m_helper->post(ok);
}

// "a/b/cat.v2.png" gives "cat.v2": only the last extension is cut.
std::string WebPicManager::pictureName(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = last.rfind('.');
  return dot == std::string::npos ? last : last.substr(0, dot);
}

bool WebPicManager::finishPicture(const WebPicTask& task) {
  if (task.downloadPath == task.finalPath) return true;
  FileUtils::Bytes data;
  if (!FileUtils::getInstance()->getFileData(task.downloadPath, data) || data.empty()) return false;
  // The type is judged by content, not extension. GIFs are converted to JPG; other data is written
  // unchanged.
  if (GifUtil::isGifImg(data.data(), data.size())) {
    return GifUtil::convertToJpg(task.downloadPath.c_str(), task.finalPath.c_str());
  }
  return FileUtils::getInstance()->writeFileAtomically(task.finalPath, data.data(), data.size());
}

void WebPicManager::deliver(bool success) {
  if (m_worker.joinable()) m_worker.join();
  m_running = false;
  if (!m_current) return;
  if (!success) {
    // Removes whatever a failed download left behind. No notification is sent.
    FileUtils::getInstance()->removeFile(m_current->downloadPath);
  } else if (finishPicture(*m_current)) {
    // The name comes from the download path, not the final one, so observers must match against
    // that.
    NotificationCenter::getInstance()->postNotification(kNotification,
                                                        String::create(pictureName(m_current->downloadPath)));
  } else {
    engine::logTag(kTag, "%s could not be put at %s", m_current->downloadPath.c_str(),
                   m_current->finalPath.c_str());
  }
  // Clearing m_current lets the next update() start another task, whatever the outcome was.
  finishCurrentTask();
}

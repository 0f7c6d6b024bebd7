/*
 * Keeps one time per player id in memory and mirrors the map to a plist file of the current user.
 * load comes first, as it sets the user whose file sync writes; user 0 means nobody, and nothing
 * is written. saveAssist marks the map dirty, and update or a direct sync writes it out. Lookups
 * test the age themselves, so an expired entry has no effect while it waits for checkData.
 */
#include "app/AssistCache.h"

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"
#include "engine/String.h"

using namespace engine;

AssistCache* AssistCache::getInstance() {
  static AssistCache* instance = new AssistCache;
  return instance;
}

std::string AssistCache::getPath() { return FileUtils::getInstance()->getWritablePath() + "assist_cache/"; }

bool AssistCache::isCooling(int64_t assistTime, int64_t now) {
  // A time ahead of the clock (a clock set back, a damaged file) is no
  // cool-down at all, or it would last until the clock catches up.
  const int64_t age = now - assistTime;
  // An age of 1799 seconds still cools; 1800 no longer does.
  return age >= 0 && age < kCoolDownSeconds;
}

void AssistCache::load(int userId) {
  m_userId = userId;
  m_assists.clear();
  FileUtils::Bytes data;
  if (FileUtils::getInstance()->getFileData(getPath() + std::to_string(userId), data) && !data.empty()) {
    Dictionary* dict = PlistReader::newDictionaryFromBuffer(data.data(), data.size());
    if (dict) {
      for (const DictElement& e : dict->elements()) {
        auto* time = dynamic_cast<String*>(e.object);
        if (!time) continue;
        char* end = nullptr;
        const long id = std::strtol(e.strKey.c_str(), &end, 10);
        // The whole key must be a number: an empty key or one such as "12x" is skipped.
        if (end == e.strKey.c_str() || *end) continue;
        m_assists[static_cast<int>(id)] = time->int64Value();
      }
      dict->release();
    }
  }
  checkData();
}

void AssistCache::checkData() {
  const int64_t now = Clock::nowSeconds();
  for (auto it = m_assists.begin(); it != m_assists.end();) {
    // erase returns the following entry, so the loop never steps an invalid iterator. The dirty
    // flag is untouched: dropping expired entries alone causes no write.
    it = isCooling(it->second, now) ? std::next(it) : m_assists.erase(it);
  }
}

bool AssistCache::isStrangerAssistInCD(int playerId) const {
  auto it = m_assists.find(playerId);
  return it != m_assists.end() && isCooling(it->second, Clock::nowSeconds());
}

void AssistCache::saveAssist(int playerId) {
  m_assists[playerId] = Clock::nowSeconds();
  m_dirty = true;
}

void AssistCache::update(float dt) {
  m_timer += dt;
  if (m_timer >= kWriteInterval) sync();
}

bool AssistCache::sync() {
  if (!m_dirty || m_userId == 0) return true;
  Dictionary* dict = Dictionary::create();
  for (const auto& [id, time] : m_assists) dict->setObject(String::create(std::to_string(time)), std::to_string(id));
  const std::string file = getPath() + std::to_string(m_userId);
  // Restarted before the write, so update retries a failed one after a full interval instead of in
  // the next frame.
  m_timer = 0;
  if (!PlistWriter::writeToFile(dict, file)) {
    engine::logTag("AssistCache", "could not write %s: kept in memory for the next try", file.c_str());
    return false;
  }
  m_dirty = false;
  return true;
}

void AssistCache::reset() {
  m_userId = 0;
  m_assists.clear();
  m_timer = 0;
  m_dirty = false;
}

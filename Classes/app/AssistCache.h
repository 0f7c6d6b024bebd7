// AssistCache: when each stranger last lent the player a card, so that the
// assistant list can hide strangers still in their 30-minute cool-down. Kept
// per user under "assist_cache/<user id>", written at most every 300 s of
// play and when the application goes to the background.
#pragma once
#include <cstdint>
#include <map>
#include <string>

class AssistCache {
 public:
  static constexpr int64_t kCoolDownSeconds = 1800;
  static constexpr float kWriteInterval = 300;

  static AssistCache* getInstance();
  static std::string getPath();

  void load(int userId);
  void checkData();
  bool isStrangerAssistInCD(int playerId) const;
  void saveAssist(int playerId);
  void update(float dt);
  // False when a dirty cache could not be written (it stays dirty, so the
  // next sync tries again).
  bool sync();
  void reset();

  int getUserId() const { return m_userId; }
  bool isDirty() const { return m_dirty; }
  size_t entryCount() const { return m_assists.size(); }

 private:
  AssistCache() = default;
  static bool isCooling(int64_t assistTime, int64_t now);

  std::map<int, int64_t> m_assists;
  float m_timer = 0;
  bool m_dirty = false;
  int m_userId = 0;
};

// Scheduler: per-frame updates by priority and interval timers, keyed by a
// target that need not be a node, with pause and resume per target. Runs on
// the main thread inside Director::mainLoop.
#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Scheduler {
 public:
  static constexpr unsigned int kRepeatForever = UINT_MAX;
  // After a stall a timer catches up at most this many firings in one frame.
  static constexpr int kMaxCatchUp = 8;

  using Callback = std::function<void(float)>;

  // Per-frame update of a target, lower priority first; one per target.
  void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
  void unscheduleUpdate(void* target);

  // Interval timer (interval 0: every frame). It fires repeat + 1 times, the
  // first after delay; a timer with the same target and key is replaced.
  void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                bool paused, const std::string& key);
  void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat = kRepeatForever,
                float delay = 0.0f, bool paused = false);
  void unschedule(const std::string& key, void* target);
  void unschedule(SEL_SCHEDULE selector, Ref* target);
  bool isScheduled(const std::string& key, void* target) const;
  bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;
  void unscheduleAllForTarget(void* target);
  void unscheduleAll();

  // A target's pause state also covers timers scheduled for it later.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  void setTimeScale(float scale) { m_timeScale = scale; }
  float getTimeScale() const { return m_timeScale; }

  void update(float dt);

 private:
  struct Entry {
    void* target = nullptr;
    std::string key;
    SEL_SCHEDULE selector = nullptr;
    Callback callback;
    bool isUpdate = false;
    int priority = 0;
    double interval = 0;
    double elapsed = 0;
    unsigned int repeat = kRepeatForever;
    unsigned int fired = 0;
    bool removed = false;
  };
  using EntryPtr = std::shared_ptr<Entry>;

  void add(EntryPtr entry, bool paused);
  void removeIf(const std::function<bool(const Entry&)>& match);
  void fire(Entry& entry, float dt);
  void sweep();
  static std::string selectorKey(SEL_SCHEDULE selector);

  std::vector<EntryPtr> m_updates;  // sorted by priority, stable
  std::vector<EntryPtr> m_timers;   // insertion order
  std::unordered_map<void*, bool> m_paused;
  float m_timeScale = 1.0f;
  bool m_updating = false;
};

}  // namespace engine

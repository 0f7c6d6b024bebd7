/*
 * Runs timed callbacks: update calls the per-frame entries in priority order, then the interval
 * timers. Scheduling again for the same target and key replaces the earlier entry. While update
 * runs, removal only marks entries, and the outermost update drops them at its end, so callbacks
 * can change the schedule from inside. Pausing is kept per target in m_paused, apart from the
 * entries, and covers both lists.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Frame times such as 1/30 add up to slightly less than the interval they
// should reach (3 * 0.0333.. < 0.1); this keeps such timers on their frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

// The raw bytes of the member pointer serve as the key, and the leading control character sets
// these keys apart from ordinary text ones.
std::string Scheduler::selectorKey(SEL_SCHEDULE selector) {
  std::string key("\x01sel:");
  key.append(reinterpret_cast<const char*>(&selector), sizeof(selector));
  return key;
}

void Scheduler::add(EntryPtr entry, bool paused) {
  // Only a target's first entry decides whether it starts paused; later ones join its current
  // state, which outlives unschedule and unscheduleUpdate.
  if (m_paused.find(entry->target) == m_paused.end()) m_paused[entry->target] = paused;
  if (entry->isUpdate) {
    // Lower priorities run first, equal ones in the order added: with 0, 0, 5 in the list, a new 0
    // goes in at index 2.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), entry->priority,
                                [](int p, const EntryPtr& e) { return p < e->priority; });
    m_updates.insert(pos, std::move(entry));
  } else {
    m_timers.push_back(std::move(entry));
  }
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback callback) {
  removeIf([target](const Entry& e) { return e.isUpdate && e.target == target; });
  auto e = std::make_shared<Entry>();
  e->target = target;
  e->isUpdate = true;
  e->priority = priority;
  e->callback = std::move(callback);
  add(std::move(e), paused);
}

void Scheduler::unscheduleUpdate(void* target) {
  removeIf([target](const Entry& e) { return e.isUpdate && e.target == target; });
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
  removeIf([&](const Entry& e) { return !e.isUpdate && e.target == target && e.key == key; });
  auto e = std::make_shared<Entry>();
  e->target = target;
  e->key = key;
  e->callback = std::move(callback);
  // An interval of 0 fires on every update. Otherwise a delay sets where elapsed starts: interval
  // 0.1 with delay 0.5 gives -0.4, which takes 0.5 seconds to reach 0.1.
  e->interval = interval > 0 ? interval : 0;
  // With a delay the first firing waits for the delay alone.
  e->elapsed = delay > 0 ? e->interval - delay : 0;
  e->repeat = repeat;
  add(std::move(e), paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
  schedule([target, selector](float dt) { (target->*selector)(dt); }, target, interval, repeat, delay, paused,
           selectorKey(selector));
  m_timers.back()->selector = selector;
}

void Scheduler::unschedule(const std::string& key, void* target) {
  removeIf([&](const Entry& e) { return !e.isUpdate && e.target == target && e.key == key; });
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) { unschedule(selectorKey(selector), target); }

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return std::any_of(m_timers.begin(), m_timers.end(),
                     [&](const EntryPtr& e) { return !e->removed && e->target == target && e->key == key; });
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
  return isScheduled(selectorKey(selector), target);
}

void Scheduler::unscheduleAllForTarget(void* target) {
  removeIf([target](const Entry& e) { return e.target == target; });
  m_paused.erase(target);
}

void Scheduler::unscheduleAll() {
  removeIf([](const Entry&) { return true; });
  m_paused.clear();
}

void Scheduler::pauseTarget(void* target) { m_paused[target] = true; }
void Scheduler::resumeTarget(void* target) { m_paused[target] = false; }

bool Scheduler::isTargetPaused(void* target) const {
  auto it = m_paused.find(target);
  return it != m_paused.end() && it->second;
}

void Scheduler::removeIf(const std::function<bool(const Entry&)>& match) {
  auto mark = [&](std::vector<EntryPtr>& list) {
    for (auto& e : list) {
      if (!e->removed && match(*e)) {
        e->removed = true;
        // Frees what the callback captured at once; one that is running survives through the copy
        // in fire.
        e->callback = nullptr;
      }
    }
  };
  mark(m_updates);
  mark(m_timers);
  if (!m_updating) sweep();
}

void Scheduler::sweep() {
  auto gone = [](const EntryPtr& e) { return e->removed; };
  m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), gone), m_updates.end());
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), gone), m_timers.end());
}

void Scheduler::fire(Entry& entry, float dt) {
  // Hold the callback: it may unschedule itself while it runs.
  Callback cb = entry.callback;
  if (cb) cb(dt);
}

void Scheduler::update(float dt) {
  dt *= m_timeScale;
  bool outer = !m_updating;
  m_updating = true;

  // Iterating over copies stays valid while callbacks alter the lists; entries added meanwhile
  // wait for a later update call.
  std::vector<EntryPtr> updates = m_updates;
  for (auto& e : updates) {
    if (!e->removed && !isTargetPaused(e->target)) fire(*e, dt);
  }

  std::vector<EntryPtr> timers = m_timers;
  for (auto& e : timers) {
    if (e->removed || isTargetPaused(e->target)) continue;
    if (e->interval == 0) {
      if (e->elapsed < 0) {
        // Still waiting out the delay.
        e->elapsed += dt;
        if (e->elapsed + kEpsilon < 0) continue;
      }
      fire(*e, dt);
      // repeat counts the firings after the first, so 2 gives three in all.
      if (e->repeat != kRepeatForever && ++e->fired > e->repeat) e->removed = true;
      continue;
    }
    e->elapsed += dt;
    int catchUp = 0;
    // A long frame fires several times, each with the interval as dt: 0.25 at interval 0.1 fires
    // twice and leaves 0.05. The conditions are tested again each round because the callback may
    // remove the entry or pause its target.
    while (!e->removed && e->elapsed + kEpsilon >= e->interval && !isTargetPaused(e->target)) {
      e->elapsed -= e->interval;
      fire(*e, static_cast<float>(e->interval));
      if (e->repeat != kRepeatForever && ++e->fired > e->repeat) {
        e->removed = true;
        break;
      }
      // At the cap the remaining backlog is dropped, so a long stall does not turn into a burst of
      // firings.
      if (++catchUp >= kMaxCatchUp) {
        e->elapsed = 0;
        break;
      }
    }
  }

  if (outer) {
    m_updating = false;
    sweep();
  }
}

}  // namespace engine

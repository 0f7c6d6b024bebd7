// ZRCharaInstObserver: what an animation instance tells its watcher: the end
// of each cycle of the play action and each keyframe event reached. It is
// node-free (the battle rules' cards implement it). An instance does not own
// its observer; an observer that goes first unhooks itself from the
// instances still pointing at it, so none is left dangling.
#pragma once
#include <algorithm>
#include <vector>

namespace engine {
class String;
}

namespace zr::animation {

class ZRAnimation;
class ZRCharaInst;
class ZRCharaInstObserver;

// The instance's side of the hook: told when its observer is gone.
class ZRObserverLink {
 public:
  virtual void observerGone(ZRCharaInstObserver* observer) = 0;

 protected:
  ~ZRObserverLink() = default;
};

class ZRCharaInstObserver {
 public:
  virtual void actionOnAnimationEnd(ZRAnimation* animation, ZRCharaInst* instance) = 0;
  virtual void actionOnCustomEvent(engine::String* event, ZRCharaInst* instance) = 0;

  void addObserverLink(ZRObserverLink* link) {
    if (std::find(m_links.begin(), m_links.end(), link) == m_links.end()) m_links.push_back(link);
  }
  void removeObserverLink(ZRObserverLink* link) {
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
  }

 protected:
  ZRCharaInstObserver() = default;
  ZRCharaInstObserver(const ZRCharaInstObserver&) {}
  ZRCharaInstObserver& operator=(const ZRCharaInstObserver&) { return *this; }
  virtual ~ZRCharaInstObserver() {
    std::vector<ZRObserverLink*> links;
    links.swap(m_links);
    for (ZRObserverLink* l : links) l->observerGone(this);
  }

 private:
  std::vector<ZRObserverLink*> m_links;
};

}  // namespace zr::animation

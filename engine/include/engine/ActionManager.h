// ActionManager: the running actions of every node, stepped once per frame
// from the scheduler (before every other update). Pause is per target; an
// action that finishes is stopped and dropped in the frame it finishes.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  void removeAllActions();
  // Drops the target's actions and its pause flag (the node is going away).
  void forgetTarget(const Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Entry {
    Node* target = nullptr;
    std::vector<Action*> actions;  // retained
    bool paused = false;
  };
  Entry* find(const Node* target) const;
  void removeAt(Entry& entry, size_t index);

  std::vector<std::unique_ptr<Entry>> m_entries;
};

}  // namespace engine

/*
 * Steps the actions attached to nodes and drops each one once it is done. A target has one Entry,
 * which holds its retained actions in the order they were added and a pause flag. addAction
 * creates the entry, update steps what is not paused, and the remove methods stop and release. A
 * node has to go through forgetTarget before it is destroyed, because entries keep its pointer
 * without retaining it.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::Entry* ActionManager::find(const Node* target) const {
  for (auto& e : m_entries) {
    // Entries sit behind unique_ptr, so the pointer returned here survives growth of m_entries,
    // but not the erasure of its entry.
    if (e->target == target) return e.get();
  }
  return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry* e = find(target);
  if (!e) {
    m_entries.push_back(std::make_unique<Entry>());
    e = m_entries.back().get();
    e->target = target;
    // The paused argument counts only for a new entry; a known target keeps the state it has.
    e->paused = paused;
  }
  // The same action object running twice would be stepped twice per frame.
  if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) return;
  action->retain();
  e->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, size_t index) {
  Action* a = entry.actions[index];
  // The action leaves the list before stop runs, so code called from stop no longer finds it. The
  // release comes last because it may destroy the action.
  entry.actions.erase(entry.actions.begin() + static_cast<long>(index));
  a->stop();
  a->release();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (auto& e : m_entries) {
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it != e->actions.end()) {
      removeAt(*e, static_cast<size_t>(it - e->actions.begin()));
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Entry* e = find(target);
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i]->getTag() == tag) {
      removeAt(*e, i);
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  Entry* e = find(target);
  if (!e) return;
  std::vector<Action*> actions;
  // Emptying the entry first means that a stop which adds or removes actions does not change the
  // list being walked.
  actions.swap(e->actions);
  for (Action* a : actions) {
    a->stop();
    a->release();
  }
}

void ActionManager::removeAllActions() {
  std::vector<std::unique_ptr<Entry>> entries;
  entries.swap(m_entries);
  for (auto& e : entries) {
    for (Action* a : e->actions) {
      a->stop();
      a->release();
    }
  }
}

void ActionManager::forgetTarget(const Node* target) {
  removeAllActionsFromTarget(target);
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [target](const std::unique_ptr<Entry>& e) { return e->target == target; }),
                  m_entries.end());
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Entry* e = find(target);
  if (!e) return nullptr;
  for (Action* a : e->actions) {
    if (a->getTag() == tag) return a;
  }
  return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  Entry* e = find(target);
  return e ? e->actions.size() : 0;
}

void ActionManager::pauseTarget(const Node* target) {
  Entry* e = find(target);
  if (!e) {
    // A pause without actions still needs an entry, or an action added later would start running.
    m_entries.push_back(std::make_unique<Entry>());
    e = m_entries.back().get();
    e->target = const_cast<Node*>(target);
  }
  e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Entry* e = find(target);
  return e && e->paused;
}

void ActionManager::update(float dt) {
  // Targets and their actions may change while actions run (a call removes
  // its node, starts actions elsewhere): work on snapshots, hold the node.
  std::vector<Node*> targets;
  for (auto& e : m_entries) {
    if (!e->paused && !e->actions.empty()) targets.push_back(e->target);
  }
  for (Node* target : targets) {
    // The lookup compares pointers without touching the node, so a target forgotten earlier in
    // this pass is skipped before the retain.
    Entry* e = find(target);
    if (!e || e->paused) continue;
    target->retain();
    // Actions started on this node during the pass are not in the copy and get their first step in
    // a later update.
    std::vector<Action*> actions = e->actions;
    for (Action* a : actions) a->retain();
    for (Action* a : actions) {
      e = find(target);
      if (!e || e->paused) break;
      // An earlier action in this pass may have removed this one.
      if (std::find(e->actions.begin(), e->actions.end(), a) == e->actions.end()) continue;
      a->step(dt);
      e = find(target);
      if (!e) break;
      auto it = std::find(e->actions.begin(), e->actions.end(), a);
      if (it != e->actions.end() && a->isDone()) removeAt(*e, static_cast<size_t>(it - e->actions.begin()));
    }
    for (Action* a : actions) a->release();
    target->release();
  }
  // Forget targets that have neither actions nor a pause to remember.
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [](const std::unique_ptr<Entry>& e) { return e->actions.empty() && !e->paused; }),
                  m_entries.end());
}

}  // namespace engine

/*
 * Binds an action to its node, and stop clears just the working target.
 */
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  m_originalTarget = m_target = target;
}

void Action::stop() { m_target = nullptr; }

}  // namespace engine

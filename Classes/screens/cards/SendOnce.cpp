#include "screens/cards/SendOnce.h"

#include <utility>

#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "network/NetManager.h"
#include "network/ZRNetMsg.h"

namespace {

bool keptForResend(const std::string& route) {
  for (engine::Ref* item : *NetManager::getInstance()->getFailedMsgs()) {
    auto* msg = dynamic_cast<ZRNetMsg*>(item);
    if (msg && msg->getRoute() == route) return true;
  }
  return false;
}

}  // namespace

SendOnce::SendOnce(std::string route) : m_route(std::move(route)) {}

SendOnce::~SendOnce() { engine::NotificationCenter::getInstance()->removeObserver(this, m_route); }

bool SendOnce::isInFlight() const {
  // A kept request dropped by a reset of the network manager never answers.
  return m_inFlight && (!m_queued || keptForResend(m_route));
}

bool SendOnce::send(const std::function<int()>& send) {
  if (isInFlight()) return false;
  // Watched before the send: a reply given at once (a local time-out) still ends it.
  engine::NotificationCenter::getInstance()->removeObserver(this, m_route);
  engine::NotificationCenter::getInstance()->addObserver(this, [this](engine::Ref*) { answered(); }, m_route);
  m_inFlight = true;
  m_queued = false;
  if (send() < 1) {
    if (!keptForResend(m_route)) {
      answered();
      return false;
    }
    m_queued = true;
  }
  return true;
}

void SendOnce::answered() {
  m_inFlight = false;
  m_queued = false;
  engine::NotificationCenter::getInstance()->removeObserver(this, m_route);
}

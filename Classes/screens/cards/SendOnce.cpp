#include "screens/cards/SendOnce.h"

#include <utility>

#include "engine/NotificationCenter.h"

SendOnce::SendOnce(std::string route) : m_route(std::move(route)) {}

SendOnce::~SendOnce() { engine::NotificationCenter::getInstance()->removeObserver(this, m_route); }

bool SendOnce::send(const std::function<int()>& send) {
  if (m_inFlight) return false;
  // Watched before the send: a reply given at once (a local time-out) still ends it.
  engine::NotificationCenter::getInstance()->addObserver(this, [this](engine::Ref*) { onAnswer(); }, m_route);
  m_inFlight = true;
  if (send() < 1) {
    onAnswer();
    return false;
  }
  return true;
}

void SendOnce::onAnswer() {
  m_inFlight = false;
  engine::NotificationCenter::getInstance()->removeObserver(this, m_route);
}

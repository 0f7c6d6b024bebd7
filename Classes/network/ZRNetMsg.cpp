/*
 * Holds a request's route and a counted reference to its parameters; create() returns an
 * autoreleased object, so a holder that needs it longer must retain it.
 */
#include "network/ZRNetMsg.h"

#include "engine/Dictionary.h"

ZRNetMsg* ZRNetMsg::create() {
  auto* msg = new ZRNetMsg;
  msg->autorelease();
  return msg;
}

ZRNetMsg::~ZRNetMsg() { engine::safeRelease(m_data); }

engine::Dictionary* ZRNetMsg::getData() { return m_data; }

void ZRNetMsg::setData(engine::Dictionary* data) {
  if (data == m_data) return;
  engine::safeAssign(m_data, data);
}

std::string ZRNetMsg::getRoute() { return m_route; }
void ZRNetMsg::setRoute(const std::string& route) { m_route = route; }

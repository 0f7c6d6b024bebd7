// What the dialogs sent: without a connection every request waits in the
// network manager's resend list with its route and body.
#pragma once
#include <string>
#include <vector>

#include "engine/Array.h"
#include "network/NetManager.h"
#include "network/ZRNetMsg.h"

namespace zr::test {

inline std::vector<std::string> sentRoutes() {
  std::vector<std::string> routes;
  for (engine::Ref* item : *NetManager::getInstance()->getFailedMsgs()) {
    if (auto* msg = dynamic_cast<ZRNetMsg*>(item)) routes.push_back(msg->getRoute());
  }
  return routes;
}

inline ZRNetMsg* lastSent() {
  engine::Array* list = NetManager::getInstance()->getFailedMsgs();
  return list->empty() ? nullptr : dynamic_cast<ZRNetMsg*>(list->lastObject());
}

inline void forgetSent() { NetManager::getInstance()->getFailedMsgs()->removeAllObjects(); }

}  // namespace zr::test

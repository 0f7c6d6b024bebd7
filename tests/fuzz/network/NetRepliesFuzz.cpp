// Any JSON text, turned into engine containers as the network layer does, is
// delivered as the successful reply of every route (with itself as the sent
// request) and as the body of every push, through NetManager's dispatch to
// the handlers. Nothing may crash and the game data must stay usable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "network/PomeloWrapper.h"

namespace {

void deliver(int type, const std::string& route, engine::Ref* body) {
  auto* dict = engine::Dictionary::create();
  dict->setObject(engine::Integer::create(type), "type");
  dict->setObject(engine::Integer::create(0), "status");
  dict->setObject(engine::Integer::create(0), "id");
  dict->setObject(engine::String::create(route), "route");
  if (body) {
    // A copy per delivery: the dispatch adds "request" to a reply's response.
    auto* src = dynamic_cast<engine::Dictionary*>(body);
    engine::Ref* response = src ? engine::Dictionary::createWithDictionary(src) : body;
    if (src) static_cast<engine::Dictionary*>(response)->setObject(engine::String::create("0"), "code");
    dict->setObject(response, "response");
    if (type == 1) dict->setObject(body, "request");
  }
  engine::NotificationCenter::getInstance()->postNotification(PomeloWrapper::kNetworkNotification, dict);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogEnabled(false);
  NetManager* net = NetManager::getInstance();
  GameData* g = GetGameData();
  engine::Ref* body = JsonUtil::getCCObjectFromString(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> routes, pushes;
  for (const auto& slot : net->getResponseHandlers()) routes.push_back(slot.first);
  for (const auto& slot : net->getEventHandlers()) pushes.push_back(slot.first);
  // Keep the padding of the card groups small whatever a reply said.
  for (const std::string& route : routes) {
    deliver(1, route, body);
    if (g->getPlayerData()->getCardGroupMax() > 8) g->getPlayerData()->setCardGroupMax(8);
  }
  for (const std::string& name : pushes) deliver(3, name, body);
  // Requests the handlers sent wait on the resend list of the closed client.
  net->reset();
  g->updateData(0.5);
  g->reset();
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}

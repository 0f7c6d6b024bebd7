/*
 * Keeps server records in one retained dictionary keyed by id, rebuilt by each parse. Records held
 * elsewhere are not linked to it; checkServer brings such a copy up to date.
 */
#include "data/model/Servers.h"

#include "data/model/ServerData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

Servers::Servers() : m_servers(engine::Dictionary::create()) { m_servers->retain(); }

Servers::~Servers() { engine::safeRelease(m_servers); }

void Servers::reset() { m_servers->removeAllObjects(); }

void Servers::parse(const engine::Array* list) {
  m_servers->removeAllObjects();
  if (!list) return;
  for (engine::Ref* item : *list) {
    ServerData* server = ServerData::create();
    // An item that is not a dictionary leaves the defaults, so it is stored under id 0.
    server->parse(dynamic_cast<engine::Dictionary*>(item));
    m_servers->setObject(server, static_cast<intptr_t>(server->getServerId()));
  }
}

ServerData* Servers::getServerById(int id) const {
  return dynamic_cast<ServerData*>(m_servers->objectForKey(static_cast<intptr_t>(id)));
}

// Writes into the caller's object rather than replacing it, so other holders of that object see
// the new address, port, name and state.
void Servers::checkServer(ServerData* server) const {
  if (!server) return;
  ServerData* listed = getServerById(server->getServerId());
  if (!listed) return;
  server->setServerId(listed->getServerId());
  server->setServerAddr(listed->getServerAddr());
  server->setServerPort(listed->getServerPort());
  server->setServerName(listed->getServerName());
  server->setServerState(listed->getServerState());
}

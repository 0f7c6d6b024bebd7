// Servers: the game-server list of the passport service, by server id. The
// server records come with the server-list reply.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class ServerData;

class Servers : public engine::Ref {
 public:
  Servers();
  ~Servers() override;

  // Server id (integer key) -> ServerData.
  engine::Dictionary* getServers() const { return m_servers; }
  virtual void reset();
  // Replaces the list with one record per element (a later duplicate id
  // replaces the earlier); a null array leaves it empty.
  void parse(const engine::Array* list);
  ServerData* getServerById(int id) const;
  // Copies the listed record of the server's id into it; unchanged when the
  // server is null or its id is not listed.
  void checkServer(ServerData* server) const;

 private:
  engine::Dictionary* m_servers;
};

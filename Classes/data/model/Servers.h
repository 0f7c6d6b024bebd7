// Servers: the game-server list of the passport service, by server id. The
// server records come with the server-list reply.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class Servers : public engine::Ref {
 public:
  Servers();
  ~Servers() override;

  engine::Dictionary* getServers() const { return m_servers; }
  virtual void reset();

 private:
  engine::Dictionary* m_servers;
};

// ServerData: one game server of the passport's server list: its shown name,
// gate host and port, id (shown as a zone number) and state.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class ServerData : public engine::Ref {
 public:
  // Autoreleased.
  static ServerData* create();

  virtual std::string getServerName() const { return m_serverName; }
  virtual void setServerName(std::string v) { m_serverName = std::move(v); }
  virtual std::string getServerAddr() const { return m_serverAddr; }
  virtual void setServerAddr(std::string v) { m_serverAddr = std::move(v); }
  virtual int getServerId() const { return m_serverId; }
  virtual void setServerId(int v) { m_serverId = v; }
  virtual int getServerPort() const { return m_serverPort; }
  virtual void setServerPort(int v) { m_serverPort = v; }
  // 1 recommended, 0 full.
  virtual int getServerState() const { return m_serverState; }
  virtual void setServerState(int v) { m_serverState = v; }

  // Reads "serverId", "serverName", "ip", "port", "isRecommend"; absent keys
  // keep their values.
  void parse(const engine::Dictionary* dict);
  // "推荐" (recommended) for a non-zero state, "爆满" (full) for 0.
  std::string getStatusString() const;

 private:
  std::string m_serverName;
  std::string m_serverAddr;
  int m_serverId = 0;
  int m_serverPort = 0;
  int m_serverState = 0;
};

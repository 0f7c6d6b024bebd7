/*
 * Fills a server record from a wire dictionary and turns its state into the label shown to the
 * player.
 */
#include "data/model/ServerData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

ServerData* ServerData::create() {
  auto* data = new ServerData();
  data->autorelease();
  return data;
}

void ServerData::parse(const engine::Dictionary* dict) {
  if (!dict) return;
  WireValue::readInt(dict, "serverId", m_serverId);
  WireValue::readString(dict, "serverName", m_serverName);
  WireValue::readString(dict, "ip", m_serverAddr);
  WireValue::readInt(dict, "port", m_serverPort);
  // The recommend flag is stored directly as the state, so getStatusString needs only a zero test.
  WireValue::readInt(dict, "isRecommend", m_serverState);
}

std::string ServerData::getStatusString() const { return m_serverState != 0 ? "推荐" : "爆满"; }

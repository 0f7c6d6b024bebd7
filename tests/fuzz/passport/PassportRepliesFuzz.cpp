// Any JSON text, turned into engine containers as the passport client does,
// is handed to the handler of every passport path (its "request" key playing
// the echoed request). Nothing may crash, and a login the handler reports as
// stored is the account the device now holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../FuzzTempDir.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "network/AccountUtil.h"
#include "network/JsonUtil.h"
#include "network/NetManager.h"
#include "data/model/WireValue.h"

namespace {

using engine::Dictionary;

struct Expected {
  std::string openId, token, host, name = "服务器";
  int serverId = 0, port = 0;
};

bool codeZero(const Dictionary* reply) {
  std::string code;
  return WireValue::readString(reply, "code", code) && code == "0";
}

void checkStored(const Expected& e) {
  AccountUtil* account = AccountUtil::getInstance();
  if (account->getOpenId() != e.openId || account->getToken() != e.token || account->getServerIp() != e.host ||
      account->getServerName() != e.name || account->getServerId() != e.serverId ||
      account->getServerPort() != e.port) {
    std::abort();
  }
}

// An own account (e-mail, device, invite code): the reply's id under idKey.
void checkOwnLogin(bool stored, const Dictionary* reply, const char* idKey) {
  if (!stored || !codeZero(reply)) return;
  Expected e;
  WireValue::readString(reply, "token", e.token);
  WireValue::readString(reply, "ip", e.host);
  WireValue::readString(reply, "serverName", e.name);
  WireValue::readInt(reply, idKey, e.serverId);
  WireValue::readInt(reply, "port", e.port);
  checkStored(e);
}

void checkMessengerLogin(bool stored, const Dictionary* reply) {
  if (!stored || !codeZero(reply)) return;
  Expected e;
  WireValue::readString(WireValue::dictForKey(reply, "request"), "openid", e.openId);
  e.token = e.openId;
  WireValue::readString(reply, "host", e.host);
  WireValue::readString(reply, "serverName", e.name);
  WireValue::readInt(reply, "serverId", e.serverId);
  WireValue::readInt(reply, "port", e.port);
  checkStored(e);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogEnabled(false);
  engine::FileUtils::getInstance()->setWritablePath(zr::fuzz::tempDir() + "/");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetManager* net = NetManager::getInstance();
  auto* reply = dynamic_cast<Dictionary*>(JsonUtil::getCCObjectFromString(reinterpret_cast<const char*>(data), size));
  if (reply) {
    AccountUtil::getInstance()->reset();
    checkOwnLogin(net->responseHttpLogin(reply), reply, "serverId");
    AccountUtil::getInstance()->reset();
    checkOwnLogin(net->responseHttpRegister(reply), reply, "sid");
    AccountUtil::getInstance()->reset();
    checkOwnLogin(net->responseHttpCodeRegister(reply), reply, "serverId");
    AccountUtil::getInstance()->reset();
    checkMessengerLogin(net->responseHttpLumoLogin(reply), reply);
    net->responseHttpServerList(reply);
    net->responseHttpResCheck(reply);
    // And through the handler table, as the passport client calls them.
    for (const auto& slot : net->getHttpHandlers()) {
      if (slot.second.handler) slot.second.handler(reply);
    }
  }
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}

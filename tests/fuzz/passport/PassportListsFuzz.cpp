// Fuzzes the passport's list replies: any JSON under "res" and "list" must
// fill the server and package lists without a crash, the package list must
// come out ascending and getData must pick the first newer package.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/model/ResUpdateData.h"
#include "data/model/ResUpdateDataMgr.h"
#include "data/model/ServerData.h"
#include "data/model/Servers.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "network/JsonUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogEnabled(false), true);
  (void)quiet;
  auto* reply = dynamic_cast<engine::Dictionary*>(
      JsonUtil::getCCObjectFromString(reinterpret_cast<const char*>(data), size));
  if (reply) {
    static Servers servers;
    servers.parse(dynamic_cast<engine::Array*>(reply->objectForKey(std::string("res"))));
    for (const auto& e : servers.getServers()->elements()) {
      auto* s = static_cast<ServerData*>(e.object);
      if (servers.getServerById(s->getServerId()) != s) std::abort();
      servers.checkServer(s);
      (void)s->getStatusString();
    }
    static ResUpdateDataMgr packages;
    auto* latest = dynamic_cast<engine::String*>(reply->objectForKey(std::string("clientVersion")));
    std::string version = latest ? latest->getString() : std::string();
    packages.parse(dynamic_cast<engine::Array*>(reply->objectForKey(std::string("list"))), latest ? &version : nullptr);
    int previous = INT32_MIN;
    for (engine::Ref* p : *packages.getLists()) {
      int v = static_cast<ResUpdateData*>(p)->getVersion();
      if (v < previous) std::abort();
      previous = v;
      ResUpdateData* next = packages.getData(v);
      if (next && next->getVersion() <= v) std::abort();
    }
  }
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}

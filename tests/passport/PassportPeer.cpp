/*
 * Runs the Node passport server as one shared peer: start() makes a temp folder, launches the
 * server script on it and passes the account, invite code, gate address and package names as
 * arguments. Server and tests meet in that folder, where the CA files and the request log are
 * read. takeRequests() keeps a running line count, so a call returns just what was logged since
 * the one before.
 */
#include "PassportPeer.h"

#include <fstream>

#include "engine/Director.h"
#include "support/Deadline.h"
#include "support/TempFolder.h"
#include "support/TestDirs.h"

namespace zr::test {
namespace {
std::unique_ptr<NodePeer> g_peer;
std::unique_ptr<TempFolder> g_folder;
std::string g_dir;
size_t g_seenRequests = 0;
}  // namespace

bool PassportPeer::start() {
  if (g_peer && g_peer->running()) return true;
  // The server outlives each test's own folder.
  g_folder = std::make_unique<TempFolder>("zr-passport");
  g_dir = g_folder->path();
  if (g_dir.empty()) return false;
  g_peer = std::make_unique<NodePeer>();
  g_peer->setWorkDir(g_dir);
  // A new folder brings a new log; an old count would make takeRequests() skip its first lines.
  g_seenRequests = 0;
  return g_peer->start(sourceDir() + "/servers/passport/server.js",
                       {"--dir", g_dir, "--account", std::string(kEmail) + ":" + kPassword, "--invite", kInvite,
                        "--gate", "127.0.0.1:" + std::to_string(kGatePort), "--packages", "good,climbing,badmd5"});
}

void PassportPeer::stop() {
  g_peer.reset();
  g_folder.reset();
  g_dir.clear();
}

std::string PassportPeer::dir() { return g_dir; }
int PassportPeer::port() { return g_peer ? g_peer->port(0) : -1; }
int PassportPeer::stallPort() { return g_peer ? g_peer->port(1) : -1; }
std::string PassportPeer::baseUrl() { return "https://127.0.0.1:" + std::to_string(port()); }
std::string PassportPeer::caFile() { return g_dir + "/ca.pem"; }
std::string PassportPeer::otherCaFile() { return g_dir + "/other-ca.pem"; }
std::string PassportPeer::log() { return g_peer ? g_peer->log() : std::string(); }

std::vector<std::string> PassportPeer::takeRequests() {
  std::ifstream in(g_dir + "/requests.jsonl");
  std::vector<std::string> lines;
  std::string line;
  size_t index = 0;
  while (std::getline(in, line)) {
    // With 2 lines seen and 5 in the file, indexes 2, 3 and 4 are returned.
    if (index++ >= g_seenRequests) lines.push_back(line);
  }
  g_seenRequests = index;
  return lines;
}

bool pumpUntil(const std::function<bool()>& done) {
  return waitUntil(done, [] { engine::Director::getInstance()->mainLoop(0); });
}

}  // namespace zr::test

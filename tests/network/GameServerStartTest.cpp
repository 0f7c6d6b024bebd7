// The stand-in game server's start: once it reports ready, every port it
// names takes connections and the ports file names the same ports.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/NodePeer.h"

namespace {

// Makes one TCP connection on loopback and closes it at once, so true shows only that something
// listens on the port, not which service it is.
bool acceptsConnection(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

// A file that cannot be opened reads as empty text, which the comparison in the test then reports
// as a mismatch.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GameServerStart, ReadyOnlyOnceEveryPortListens) {
  setenv("ZR_MESSAGE_KEY", ZR_TEST_MESSAGE_KEY, 1);
  zr::test::NodePeer peer;
  ASSERT_TRUE(peer.start(zr::test::NodePeer::gameServerScript(), {"--ports-file", "ports.json"}, 60000))
      << peer.log();
  const int gate = peer.port(0), connector = peer.port(1), payment = peer.port(2);
  for (int port : {gate, connector, payment}) {
    // Must hold before the connection test: acceptsConnection casts to 16 bits, so a port of -1
    // would be tried as 65535.
    ASSERT_GT(port, 0) << peer.readyLine();
    EXPECT_TRUE(acceptsConnection(port)) << "port " << port << " of " << peer.readyLine();
  }
  // The whole text is compared, so the key order, the lack of spaces and the closing newline are
  // all part of what is expected.
  EXPECT_EQ(readFile("ports.json"), "{\"host\":\"127.0.0.1\",\"gate\":" + std::to_string(gate) +
                                        ",\"connector\":" + std::to_string(connector) +
                                        ",\"payment\":" + std::to_string(payment) + "}\n");
  EXPECT_EQ(peer.log().find("LISTENING"), std::string::npos) << "confirmations are not passed on";
}

}  // namespace

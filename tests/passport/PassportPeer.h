// The passport server (servers/passport) for one test suite: started once in
// a folder of its own, with one e-mail account and one invite code, and
// stopped with the suite. Also the frame pump the HTTP tests wait with.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/NodePeer.h"

namespace zr::test {

class PassportPeer {
 public:
  static constexpr const char* kEmail = "player@zr.test";
  static constexpr const char* kPassword = "test-password-7";
  static constexpr const char* kInvite = "INVITE-7";
  static constexpr int kGatePort = 4010;

  static bool start();
  static void stop();
  static std::string dir();
  static std::string baseUrl();
  static std::string caFile();
  static std::string otherCaFile();
  static int port();
  static int stallPort();
  static std::string log();
  // The request lines the server recorded since the last call (JSON texts).
  static std::vector<std::string> takeRequests();
};

// Runs frames (no simulated time) until done() holds; false past the deadline.
bool pumpUntil(const std::function<bool()>& done);

}  // namespace zr::test

// A node program run as a test peer: started in its own process group with
// arguments, ready once it prints its ready line on stdout, and stopped (the
// whole group) when the test is done with it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace zr::test {

class NodePeer {
 public:
  NodePeer() = default;
  ~NodePeer();
  NodePeer(const NodePeer&) = delete;
  NodePeer& operator=(const NodePeer&) = delete;

  // The folder the peer runs in (and writes its output files to); the
  // current directory when unset.
  void setWorkDir(const std::string& dir) { workDir_ = dir; }

  // Starts `node script args...` (a script path relative to tests/peers/, or
  // absolute) and waits for a stdout line beginning with readyPrefix. False
  // when the peer exits or stays silent past the time-out; it is stopped then.
  bool start(const std::string& script, const std::vector<std::string>& args = {}, int timeoutMs = 30000,
             const std::string& readyPrefix = "READY");
  // Ends the whole process group: SIGTERM, then SIGKILL after a grace period.
  void stop();
  bool running() const { return pid_ > 0; }

  const std::string& readyLine() const { return ready_; }
  // The whitespace-separated words of the ready line after its prefix.
  std::vector<std::string> readyFields() const;
  // The index-th ready field as a port number, or -1.
  int port(size_t index = 0) const;
  // What the peer wrote to stdout and stderr so far (for failure messages).
  std::string log() const;

  // tests/peers/ in the source tree.
  static std::string peersDir();
  // The stand-in game server's start script (servers/game/app.js), absolute.
  static std::string gameServerScript();

 private:
  pid_t pid_ = -1;
  std::string workDir_;
  std::string outPath_;
  std::string errPath_;
  std::string prefix_;
  std::string ready_;
};

// The stand-in game server's hollow-reply arguments (--test --hollow ...)
// taken from ZR_HOLLOW_REPLIES=SEED[,KIND], or from `spec` when given; the
// routes spared are ZR_HOLLOW_SPARE's (comma-separated, "-" for none) or
// `defaultSpare`. Empty when no spec is set.
std::vector<std::string> hollowReplyArgs(const std::string& spec, const std::string& defaultSpare);

// Runs `node script args...` to completion with `input` on stdin; returns its
// exit status (-1 when it could not run) and fills *output with its stdout.
int runNodeScript(const std::string& script, const std::vector<std::string>& args, const std::string& input,
                  std::string* output);

}  // namespace zr::test

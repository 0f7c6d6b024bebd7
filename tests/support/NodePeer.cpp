/*
 * Runs node programs as child processes that write to files instead of pipes, so a talkative child
 * cannot block on a full pipe and its output can be reread at any time. The long-lived peer and
 * the run-to-completion script share one fork helper. For a peer, start() polls the output file
 * for the ready line while watching for an early exit, and readyFields() and port() then parse
 * that line. stop() signals the process group and reaps the peer; it also runs before each start
 * and at destruction.
 */
#include "support/NodePeer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "support/Deadline.h"
#include "support/TestDirs.h"

namespace zr::test {
namespace {

// Combined with the process id, this keeps output names apart between peers of one process and
// between test processes sharing a folder.
std::atomic<int> g_serial{0};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string resolveScript(const std::string& script) {
  return !script.empty() && script[0] == '/' ? script : NodePeer::peersDir() + "/" + script;
}

// Forks `node script args` with stdin, stdout and stderr on the given files,
// in a process group of its own that dies with the test process.
pid_t spawnNode(const std::string& script, const std::vector<std::string>& args, const std::string& workDir,
                const std::string& inPath, const std::string& outPath, const std::string& errPath) {
  // Everything the child needs is built before fork: other threads may hold
  // the allocator's lock, so the child only makes system calls.
  std::string path = resolveScript(script);
  std::string nodePath = "NODE_PATH=" + NodePeer::peersDir() + "/node_modules";
  std::string inFile = inPath.empty() ? "/dev/null" : inPath;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("node"));
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) {
    // An inherited NODE_PATH is left out so that the child's environment holds just the one added
    // below.
    if (std::strncmp(*e, "NODE_PATH=", 10) != 0) envp.push_back(*e);
  }
  envp.push_back(const_cast<char*>(nodePath.c_str()));
  envp.push_back(nullptr);

  pid_t pid = fork();
  if (pid != 0) return pid;
  // The child leads a new group whose id equals its pid, which is what lets kill(-pid_) reach it
  // and its children.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
  int in = open(inFile.c_str(), O_RDONLY);
  int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  execvpe("node", argv.data(), envp.data());
  // Reached only when the exec fails. 126 marks failed set-up and 127 a node that could not be
  // run; _exit skips the exit handlers and buffered output copied from the parent.
  _exit(127);
}

std::string outputBase(const std::string& workDir) {
  std::string dir = workDir.empty() ? "." : workDir;
  return dir + "/node-peer-" + std::to_string(getpid()) + "-" + std::to_string(g_serial++);
}

}  // namespace

NodePeer::~NodePeer() { stop(); }

std::vector<std::string> hollowReplyArgs(const std::string& spec, const std::string& defaultSpare) {
  const char* fromEnv = std::getenv("ZR_HOLLOW_REPLIES");
  const std::string used = !spec.empty() ? spec : (fromEnv ? fromEnv : "");
  if (used.empty()) return {};
  // An explicit spec ignores both environment variables: spec "7" with default spare "a.b" gives
  // --test --hollow 7 --hollow-spare a.b.
  const char* spareEnv = spec.empty() ? std::getenv("ZR_HOLLOW_SPARE") : nullptr;
  std::string spare = spareEnv && *spareEnv ? spareEnv : defaultSpare;
  if (spare == "-") spare.clear();
  std::vector<std::string> args = {"--test", "--hollow", used};
  if (!spare.empty()) args.insert(args.end(), {"--hollow-spare", spare});
  return args;
}

std::string NodePeer::peersDir() { return sourceDir() + "/tests/peers"; }
std::string NodePeer::gameServerScript() { return sourceDir() + "/servers/game/app.js"; }

bool NodePeer::start(const std::string& script, const std::vector<std::string>& args, int timeoutMs,
                     const std::string& readyPrefix) {
  // An earlier peer must end first, since its pid is about to be overwritten.
  stop();
  std::string base = outputBase(workDir_);
  outPath_ = base + ".out";
  errPath_ = base + ".err";
  prefix_ = readyPrefix;
  ready_.clear();
  pid_ = spawnNode(script, args, workDir_, "", outPath_, errPath_);
  if (pid_ < 0) return false;

  bool exited = false;
  bool ready = Deadline(std::chrono::milliseconds(timeoutMs)).waitUntil([&] {
    std::istringstream lines(readFile(outPath_));
    std::string line;
    while (std::getline(lines, line)) {
      // getline reaches the end of file when the newline is still missing, so a half-written
      // "READY 80" of "READY 8080" is passed over until a later poll.
      if (line.compare(0, prefix_.size(), prefix_) == 0 && !lines.eof()) {
        ready_ = line;
        return true;
      }
    }
    int status;
    // This reaps an exited peer, so its pid must not be waited for again; exited tells this
    // outcome from readiness.
    exited = waitpid(pid_, &status, WNOHANG) == pid_;
    return exited;
  });
  if (exited) {
    std::fprintf(stderr, "node peer %s exited before it was ready:\n%s\n", script.c_str(), log().c_str());
    // The peer itself is gone, but children it left in the group may still run.
    kill(-pid_, SIGKILL);
    pid_ = -1;
    return false;
  }
  if (ready) return true;
  std::fprintf(stderr, "node peer %s was not ready in %d ms:\n%s\n", script.c_str(), timeoutMs, log().c_str());
  stop();
  return false;
}

void NodePeer::stop() {
  if (pid_ <= 0) return;
  kill(-pid_, SIGTERM);
  // A grace period for the peer to end its own children, then the whole group goes.
  bool exited = Deadline(std::chrono::milliseconds(3000)).waitUntil([&] {
    int status;
    return waitpid(pid_, &status, WNOHANG) == pid_;
  });
  // The group may still hold the peer's own children.
  kill(-pid_, SIGKILL);
  // Without this wait a peer that outlasted the grace period would remain a zombie.
  if (!exited) waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::vector<std::string> NodePeer::readyFields() const {
  std::vector<std::string> fields;
  // While there is no ready line, substr would throw for a start past the end.
  if (ready_.size() < prefix_.size()) return fields;
  std::istringstream words(ready_.substr(prefix_.size()));
  std::string w;
  while (words >> w) fields.push_back(w);
  return fields;
}

int NodePeer::port(size_t index) const {
  std::vector<std::string> fields = readyFields();
  if (index >= fields.size()) return -1;
  char* end = nullptr;
  long v = std::strtol(fields[index].c_str(), &end, 10);
  // "8080" gives 8080, while "80a", "0" and "70000" give -1.
  return end && *end == '\0' && v > 0 && v < 65536 ? static_cast<int>(v) : -1;
}

std::string NodePeer::log() const {
  if (outPath_.empty()) return std::string();
  return "--- stdout\n" + readFile(outPath_) + "--- stderr\n" + readFile(errPath_);
}

int runNodeScript(const std::string& script, const std::vector<std::string>& args, const std::string& input,
                  std::string* output) {
  std::string base = outputBase("");
  std::string inPath = base + ".in";
  {
    // The inner scope closes the file, flushing all input before the child opens it.
    std::ofstream in(inPath, std::ios::binary);
    in << input;
  }
  pid_t pid = spawnNode(script, args, "", inPath, base + ".out", base + ".err");
  if (pid < 0) return -1;
  int status = 0;
  // Blocks without a time limit, so the script has to end by itself.
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (output) *output = readFile(base + ".out");
  std::string err = readFile(base + ".err");
  if (!err.empty()) std::fprintf(stderr, "%s", err.c_str());
  std::remove(inPath.c_str());
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zr::test

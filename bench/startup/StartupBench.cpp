// Start-up times, each the median of 7 runs taken in turn (so a busy moment
// of a shared machine falls on all three alike), printed beside their goals:
// - the desktop host to its first frame (one frame, unpaced, no screenshot,
//   then exit) against a bare start of the same VM with the host's options
//   and class path (java -version, the class-data archive included): goal
//   within 1.15x;
// - ./run with an up-to-date build, the same host arguments, against the host
//   alone: goal within 1.5x.
//   startup_bench [RUNS]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Wall-clock milliseconds of one run of the command, output discarded; -1 when it fails.
double timeOf(const std::string& command) {
  auto start = std::chrono::steady_clock::now();
  int rc = std::system((command + " >/dev/null 2>&1").c_str());
  std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return rc == 0 ? spent.count() : -1;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

void printRatio(const char* what, double ms, const char* peer, double peerMs, double goal) {
  double ratio = ms / peerMs;
  std::printf("  %-28s %8.0f ms   %-18s %8.0f ms %7.2fx   goal %.2fx: %s\n", what, ms, peer, peerMs, ratio, goal,
              ratio <= goal ? "met" : "not met");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  char dir[] = "/tmp/zr-startup-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  std::string hostArgs = std::string(" --frames 1 --no-pace --screenshot none --run-dir '") + dir + "'";
  // The host's own VM options: its class-data archive when the build made one.
  std::string vmOptions = " -Xcheck:jni -Xrs -XX:-UsePerfData";
  if (access(ZR_CDS_ARCHIVE, R_OK) == 0) vmOptions += std::string(" -XX:SharedArchiveFile='") + ZR_CDS_ARCHIVE + "'";
  std::string jvm = std::string("'") + ZR_JAVA + "'" + vmOptions + " -cp '" + ZR_JAR_PATH + "' -version";
  std::string host = std::string("'") + ZR_HOST + "'" + hostArgs;
  std::string run = std::string("'") + ZR_RUN_SCRIPT + "'" + hostArgs;

  if (timeOf(run) < 0) {  // also brings the build up to date
    std::fprintf(stderr, "startup_bench: %s failed\n", run.c_str());
    return 1;
  }
  std::vector<double> jvmMs, hostMs, runMs;
  for (int i = 0; i < runs; ++i) {
    jvmMs.push_back(timeOf(jvm));
    hostMs.push_back(timeOf(host));
    runMs.push_back(timeOf(run));
  }
  std::string cleanup = std::string("rm -rf '") + dir + "'";
  std::system(cleanup.c_str());
  for (const auto* v : {&jvmMs, &hostMs, &runMs}) {
    if (std::find(v->begin(), v->end(), -1.0) != v->end()) {
      std::fprintf(stderr, "startup_bench: a run failed\n");
      return 1;
    }
  }
  std::printf("start-up, median of %d runs each\n", runs);
  printRatio("host to its first frame", median(hostMs), "bare JVM start", median(jvmMs), 1.15);
  // The host's own share in milliseconds: what a change to the launch moves.
  std::printf("  %-28s %8.0f ms   %-18s %8.0f ms\n", "host beyond the bare start", median(hostMs) - median(jvmMs),
              "goal allows", median(jvmMs) * 0.15);
  printRatio("./run, build up to date", median(runMs), "host alone", median(hostMs), 1.5);
  return 0;
}

// Encode + decode of a typical request and reply, in messages per second,
// printed beside the npm codec doing the same work on Node in the same run.
// Two levels: "full" goes through the client's default codec with the JSON
// text of both bodies (JSON body, message, package; package parser, message,
// JSON tree); "framing" is the package and message layers alone on ready body
// bytes, the work the npm protocol codec itself does. Goal: at least 10 times
// the Node codec's rate.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc_client_impl.h"

namespace {

std::string benchDir() {
  std::string script = ZR_NODE_BENCH_SCRIPT;
  return script.substr(0, script.find_last_of('/'));
}

struct Fixture {
  pc_client_t* client = nullptr;
  json_t* sample = nullptr;
  const char* route = nullptr;
  std::string replyPkg;
  std::string requestBody;

  Fixture() {
    pc_lib_set_log(nullptr);
    json_error_t e;
    sample = json_load_file((benchDir() + "/messages.json").c_str(), 0, &e);
    if (!sample) {
      std::fprintf(stderr, "messages.json: %s\n", e.text);
      std::exit(1);
    }
    route = json_string_value(json_object_get(sample, "route"));
    client = pc_client_new();
    pc_request_t* pending = pc_request_new();
    pending->id = 7;
    pending->route = strdup(route);
    pc_map_set(client->requests, "7", pending);

    pc_buf_t req = pc__json_encode(json_object_get(sample, "request"));
    requestBody.assign(req.base, static_cast<size_t>(req.len));
    pc_jsonp_free(req.base);
    pc_buf_t body = pc__json_encode(json_object_get(sample, "reply"));
    pc_buf_t msg = pc_msg_encode_route(7, PC_MSG_RESPONSE, nullptr, body.base, static_cast<size_t>(body.len));
    pc_buf_t pkg = pc_pkg_encode(PC_PKG_DATA, msg.base, static_cast<size_t>(msg.len));
    replyPkg.assign(pkg.base, static_cast<size_t>(pkg.len));
    pc_jsonp_free(body.base);
    free(msg.base);
    free(pkg.base);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

struct ParseSink {
  pc_client_t* client;
  int code;
};

void onPackage(pc_pkg_type, const char* body, size_t len, void* attach) {
  ParseSink* sink = static_cast<ParseSink*>(attach);
  pc_msg_t* msg = pc__default_msg_parse_cb(sink->client, body, len);
  if (msg) sink->code += static_cast<int>(json_integer_value(json_object_get(msg->msg, "code")));
  pc__default_msg_parse_done_cb(sink->client, msg);
}

void BM_RequestReply(benchmark::State& state) {
  Fixture& f = fixture();
  const json_t* request = json_object_get(f.sample, "request");
  ParseSink sink{f.client, 0};
  pc_pkg_parser_t parser;
  pc_pkg_parser_init(&parser, onPackage, &sink);
  uint32_t id = 0;
  for (auto _ : state) {
    pc_buf_t msg = pc__default_msg_encode_cb(f.client, ++id, f.route, request);
    pc_buf_t pkg = pc_pkg_encode(PC_PKG_DATA, msg.base, static_cast<size_t>(msg.len));
    pc__default_msg_encode_done_cb(f.client, msg);
    benchmark::DoNotOptimize(pkg.base);
    free(pkg.base);
    pc_pkg_parser_feed(&parser, f.replyPkg.data(), f.replyPkg.size());
  }
  benchmark::DoNotOptimize(sink.code);
  state.counters["msgs_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RequestReply)->MinTime(1.0);

struct FramingSink {
  size_t bytes;
};

void onFramedPackage(pc_pkg_type, const char* body, size_t len, void* attach) {
  pc_raw_msg_t* msg = pc_msg_decode(body, len);
  if (msg) static_cast<FramingSink*>(attach)->bytes += msg->body_len;
  pc_raw_msg_destroy(msg);
}

void BM_FramingRequestReply(benchmark::State& state) {
  Fixture& f = fixture();
  FramingSink sink{0};
  pc_pkg_parser_t parser;
  pc_pkg_parser_init(&parser, onFramedPackage, &sink);
  uint32_t id = 0;
  for (auto _ : state) {
    pc_buf_t msg = pc_msg_encode_route(++id, PC_MSG_REQUEST, f.route, f.requestBody.data(), f.requestBody.size());
    pc_buf_t pkg = pc_pkg_encode(PC_PKG_DATA, msg.base, static_cast<size_t>(msg.len));
    free(msg.base);
    benchmark::DoNotOptimize(pkg.base);
    free(pkg.base);
    pc_pkg_parser_feed(&parser, f.replyPkg.data(), f.replyPkg.size());
  }
  benchmark::DoNotOptimize(sink.bytes);
  state.counters["msgs_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FramingRequestReply)->MinTime(1.0);

// Keeps each benchmark's rate for the comparison printed after the run.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  double full = 0;
  double framing = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto it = run.counters.find("msgs_per_s");
      if (it == run.counters.end()) continue;
      std::string name = run.benchmark_name();
      if (name.find("BM_RequestReply") != std::string::npos) full = it->second.value;
      if (name.find("BM_FramingRequestReply") != std::string::npos) framing = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

struct NodeRates {
  double full = 0;
  double framing = 0;
};

NodeRates nodeRates() {
  std::string cmd = std::string("NODE_PATH='") + ZR_PEERS_NODE_MODULES + "' node '" + ZR_NODE_BENCH_SCRIPT + "' '" +
                    benchDir() + "/messages.json' 2";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  char line[512] = {0};
  size_t n = std::fread(line, 1, sizeof line - 1, p);
  pclose(p);
  line[n] = '\0';
  json_error_t e;
  json_t* out = json_loads(line, 0, &e);
  NodeRates rates{json_number_value(json_object_get(out, "full")), json_number_value(json_object_get(out, "framing"))};
  json_decref(out);
  return rates;
}

void printRow(const char* level, double ours, double node) {
  if (ours <= 0) return;
  if (node <= 0) {
    std::printf("  %-8s %14.0f %14s\n", level, ours, "(no node)");
    return;
  }
  std::printf("  %-8s %14.0f %14.0f %9.1fx\n", level, ours, node, ours / node);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.full <= 0 && reporter.framing <= 0) return 0;  // filtered out

  NodeRates node = nodeRates();
  std::printf("\nrequest encode + reply decode, messages per second (goal: at least 10x)\n");
  std::printf("  %-8s %14s %14s %10s\n", "level", "C++ client", "npm on Node", "ratio");
  printRow("full", reporter.full, node.full);
  printRow("framing", reporter.framing, node.framing);
  return 0;
}

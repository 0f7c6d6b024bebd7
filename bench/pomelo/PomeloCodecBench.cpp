// The message path on a mix of the game's messages (login snapshot, card
// list, bag, battle start and end, a chat line, the chat push and two
// attribute pushes), in messages per second, beside the npm codecs doing the
// same work on Node in the same run. One round: each request encoded and its
// reply decoded, each push decoded. Levels:
// - full: the client's default codec from the game's JSON trees to package
//   bytes and back to trees (JSON text, message and package layers);
// - framing: package and message layers alone on ready body bytes, also
//   beside a plain loop over the same bytes (one allocation per message
//   sent, bodies read in place);
// - protobuf: each protobuf body of the mix decoded to a tree with the
//   definitions compiled at the handshake, and for reference (no goal) with
//   them compiled for each call.
// - trees alone (for reference, no goal): the library calls that build and
//   release the trees those levels hand out, replayed from a list recorded
//   once, with no text or bytes read: the part of full and protobuf that no
//   decoder can take away, so its ratio to Node bounds theirs;
// - texts alone (for reference, no goal): the JSON parser's run over the
//   bodies of full, as the client runs it, with no tree made: the other part
//   of full the client hands to a library.
// Goals: full and protobuf at least 5x Node; framing at least half the plain loop.
// Rates are per second of wall clock, as Node measures its own, so a busy
// moment that takes the core away counts against both sides alike. Each
// level's benchmarks run right after Node's run of it, over a few passes; the
// median of the passes' ratios is judged.
// `--rounds N full|protobuf|full-trees|protobuf-trees|full-texts` runs a
// level's round N times and nothing else: a fixed workload for instruction
// counts.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc_client_impl.h"

namespace {

std::string benchDir() {
  std::string script = ZR_NODE_BENCH_SCRIPT;
  return script.substr(0, script.find_last_of('/'));
}

struct Message {
  const char* route = nullptr;         // requests
  const json_t* request = nullptr;     // requests
  std::string requestBody;             // requests: the JSON text
  std::string pkg;                     // the reply or push package
};

struct PbBody {
  std::string route;
  std::string bytes;
};

// A tree as the list of the library calls that build it, in the order the
// decoders make them: each value made, then set in its object or appended
// to its array; a container's members follow it up to its close.
struct TreeStep {
  enum Kind : uint8_t { kObject, kArray, kClose, kInteger, kString, kReal, kTrue, kFalse, kNull };
  Kind kind = kNull;
  const char* key = nullptr;  // a member's key (in the recorded tree), nullptr in an array
  size_t keyLen = 0;
  const char* text = nullptr;
  size_t textLen = 0;
  json_int_t integer = 0;
  double real = 0;
};

void record(const json_t* v, const char* key, size_t keyLen, std::vector<TreeStep>& out) {
  TreeStep s;
  s.key = key;
  s.keyLen = keyLen;
  switch (json_typeof(v)) {
    case JSON_OBJECT: {
      s.kind = TreeStep::kObject;
      out.push_back(s);
      json_t* object = const_cast<json_t*>(v);
      for (void* it = json_object_iter(object); it; it = json_object_iter_next(object, it)) {
        record(json_object_iter_value(it), json_object_iter_key(it), json_object_iter_key_len(it), out);
      }
      out.push_back(TreeStep{TreeStep::kClose});
      return;
    }
    case JSON_ARRAY:
      s.kind = TreeStep::kArray;
      out.push_back(s);
      for (size_t i = 0; i < json_array_size(v); ++i) record(json_array_get(v, i), nullptr, 0, out);
      out.push_back(TreeStep{TreeStep::kClose});
      return;
    case JSON_STRING:
      s.kind = TreeStep::kString;
      s.text = json_string_value(v);
      s.textLen = json_string_length(v);
      break;
    case JSON_INTEGER:
      s.kind = TreeStep::kInteger;
      s.integer = json_integer_value(v);
      break;
    case JSON_REAL:
      s.kind = TreeStep::kReal;
      s.real = json_real_value(v);
      break;
    case JSON_TRUE: s.kind = TreeStep::kTrue; break;
    case JSON_FALSE: s.kind = TreeStep::kFalse; break;
    case JSON_NULL: s.kind = TreeStep::kNull; break;
  }
  out.push_back(s);
}

// Builds the recorded tree again through the library (numbers as the
// decoders make them); stack: an empty vector to use.
json_t* replay(const std::vector<TreeStep>& steps, std::vector<json_t*>& stack) {
  json_t* root = nullptr;
  for (const TreeStep& s : steps) {
    json_t* v = nullptr;
    switch (s.kind) {
      case TreeStep::kClose: stack.pop_back(); continue;
      case TreeStep::kObject: v = json_object(); break;
      case TreeStep::kArray: v = json_array(); break;
      case TreeStep::kInteger: v = pc__json_integer(s.integer); break;
      case TreeStep::kString: v = json_stringn_nocheck(s.text, s.textLen); break;
      case TreeStep::kReal: v = json_real(s.real); break;
      case TreeStep::kTrue: v = json_true(); break;
      case TreeStep::kFalse: v = json_false(); break;
      case TreeStep::kNull: v = json_null(); break;
    }
    if (stack.empty()) {
      root = v;
    } else if (s.key) {
      json_object_setn_new_nocheck(stack.back(), s.key, s.keyLen, v);
    } else {
      json_array_append_new(stack.back(), v);
    }
    if (s.kind == TreeStep::kObject || s.kind == TreeStep::kArray) stack.push_back(v);
  }
  return root;
}

std::string packageOf(pc_buf_t msg) {
  pc_buf_t pkg = pc_pkg_encode(PC_PKG_DATA, msg.base, static_cast<size_t>(msg.len));
  std::string out(pkg.base, static_cast<size_t>(pkg.len));
  free(msg.base);
  free(pkg.base);
  return out;
}

std::string textOf(const json_t* v) {
  const char* text = "";
  size_t length = 0;
  pc__json_text(v, &text, &length);
  return std::string(text, length);
}

struct Fixture {
  pc_client_t* client = nullptr;
  json_t* sample = nullptr;
  std::vector<Message> mix;
  size_t perRound = 0;
  std::vector<PbBody> pb;
  const json_t* protos = nullptr;
  // Compiled as the client compiles them at the handshake. The client above
  // has none: its mix arrives as JSON text, as on Node, and a route with a
  // definition would send the text to the protobuf decoder.
  pc_pb_set_t* pbSet = nullptr;
  // The trees of the replies and pushes, and of the protobuf bodies, as
  // their decoders make them, recorded for the trees-alone lines.
  std::vector<JsonRef> decoded;
  std::vector<std::vector<TreeStep>> fullTrees;
  std::vector<std::vector<TreeStep>> pbTrees;
  // The JSON texts of the replies and pushes.
  std::vector<std::string> bodyTexts;

  void keep(json_t* tree, std::vector<std::vector<TreeStep>>& into) {
    if (!tree) {
      std::fprintf(stderr, "a body of the mix failed to decode\n");
      std::exit(1);
    }
    decoded.emplace_back(tree);
    into.emplace_back();
    record(tree, nullptr, 0, into.back());
    // The replay must make the same tree, or its line would time other work.
    std::vector<json_t*> stack;
    JsonRef again(replay(into.back(), stack));
    if (!json_equal(again.get(), tree)) {
      std::fprintf(stderr, "a recorded tree of the mix replays to another tree\n");
      std::exit(1);
    }
  }

  Fixture() {
    pc_lib_set_log(nullptr);
    json_error_t e;
    sample = json_load_file((benchDir() + "/messages.json").c_str(), 0, &e);
    if (!sample) {
      std::fprintf(stderr, "messages.json: %s\n", e.text);
      std::exit(1);
    }
    client = pc_client_new();
    uint32_t id = 0;
    size_t i;
    json_t* m;
    json_array_foreach(json_object_get(sample, "messages"), i, m) {
      Message msg;
      if (const char* push = json_string_value(json_object_get(m, "push"))) {
        std::string body = textOf(json_object_get(m, "body"));
        keep(pc__json_decode(body.data(), 0, body.size()), fullTrees);
        bodyTexts.push_back(body);
        msg.pkg = packageOf(pc_msg_encode_route(0, PC_MSG_PUSH, push, body.data(), body.size()));
        perRound += 1;
      } else {
        msg.route = json_string_value(json_object_get(m, "route"));
        msg.request = json_object_get(m, "request");
        msg.requestBody = textOf(msg.request);
        pc_request_t* pending = pc_request_new();
        pending->id = ++id;
        pending->route = strdup(msg.route);
        pc_map_set(client->requests, std::to_string(id).c_str(), pending);
        std::string reply = textOf(json_object_get(m, "reply"));
        keep(pc__json_decode(reply.data(), 0, reply.size()), fullTrees);
        bodyTexts.push_back(reply);
        msg.pkg = packageOf(pc_msg_encode_route(id, PC_MSG_RESPONSE, nullptr, reply.data(), reply.size()));
        perRound += 2;
      }
      mix.push_back(std::move(msg));
    }
    protos = json_object_get(json_object_get(sample, "protobuf"), "protos");
    pbSet = pc_pb_compile(protos);
    json_array_foreach(json_object_get(json_object_get(sample, "protobuf"), "bodies"), i, m) {
      PbBody b;
      b.route = json_string_value(json_object_get(m, "route"));
      pc_buf_t bytes = pc__pb_encode(json_object_get(m, "body"), protos, json_object_get(protos, b.route.c_str()));
      b.bytes.assign(bytes.base, static_cast<size_t>(bytes.len));
      free(bytes.base);
      keep(pc_pb_decode_compiled(pc_pb_find(pbSet, b.route.data(), b.route.size()), b.bytes.data(), b.bytes.size()),
           pbTrees);
      pb.push_back(std::move(b));
    }
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The library's rate counters divide by CPU time; the reporter below turns
// this count into a rate over the wall clock instead.
void countMessages(benchmark::State& state, size_t perIteration) {
  state.counters["msgs_per_s"] = static_cast<double>(state.iterations() * perIteration);
}

// A body that fails would be cheaper than one decoded: the run stops instead.
[[noreturn]] void failed(const char* what) {
  std::fprintf(stderr, "%s: a message of the mix failed to decode\n", what);
  std::exit(1);
}

struct ParseSink {
  pc_client_t* client;
  size_t members;
};

void onPackage(pc_pkg_type, const char* body, size_t len, void* attach) {
  ParseSink* sink = static_cast<ParseSink*>(attach);
  pc_msg_t* msg = sink->client->parse_msg(sink->client, body, len);
  if (!msg) failed("full");
  sink->members += json_object_size(msg->msg);
  sink->client->parse_msg_done(sink->client, msg);
}

// One round of the full path: each request encoded, each package parsed.
struct FullRound {
  Fixture& f = fixture();
  ParseSink sink{f.client, 0};
  pc_pkg_parser_t parser;
  uint32_t id = 1000;

  FullRound() { pc_pkg_parser_init(&parser, onPackage, &sink); }

  void run() {
    pc_client_t* c = f.client;
    for (const Message& m : f.mix) {
      if (m.request) {
        // What the client does to send: the codec's message and a package
        // header, written out together.
        pc_buf_t msg = c->encode_msg(c, ++id, m.route, m.request);
        char head[PC_PKG_HEAD_BYTES];
        pc_pkg_head(PC_PKG_DATA, static_cast<size_t>(msg.len), head);
        benchmark::DoNotOptimize(head);
        benchmark::DoNotOptimize(msg.base);
        c->encode_msg_done(c, msg);
      }
      pc_pkg_parser_feed(&parser, m.pkg.data(), m.pkg.size());
    }
  }
};

void BM_Full(benchmark::State& state) {
  FullRound round;
  for (auto _ : state) round.run();
  benchmark::DoNotOptimize(round.sink.members);
  countMessages(state, round.f.perRound);
}
BENCHMARK(BM_Full)->MinTime(1.0)->UseRealTime();

void onFramedPackage(pc_pkg_type, const char* body, size_t len, void* attach) {
  pc_raw_msg_t msg;
  if (pc_msg_decode_view(body, len, &msg) == 0) *static_cast<size_t*>(attach) += msg.body_len;
}

void BM_Framing(benchmark::State& state) {
  Fixture& f = fixture();
  size_t bytes = 0;
  pc_pkg_parser_t parser;
  pc_pkg_parser_init(&parser, onFramedPackage, &bytes);
  uint32_t id = 1000;
  for (auto _ : state) {
    for (const Message& m : f.mix) {
      if (m.request) {
        pc_buf_t msg = pc_msg_encode_route(++id, PC_MSG_REQUEST, m.route, m.requestBody.data(), m.requestBody.size());
        char head[PC_PKG_HEAD_BYTES];
        pc_pkg_head(PC_PKG_DATA, static_cast<size_t>(msg.len), head);
        benchmark::DoNotOptimize(head);
        benchmark::DoNotOptimize(msg.base);
        free(msg.base);
      }
      pc_pkg_parser_feed(&parser, m.pkg.data(), m.pkg.size());
    }
  }
  benchmark::DoNotOptimize(bytes);
  countMessages(state, f.perRound);
}
BENCHMARK(BM_Framing)->MinTime(1.0)->UseRealTime();

// The plain loop framing is judged against: a request written with one
// allocation, a package read where it lies (header, flag, id, route, body).
void BM_PlainFramingLoop(benchmark::State& state) {
  Fixture& f = fixture();
  size_t bytes = 0;
  uint32_t id = 1000;
  for (auto _ : state) {
    for (const Message& m : f.mix) {
      if (m.request) {
        size_t routeLen = std::strlen(m.route);
        size_t len = 1 + 5 + 1 + routeLen + m.requestBody.size();
        char* out = static_cast<char*>(malloc(4 + len));
        char* p = out + 4;
        *p++ = 0;
        uint32_t v = ++id;
        do {
          *p++ = static_cast<char>((v & 0x7f) | (v > 0x7f ? 0x80 : 0));
          v >>= 7;
        } while (v);
        *p++ = static_cast<char>(routeLen);
        std::memcpy(p, m.route, routeLen);
        p += routeLen;
        std::memcpy(p, m.requestBody.data(), m.requestBody.size());
        p += m.requestBody.size();
        size_t body = static_cast<size_t>(p - out - 4);
        out[0] = PC_PKG_DATA;
        out[1] = static_cast<char>(body >> 16);
        out[2] = static_cast<char>(body >> 8);
        out[3] = static_cast<char>(body);
        benchmark::DoNotOptimize(out);
        free(out);
      }
      const unsigned char* in = reinterpret_cast<const unsigned char*>(m.pkg.data());
      size_t len = (size_t(in[1]) << 16) | (size_t(in[2]) << 8) | in[3];
      const unsigned char* q = in + 4;
      const unsigned char* end = q + len;
      unsigned type = (*q++ >> 1) & 7;
      if (type == PC_MSG_RESPONSE) {
        while (*q++ & 0x80) {
        }
      } else {
        q += 1 + *q;
      }
      bytes += static_cast<size_t>(end - q);
    }
  }
  benchmark::DoNotOptimize(bytes);
  countMessages(state, f.perRound);
}
BENCHMARK(BM_PlainFramingLoop)->MinTime(1.0)->UseRealTime();

// One round of the protobuf decode: each body to a tree and released.
size_t protobufRound(const Fixture& f) {
  size_t members = 0;
  for (const PbBody& b : f.pb) {
    json_t* v = pc_pb_decode_compiled(pc_pb_find(f.pbSet, b.route.data(), b.route.size()), b.bytes.data(),
                                      b.bytes.size());
    if (!v) failed(b.route.c_str());
    members += json_object_size(v);
    json_decref(v);
  }
  return members;
}

void BM_ProtobufDecode(benchmark::State& state) {
  Fixture& f = fixture();
  size_t members = 0;
  for (auto _ : state) members += protobufRound(f);
  benchmark::DoNotOptimize(members);
  countMessages(state, f.pb.size());
}
BENCHMARK(BM_ProtobufDecode)->MinTime(1.0)->UseRealTime();

void BM_ProtobufDecodePerCall(benchmark::State& state) {
  Fixture& f = fixture();
  size_t members = 0;
  for (auto _ : state) {
    for (const PbBody& b : f.pb) {
      json_t* v = pc__pb_decode(b.bytes.data(), 0, b.bytes.size(), f.protos,
                                json_object_get(f.protos, b.route.c_str()));
      if (!v) failed(b.route.c_str());
      members += json_object_size(v);
      json_decref(v);
    }
  }
  benchmark::DoNotOptimize(members);
  countMessages(state, f.pb.size());
}
BENCHMARK(BM_ProtobufDecodePerCall)->MinTime(1.0)->UseRealTime();

// The library's share of a level's round: its trees built and released,
// counted as that level's messages.
void treesRound(const std::vector<std::vector<TreeStep>>& trees, size_t& members) {
  static std::vector<json_t*> stack;
  for (const auto& steps : trees) {
    json_t* v = replay(steps, stack);
    members += json_object_size(v);
    json_decref(v);
  }
}

void treesAlone(benchmark::State& state, const std::vector<std::vector<TreeStep>>& trees, size_t perRound) {
  size_t members = 0;
  for (auto _ : state) treesRound(trees, members);
  benchmark::DoNotOptimize(members);
  countMessages(state, perRound);
}

void BM_FullTreesAlone(benchmark::State& state) { treesAlone(state, fixture().fullTrees, fixture().perRound); }
BENCHMARK(BM_FullTreesAlone)->MinTime(1.0)->UseRealTime();

void BM_ProtobufTreesAlone(benchmark::State& state) { treesAlone(state, fixture().pbTrees, fixture().pb.size()); }
BENCHMARK(BM_ProtobufTreesAlone)->MinTime(1.0)->UseRealTime();

// The parser as the client keeps it: room for 16 KiB texts, nesting to 2048.
struct TextsRound {
  Fixture& f = fixture();
  simdjson::dom::parser parser;
  size_t words = 0;

  TextsRound() {
    if (parser.allocate(16 * 1024, 2048) != simdjson::SUCCESS) failed("full texts");
  }
  void run() {
    for (const std::string& t : f.bodyTexts) {
      // Parsed from a copy with the parser's padding, as the client does.
      if (parser.parse(t.data(), t.size(), true).error()) failed("full texts");
      words += parser.doc.tape[0] & 0xffffffff;
    }
  }
};

void BM_FullTextsAlone(benchmark::State& state) {
  TextsRound round;
  for (auto _ : state) round.run();
  benchmark::DoNotOptimize(round.words);
  countMessages(state, round.f.perRound);
}
BENCHMARK(BM_FullTextsAlone)->MinTime(1.0)->UseRealTime();

// Rates (or ratios) of one line over the passes.
struct Samples {
  std::vector<double> rates;

  double median() const {
    if (rates.empty()) return 0;
    std::vector<double> sorted = rates;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
  double lowest() const { return rates.empty() ? 0 : *std::min_element(rates.begin(), rates.end()); }
  double highest() const { return rates.empty() ? 0 : *std::max_element(rates.begin(), rates.end()); }
};

// Keeps the rate of each benchmark it reports (one a run; more with repetitions).
class RateReporter : public benchmark::ConsoleReporter {
 public:
  std::vector<std::pair<std::string, Samples>> rates;
  const Samples& of(const char* name) const {
    static const Samples kNone;
    for (const auto& r : rates) {
      if (r.first == name) return r.second;
    }
    return kNone;
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown = runs;
    for (Run& run : shown) {
      auto it = run.counters.find("msgs_per_s");
      if (it == run.counters.end() || run.run_type == Run::RT_Aggregate) continue;
      it->second.value = run.real_accumulated_time > 0 ? it->second.value / run.real_accumulated_time : 0;
      const std::string& name = run.run_name.function_name;
      auto known = std::find_if(rates.begin(), rates.end(), [&](const auto& r) { return r.first == name; });
      if (known == rates.end()) known = rates.insert(rates.end(), {name, Samples{}});
      known->second.rates.push_back(it->second.value);
    }
    ConsoleReporter::ReportRuns(shown);
  }
};

// Seconds Node spends on a level, as long as ours.
constexpr const char* kNodeSeconds = "1";

// Node's rate on one level ("full", "framing" or "protobuf"); 0 when it
// cannot run.
double nodeRate(const char* level) {
  std::string cmd = std::string("NODE_PATH='") + ZR_PEERS_NODE_MODULES + "' node '" + ZR_NODE_BENCH_SCRIPT + "' '" +
                    benchDir() + "/messages.json' " + kNodeSeconds + " " + level;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return 0;
  char line[512] = {0};
  size_t n = std::fread(line, 1, sizeof line - 1, p);
  pclose(p);
  line[n] = '\0';
  json_error_t e;
  json_t* out = json_loads(line, 0, &e);
  double rate = json_number_value(json_object_get(out, level));
  json_decref(out);
  return rate;
}

// One line of the table: our benchmark beside its peer, pass by pass.
struct Comparison {
  const char* label;
  const char* level;     // the level whose turn runs it
  const char* ours;      // benchmark name
  const char* peerName;
  double goal;           // 0: for reference
  Samples oursRates;
  Samples peerRates;
  Samples ratios;        // ours over the peer measured next to it

  void add(double ourRate, double peerRate) {
    if (ourRate <= 0) return;
    oursRates.rates.push_back(ourRate);
    if (peerRate <= 0) return;
    peerRates.rates.push_back(peerRate);
    ratios.rates.push_back(ourRate / peerRate);
  }
};

void printRow(const Comparison& c) {
  if (c.oursRates.rates.empty()) return;
  if (c.ratios.rates.empty()) {
    std::printf("  %-11s %12.0f   %-12s %12s\n", c.label, c.oursRates.median(), c.peerName, "(none)");
    return;
  }
  double ratio = c.ratios.median();
  std::printf("  %-11s %12.0f   %-12s %12.0f %8.2fx  (%.2fx-%.2fx)   ", c.label, c.oursRates.median(), c.peerName,
              c.peerRates.median(), ratio, c.ratios.lowest(), c.ratios.highest());
  if (c.goal > 0) {
    std::printf("goal %.1fx: %s\n", c.goal, ratio >= c.goal ? "met" : "not met");
  } else {
    std::printf("reference, no goal\n");
  }
}

// A fixed workload for instruction counts and perf (no Node, no timing):
// `--rounds N LEVEL` runs the level's round N times, LEVEL one of full,
// protobuf, full-trees and protobuf-trees (their trees alone) and full-texts
// (the parse of full's texts alone).
int runRounds(long rounds, const char* level) {
  enum { kFull, kProtobuf, kFullTrees, kProtobufTrees, kFullTexts } which;
  if (std::strcmp(level, "full") == 0) {
    which = kFull;
  } else if (std::strcmp(level, "protobuf") == 0) {
    which = kProtobuf;
  } else if (std::strcmp(level, "full-trees") == 0) {
    which = kFullTrees;
  } else if (std::strcmp(level, "protobuf-trees") == 0) {
    which = kProtobufTrees;
  } else if (std::strcmp(level, "full-texts") == 0) {
    which = kFullTexts;
  } else {
    std::fprintf(stderr, "level: full, protobuf, full-trees, protobuf-trees or full-texts\n");
    return 1;
  }
  Fixture& f = fixture();
  size_t members = 0;
  if (which == kFull) {
    FullRound round;
    for (long i = 0; i < rounds; ++i) round.run();
    members = round.sink.members;
  } else if (which == kProtobuf) {
    for (long i = 0; i < rounds; ++i) members += protobufRound(f);
  } else if (which == kFullTexts) {
    TextsRound round;
    for (long i = 0; i < rounds; ++i) round.run();
    std::printf("%ld rounds of %s, %zu tape words\n", rounds, level, round.words);
    return 0;
  } else {
    const auto& trees = which == kFullTrees ? f.fullTrees : f.pbTrees;
    for (long i = 0; i < rounds; ++i) treesRound(trees, members);
  }
  std::printf("%ld rounds of %s, %zu members\n", rounds, level, members);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--rounds") == 0) return runRounds(std::atol(argv[2]), argv[3]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Given a filter, the chosen benchmarks run once, with no peer.
  std::string filter = benchmark::GetBenchmarkFilter();
  if (!filter.empty() && filter != "." && filter != "all") {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  // Each level's benchmarks run right after Node's run of the same level, so
  // both see the core in the same state (a busy spell on a shared core lasts
  // seconds); each pass gives one ratio per line, and the median of the
  // passes is judged, with their range beside it.
  Comparison table[] = {
      {"full", "full", "BM_Full", "npm on Node", 5.0, {}, {}, {}},
      {"framing", "framing", "BM_Framing", "npm on Node", 1.0, {}, {}, {}},
      {"framing", "framing", "BM_Framing", "plain loop", 0.5, {}, {}, {}},
      {"protobuf", "protobuf", "BM_ProtobufDecode", "npm on Node", 5.0, {}, {}, {}},
      // Definitions compiled for each body, as no client does: the price of
      // compiling, for reference.
      {"pb per call", "protobuf", "BM_ProtobufDecodePerCall", "npm on Node", 0, {}, {}, {}},
      // The trees alone: no decoder of these trees can pass these ratios.
      {"full trees", "full", "BM_FullTreesAlone", "npm on Node", 0, {}, {}, {}},
      {"pb trees", "protobuf", "BM_ProtobufTreesAlone", "npm on Node", 0, {}, {}, {}},
      // The parse alone: with the trees, what full cannot go below.
      {"full texts", "full", "BM_FullTextsAlone", "npm on Node", 0, {}, {}, {}},
  };
  struct Level {
    const char* name;
    const char* spec;
  };
  const Level levels[] = {{"full", "^BM_Full(TreesAlone|TextsAlone)?/"},
                          {"framing", "^BM_(Framing|PlainFramingLoop)/"},
                          {"protobuf", "^BM_Protobuf(Decode|DecodePerCall|TreesAlone)/"}};
  constexpr int kPasses = 5;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const Level& level : levels) {
      double node = nodeRate(level.name);
      RateReporter reporter;
      benchmark::RunSpecifiedBenchmarks(&reporter, level.spec);
      for (Comparison& c : table) {
        if (std::strcmp(c.level, level.name) != 0) continue;
        double peer = std::strcmp(c.peerName, "plain loop") == 0 ? reporter.of("BM_PlainFramingLoop").median() : node;
        c.add(reporter.of(c.ours).median(), peer);
      }
    }
  }
  benchmark::Shutdown();
  std::printf("\nmessages per second on the mix (C++ beside its peer; medians of %d passes, each pass's ratio\n"
              "taken from runs next to each other; the range of the passes' ratios in brackets)\n",
              kPasses);
  std::printf("  %-11s %12s   %-12s %12s %9s\n", "level", "C++ client", "peer", "peer rate", "ratio");
  for (const Comparison& c : table) printRow(c);
  // A round of full makes those trees and parses those texts: one of each,
  // back to back, is the fastest full could be, pass by pass.
  auto line = [&](const char* label) -> const Comparison& {
    return *std::find_if(std::begin(table), std::end(table),
                         [&](const Comparison& c) { return std::strcmp(c.label, label) == 0; });
  };
  const Comparison& trees = line("full trees");
  const Comparison& texts = line("full texts");
  // Only when every pass had all three rates, so the passes line up.
  size_t passes = trees.ratios.rates.size();
  if (passes > 0 && trees.oursRates.rates.size() == passes && texts.oursRates.rates.size() == passes) {
    Comparison bound{"full bound", "full", "", "npm on Node", 0, {}, {}, {}};
    for (size_t i = 0; i < passes; ++i) {
      double rate = 1 / (1 / trees.oursRates.rates[i] + 1 / texts.oursRates.rates[i]);
      bound.add(rate, trees.peerRates.rates[i]);
    }
    printRow(bound);
  }
  return 0;
}

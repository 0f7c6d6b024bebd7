// Whole battles of the sample tables, simulated headless as the tests run
// them, on a mix of the battles a player meets: campaign battles won and lost
// (manual and auto, with super-skill taps, an assistant and its free super
// skill) and long ladder battles. Every tick the rules run is counted,
// including the ten that play out the end.
//
// Counters: battles/s and ticks/s per core (the benchmark is one thread), the
// share of the mix won, and the super skills fired per battle. The goal line
// printed at the end puts the measured campaign rate beside its limit.
//
// `battle_bench --digest` prints one hash of the per-tick traces of many
// seeded battles of the mix instead: the rules must print the same hash
// before and after a speed change. `battle_bench --rounds N` runs N rounds
// of the campaign mix as the benchmark does, a fixed workload for counting
// instructions (valgrind --tool=callgrind) before and after a change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "battle/support/BattleTables.h"
#include "battle/support/HeadlessBattle.h"
#include "engine/Log.h"

namespace {

using zr::test::BattleOutcome;
using zr::test::BattleSetup;
using zr::test::HeadlessBattle;
using zr::test::SetupCard;

constexpr double kCampaignGoal = 10000.0;  // campaign battles per second per core

BattleSetup campaign(int embattleId, int level, bool autoBattle) {
  BattleSetup setup;
  setup.embattleId = embattleId;
  setup.autoBattle = autoBattle;
  setup.cards = {SetupCard{1, 12002, level, 3, 3, 7, 1}, SetupCard{2, 11002, level, 3, 3, 11, 0},
                 SetupCard{3, 13002, level, 3, 3, 3, 0}, SetupCard{4, 14002, level, 3, 3, 5, 0},
                 SetupCard{5, 15002, level, 3, 3, 9, 0}, SetupCard{7, 15003, level, 3, 3, 1, 0}};
  return setup;
}

// Taps on the super skills of cards 1, 2, 5 and the healer 7, as a player
// would make them once energy allows.
BattleSetup withTaps(BattleSetup setup) {
  for (int turn = 30; turn <= 900; turn += 37) {
    setup.superOrders.push_back({turn, 1});
    setup.superOrders.push_back({turn + 11, 2});
    setup.superOrders.push_back({turn + 19, 5});
    setup.superOrders.push_back({turn + 23, 7});
  }
  return setup;
}

BattleSetup withAssistant(BattleSetup setup) {
  setup.hasAssistant = true;
  setup.assistantFreeSuper = true;
  setup.cards.push_back(SetupCard{6, 12002, 20, 3, 3, 13, 2});
  setup.freeSuperOrders = {{40, 6}, {120, 6}};
  return setup;
}

BattleSetup ladder() {
  BattleSetup setup;
  setup.battleType = 100;
  setup.cards = {SetupCard{1, 12002, 30, 5, 5, 2, 1}, SetupCard{2, 11003, 30, 5, 5, 1, 0},
                 SetupCard{3, 13002, 30, 5, 5, 3, 0}, SetupCard{4, 15002, 30, 5, 5, 6, 0}};
  setup.opponents = {SetupCard{11, 12003, 30, 5, 5, 47, 1}, SetupCard{12, 11002, 30, 5, 5, 46, 0},
                     SetupCard{13, 14002, 30, 5, 5, 48, 0}, SetupCard{14, 13002, 30, 5, 5, 44, 0}};
  return setup;
}

// Campaign battles: strong teams that win, weak ones (level 1) that lose,
// manual and auto, with taps and with an assistant.
std::vector<BattleSetup> campaignMix() {
  std::vector<BattleSetup> mix;
  const int formations[] = {10104, 10204, 20204, 30304, 50102, 60102};
  for (int formation : formations) {
    mix.push_back(campaign(formation, 20, false));
    mix.push_back(withTaps(campaign(formation, 20, false)));
    mix.push_back(withAssistant(campaign(formation, 20, true)));
    mix.push_back(campaign(formation, 1, formation % 2 == 0));
  }
  return mix;
}

struct MixCounters {
  long long battles = 0;
  long long ticks = 0;
  long long wins = 0;
  long long supers = 0;
};

void runMix(benchmark::State& state, const std::vector<BattleSetup>& mix) {
  MixCounters c;
  unsigned int seed = 1;
  size_t next = 0;
  for (auto _ : state) {
    BattleSetup setup = mix[next];
    next = (next + 1) % mix.size();
    setup.seed = seed++ * 2654435761u;
    BattleOutcome outcome = HeadlessBattle::run(setup, false, false);
    benchmark::DoNotOptimize(outcome.turns);
    c.ticks += outcome.calls;
    c.wins += outcome.win ? 1 : 0;
    c.supers += static_cast<long long>(outcome.superSkillData.size() / 2) + (outcome.freeFriendSkillTurn ? 1 : 0);
    ++c.battles;
  }
  double battles = static_cast<double>(c.battles);
  state.counters["battles_per_s"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
  state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(c.ticks), benchmark::Counter::kIsRate);
  state.counters["ticks_per_battle"] = battles ? c.ticks / battles : 0;
  state.counters["won_share"] = battles ? c.wins / battles : 0;
  state.counters["supers_per_battle"] = battles ? c.supers / battles : 0;
}

double g_campaignRate = 0;
double g_ladderRate = 0;

void BM_CampaignMix(benchmark::State& state) {
  static const std::vector<BattleSetup> mix = campaignMix();
  runMix(state, mix);
}
BENCHMARK(BM_CampaignMix)->Unit(benchmark::kMicrosecond);

void BM_LadderBattle(benchmark::State& state) {
  static const std::vector<BattleSetup> mix{ladder()};
  runMix(state, mix);
}
BENCHMARK(BM_LadderBattle)->Unit(benchmark::kMicrosecond);

// Keeps the rates for the goal line.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the median stands for the run.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      auto it = run.counters.find("battles_per_s");
      if (it == run.counters.end()) continue;
      double rate = it->second.value;
      if (run.run_name.function_name.find("CampaignMix") != std::string::npos) g_campaignRate = rate;
      if (run.run_name.function_name.find("LadderBattle") != std::string::npos) g_ladderRate = rate;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// FNV-1a over every tick of every traced battle.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void add(int v) {
    for (int i = 0; i < 4; ++i) {
      h ^= static_cast<uint8_t>(static_cast<unsigned int>(v) >> (8 * i));
      h *= 1099511628211ull;
    }
  }
};

int printDigest() {
  std::vector<BattleSetup> mix = campaignMix();
  mix.push_back(ladder());
  Digest digest;
  long long ticks = 0;
  int battles = 0;
  for (unsigned int seed = 1; seed <= 40; ++seed) {
    for (const BattleSetup& base : mix) {
      BattleSetup setup = base;
      setup.seed = seed * 7919u;
      BattleOutcome outcome = HeadlessBattle::run(setup, true, false);
      for (const zr::test::TickTrace& tick : outcome.trace) {
        digest.add(tick.turn);
        digest.add(tick.playerEnergy);
        digest.add(tick.enemyEnergy);
        digest.add(tick.randomReads);
        for (const zr::test::CardTrace& card : tick.cards) {
          digest.add(card.onlyId);
          digest.add(card.pos);
          digest.add(card.hp);
          digest.add(card.buffMask);
        }
      }
      digest.add(outcome.win);
      digest.add(outcome.turns);
      digest.add(outcome.playerScore);
      digest.add(outcome.enemyScore);
      for (int v : outcome.superSkillData) digest.add(v);
      digest.add(outcome.freeFriendSkillTurn);
      ticks += static_cast<long long>(outcome.trace.size());
      ++battles;
    }
  }
  std::printf("battles %d, ticks %lld, trace digest %016llx\n", battles, ticks,
              static_cast<unsigned long long>(digest.h));
  return EXIT_SUCCESS;
}

// The benchmark's campaign loop for a fixed number of rounds of the mix.
int runRounds(int rounds) {
  const std::vector<BattleSetup> mix = campaignMix();
  long long ticks = 0;
  int battles = 0;
  unsigned int seed = 1;
  for (int round = 0; round < rounds; ++round) {
    for (const BattleSetup& base : mix) {
      BattleSetup setup = base;
      setup.seed = seed++ * 2654435761u;
      ticks += HeadlessBattle::run(setup, false, false).calls;
      ++battles;
    }
  }
  std::printf("battles %d, ticks %lld\n", battles, ticks);
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  engine::setLogEnabled(false);
  std::string error;
  if (!zr::test::loadSampleTables(ZR_TABLES_DIR, &error)) {
    std::fprintf(stderr, "battle_bench: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  if (argc > 1 && std::strcmp(argv[1], "--digest") == 0) {
    int rc = printDigest();
    HeadlessBattle::releaseAll();
    return rc;
  }
  if (argc > 2 && std::strcmp(argv[1], "--rounds") == 0) {
    int rc = runRounds(std::max(std::atoi(argv[2]), 0));
    HeadlessBattle::releaseAll();
    return rc;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  HeadlessBattle::releaseAll();
  std::printf("\ncampaign mix: %.0f battles/s per core, goal >= %.0f: %s\n", g_campaignRate, kCampaignGoal,
              g_campaignRate >= kCampaignGoal ? "met" : "NOT met");
  std::printf("ladder: %.0f battles/s per core (601-tick battles; no separate goal)\n", g_ladderRate);
  return EXIT_SUCCESS;
}

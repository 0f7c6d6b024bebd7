// Whole battles of the sample tables, simulated headless as the tests run
// them. Counters: battles/s, ticks/s and the share of the playing time a
// battle takes to simulate ("sim_share": simulated seconds per played second
// at speed 1, where one tick plays 0.1 s). Goal: sim_share below 0.001.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "battle/support/BattleTables.h"
#include "battle/support/HeadlessBattle.h"
#include "engine/Log.h"

namespace {

using zr::test::BattleSetup;
using zr::test::HeadlessBattle;
using zr::test::SetupCard;

BattleSetup campaign(int embattleId, unsigned int seed, bool autoBattle) {
  BattleSetup setup;
  setup.seed = seed;
  setup.embattleId = embattleId;
  setup.autoBattle = autoBattle;
  setup.cards = {SetupCard{1, 12002, 20, 3, 3, 7, 1}, SetupCard{2, 11002, 20, 3, 3, 11, 0},
                 SetupCard{3, 13002, 20, 3, 3, 3, 0}, SetupCard{4, 14002, 20, 3, 3, 5, 0},
                 SetupCard{5, 15002, 20, 3, 3, 9, 0}};
  return setup;
}

BattleSetup ladder(unsigned int seed) {
  BattleSetup setup;
  setup.battleType = 100;
  setup.seed = seed;
  setup.cards = {SetupCard{1, 12002, 30, 5, 5, 2, 1}, SetupCard{2, 11003, 30, 5, 5, 1, 0},
                 SetupCard{3, 13002, 30, 5, 5, 3, 0}, SetupCard{4, 15002, 30, 5, 5, 6, 0}};
  setup.opponents = {SetupCard{11, 12003, 30, 5, 5, 47, 1}, SetupCard{12, 11002, 30, 5, 5, 46, 0},
                     SetupCard{13, 14002, 30, 5, 5, 48, 0}, SetupCard{14, 13002, 30, 5, 5, 44, 0}};
  return setup;
}

void runBattles(benchmark::State& state, const BattleSetup& base) {
  long long ticks = 0;
  long long battles = 0;
  unsigned int seed = 1;
  for (auto _ : state) {
    BattleSetup setup = base;
    setup.seed = seed++;
    zr::test::BattleOutcome outcome = HeadlessBattle::run(setup, false, false);
    benchmark::DoNotOptimize(outcome.turns);
    ticks += outcome.turns;
    ++battles;
  }
  state.counters["battles_per_s"] = benchmark::Counter(static_cast<double>(battles), benchmark::Counter::kIsRate);
  state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
  // Seconds of simulation per second of play: the inverse of ticks/s times 10.
  state.counters["sim_share"] = benchmark::Counter(static_cast<double>(ticks) * 0.1,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ticks_per_battle"] = battles ? static_cast<double>(ticks) / battles : 0;
}

void BM_CampaignBattle(benchmark::State& state) {
  runBattles(state, campaign(static_cast<int>(state.range(0)), 1, state.range(1) != 0));
}
BENCHMARK(BM_CampaignBattle)
    ->Args({10104, 0})
    ->Args({20204, 1})
    ->Args({30304, 1})
    ->Args({60102, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_LadderBattle(benchmark::State& state) { runBattles(state, ladder(1)); }
BENCHMARK(BM_LadderBattle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::setLogEnabled(false);
  std::string error;
  if (!zr::test::loadSampleTables(ZR_TABLES_DIR, &error)) {
    std::fprintf(stderr, "battle_bench: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  HeadlessBattle::releaseAll();
  return EXIT_SUCCESS;
}

// The town screen's frame, logged in against the stand-in game server and
// opened through the game scene as the screen suites do: the main loop's own
// cost (scheduler, actions, network queue, scene visit down to a renderer that
// only counts quads) against 1 ms a frame, and the scene drawn by the software
// renderer into a 960x640 framebuffer against 3 ms. Each figure is the median
// of 15 runs of 30 frames, printed beside its limit.
//   frame_bench [--gtest_filter=...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "HubFixture.h"
#include "engine/Renderer.h"
#include "engine/SoftwareRenderer.h"
#include "screens/hub/TownLayer.h"

namespace {

// The server and the helpers find the tree through these, as under CTest.
struct BenchDirs {
  BenchDirs() {
    setenv("ZR_SOURCE_DIR", ZR_BENCH_SOURCE_DIR, 0);
    setenv("ZR_BINARY_DIR", ZR_BENCH_BINARY_DIR, 0);
  }
} g_dirs;

// Median milliseconds a frame over 15 runs of 30 frames.
double medianFrameMs(const std::function<void()>& frame) {
  for (int i = 0; i < 30; ++i) frame();  // warm-up
  std::vector<double> runs;
  for (int r = 0; r < 15; ++r) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) frame();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    runs.push_back(spent.count() / 30);
  }
  std::nth_element(runs.begin(), runs.begin() + 7, runs.end());
  return runs[7];
}

void printFigure(const char* what, double ms, double limit) {
  std::printf("  %-44s %7.3f ms   limit %.0f ms: %s\n", what, ms, limit, ms < limit ? "met" : "not met");
}

class TownFrame : public zr::test::HubTest {};

TEST_F(TownFrame, MainLoopAndSoftwareFrame) {
  TownLayer* town = open<TownLayer>(kGameStateTown);
  ASSERT_NE(town, nullptr);
  frames(10);
  engine::Director* d = engine::Director::getInstance();

  engine::Renderer counting;
  d->setRenderer(&counting);
  double loop = medianFrameMs([&] { d->mainLoop(1.0f / 60); });
  counting.resetCounters();
  d->mainLoop(1.0f / 60);
  size_t quads = counting.quadCount();
  d->setRenderer(nullptr);

  engine::SoftwareRenderer software(960, 640);
  double drawn = medianFrameMs([&] {
    software.clear(engine::Color4B(0, 0, 0, 255));
    d->drawScene(software);
  });

  std::printf("\nthe town screen, %zu quads a frame\n", quads);
  printFigure("main loop (counting renderer)", loop, 1);
  printFigure("software-rendered 960x640 frame", drawn, 3);
}

}  // namespace

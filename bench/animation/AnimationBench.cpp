// 200 battle figures (the sample figure character, its card picture swapped
// in, each playing one of its animations in a loop, with an effect on top)
// advanced and rendered one frame at a time: the play actions, the render
// visitor writing quads into the atlases, attached nodes, and the scene
// visit handing the quads to a renderer that only counts them (the software
// rasteriser is left out). Goal: under 2 ms a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using namespace zr::animation;

namespace {

const char* kFigureAnimations[] = {"card_idle", "card_move", "card_attacked", "card_fight_near", "card_skill",
                                   "card_idle_m", "card_move_m", "card_fight_far_m", "card_skill_self_m"};

void BM_BattleCharactersPerFrame(benchmark::State& state) {
  engine::setLogEnabled(false);
  engine::FileUtils::getInstance()->setSearchPaths({ZR_ASSETS_DIR "/"});
  engine::Director* d = engine::Director::getInstance();
  d->end();
  d->getOpenGLView()->setFrameSize(960, 640);
  d->getOpenGLView()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
  engine::Scene* scene = engine::Scene::create();
  d->runWithScene(scene);
  d->mainLoop(0);
  ZRCharactorManager* m = ZRCharactorManager::SharedCharactorManager();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    ZRCharaInst* figure = m->createInstanceOfId("animation/fight_effects.chr", scene);
    if (!figure) {
      state.SkipWithError("the sample characters are not built");
      return;
    }
    figure->setPosition(engine::Vec2(40.0f + (i % 20) * 45, 40.0f + (i / 20) * 58));
    if (i % 4 == 0) figure->replaceContent("card_body_hd.png", nullptr, nullptr, std::string("card/fight/fight_tank_01.png"));
    figure->attach(engine::Node::create(), "replace");
    figure->playAniByName(kFigureAnimations[i % 9], 0, 30 * (1 + i % 2), true);
    if (i % 5 == 0) {
      ZRCharaInst* effect = m->createInstanceOfId("animation/battle_effects.chr", figure);
      effect->playAniByName(i % 2 ? "slash" : "buff_boss_buff", true);
    }
  }
  engine::Renderer counting;
  d->setRenderer(&counting);
  d->mainLoop(1 / 30.0f);
  size_t quads = 0;
  for (auto _ : state) {
    counting.resetCounters();
    d->mainLoop(1 / 30.0f);
    quads = counting.quadCount();
    benchmark::DoNotOptimize(quads);
  }
  state.counters["quads"] = static_cast<double>(quads);
  d->setRenderer(nullptr);
  d->end();
  d->mainLoop(0);
  ZRCharactorManager::purgeCharactorManager();
}

BENCHMARK(BM_BattleCharactersPerFrame)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

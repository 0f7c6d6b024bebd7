// AppDelegate: the game's application object. Launch brings every process-
// wide service up in a fixed order, picks the design resolution and runs the
// one game scene; background and foreground save and restore what a phone
// must across a pause, replaying the time away into the game's countdowns.
#pragma once
#include <cstdint>

#include "engine/Application.h"

class AppDelegate : public engine::Application {
 public:
  static constexpr int64_t kReRequestSeconds = 60;

  AppDelegate() = default;
  ~AppDelegate() override = default;

  // The launch's steps that need no Java VM (file hooks, the package
  // folder's place, design size, the scene, localisation, stored settings),
  // for a host to run on another thread while its VM starts, joined before
  // the launch. Each step done here the launch then skips; the rest it runs
  // as without a preparation. Once, before the launch, with no VM yet.
  static void prepareLaunch();
  bool applicationDidFinishLaunching() override;
  void applicationDidReceiveMemoryWarning() override;
  void applicationWillTerminate() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Seconds since 1970 of the last background; 0 before the first one.
  static int64_t getBackgroundTime();
  static void resetBackgroundTimeForTests();
};

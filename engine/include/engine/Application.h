// Application: the application object the engine calls at the five moments
// of the process's life. The game derives the one instance from it (its
// constructor registers it); the host reaches it through getInstance.
#pragma once

namespace engine {

class Application {
 public:
  // The registered application; null before the game's library made it.
  static Application* getInstance();

  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidReceiveMemoryWarning() {}
  virtual void applicationWillTerminate() {}
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // Launches the game: the launch hook's result.
  bool run() { return applicationDidFinishLaunching(); }
};

}  // namespace engine

// ScreenHost: what the screen base asks of the scene that shows the screens
// (the game scene implements it and registers itself): the completed-main-
// quest check and the release of touch-shield keys. Until one is registered
// the screen base asks nothing.
#pragma once
#include <string>

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  virtual void checkIfHasCompleteMainQuest() = 0;
  virtual void disableTouchProtection(const std::string& key) = 0;
};

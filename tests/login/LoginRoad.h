// LoginRoad: the launched game (the library in the JVM, the engine's
// application object run over a 960x640 window) against the stand-in world
// started once for the suite: servers/passport (HTTPS) and two servers/game
// instances, one holding a returning player and one a new player at the
// start of the tutorial; the passport hands out the gate of whichever the
// gate file names. Helpers step frames (recording the login states passed),
// tap widgets by name, read what each server received and take screenshots.
#pragma once
#include <jansson.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "support/NodePeer.h"

class BaseLayer;
class LoginLayer;
namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

namespace zr::test {

class LoginRoad {
 public:
  static constexpr const char* kEmail = "player@zr.test";
  static constexpr const char* kPassword = "right-password-1";

  // Starts the servers and launches the game; false (see log()) on failure.
  static bool start();
  static void stop();
  static std::string log();

  // Which game server the passport hands out: 0 returning player, 1 new
  // player, 2 the returning player whose replies past the connector entry
  // carry no keys but their code.
  static void useGameServer(int which);
  static int gatePort(int which);
  // The passport's base URL for both messenger platforms and the own accounts
  // (a prefix such as "/pkg-badmd5" changes what it answers).
  static void setPassportPrefix(const std::string& prefix);

  // Frames of 1/60 s until done() holds or `seconds` of game time pass
  // (and at most 60 s of wall time); the login states seen are recorded,
  // those set by the test's own calls between pumps too.
  static bool pumpUntil(const std::function<bool()>& done, float seconds = 60);
  static void frames(int n);
  static const std::vector<int>& states() { return s_states; }
  static void clearStates() { s_states.clear(); }

  // The login screen when it is on show, else null.
  static LoginLayer* login();
  // Switches to the login screen (entered afresh) and waits for its platform
  // choice; the states recorded start there.
  static bool enterLogin();

  // The visible widget of that name anywhere on the scene, or null.
  static engine::ui::Widget* widget(const std::string& name);
  // Steps a frame, then taps the widget's centre.
  static bool tap(const std::string& name);
  // Taps the widget's centre without stepping a frame first, so nothing
  // queued meanwhile (a reply) is dispatched before the tap.
  static bool tapAtOnce(const std::string& name);
  static void tapAt(const engine::Vec2& point);
  // A toast with exactly this text is on show.
  static bool toastShown(const std::string& text);
  // The running scene into <build>/test-output/login/<name>.png.
  static std::string screenshot(const std::string& name);

  // What each server received since the last call: passport "METHOD /path",
  // game routes of the given server.
  static std::vector<std::string> takePassportRequests();
  static std::vector<std::string> takeGameRoutes(int which);

 private:
  // Records the screen's login state when it differs from the last one.
  static void noteState();
  static std::vector<int> s_states;
};

}  // namespace zr::test

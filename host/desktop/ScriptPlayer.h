// ScriptPlayer: plays a script of steps against the running game as a
// person's finger would: wait for a screen or a picture on screen or a
// notification, tap a widget by name, type into an edit box, take a
// screenshot. One step a line; '#' starts a comment. Steps:
//   wait-screen <class name> [timeout s]     a screen of that class is shown
//   wait-picture <file> [timeout s]          a visible sprite shows that picture
//   wait-notification <name> [timeout s]     the notification was posted
//   tap <widget name> [n]                    touch down and up at its centre; with n,
//                                            the n-th shown widget of that name (from 0),
//                                            as in a list of cells, or with @T the shown
//                                            one whose tag is T (a card's uid)
//   tap-if <widget name> [n]                 the same when it is shown, else nothing
//   drag <widget name> <n> <dx> <dy>         the n-th shown widget of that name pressed
//                                            at its centre, moved by (dx, dy), let go
//   drag-to <widget name> <n> <node> <x> <y> the same, let go at (x, y) in the space of
//                                            the first node of that name (a marker such
//                                            as the battle grid, drawn or not)
//   type <edit box name> <text...>           the text typed into the box
//   chat-world <text...>                     the line typed and sent in the native chat
//                                            window (the town's chat button opens it)
//   chat-private <nick> <text...>            the same on its private tab, to that friend
//   screenshot <name>                        <output folder>/<name>.png
//   frames <count>                           let that many frames run
//   include <file>                           the steps of that file (beside this one) here
// The player steps frames itself (dt = the director's interval), so a run is
// the same every time; it logs the game time at which each step completed.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace host {

class ScriptPlayer {
 public:
  // Frames are stepped through stepFrame; screenshots are written by save.
  ScriptPlayer(std::function<void()> stepFrame, std::function<bool(const std::string&)> save);

  // Types a line into the native chat window and sends it: to the world
  // without a target, else privately; false (with a message) when the window
  // is not open or cannot be reached.
  using ChatTyper = std::function<bool(const std::string* target, const std::string& text, std::string& error)>;
  void setChatWindow(ChatTyper typer) { m_chat = std::move(typer); }

  bool load(const std::string& path, std::string& error) { return load(path, 0, error); }
  // False at the first step that fails (with a message in error).
  bool play(const std::string& outputDir, std::string& error);
  double gameTime() const { return m_time; }

 private:
  struct Step {
    std::string verb;
    std::vector<std::string> args;
    std::string file;
    int line = 0;
  };
  bool load(const std::string& path, int depth, std::string& error);
  bool run(const Step& step, const std::string& outputDir, std::string& error);
  bool drag(const Step& step, std::string& error);
  bool waitFor(const std::function<bool()>& done, double timeout);
  void frame();

  std::function<void()> m_stepFrame;
  std::function<bool(const std::string&)> m_save;
  ChatTyper m_chat;
  std::vector<Step> m_steps;
  double m_time = 0;
};

}  // namespace host

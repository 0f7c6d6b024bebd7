/*
 * Reads a text script into a flat list of steps, then carries them out in order against the
 * running scene. Loading checks each line's verb and splices included scripts in where they are
 * named, so playing sees one list and no includes. Each step finds its target by searching the
 * scene tree afresh, acts through the touch dispatcher, an edit box or a callback, and lets frames
 * pass through one method that also adds up game time. Loading must come before playing, and the
 * first failing step ends the play with a message that gives its line.
 */
#include "ScriptPlayer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Widget.h"

namespace host {
namespace {

constexpr const char* kTag = "script";
constexpr double kDefaultTimeout = 10;

// Uses the node's dynamic type, so a subclass reports its own name, with any namespace in front.
// The demangled buffer comes from malloc, hence std::free as the deleter; if demangling fails, the
// raw type name is returned.
std::string className(const engine::Node* node) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status),
                                               std::free);
  return status == 0 && name ? name.get() : typeid(*node).name();
}

// A node's own flag is not enough: one hidden ancestor hides the whole branch, so the walk goes up
// to the root.
bool visibleInTree(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// The first node of the running scene (depth first) that the test accepts.
engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& test) {
  // With no running scene the root is null, and every search simply finds nothing.
  if (!root) return nullptr;
  if (test(root)) return root;
  for (engine::Node* child : root->getChildren()) {
    if (engine::Node* found = findNode(child, test)) return found;
  }
  return nullptr;
}

engine::Node* sceneRoot() { return engine::Director::getInstance()->getRunningScene(); }

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The widget a tap or drag names: the n-th shown one of that name (from 0),
// or with "@T" the shown one whose tag is T.
engine::ui::Widget* shownWidget(const std::string& name, const std::string& which) {
  const bool byTag = !which.empty() && which[0] == '@';
  const int tag = byTag ? std::atoi(which.c_str() + 1) : 0;
  int skip = byTag ? 0 : std::atoi(which.c_str());
  return dynamic_cast<engine::ui::Widget*>(findNode(sceneRoot(), [&](engine::Node* n) {
    // These tests must come before the countdown below, so that only shown widgets of the right
    // name use up the count. With "2", two matches are passed over (skip 2, then 1) and the third
    // is taken at 0.
    if (!dynamic_cast<engine::ui::Widget*>(n) || n->getName() != name || !visibleInTree(n)) return false;
    return byTag ? n->getTag() == tag : skip-- == 0;
  }));
}

double timeoutArg(const std::vector<std::string>& args, size_t index) {
  return args.size() > index ? std::atof(args[index].c_str()) : kDefaultTimeout;
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::function<void()> stepFrame, std::function<bool(const std::string&)> save)
    : m_stepFrame(std::move(stepFrame)), m_save(std::move(save)) {}

bool ScriptPlayer::load(const std::string& path, int depth, std::string& error) {
  // Deep enough for a road made of parts; an include loop ends here.
  constexpr int kMaxDepth = 8;
  // The script itself is depth 0, so files nested down to depth 8 load and depth 9 is refused.
  if (depth > kMaxDepth) {
    error = path + ": included too deep";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  static const std::set<std::string> kVerbs = {"wait-screen", "wait-picture", "wait-notification", "tap",   "tap-if",
                                                "drag",        "drag-to",      "type",              "screenshot",
                                                "frames",      "chat-world",   "chat-private",      "include"};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts the line wherever
    // it stands, even inside text to be typed.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    Step step;
    step.line = number;
    // Blank and comment-only lines make no step but still advance the number, so messages match
    // the file.
    if (!(words >> step.verb)) continue;
    for (std::string word; words >> word;) step.args.push_back(word);
    // Requiring an argument for every verb is what lets play() and run() read args[0] unchecked;
    // further arguments are checked, or given defaults, when the step runs.
    if (!kVerbs.count(step.verb) || (step.args.empty())) {
      error = path + ":" + std::to_string(number) + ": not a step: " + line;
      return false;
    }
    if (step.verb == "include") {
      // The path is taken from the including file's folder, not the working directory.
      const std::filesystem::path part = std::filesystem::path(path).parent_path() / step.args[0];
      if (!load(part.string(), depth + 1, error)) return false;
      continue;
    }
    // A step of an included part names its file in messages.
    if (depth > 0) step.file = std::filesystem::path(path).filename().string();
    m_steps.push_back(step);
  }
  return true;
}

void ScriptPlayer::frame() {
  m_stepFrame();
  m_time += engine::Director::getInstance()->getAnimationInterval();
}

// The timeout counts game time, not wall time: at an interval of 1/30 s, a timeout of 1 allows
// about 30 frames. The condition is tested before each frame, so one already met costs none, and
// once more at the end to catch what the last frame brought.
bool ScriptPlayer::waitFor(const std::function<bool()>& done, double timeout) {
  for (double waited = 0; waited <= timeout; waited += engine::Director::getInstance()->getAnimationInterval()) {
    if (done()) return true;
    frame();
  }
  return done();
}

bool ScriptPlayer::play(const std::string& outputDir, std::string& error) {
  for (const Step& step : m_steps) {
    if (!run(step, outputDir, error)) {
      error = "line " + std::to_string(step.line) + (step.file.empty() ? "" : " of " + step.file) + " (" + step.verb +
              "): " + error;
      return false;
    }
    engine::logTag(kTag, "%.2f s: %s %s", m_time, step.verb.c_str(), step.args[0].c_str());
  }
  return true;
}

// The verbs are tested in turn and whatever is left is treated as "frames"; this holds because
// load() lets only known verbs through. A verb added there needs its own branch here.
bool ScriptPlayer::run(const Step& step, const std::string& outputDir, std::string& error) {
  const std::string& what = step.args[0];
  if (step.verb == "wait-screen") {
    auto shown = [&] {
      engine::Node* root = sceneRoot();
      if (!root) return false;
      for (engine::Node* child : root->getChildren()) {
        // Only direct children of the scene at z-order 0 count as screens; the class name must
        // match in full.
        if (child->getZOrder() == 0 && className(child) == what) return true;
      }
      return false;
    };
    if (waitFor(shown, timeoutArg(step.args, 1))) return true;
    error = "no screen " + what + " came";
    return false;
  }
  if (step.verb == "wait-picture") {
    auto shown = [&] {
      return findNode(sceneRoot(), [&](engine::Node* n) {
               auto* sprite = dynamic_cast<engine::Sprite*>(n);
               // Comparing the end of the texture's key lets a script leave out the leading
               // folders.
               return sprite && sprite->getTexture() && endsWith(sprite->getTexture()->getKey(), what) &&
                      visibleInTree(sprite);
             }) != nullptr;
    };
    if (waitFor(shown, timeoutArg(step.args, 1))) return true;
    error = "no picture " + what + " was shown";
    return false;
  }
  if (step.verb == "wait-notification") {
    bool posted = false;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&posted](engine::Ref*) { posted = true; }, what);
    const bool ok = waitFor([&] { return posted; }, timeoutArg(step.args, 1));
    // The observer writes to a local variable, so it must be removed before returning, whether or
    // not the wait succeeded.
    engine::NotificationCenter::getInstance()->removeObserver(this, what);
    if (!ok) error = "no notification " + what;
    return ok;
  }
  if (step.verb == "drag" || step.verb == "drag-to") return drag(step, error);
  if (step.verb == "tap" || step.verb == "tap-if") {
    engine::ui::Widget* widget = shownWidget(what, step.args.size() > 1 ? step.args[1] : "0");
    // A dialog that may or may not be up (a notice of the day) is tapped
    // away only when shown.
    if (!widget && step.verb == "tap-if") return true;
    if (!widget) {
      error = "no visible widget " + what;
      return false;
    }
    const engine::Size size = widget->getSize();
    const engine::Vec2 centre = widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    // Both touches are sent before any frame runs; the frame after them lets the game react before
    // the next step.
    touches->touchBegan(1, centre);
    touches->touchEnded(1, centre);
    frame();
    return true;
  }
  if (step.verb == "type") {
    // Unlike a tap, this takes the first box of that name even when it is hidden.
    auto* box = dynamic_cast<engine::EditBox*>(findNode(sceneRoot(), [&](engine::Node* n) {
      return dynamic_cast<engine::EditBox*>(n) && n->getName() == what;
    }));
    if (!box) {
      error = "no edit box " + what;
      return false;
    }
    std::string text;
    // The words were split at whitespace, so they are rejoined with single spaces: a run of spaces
    // in the script becomes one. With only the box's name, the text is empty.
    for (size_t i = 1; i < step.args.size(); ++i) text += (i > 1 ? " " : "") + step.args[i];
    box->hostInput(text);
    frame();
    return true;
  }
  if (step.verb == "chat-world" || step.verb == "chat-private") {
    const bool toFriend = step.verb == "chat-private";
    if (toFriend && step.args.size() < 2) {
      error = "chat-private needs a nick and a text";
      return false;
    }
    if (!m_chat) {
      error = "no native chat window in this host";
      return false;
    }
    std::string text;
    // For a private line args[0] is the nick, so the text starts at index 1; a world line starts
    // at 0.
    for (size_t i = toFriend ? 1 : 0; i < step.args.size(); ++i) text += (text.empty() ? "" : " ") + step.args[i];
    if (!m_chat(toFriend ? &step.args[0] : nullptr, text, error)) return false;
    frame();
    return true;
  }
  if (step.verb == "screenshot") {
    std::error_code ec;
    // Passing an error code keeps file system errors from throwing; the step's result rests on
    // m_save alone.
    std::filesystem::create_directories(outputDir, ec);
    const std::string path = std::filesystem::absolute(outputDir + "/" + what + ".png", ec).string();
    if (!m_save(path)) {
      error = "could not save " + path;
      return false;
    }
    engine::logTag(kTag, "screenshot %s", path.c_str());
    return true;
  }
  // frames
  for (int i = std::atoi(what.c_str()); i > 0; --i) frame();
  return true;
}

bool ScriptPlayer::drag(const Step& step, std::string& error) {
  const bool to = step.verb == "drag-to";
  // load() guarantees just one argument, so the count is checked before the indexes below are
  // used.
  if (step.args.size() < (to ? 5u : 4u)) {
    error = to ? "drag-to needs a widget, its number, a node and the point x y in it"
               : "drag needs a widget, its number and the distance x y";
    return false;
  }
  engine::ui::Widget* widget = shownWidget(step.args[0], step.args[1]);
  if (!widget) {
    error = "no visible widget " + step.args[0];
    return false;
  }
  const engine::Size size = widget->getSize();
  const engine::Vec2 from = widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  // The node's name takes index 2 in "drag-to", which moves x and y one place along.
  const float x = static_cast<float>(std::atof(step.args[to ? 3 : 2].c_str()));
  const float y = static_cast<float>(std::atof(step.args[to ? 4 : 3].c_str()));
  engine::Vec2 end = from + engine::Vec2(x, y);
  if (to) {
    const std::string& name = step.args[2];
    engine::Node* target = findNode(sceneRoot(), [&](engine::Node* n) { return n->getName() == name; });
    if (!target) {
      error = "no node " + name;
      return false;
    }
    // Here x and y are a point in the target's own space, not a distance, so the end computed
    // above is replaced.
    end = target->convertToWorldSpace(engine::Vec2(x, y));
  }
  // A finger moves over several frames, as the screens follow a drag.
  constexpr int kMoves = 10;
  engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
  touches->touchBegan(1, from);
  frame();
  // Each move covers a tenth of the way: from x 100 to 200 the touches land at 110, 120 and so on
  // up to 200. The last one is already at the end point, so the release adds no jump. With the
  // press and the release, a drag takes 12 frames.
  for (int i = 1; i <= kMoves; ++i) {
    touches->touchMoved(1, from + (end - from) * (static_cast<float>(i) / kMoves));
    frame();
  }
  touches->touchEnded(1, end);
  frame();
  return true;
}

}  // namespace host

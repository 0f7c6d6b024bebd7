/*
 * Launches the game in the test process against Node servers on the local machine and drives it
 * frame by frame. start() brings up the game servers, writes the gate file, starts the passport
 * and points the game's settings at it before the application runs; later steps rely on that
 * order. Waiting goes through pumpUntil, which steps the main loop and notes the login states
 * passed. The servers log requests to files in a temporary folder, and the take functions read on
 * from a kept line count. The state is global, so one launched game serves a whole suite.
 */
#include "LoginRoad.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/GameScene.h"
#include "app/util/AsyncNotificationCenter.h"
#include "engine/Application.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/LabelTTF.h"
#include "engine/RenderTexture.h"
#include "engine/TouchDispatcher.h"
#include "engine/UserDefault.h"
#include "engine/ui/Widget.h"
#include "network/NetManager.h"
#include "network/PassportSettings.h"
#include "screens/login/LoginLayer.h"
#include "support/TempFolder.h"
#include "support/TestDirs.h"

namespace fs = std::filesystem;

namespace zr::test {
namespace {
std::unique_ptr<TempFolder> g_folder;
std::string g_dir;
std::unique_ptr<NodePeer> g_passport;
constexpr int kGameServers = 3;
std::unique_ptr<NodePeer> g_game[kGameServers];
size_t g_passportSeen = 0;
size_t g_gameSeen[kGameServers] = {0, 0, 0};

// Reads the log from the top each time and returns the parsed lines after the first `seen`. With
// seen at 3 and five full lines plus a half-written sixth, it returns lines four and five and sets
// seen to 5. The caller owns each returned object and must release it.
std::vector<json_t*> readLines(const std::string& path, size_t& seen) {
  std::vector<json_t*> out;
  std::ifstream in(path);
  std::string line;
  size_t index = 0;
  while (std::getline(in, line)) {
    // A last line without its newline is still being written: read it next time.
    if (in.eof()) break;
    if (index++ < seen) continue;
    // A full line that is not valid JSON is left out but still counted, so it is not tried again.
    if (json_t* j = json_loads(line.c_str(), 0, nullptr)) out.push_back(j);
  }
  seen = index;
  return out;
}

// A missing key and a value that is not a string both give an empty string.
std::string text(json_t* object, const char* key) {
  const char* s = json_string_value(json_object_get(object, key));
  return s ? s : "";
}

// A node can be flagged visible under a hidden parent, so the whole chain up to the root is
// checked.
bool visibleInTree(engine::Node* node) {
  for (engine::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

// Depth first, a node before its children, so the first match in child order wins. A null root
// finds nothing.
engine::Node* find(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
  if (!root) return nullptr;
  if (match(root)) return root;
  for (engine::Node* child : root->getChildren()) {
    if (engine::Node* hit = find(child, match)) return hit;
  }
  return nullptr;
}

// A new-player state: the sample player at the first tutorial step.
bool writeNewPlayerState(const std::string& path) {
  // The script uses single quotes only, because the shell command wraps it in double quotes. Under
  // node -e the extra arguments start at argv[1]: the sample module, then the output path.
  const std::string script = "const s=require(process.argv[1]).build();s.tutorial.nowStep=0;"
                             "require('fs').writeFileSync(process.argv[2],JSON.stringify(s));";
  const std::string command = "node -e \"" + script + "\" '" + sourceDir() + "/servers/game/lib/sample.js' '" +
                              path + "'";
  return std::system(command.c_str()) == 0 && fs::exists(path);
}
}  // namespace

std::vector<int> LoginRoad::s_states;

// On failure the servers already started are kept, so log() can still show their output; stop()
// clears them.
bool LoginRoad::start() {
  g_folder = std::make_unique<TempFolder>("zr-login-road");
  g_dir = g_folder->path();
  if (g_dir.empty()) return false;
  // Set before anything is started, so child processes that inherit this environment have it too.
  setenv("ZR_MESSAGE_KEY", ZR_TEST_MESSAGE_KEY, 1);
  if (!writeNewPlayerState(g_dir + "/new-player.json")) return false;
  for (int i = 0; i < kGameServers; ++i) {
    const std::string dir = g_dir + "/game" + std::to_string(i);
    fs::create_directories(dir);
    g_game[i] = std::make_unique<NodePeer>();
    // Each server gets a folder of its own, which keeps the request logs apart for
    // takeGameRoutes().
    g_game[i]->setWorkDir(dir);
    std::vector<std::string> args = {"--log-requests", dir + "/requests.jsonl"};
    if (i == 1) args.insert(args.end(), {"--state", g_dir + "/new-player.json"});
    // The third answers the logic-server entry without its keys; with
    // ZR_HOLLOW_REPLIES the others run the login road hollow too.
    const std::string spec = i == 2 ? "1,drop-all" : "";
    for (const std::string& a : hollowReplyArgs(spec, "gate.gateHandler.queryEntry,connector.entryHandler.entry")) {
      args.push_back(a);
    }
    if (!g_game[i]->start(NodePeer::gameServerScript(), args, 60000)) return false;
  }
  // Needs the game servers running, since the file holds the port of server 0.
  useGameServer(0);
  g_passport = std::make_unique<NodePeer>();
  g_passport->setWorkDir(g_dir);
  if (!g_passport->start(sourceDir() + "/servers/passport/server.js",
                         {"--dir", g_dir + "/passport", "--gate-file", g_dir + "/gate.json", "--account",
                          std::string(kEmail) + ":" + kPassword, "--packages", "good"})) {
    return false;
  }

  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string writable = g_dir + "/writable/";
  fs::create_directories(writable);
  // Set before UserDefault is used below, and within the temporary folder, so files written under
  // this path go away with it.
  files->setWritablePath(writable);
  files->setSearchPaths({ZR_ASSETS_DIR});
  // The passport is reached over https, so the certificate file from its folder is named before
  // the game can send a request.
  engine::UserDefault::getInstance()->setStringForKey(PassportSettings::kCAFileKey,
                                                      g_dir + "/passport/ca.pem");
  setPassportPrefix("");
  engine::Director::getInstance()->getOpenGLView()->setFrameSize(960, 640);
  engine::Application* app = engine::Application::getInstance();
  return app && app->run();
}

// The servers end before the folder is released, because their working directories and logs lie in
// it.
void LoginRoad::stop() {
  g_passport.reset();
  for (auto& game : g_game) game.reset();
  g_folder.reset();
  g_dir.clear();
}

std::string LoginRoad::log() {
  std::string out;
  if (g_passport) out += "passport:\n" + g_passport->log();
  for (int i = 0; i < kGameServers; ++i) {
    if (g_game[i]) out += "game " + std::to_string(i) + ":\n" + g_game[i]->log();
  }
  return out;
}

// Gives -1 for a server that was not started. The index is not checked and must be 0 to 2.
int LoginRoad::gatePort(int which) { return g_game[which] ? g_game[which]->port(0) : -1; }

// The temporary stream closes at the end of the statement, so the file is complete on return.
void LoginRoad::useGameServer(int which) {
  std::ofstream(g_dir + "/gate.json") << "{\"host\": \"127.0.0.1\", \"gatePort\": " << gatePort(which) << "}\n";
}

// The passport must be running, as its port goes into the URL. NetManager is told directly as well
// as through the settings, so a change in mid-run reaches it.
void LoginRoad::setPassportPrefix(const std::string& prefix) {
  const std::string url = "https://127.0.0.1:" + std::to_string(g_passport->port(0)) + prefix;
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(PassportSettings::kLumoUrlKey, url);
  settings->setStringForKey(PassportSettings::kPembaUrlKey, url);
  NetManager::getInstance()->setPassportUrl(url);
}

// Only changes are kept: 0, 0, 1, 0 is recorded as 0, 1, 0. A state entered and left within a
// single frame is not seen.
void LoginRoad::noteState() {
  if (LoginLayer* screen = login()) {
    if (s_states.empty() || s_states.back() != screen->getLoginState()) s_states.push_back(screen->getLoginState());
  }
}

// done() is asked before each frame, so a condition that already holds steps none. When game time
// runs out it is asked once more; when the wall limit is hit the result is false at once.
bool LoginRoad::pumpUntil(const std::function<bool()>& done, float seconds) {
  using Clock = std::chrono::steady_clock;
  const auto wallEnd = Clock::now() + std::chrono::seconds(60);
  auto next = Clock::now();
  for (float t = 0; t <= seconds; t += 1.0f / 60) {
    // A state the test set by a direct call is noted before the frame that
    // may already carry the reply leaving it.
    noteState();
    if (done()) return true;
    if (Clock::now() > wallEnd) return false;
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    noteState();
    // Game time never runs ahead of the wall clock: the servers answer in
    // real time, and the game's request time-outs count game time.
    next += std::chrono::microseconds(16667);
    // `next` moves by a fixed 1/60 s (16667 microseconds) and not from the current time, so after
    // a slow frame the sleeps return at once until the loop has caught up.
    std::this_thread::sleep_until(next);
  }
  return done();
}

// The condition counts its own calls: for n = 2 it sees 2, 1, 0 and holds on the third, after two
// frames. The spare second keeps rounding in the time limit from cutting the count short.
void LoginRoad::frames(int n) {
  int left = n;
  pumpUntil([&] { return left-- <= 0; }, n / 60.0f + 1);
}

// Both the scene's state and the layer's type must fit, so during a change of screen this can be
// null and callers in a wait have to check it.
LoginLayer* LoginRoad::login() {
  GameScene* scene = GameScene::getInstance();
  return scene->m_currentState == kGameStateLogin ? dynamic_cast<LoginLayer*>(scene->getCurLayer()) : nullptr;
}

bool LoginRoad::enterLogin() {
  GameScene* scene = GameScene::getInstance();
  // Whatever the last test left pending is over before the new entry.
  pumpUntil([&] { return scene->getNextState() == kGameStateNone && scene->getFadeState() == kFadeStateIdle; }, 5);
  scene->setNextState(kGameStateLogin, 0);
  pumpUntil([&] { return scene->getNextState() == kGameStateNone; }, 5);
  // States noted during the switch, the old screen's included, are dropped, and the list restarts
  // with the state the new screen is in now.
  s_states.clear();
  if (LoginLayer* screen = login()) s_states.push_back(screen->getLoginState());
  const bool ready = pumpUntil([] { return login() && login()->getLoginState() == kLoginStateChoosePlatform; }, 5);
  // Every request of the last case has its answer, so the servers (which log
  // a request before they answer it) logged them all: the logs start afresh.
  pumpUntil([] {
    return engine::HttpClient::getInstance()->pendingCount() == 0 &&
           NetManager::getInstance()->getMsgWaitTimes().empty();
  });
  // Called only to move the line counts past the old entries. Server 2's log is not taken here, so
  // its lines stay until a case asks for them.
  takePassportRequests();
  takeGameRoutes(0);
  takeGameRoutes(1);
  return ready;
}

// Visibility is part of the match, so a hidden widget is passed over and a visible one of the same
// name is still found.
engine::ui::Widget* LoginRoad::widget(const std::string& name) {
  return dynamic_cast<engine::ui::Widget*>(find(GameScene::getInstance(), [&](engine::Node* n) {
    return dynamic_cast<engine::ui::Widget*>(n) && n->getName() == name && visibleInTree(n);
  }));
}

// Both events carry touch id 1 and no frame passes between them, so they form one complete tap.
void LoginRoad::tapAt(const engine::Vec2& point) {
  engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
  touches->touchBegan(1, point);
  touches->touchEnded(1, point);
}

bool LoginRoad::tap(const std::string& name) {
  frames(1);
  return tapAtOnce(name);
}

bool LoginRoad::tapAtOnce(const std::string& name) {
  engine::ui::Widget* w = widget(name);
  if (!w) return false;
  const engine::Size& s = w->getSize();
  // Half the size is the centre in the widget's own space, (50, 20) for one of 100 by 40, and the
  // dispatcher is given world coordinates.
  tapAt(w->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
  // True means the touch was sent, not that the widget acted on it.
  return true;
}

bool LoginRoad::toastShown(const std::string& wanted) {
  return find(GameScene::getInstance()->getMessageLayer(), [&](engine::Node* n) {
           auto* label = dynamic_cast<engine::LabelTTF*>(n);
           return label && label->getString() == wanted && visibleInTree(label);
         }) != nullptr;
}

std::string LoginRoad::screenshot(const std::string& name) {
  const std::string folder = binaryDir() + "/test-output/login/";
  fs::create_directories(folder);
  engine::RenderTexture* rt = engine::RenderTexture::create(960, 640);
  if (!rt) return std::string();
  rt->beginWithClear(0, 0, 0, 1);
  // The scene is drawn straight into the texture, without the main loop, so a screenshot steps no
  // frame. A failure to create or save gives an empty path.
  GameScene::getInstance()->visit();
  rt->end();
  const std::string path = folder + name + ".png";
  return rt->saveToFile(path, false) ? path : std::string();
}

std::vector<std::string> LoginRoad::takePassportRequests() {
  std::vector<std::string> out;
  for (json_t* j : readLines(g_dir + "/passport/requests.jsonl", g_passportSeen)) {
    out.push_back(text(j, "method") + " " + text(j, "path"));
    json_decref(j);
  }
  return out;
}

// Each server has its own line count, so taking one server's routes leaves the others' unread.
std::vector<std::string> LoginRoad::takeGameRoutes(int which) {
  std::vector<std::string> out;
  for (json_t* j : readLines(g_dir + "/game" + std::to_string(which) + "/requests.jsonl", g_gameSeen[which])) {
    out.push_back(text(j, "route"));
    json_decref(j);
  }
  return out;
}

}  // namespace zr::test

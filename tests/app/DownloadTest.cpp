// Resource packages and web pictures against servers/passport (HTTPS on
// loopback, its own CA). Cases:
//   Packages.GoodPackageInstallsAndRaisesTheVersion   files in place, ZIP gone, version key 101, progress 64-bit
//   Packages.FailuresKeepTheOldResources              (table) wrong MD5, upper-case MD5, truncated body, stalled
//                                                     server, stalled connect, "../" entries, half a ZIP, a file
//                                                     name leaving the folder: each its code, old files intact,
//                                                     nothing outside the folder, version unchanged
//   Packages.UpdateWhileRunningOrIncompleteDoesNothing
//   WebPictures.GifBecomesJpegAndOthersAreCopied      both GIFs as JPEG, the JPEG copied, names announced
//   WebPictures.BrokenOrMissingPictureIsNotAnnounced  broken GIF and a 404: no notification, no file left
#include <gtest/gtest.h>

#include <jansson.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>
#include <thread>
#include <vector>

#include "app/DownloadTransfer.h"
#include "app/GifUtil.h"
#include "app/PackageManager.h"
#include "app/WebPicManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "support/Deadline.h"
#include "support/NodePeer.h"
#include "support/TempFolder.h"
#include "support/TestDirs.h"

namespace fs = std::filesystem;

namespace zr::test {
namespace {

// The server process reads and writes inside `folder`, so `folder` is declared before `peer`:
// members are destroyed in reverse order, which ends the peer before its directory goes. `info` is
// a counted jansson reference owned here and released in the destructor.
struct Passport {
  TempFolder folder{"zr-passport"};
  NodePeer peer;
  std::string base;
  std::string dir;
  int stallPort = 0;
  json_t* info = nullptr;
  ~Passport() {
    if (info) json_decref(info);
  }
  // Jansson's getters pass a null object through as null, so an unknown package, an unknown key or
  // a value that is not a string ends as "" rather than a crash.
  std::string package(const char* name, const char* key) const {
    json_t* p = json_object_get(json_object_get(info, "packages"), name);
    return json_string_value(json_object_get(p, key)) ? json_string_value(json_object_get(p, key)) : "";
  }
  // Gives 0 when the package or its version is absent, because json_integer_value returns 0 for
  // anything that is not an integer.
  int packageVersion(const char* name) const {
    return static_cast<int>(json_integer_value(json_object_get(json_object_get(json_object_get(info, "packages"), name), "version")));
  }
};

// One server for the whole suite: its packages and pictures are read-only.
Passport* g_passport = nullptr;

// Packages, PackageFailures and WebPictures all run on this fixture, and GoogleTest calls the
// suite set-up once for each of them, so each suite gets its own server and g_passport is live
// only while that suite runs.
class Downloads : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    g_passport = new Passport;
    g_passport->dir = g_passport->folder.path();
    g_passport->peer.setWorkDir(g_passport->dir);
    const std::string script = sourceDir() + "/servers/passport/server.js";
    // The static set-up returns nothing, so a failed start only leaves `info` null; SetUp then
    // fails each test and prints the peer's log. The passport is read after a successful start,
    // never before.
    if (!g_passport->peer.start(script, {"--dir", g_passport->dir}, 60000)) return;
    g_passport->info = json_load_file((g_passport->dir + "/passport.json").c_str(), 0, nullptr);
    if (!g_passport->info) return;
    g_passport->base = json_string_value(json_object_get(g_passport->info, "baseUrl"));
    g_passport->stallPort = static_cast<int>(json_integer_value(json_object_get(g_passport->info, "stallPort")));
    // The CA file is static state of DownloadTransfer, not part of one transfer, which is why
    // TearDownTestSuite has to clear it for the suites that follow.
    DownloadTransfer::setCaFile(json_string_value(json_object_get(g_passport->info, "caFile")));
  }
  static void TearDownTestSuite() {
    DownloadTransfer::setCaFile("");
    delete g_passport;
    g_passport = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
    // g_passport and its info without checking them again.
    ASSERT_TRUE(g_passport && g_passport->info) << (g_passport ? g_passport->peer.log() : "");
    // The trailing slash is needed: the tests append names such as "gameres/version.txt" directly.
    writable = workDir() + "/writable/";
    fs::create_directories(writable);
    engine::FileUtils::getInstance()->setWritablePath(writable);
    // Generous while a transfer is meant to succeed: a loaded machine must
    // not fail a good download.
    DownloadTransfer::setTimeouts(20, 20);
  }
  // The time-outs are static too, so the 3, 3 of a stalled case would otherwise last beyond this
  // fixture's tests.
  void TearDown() override { DownloadTransfer::setTimeouts(0, 0); }

  std::string writable;

 public:
  // Steps frames until done() (the deadline only bounds a hang).
  static bool runUntil(const std::function<bool()>& done) {
    // Each step tells the engine that 1/30 s has passed, however long the frame really took.
    // Public and static so that install(), a free function, can call it.
    return waitUntil(done, [] { engine::Director::getInstance()->mainLoop(1.0f / 30); },
                     std::chrono::milliseconds(60000));
  }
};

// Counts calls instead of keeping flags, so a test can tell one outcome from an outcome reported
// twice.
struct Recorder : PackageManagerDelegateProtocol {
  int errors = 0, successes = 0, progresses = 0;
  // Only meaningful once `errors` is above 0; until then it holds this starting value.
  PackageManager::ErrorCode code = PackageManager::kErrorCreateFile;
  // A percentage of -1 means that no progress was reported, which keeps it apart from a reported
  // 0.
  int64_t lastTotal = 0, lastPercent = -1;
  void onError(PackageManager::ErrorCode c) override {
    ++errors;
    code = c;
  }
  void onProgress(int64_t percent, int64_t, int64_t total) override {
    ++progresses;
    lastPercent = percent;
    lastTotal = total;
  }
  void onSuccess() override { ++successes; }
  bool finished() const { return errors + successes > 0; }
};

using Packages = Downloads;

Package packageOf(const Passport& p, const char* name) {
  Package pkg;
  pkg.url = p.package(name, "url");
  pkg.md5 = p.package(name, "md5");
  pkg.fileName = p.package(name, "filename");
  pkg.versionCode = p.packageVersion(name);
  return pkg;
}

// Returns whether the attempt ended in time, not whether it succeeded; the caller reads that from
// `rec`. The delegate is set before update() so that no callback is lost.
bool install(PackageManager* manager, const Package& pkg, Recorder& rec) {
  manager->setDelegate(&rec);
  manager->setCurrentPackage(pkg);
  manager->update();
  // Waits for both the outcome and the end of the download, so the next update() is not ignored as
  // a start during a running one.
  const bool done = Downloads::runUntil([&] { return rec.finished() && !manager->isDownloading(); });
  // The manager is a singleton and outlives the caller's Recorder, so it must not keep the pointer
  // after this call.
  manager->setDelegate(nullptr);
  return done;
}

TEST_F(Packages, GoodPackageInstallsAndRaisesTheVersion) {
  PackageManager* manager = PackageManager::getInstance();
  manager->check();
  EXPECT_EQ(manager->getVersion(), GAME_RESOURCE_VERSION);
  Recorder rec;
  ASSERT_TRUE(install(manager, packageOf(*g_passport, "good"), rec));
  ASSERT_EQ(rec.successes, 1) << "error " << rec.code;
  EXPECT_GE(rec.progresses, 1);
  // The blob checked below has 262144 bytes, exactly 256 * 1024, so the reported total has to
  // exceed that one file.
  EXPECT_GT(rec.lastTotal, 256 * 1024);
  EXPECT_EQ(manager->getVersion(), 101);
  EXPECT_EQ(fs::file_size(writable + "gameres/patch/deep/blob.bin"), 262144u);
  EXPECT_TRUE(fs::exists(writable + "gameres/version.txt"));
  EXPECT_FALSE(fs::exists(writable + "gameres/res-101.zip"));
  // The downloaded folder is searched first.
  EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("version.txt"), writable + "gameres/version.txt");
  // A finished package is dropped, so a further update() has nothing to install.
  EXPECT_TRUE(manager->getCurrentPackage().url.empty());
}

struct Failure {
  const char* name;
  const char* package;
  // May be empty: the package is then offered just as the passport describes it. Otherwise it
  // edits the test's own copy, never the shared passport.
  std::function<void(Package&, const Passport&)> change;
  PackageManager::ErrorCode code;
  // The peer never answers: only the short time-outs end the transfer.
  bool stalls = false;
};

class PackageFailures : public Downloads, public ::testing::WithParamInterface<Failure> {};

// Installs the good package first, so that there are old resources to lose, then offers the bad
// one and compares the folder with what was there before.
TEST_P(PackageFailures, KeepTheOldResources) {
  PackageManager* manager = PackageManager::getInstance();
  // Every case leaves 101 behind as the installed version, and the cases may share a process, so
  // the stored number is reset before check() looks at it.
  engine::UserDefault::getInstance()->setIntegerForKey(PackageManager::kVersionKey, 0);
  manager->check();
  Recorder first;
  ASSERT_TRUE(install(manager, packageOf(*g_passport, "good"), first));
  ASSERT_EQ(first.successes, 1);
  const std::string note = writable + "gameres/patch/note.txt";
  std::ifstream before(note);
  // Read before the second install; the empty braces make the end-of-stream iterator.
  std::string noteText((std::istreambuf_iterator<char>(before)), {});

  Package pkg = packageOf(*g_passport, GetParam().package);
  if (GetParam().change) GetParam().change(pkg, *g_passport);
  // Short for the stalled cases, so they fail within the test's patience; the
  // others keep the generous ones, so a loaded machine still ends them in
  // their own error rather than a time-out.
  if (GetParam().stalls) DownloadTransfer::setTimeouts(3, 3);
  Recorder rec;
  ASSERT_TRUE(install(manager, pkg, rec)) << "neither error nor success in time";
  EXPECT_EQ(rec.successes, 0);
  ASSERT_EQ(rec.errors, 1);
  EXPECT_EQ(rec.code, GetParam().code);
  EXPECT_EQ(manager->getVersion(), 101);
  std::ifstream after(note);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), noteText);
  EXPECT_TRUE(fs::exists(writable + "gameres/patch/deep/blob.bin"));
  EXPECT_FALSE(fs::exists(writable + "gameres/ok.txt")) << "a refused package left files";
  // Three ways out of gameres/: one level up lands in writable/, two levels up in the work folder,
  // and an absolute path at the root.
  EXPECT_FALSE(fs::exists(writable + "escape.txt"));
  EXPECT_FALSE(fs::exists(workDir() + "/escape2.txt"));
  EXPECT_FALSE(fs::exists("/abs-escape.txt"));
  EXPECT_FALSE(fs::exists(writable + "gameres.staging"));
  // "../evil.zip" taken from gameres/ would end up here.
  EXPECT_FALSE(fs::exists(writable + "evil.zip"));
}

// The last argument turns each Failure's name into the test's suffix, so the names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageFailures,
    ::testing::Values(
        Failure{"WrongMd5", "badmd5", nullptr, PackageManager::kErrorUncompress},
        Failure{"UpperCaseMd5", "good",
                [](Package& p, const Passport&) {
                  // The digest stays right but for its case, so the refusal shows that the
                  // comparison is case-sensitive. The cast to unsigned char matters because
                  // toupper is undefined for negative values other than EOF.
                  for (char& c : p.md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                },
                PackageManager::kErrorUncompress},
        Failure{"Truncated", "good",
                [](Package& p, const Passport& s) { p.url = s.base + "/truncate/res/" + p.fileName; },
                PackageManager::kErrorNetwork},
        Failure{"StalledServer", "good",
                [](Package& p, const Passport& s) { p.url = s.base + "/stall/res/" + p.fileName; },
                PackageManager::kErrorNetwork, true},
        Failure{"StalledConnect", "good",
                [](Package& p, const Passport& s) {
                  // Goes to a port of its own instead of `base`, so the time-out is met while
                  // connecting, whereas StalledServer meets it after reaching the normal server.
                  p.url = "https://127.0.0.1:" + std::to_string(s.stallPort) + "/res/" + p.fileName;
                },
                PackageManager::kErrorNetwork, true},
        Failure{"ClimbingEntries", "climbing", nullptr, PackageManager::kErrorUncompress},
        Failure{"HalfAZip", "broken", nullptr, PackageManager::kErrorUncompress},
        Failure{"NameLeavingTheFolder", "good", [](Package& p, const Passport&) { p.fileName = "../evil.zip"; },
                PackageManager::kErrorCreateFile}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST_F(Packages, UpdateWhileRunningOrIncompleteDoesNothing) {
  PackageManager* manager = PackageManager::getInstance();
  manager->check();
  Package empty;
  // With no URL, MD5 or file name set, update() must return without starting a transfer.
  manager->setCurrentPackage(empty);
  manager->update();
  EXPECT_FALSE(manager->isDownloading());
  Package pkg = packageOf(*g_passport, "good");
  // The slow route keeps the transfer going long enough for the second update() to find it
  // running.
  pkg.url = g_passport->base + "/slow/res/" + pkg.fileName;
  Recorder rec;
  manager->setDelegate(&rec);
  manager->setCurrentPackage(pkg);
  manager->update();
  EXPECT_TRUE(manager->isDownloading());
  manager->update();  // a second start while running is ignored
  ASSERT_TRUE(runUntil([&] { return rec.finished() && !manager->isDownloading(); }));
  manager->setDelegate(nullptr);
  // Exactly one success and no error: a second transfer would have shown up in these counts.
  EXPECT_EQ(rec.successes, 1);
  EXPECT_EQ(rec.errors, 0);
  EXPECT_EQ(rec.lastPercent, 100);
}

using WebPictures = Downloads;

TEST_F(WebPictures, GifBecomesJpegAndOthersAreCopied) {
  // Static, so the observer can use it without a capture; its address also serves as the key for
  // removing the observer. Being static it keeps its content when the test is repeated, hence the
  // clear().
  static std::vector<std::string> names;
  names.clear();
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(&names, [](engine::Ref* o) { names.push_back(dynamic_cast<engine::String*>(o)->getString()); },
                      WebPicManager::kNotification);
  WebPicManager* manager = WebPicManager::getInstance();
  const std::string dl = writable + "dl/", out = writable + "pics/";
  fs::create_directories(dl);
  fs::create_directories(out);
  for (const char* name : {"icon.gif", "icon-interlaced.gif", "icon.jpg"}) {
    // Adding ".jpg" to the full name keeps the targets apart: icon.gif gives icon.gif.jpg and
    // icon.jpg gives icon.jpg.jpg, where replacing the extension would make both icon.jpg.
    manager->addTask(g_passport->base + "/pic/" + name, dl + name, out + name + ".jpg");
  }
  ASSERT_TRUE(runUntil([&] { return names.size() == 3; }));
  center->removeObserver(&names, WebPicManager::kNotification);
  // Announced in the order the tasks were added. The name does not come from the target path,
  // since icon.gif.jpg would give "icon.gif".
  EXPECT_EQ(names, (std::vector<std::string>{"icon", "icon-interlaced", "icon"}));
  for (const char* name : {"icon.gif", "icon-interlaced.gif", "icon.jpg"}) {
    engine::FileUtils::Bytes data;
    ASSERT_TRUE(engine::FileUtils::getInstance()->getFileData(out + name + ".jpg", data)) << name;
    // Judged by the content, because all three targets end in .jpg whatever they hold.
    EXPECT_EQ(engine::Image::detectFormat(data.data(), data.size()), engine::Image::Format::Jpeg) << name;
  }
  engine::Image gif;
  ASSERT_TRUE(gif.initWithImageFile(out + "icon.gif.jpg"));
  EXPECT_EQ(gif.getWidth(), 40);
  EXPECT_EQ(gif.getHeight(), 30);
}

TEST_F(WebPictures, BrokenOrMissingPictureIsNotAnnounced) {
  static std::vector<std::string> names;
  names.clear();
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(&names, [](engine::Ref* o) { names.push_back(dynamic_cast<engine::String*>(o)->getString()); },
                      WebPicManager::kNotification);
  WebPicManager* manager = WebPicManager::getInstance();
  const std::string dl = writable + "dl/", out = writable + "pics/";
  fs::create_directories(dl);
  fs::create_directories(out);
  manager->addTask(g_passport->base + "/pic/broken.gif", dl + "broken.gif", out + "broken.jpg");
  manager->addTask(g_passport->base + "/pic/none.gif", dl + "none.gif", out + "none.jpg");
  // The two tasks before it announce nothing that could be waited for, so a good picture queued
  // last marks the point where they have been dealt with.
  manager->addTask(g_passport->base + "/pic/icon.jpg", dl + "last.jpg", out + "last.jpg");
  ASSERT_TRUE(runUntil([&] { return !names.empty(); }));
  center->removeObserver(&names, WebPicManager::kNotification);
  // "last" and not "icon": the name follows the local file, not the URL.
  EXPECT_EQ(names, (std::vector<std::string>{"last"}));
  EXPECT_FALSE(fs::exists(out + "broken.jpg"));
  EXPECT_FALSE(fs::exists(out + "none.jpg"));
  // The body of a 404 answer must not stay behind as if it were the picture.
  EXPECT_FALSE(fs::exists(dl + "none.gif"));
}

// The name starts after the last slash and ends before the last dot that follows it, so the dot in
// "a.dir" cuts nothing, "icon.tar.gz" loses only ".gz", and a path ending in a slash gives an
// empty name.
TEST(WebPicNames, NameAfterTheLastSlash) {
  EXPECT_EQ(WebPicManager::pictureName("/a/b/icon.gif"), "icon");
  EXPECT_EQ(WebPicManager::pictureName("/a.dir/icon"), "icon");
  EXPECT_EQ(WebPicManager::pictureName("icon.tar.gz"), "icon.tar");
  EXPECT_EQ(WebPicManager::pictureName("/a/"), "");
  const unsigned char gif4[] = {'G', 'I', 'F', '8'};
  // The four bytes "GIF8" are not enough to be recognised; with a fifth, as below, they are.
  EXPECT_FALSE(GifUtil::isGifImg(gif4, 4));
  const unsigned char gif5[] = {'G', 'I', 'F', '8', '9'};
  EXPECT_TRUE(GifUtil::isGifImg(gif5, 5));
}

}  // namespace
}  // namespace zr::test

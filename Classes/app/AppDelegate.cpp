#include "app/AppDelegate.h"

#include "app/AppInfo.h"
#include "app/AssistCache.h"
#include "app/GameScene.h"
#include "app/PackageManager.h"
#include "app/ResourceHelper.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/util/AsyncNotificationCenter.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/TextScramble.h"
#include "data/config/DataBaseReader.h"
#include "data/model/GameData.h"
#include "data/model/ModelServices.h"
#include "data/model/TutorialData.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "network/DataCryptoUtil.h"
#include "network/NetManager.h"
#include "platform/VidrelAssistant.h"

using namespace engine;

namespace {
// The one application object of the process, as the phone's engine expects
// it to exist before launch.
AppDelegate s_appDelegate;

int64_t s_backgroundTime = 0;
constexpr const char* kTag = "AppDelegate";

// How far prepareLaunch got: hooks and the package folder, then (when the
// downloaded folder is empty, so the version check's wipe cannot change what
// was read) the design size, the scene, localisation and stored settings.
enum class Prepared { kNothing, kHooksAndFolder, kScene };
Prepared s_prepared = Prepared::kNothing;

// What the data model asks of the layers above it.
void connectModelServices() {
  ModelServices::setStrangerAssistCDSource(
      [](int id) { return AssistCache::getInstance()->isStrangerAssistInCD(id); });
  ModelServices::setCardClassNameSource([](int c) { return ResourceHelper::getCardClassName(c); });
  ModelServices::setTimeStringSource([](int s) { return ResourceHelper::getTimeString(s); });
  GameData::setSignTimeSource([] { return static_cast<int64_t>(SettingCache::getInstance()->getSignTime()); });
}

// Localisation, the scene's plists and the tables pass through these two
// hooks, so they go in before anything is read.
void installHooksAndServices() {
  TextScramble::installHook();
  DataBaseReader::installDecipherHook();
  connectModelServices();
}

void setDesignSize() {
  Director* director = Director::getInstance();
  GLView* view = director->getOpenGLView();
  const Size frame = view->getFrameSize();
  const int type = UIUtil::calcUIFileResourceType(frame);
  UIUtil::setUIFileResourceType(type);
  const Size design = UIUtil::getDesignSize(type);
  view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ExactFit);
  director->setAnimationInterval(1.0 / 30);
  engine::logTag(kTag, "window %.0fx%.0f: resolution class %d, design %.0fx%.0f", frame.width, frame.height, type,
                 design.width, design.height);
}

void loadTextsAndSettings() {
  LocalizationUtil::getInstance()->reloadData();
  SettingCache::getInstance()->loadingAllCachedData();
}
}  // namespace

int64_t AppDelegate::getBackgroundTime() { return s_backgroundTime; }
void AppDelegate::resetBackgroundTimeForTests() { s_backgroundTime = 0; }

void AppDelegate::prepareLaunch() {
  if (s_prepared != Prepared::kNothing) return;
  installHooksAndServices();
  const bool folderSettled = PackageManager::prepareInstance();
  s_prepared = Prepared::kHooksAndFolder;
  if (!folderSettled) {
    engine::logTag(kTag, "downloaded resources present: the scene waits for the version check");
    return;
  }
  setDesignSize();
  // A scene that cannot be built is left to the launch, which fails on it.
  if (!GameScene::getInstance()) return;
  loadTextsAndSettings();
  s_prepared = Prepared::kScene;
}

bool AppDelegate::applicationDidFinishLaunching() {
  AppInfo::getInstance()->gatherAppInfo();
  DataCryptoUtil::initialize();
  if (s_prepared == Prepared::kNothing) installHooksAndServices();
  PackageManager::getInstance();

  if (s_prepared != Prepared::kScene) setDesignSize();
  GameScene* scene = GameScene::getInstance();
  if (!scene) return false;
  scene->createAllCacheFolders();
  if (s_prepared != Prepared::kScene) loadTextsAndSettings();
  AsyncNotificationCenter::getInstance()->start();
  VidrelAssistant::sharedAssistant()->Pause();
  Director::getInstance()->runWithScene(scene);
  return true;
}

void AppDelegate::applicationDidReceiveMemoryWarning() { GameScene::getInstance()->onReceiveMemoryWarning(); }

void AppDelegate::applicationWillTerminate() { SettingCache::getInstance()->flush(); }

void AppDelegate::applicationDidEnterBackground() {
  Director::getInstance()->pause();
  SettingCache::getInstance()->flush();
  AssistCache::getInstance()->sync();
  SoundManager::getInstance()->pause();
  GetGameData()->activateLocalNotifications();
  s_backgroundTime = Clock::nowSeconds();
}

void AppDelegate::applicationWillEnterForeground() {
  // Without a background first there is no time away to replay.
  const int64_t elapsed = s_backgroundTime > 0 ? Clock::nowSeconds() - s_backgroundTime : -1;
  GameScene* scene = GameScene::getInstance();
  if (elapsed >= 0 && scene->isInGame()) {
    GetGameData()->updateData(static_cast<double>(elapsed));
    if (!GetGameData()->getTutorialData()->isInTutorial()) {
      NetManager* net = NetManager::getInstance();
      if (net->isSocketWorking()) {
        if (elapsed > kReRequestSeconds) {
          net->requestGiftList();
          net->requestMails();
          net->requestOpenServerActList();
          net->requestActList();
          net->requestGetQuestList();
          net->requestFriendList();
          net->requestTempFriendList();
        }
      } else if (!scene->isInBattle()) {
        net->requestTime();
      }
    }
  }
  Director::getInstance()->resume();
  SoundManager::getInstance()->resume();
  GetGameData()->deactivateLocalNotifications();
  NotificationCenter::getInstance()->postNotification("notify_appenter_foreground");
  VidrelAssistant::sharedAssistant()->Resume();
}

// For a host that loads the library itself before its VM exists: looked up by
// name, run on the host's own thread, joined before System.load.
extern "C" __attribute__((visibility("default"))) void zr_prepare_launch() { AppDelegate::prepareLaunch(); }

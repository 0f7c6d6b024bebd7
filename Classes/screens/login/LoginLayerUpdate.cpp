// The login screen's version check: the application update through the
// publisher SDK (ordinary or store-app saving update, with their download
// progress) and the resource packages through the package manager.
#include "app/AppInfo.h"
#include "app/DownloadTransfer.h"
#include "app/GameScene.h"
#include "app/PackageManager.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/VersionUtil.h"
#include "data/model/GameData.h"
#include "data/model/ResUpdateData.h"
#include "data/model/ResUpdateDataMgr.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Label.h"
#include "network/AccountUtil.h"
#include "network/NetManager.h"
#include "network/PassportSettings.h"
#include "platform/AppUtilJni.h"
#include "platform/PYLKManager.h"
#include "platform/PYLKSaveUpdateObserver.h"
#include "screens/login/LoginLayer.h"

using namespace engine;

namespace {
// The pointer comes straight from the localisation table; callers pass it on at once and do not
// keep it.
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// Until a package has stored a version of its own, the number built into the app is used, so a
// fresh install still has a starting point for the lookup.
int storedResourceVersion() {
  return UserDefault::getInstance()->getIntegerForKey(PackageManager::kVersionKey, GAME_RESOURCE_VERSION);
}

// A null button gives -1, which lets the dialog handlers compare tags without testing the pointer
// first.
int tagOf(Node* button) { return button ? button->getTag() : -1; }
}  // namespace

// The state is set before the request goes out, because onReceiveHttpCheckRes drops a reply that
// arrives in another state.
void LoginLayer::startCheckVersionUpdate() {
  PackageManager::getInstance()->check();
  setLoginState(kLoginStateCheckVersion);
  NetManager::getInstance()->requestResCheck(storedResourceVersion());
}

// A reply that is not a dictionary, has no "code" string, or carries a code other than "0" ends
// the check with a toast and returns to the platform choice. Otherwise the installed app version
// decides between the app update and the resource packages.
void LoginLayer::onReceiveHttpCheckRes(Ref* reply) {
  if (m_state != kLoginStateCheckVersion) return;
  auto* dict = dynamic_cast<Dictionary*>(reply);
  auto* code = dict ? dynamic_cast<String*>(dict->objectForKey(std::string("code"))) : nullptr;
  if (!code || code->getString() != "0") {
    toastKey("LOGIN_RES_UPDATE_ERROR");
    setLoginState(kLoginStateChoosePlatform);
    return;
  }
  const std::string installed = AppInfo::getInstance()->getBundleVersionName();
  const std::string latest = GetGameData()->getResUpdateDataMgr()->getLatestClientVersion();
  // 0 means the app is current, 1 an optional update, 2 a forced one. With 1.2 installed and 1.3
  // as the latest, compare is negative and isForceUpdate picks 1 or 2. The value stays in the
  // member because onReceivePYLKDownloadCheck needs it to choose a dialog.
  m_updateKind = 0;
  if (VersionUtil::compare(installed, latest) < 0) m_updateKind = VersionUtil::isForceUpdate(installed, latest) ? 2 : 1;
  if (m_updateKind != 0) {
    PYLKManager::getInstance()->checkAndroidAppUpdateInfo();
  } else {
    startCheckResUpdate();
  }
}

// text is shown as given, while ok and cancel are localisation keys that are looked up here. A
// null cancel leaves the second button's text empty, as the forced dialogs want. answer receives
// the pressed button.
void LoginLayer::showUpdateDialog(const char* text, int mode, const char* ok, const char* cancel,
                                  void (LoginLayer::*answer)(Node*, CommonPopUpView*)) {
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  dialog->setup(text, "", mode, this, popupselector(answer), true);
  dialog->setupButtonText(loc(ok), cancel ? loc(cancel) : "", "");
  dialog->showInParent(GameScene::getInstance()->getTopPopUpLayer(), 0);
}

void LoginLayer::onReceivePYLKDownloadCheck(Ref*) {
  const SaveUpdateInfo info = PYLKManager::getInstance()->getSaveUpdateObserver()->getSaveUpdateInfo();
  // Either size is enough: status 0 with newApkSize 0 and patchSize 4000 counts as available,
  // while a status other than 0 rules the update out whatever the sizes.
  const bool available = info.status == 0 && (info.newApkSize > 0 || info.patchSize > 0);
  if (m_updateKind == 1 && available) {
    showUpdateDialog(loc("normal_update_msg"), kAlertModeOkCancel, "button_update_app", "button_update_skip",
                     &LoginLayer::onAndroidVersionUpdatePopUpConfirm);
  } else if (m_updateKind == 2 && available) {
    showUpdateDialog(loc("force_update_msg"), kAlertModeOk, "button_update_app", nullptr,
                     &LoginLayer::onAndroidVersionUpdatePopUpConfirm);
  } else if (m_updateKind == 2) {
    // A forced update without a package cannot be downloaded here, so the login goes back to the
    // platform choice and the dialog's button leads to the store. The resource check is not
    // started, which keeps the old app from going further.
    setLoginState(kLoginStateChoosePlatform);
    showUpdateDialog(loc("force_update_msg"), kAlertModeOk, "button_update_app", nullptr,
                     &LoginLayer::onAndroidNoApkForceUpdateConfirm);
  } else {
    // Reached when an optional update has no package to offer: the login goes on with the
    // installed app.
    startCheckResUpdate();
  }
}

// An answer other than OK skips the app update and goes on to the resource packages. OK leads to a
// second dialog that asks which way to download.
void LoginLayer::onAndroidVersionUpdatePopUpConfirm(Node* button, CommonPopUpView*) {
  if (tagOf(button) != kButtonTagOk) {
    startCheckResUpdate();
    return;
  }
  const SaveUpdateInfo info = PYLKManager::getInstance()->getSaveUpdateObserver()->getSaveUpdateInfo();
  // The message gets the difference between the full package and the patch: 50,000,000 less
  // 8,000,000 gives 42,000,000.
  const std::string text = DialogText::format("save_update_msg", static_cast<long>(info.newApkSize - info.patchSize));
  showUpdateDialog(text.c_str(), kAlertModeOkCancel, "button_update_save", "button_update_normal",
                   &LoginLayer::onAndroidChooseVersionUpdateMethodConfirm);
}

// Both answers start a download: OK the saving update, the other button the ordinary one.
// m_ordinaryUpdate records the choice, since the two ways report their end with different state
// codes in onReceivePYLKDownloadAppStateChange.
void LoginLayer::onAndroidChooseVersionUpdateMethodConfirm(Node* button, CommonPopUpView*) {
  PYLKManager* sdk = PYLKManager::getInstance();
  if (tagOf(button) != kButtonTagOk) {
    sdk->startAndroidNormalUpdate();
    m_ordinaryUpdate = true;
    setLoginState(kLoginStateDownloadApp);
    return;
  }
  sdk->startAndroidSaveUpdate();
  m_ordinaryUpdate = false;
  // Without the store app on the device the screen begins in the store-app download state; with
  // it, directly in the app download state.
  setLoginState(sdk->isZEBInstalled() ? kLoginStateDownloadApp : kLoginStateDownloadStoreApp);
}

void LoginLayer::onAndroidNoApkForceUpdateConfirm(Node* button, CommonPopUpView*) {
  if (tagOf(button) == kButtonTagOk) showDetailInAllStoreJNI();
}

// Sizes are shown in thousands and the bar in percent: 2,500,000 of 10,000,000 gives 2500, 10000
// and 25. A total of 0, when the size is not known yet, gives 0 percent instead of a division by
// zero.
void LoginLayer::showDownloadProgress(const char* key, long received, long total) {
  const long shownTotal = total == 0 ? 1 : total;
  showStatus(DialogText::format(key, received / 1000, shownTotal / 1000));
  showProgress(total > 0 ? static_cast<int>(received * 100 / total) : 0);
  m_barBg->setVisible(true);
}

void LoginLayer::onReceivePYLKDownloadAppProgress(Ref*) {
  // Progress events set the state themselves, so the screen moves over from the store-app download
  // once the app's own download reports.
  setLoginState(kLoginStateDownloadApp);
  const DownloadProgress p = PYLKManager::getInstance()->getSaveUpdateObserver()->getDownloadAppProgress();
  showDownloadProgress("DownloadAppInProgress", p.received, p.total);
}

void LoginLayer::onReceivePYLKDownloadZEBProgress(Ref*) {
  setLoginState(kLoginStateDownloadStoreApp);
  const DownloadProgress p = PYLKManager::getInstance()->getSaveUpdateObserver()->getDownloadZEBProgress();
  showDownloadProgress("DownloadZEBInProgress", p.received, p.total);
}

void LoginLayer::onReceivePYLKDownloadAppStateChange(Ref*) {
  const DownloadState s = PYLKManager::getInstance()->getSaveUpdateObserver()->getDownloadAppState();
  // The codes depend on the chosen way: an ordinary update is done at 0 and failed at 2, a saving
  // update is done at 4 and failed at 5 or 6. Other codes are passed over, so a 4 during an
  // ordinary update changes nothing.
  const bool done = m_ordinaryUpdate ? s.state == 0 : s.state == 4;
  const bool failed = m_ordinaryUpdate ? s.state == 2 : (s.state == 5 || s.state == 6);
  if (done) {
    startCheckResUpdate();
  } else if (failed) {
    toast(s.errorMsg);
    setLoginState(kLoginStateChoosePlatform);
  }
}

void LoginLayer::onReceivePYLKDownloadZEBStateChange(Ref*) {
  const DownloadState s = PYLKManager::getInstance()->getSaveUpdateObserver()->getDownloadZEBState();
  // A finished store-app download leads back to the platform choice without a message, unlike a
  // failed one, which shows the SDK's error text first.
  if (s.state == 4) {
    setLoginState(kLoginStateChoosePlatform);
  } else if (s.state == 5 || s.state == 6) {
    toast(s.errorMsg);
    setLoginState(kLoginStateChoosePlatform);
  }
}

// ---------------------------------------------------------------------------
// Resource packages

void LoginLayer::startCheckResUpdate() { checkNewResPackage(); }

// Handles one package per call. The stored version selects the next package, and onSuccess calls
// this again to look up whatever version is stored by then. The chain ends when no entry exists
// for the stored version, and the login then moves on to the server choice.
void LoginLayer::checkNewResPackage() {
  ResUpdateData* next = GetGameData()->getResUpdateDataMgr()->getData(storedResourceVersion());
  if (next) {
    setLoginState(kLoginStateDownloadRes);
    PackageManager* packages = PackageManager::getInstance();
    packages->setDelegate(this);
    Package package;
    package.url = next->getUrl();
    package.md5 = next->getMD5();
    package.fileName = next->getFilename();
    package.versionCode = next->getVersion();
    packages->setCurrentPackage(package);
    // The packages come from the passport service: the same authorities vouch for it.
    DownloadTransfer::setCaFile(PassportSettings::getCAFile());
    // Delegate, package and CA file must be in place before this call, as it begins the transfer
    // that uses them.
    packages->update();
    return;
  }
  // The basic data is loaded again once no package is left, before the server list is refreshed
  // from it.
  GameScene::getInstance()->reloadBasicData();
  setLoginState(kLoginStateSelectServer);
  refreshServersData();
  refreshServersUI();
  if (AccountUtil::getInstance()->isNewUser()) requestServerList();
}

void LoginLayer::onProgress(int64_t percent, int64_t downloaded, int64_t total) {
  // Progress that arrives after the screen has left the download state must not bring the bar
  // back.
  if (m_state != kLoginStateDownloadRes) return;
  showStatus(DialogText::format("LOGIN_RES_UPDATE_PROGRESS", static_cast<long>(downloaded / 1000),
                                static_cast<long>(total / 1000)));
  showProgress(static_cast<int>(percent));
  m_barBg->setVisible(true);
}

void LoginLayer::onSuccess() {
  if (m_state == kLoginStateDownloadRes) checkNewResPackage();
}

// The error kinds are not told apart: each one returns the screen to its initial state with the
// same message.
void LoginLayer::onError(PackageManager::ErrorCode) {
  if (m_state != kLoginStateDownloadRes) return;
  setLoginState(kLoginStateInit);
  toastKey("LOGIN_RES_UPDATE_ERROR");
}

// The login screen: building, entering, the states and their panels, the
// resets, the messenger buttons and the SDK's login answer.
#include "screens/login/LoginLayer.h"
#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"

#include <vector>

#include "app/AssistCache.h"
#include "app/GameScene.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/AppInfo.h"
#include "app/widgets/CombatValuePanel.h"
#include "data/model/GameData.h"
#include "data/model/ResUpdateDataMgr.h"
#include "data/model/Servers.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/String.h"
#include "data/model/ServerData.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "network/AccountUtil.h"
#include "network/NetManager.h"
#include "network/PassportSettings.h"
#include "platform/NativeUIManager.h"
#include "platform/PYLKManager.h"
#include "engine/UserDefault.h"
#include "app/UserSetting.h"
#include "engine/ui/TouchGroup.h"
#include "platform/PYLKSaveUpdateObserver.h"
#include "screens/login/LoginAccountLayer.h"
#include "screens/login/LoginServerCell.h"
#include "screens/login/TutorialLayer.h"

using namespace engine;

namespace {
// Builds the login screen from its layout and runs it as a state machine held in m_state.
// setLoginState stores a new state and updateLoginState applies it: panels, status text, resets
// and the touch block. Entering the screen goes through resetToInitState, which schedules a silent
// messenger login; its result leads to the platform panel or, by way of onPYLKLoginFinish, to the
// version check. Answers from the SDK, the passport and the servers come in as notifications
// registered in addNotificationListener, so a handler has to weigh the current state before
// acting. The resets wipe session data and the choices of the last login attempt.
constexpr const char* kBgm = "sound/music/bgm_main.mp3";

const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// Visibility and the enabled flag move together, so a hidden panel is disabled as well. A null
// panel is skipped.
void showPanel(ui::Widget* panel, bool on) {
  if (!panel) return;
  panel->setVisible(on);
  panel->setEnabled(on);
}
}  // namespace

// Gives back the references held by this screen: the list retained in init and the two servers
// retained by replace(). The delegate is cleared only while it still points here, so a delegate
// set by someone else survives and the package manager keeps no pointer to a destroyed screen.
LoginLayer::~LoginLayer() {
  safeRelease(m_curServer);
  safeRelease(m_recentServer);
  safeRelease(m_servers);
  if (PackageManager::getInstance()->getDelegate() == this) PackageManager::getInstance()->setDelegate(nullptr);
}

// Fails when the layout or a widget the state machine depends on is absent. Decorative or optional
// widgets are tested one by one and skipped when they are not in the layout.
bool LoginLayer::init() {
  if (!BaseLayer::init() || !loadLayout("LoginView")) return false;
  m_servers = Array::create();
  // The list outlives this call, so it needs its own reference; the destructor releases it.
  m_servers->retain();
  m_bg = getWidgetByName("bg");
  m_loginPanel = getWidgetByName("login_panel");
  m_serverPanel = getWidgetByName("server_panel");
  m_downloadPanel = getWidgetByName("download_panel");
  if (!m_bg || !m_loginPanel || !m_serverPanel || !m_downloadPanel) return false;
  m_bg->setVisible(false);

  // The tag carries the platform number. One handler serves both buttons and passes the tag
  // straight to the SDK login, so another messenger needs a table row and a widget, not a handler.
  const std::pair<const char*, int> messengers[] = {{"lumo_btn", kLoginPlatformLumo}, {"pemba_btn", kLoginPlatformPemba}};
  for (const auto& [name, tag] : messengers) {
    if (ui::Widget* button = getWidgetByName(name)) {
      button->setTouchEnabled(true);
      button->setTag(tag);
      button->addTouchEventListener(this, ui::toucheventselector(&LoginLayer::onPYLKBtnsTouched));
    }
  }
  if (ui::Widget* guest = getWidgetByName("guest_btn")) {
    guest->setVisible(false);
    guest->setTouchEnabled(false);
  }
  if (auto* version = getWidget<ui::Label>("version_label")) {
    UIUtil::setUILabelBasicAttr(version, "Arial Black.ttf", 20, Color3B(255, 255, 255));
    UIUtil::setUILabelStroke(version, Color3B(0, 0, 0), 3);
    version->setText(StringUtil::stringWithFormat("v%s", AppInfo::getInstance()->getBundleVersionName().c_str()));
  }
  if (ui::Widget* back = getWidgetByName("back_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&LoginLayer::onBackBtnTouched));
  }
  m_curServerBar = getWidgetByName("servers_cur_bg");
  if (m_curServerBar) {
    m_curServerBar->setTouchEnabled(true);
    m_curServerBar->addTouchEventListener(this, ui::toucheventselector(&LoginLayer::onSelectServerBgTouched));
  }
  m_curServerState = getWidget<ui::ImageView>("server_cur_state_img");
  m_curServerName = getWidget<ui::Label>("server_cur_name");
  if (m_curServerName) {
    UIUtil::setUILabelBasicAttr(m_curServerName, "hanti.ttf", 24, Color3B(96, 255, 24));
    UIUtil::setUILabelShadow(m_curServerName, Size(1, -1));
  }
  if (ui::Widget* press = getWidgetByName("press_to_login")) {
    press->setTouchEnabled(true);
    press->addTouchEventListener(this, ui::toucheventselector(&LoginLayer::onLoginLabelTouched));
  }
  if (auto* pressLabel = getWidget<ui::Label>("press_to_login_label")) {
    UIUtil::setUILabelBasicAttr(pressLabel, "Arial Black.ttf", 28, Color3B(255, 255, 255));
    UIUtil::setUILabelBoldStroke(pressLabel, Color3B(0, 0, 0), 3, 1);
    pressLabel->setText(loc("PRESS_TO_LOGIN"));
    pressLabel->runAction(RepeatForever::create(Sequence::create({FadeOut::create(1), FadeIn::create(1)})));
  }
  if (auto* select = getWidget<ui::Label>("select_server")) select->setText(loc("PRESS_TO_SELECT_SERVER"));
  m_listBg = getWidgetByName("servers_list_bg");
  m_listHolder = getWidgetByName("server_list_cur");
  // This row shows the recent server and sits outside the table. It is created with 0, while
  // tableCellAtIndex creates its rows with 1.
  m_recentRow = LoginServerCell::create(0);
  if (m_recentRow && m_listHolder) {
    m_recentRow->setLoginLayer(this);
    m_listHolder->addChild(m_recentRow);
  }
  if (ui::Widget* list = getWidgetByName("server_list")) {
    // The screen is both data source and delegate of the table; the rows come from m_servers.
    m_table = TableView::create(this, list->getSize());
    m_table->setDirection(ScrollViewDirection::Vertical);
    m_table->setDelegate(this);
    list->addChild(m_table);
  }
  m_bar = getWidget<ui::LoadingBar>("bar");
  m_barBg = getWidgetByName("barbg");
  m_status = getWidget<ui::Label>("download_status_label");
  if (m_status) UIUtil::setUILabelBasicAttr(m_status, "Arial Black.ttf", 22, Color3B(255, 255, 255));
  // Later methods use these pointers without a null test, so init has to fail if one is absent.
  // m_curServerState is not in the list because refreshServersUI tests it before use.
  return m_curServerBar && m_curServerName && m_listBg && m_table && m_bar && m_barBg && m_status && m_recentRow;
}

// The same key is used by updateLoginState when it blocks and releases touches during a wait.
void LoginLayer::registerTouchProtects() { m_touchProtectKeys.push_back(kTouchProtectKey); }

void LoginLayer::onEnter() {
  BaseLayer::onEnter();
  m_sdkWait = 0;
  loadAnimation();
  AssistCache::getInstance()->reset();
  if (UserSetting* setting = SettingCache::getInstance()->getUserSetting()) setting->reset();
  SoundManager::getInstance()->playBGM(kBgm);
  // Assigned directly because setLoginState returns early when the state is unchanged, as it is on
  // a first visit. The panels are therefore hidden by hand and resetToInitState is called
  // explicitly below.
  m_state = kLoginStateInit;
  m_noticeShown = false;
  showPanel(m_loginPanel, false);
  showPanel(m_serverPanel, false);
  showPanel(m_downloadPanel, false);
  resetToInitState();
}

// The delayed automatic login is unscheduled first, so it cannot fire on a screen that has been
// left. The base class exits last, after this screen's own teardown.
void LoginLayer::onExit() {
  unscheduleAllSelectors();
  unloadAnimation();
  if (PackageManager::getInstance()->getDelegate() == this) PackageManager::getInstance()->setDelegate(nullptr);
  BaseLayer::onExit();
}

// The login animation loops behind the panels, made once per visit.
void LoginLayer::loadAnimation() {
  // A set pointer means the animation is already running. The panel's parent is needed as well,
  // since the animation is added as a sibling of the panel.
  if (m_loginAni || !m_loginPanel || !m_loginPanel->getParent()) return;
  m_loginAni = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kLoginAnimationFile,
                                                                                              nullptr);
  if (!m_loginAni) return;
  Node* parent = m_loginPanel->getParent();
  // The screen centre is converted into the parent's coordinates, because setPosition works in
  // those. The order -1 below draws the animation under siblings of order 0 and up.
  m_loginAni->setPosition(parent->convertToNodeSpace(UIUtil::getScreenCenter()));
  parent->addChild(m_loginAni, -1);
  m_loginAni->playAniByName("uidl_all", true);
}

void LoginLayer::unloadAnimation() {
  if (!m_loginAni) return;
  // The parent holds the instance, so it is stopped and detached before the manager is asked to
  // drop unused characters. Nulling the pointer lets loadAnimation build a new one on the next
  // visit.
  m_loginAni->forceStop();
  m_loginAni->removeFromParentAndCleanup(true);
  m_loginAni = nullptr;
  zr::animation::ZRCharactorManager::SharedCharactorManager()->removeUnusedCharactor();
}

// Limits the wait for the SDK's answer. Time adds up only while authorizing; with a dt of 0.5 the
// limit of 20 seconds is reached on the 40th call, and the player is sent back to the platform
// panel with a message.
void LoginLayer::update(float dt) {
  if (m_state != kLoginStateSdkAuthorizing) return;
  m_sdkWait += dt;
  if (m_sdkWait < kSdkWaitSeconds) return;
  m_sdkWait = 0;
  setLoginState(kLoginStateChoosePlatform);
  toastKey("pylk_outh_fail");
}

void LoginLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* c = NotificationCenter::getInstance();
  // Adapts a member function to the observer callback, so each route or event name below maps to
  // one handler taking the posted object.
  auto on = [this, c](const char* name, void (LoginLayer::*fn)(Ref*)) {
    c->addObserver(this, [this, fn](Ref* o) { (this->*fn)(o); }, name);
  };
  on("gamelogic.enterHandler.enterServer", &LoginLayer::onReceiveEnterLogicServer);
  on("notify_gate_success", &LoginLayer::onReceiveGateSuccess);
  on("notify_gate_fail", &LoginLayer::onReceiveGateFail);
  on("notify_connector_success", &LoginLayer::onReceiveConnectorSuccess);
  on("notify_connector_fail", &LoginLayer::onReceiveConnectorFail);
  on("gate.gateHandler.queryEntry", &LoginLayer::onReceiveEnterGate);
  on("connector.entryHandler.entry", &LoginLayer::onReceiveEnterConnector);
  on("connector.entryHandler.LumoEntry", &LoginLayer::onReceiveEnterLumoConnector);
  // Three passport calls share one handler. The path is bound into each callback so the handler
  // can compare it with m_pendingPassport; the captured pointers refer to string literals and stay
  // valid after the loop.
  for (const char* path : {"/user/register", "/user/Lumo/login", "/user/login"}) {
    c->addObserver(this, [this, path](Ref* o) { onReceivePassportLogin(path, o); }, path);
  }
  on("/server/list", &LoginLayer::onReceiveServerList);
  on("/config/list", &LoginLayer::onReceiveHttpCheckRes);
  on("onKick", &LoginLayer::onReceiveKick);
  on("timeout", &LoginLayer::onReceiveTimeout);
  on(PYLKSaveUpdateObserver::kAppProgress, &LoginLayer::onReceivePYLKDownloadAppProgress);
  on(PYLKSaveUpdateObserver::kAppState, &LoginLayer::onReceivePYLKDownloadAppStateChange);
  on(PYLKSaveUpdateObserver::kZebProgress, &LoginLayer::onReceivePYLKDownloadZEBProgress);
  on(PYLKSaveUpdateObserver::kZebState, &LoginLayer::onReceivePYLKDownloadZEBStateChange);
  on(PYLKSaveUpdateObserver::kCheckUpdate, &LoginLayer::onReceivePYLKDownloadCheck);
  on(PYLKManager::kLoginFinish, &LoginLayer::onPYLKLoginFinish);
}

// ---------------------------------------------------------------------------
// States

void LoginLayer::setLoginState(int state) {
  // Setting the current state again does nothing, so the entry work of a state is not repeated.
  // The new value is stored before updateLoginState runs, because the methods it calls read
  // m_state.
  if (state == m_state) return;
  m_state = state;
  updateLoginState();
}

void LoginLayer::applyStatePanels() {
  // A range test that relies on the order of the LoginState values: a state inserted between these
  // two would show the download panel too.
  const bool download = m_state >= kLoginStateCheckVersion && m_state <= kLoginStateDownloadRes;
  showPanel(m_loginPanel, m_state == kLoginStateChoosePlatform);
  showPanel(m_serverPanel, m_state == kLoginStateSelectServer);
  showPanel(m_downloadPanel, download);
  const char* status = nullptr;
  switch (m_state) {
    case kLoginStateSdkAuthorizing:
    case kLoginStateLoggingIn: status = "LOADING"; break;
    case kLoginStateCheckVersion:
    case kLoginStateResReserved:
    case kLoginStateDownloadRes: status = "LOGIN_CHECK_RES_UPDATE"; break;
    case kLoginStateDownloadStoreApp: status = "DownloadZEBStart"; break;
    case kLoginStateDownloadApp: status = "DownloadAppStart"; break;
    default: break;
  }
  // States without a text above leave status null, which hides the label instead of keeping the
  // previous message.
  m_status->setVisible(status != nullptr);
  if (status) m_status->setText(loc(status));
}

void LoginLayer::updateLoginState() {
  applyStatePanels();
  switch (m_state) {
    case kLoginStateInit: resetToInitState(); break;
    // Returning to the platform choice forgets the platform, the servers and a passport reply
    // still awaited.
    case kLoginStateChoosePlatform: resetLoginData(); break;
    case kLoginStateSdkAuthorizing: m_sdkWait = 0; break;
    case kLoginStateCheckVersion:
    case kLoginStateDownloadStoreApp:
    case kLoginStateDownloadApp:
    case kLoginStateResReserved:
    case kLoginStateDownloadRes:
      showProgress(0);
      m_barBg->setVisible(false);
      break;
    case kLoginStateSelectServer:
      // Reached after the download states and also when a login attempt falls back to the server
      // choice, so the network is reset first. m_state has already changed, and handlers that
      // require the logging-in state ignore whatever the reset triggers.
      NetManager::getInstance()->reset();
      refreshServersUI();
      // Shown once per visit; onEnter and the back button clear the flag so it can appear again.
      if (!m_noticeShown) {
        m_noticeShown = true;
        NativeUIManager::getInstance()->showStartNotice(
            UserDefault::getInstance()->getStringForKey(kNoticeUrlKey, kDefaultNoticeUrl));
      }
      break;
    default: break;
  }
  // Runs after the switch, so each state change ends with the server list closed, even if
  // refreshServersUI has just handled it as open.
  hideServerList();
  GameScene* scene = GameScene::getInstance();
  if (m_state == kLoginStateSdkAuthorizing || m_state == kLoginStateLoggingIn) {
    // The block is taken once for both waiting states. Going from authorizing to logging in finds
    // the count above 0 and adds no second hold.
    if (scene->touchProtectionCount(kTouchProtectKey) == 0) {
      scene->enableTouchProtection(kTouchProtectKey);
      scene->showProcessIcon(kTouchProtectKey);
    }
  } else {
    scene->releaseTouchProtection(kTouchProtectKey);
    scene->hideProcessIcon(kTouchProtectKey);
  }
}

void LoginLayer::showStatus(const std::string& text) {
  m_status->setVisible(true);
  m_status->setText(text);
}

// Clamps to the bar's range: -5 gives 0, 37 stays 37 and 140 gives 100.
void LoginLayer::showProgress(int percent) { m_bar->setPercent(percent < 0 ? 0 : percent > 100 ? 100 : percent); }

void LoginLayer::toast(const std::string& text) { GameScene::getInstance()->showMsg(text); }
void LoginLayer::toastKey(const char* key) { toast(loc(key)); }

// Turns a failed reply into a message. A code of 17 looks up MSGCODE17; a reply without a code
// falls back to codeMsg and then to the common failure text. A reply that is no dictionary shows
// nothing.
void LoginLayer::showLoginMsgError(Ref* reply) {
  auto* dict = dynamic_cast<Dictionary*>(reply);
  if (!dict) return;
  auto* code = dynamic_cast<String*>(dict->objectForKey(std::string("code")));
  auto* codeMsg = dynamic_cast<String*>(dict->objectForKey(std::string("codeMsg")));
  std::string text;
  if (code) {
    const std::string key = "MSGCODE" + std::to_string(code->intValue());
    text = loc(key.c_str());
    // A lookup that returns the key itself counts as having no text, so the server's own codeMsg
    // is preferred when there is one.
    if (text == key && codeMsg) text = codeMsg->getString();
  } else {
    text = codeMsg ? codeMsg->getString() : std::string(loc("LOGIN_FAIL_COMMON"));
  }
  toast(text);
}

// ---------------------------------------------------------------------------
// Resets

void LoginLayer::resetToInitState() {
  // Runs with m_state already at the initial state, so handlers waiting for a login answer ignore
  // replies set off by the resets below.
  PYLKManager::getInstance()->reset();
  GameScene::getInstance()->resetDisconnect();
  resetAllDataAndUI();
  resetLoginData();
  m_sdkWait = 0;
  m_updateKind = 0;
  m_ordinaryUpdate = false;
  // Dropping an earlier schedule leaves one pending attempt with a full delay: a second reset 0.1
  // seconds after the first makes the login start at 0.25, not at 0.15.
  unschedule(scheduleSelector(&LoginLayer::tryLoginWithLocalInfo));
  scheduleOnce(scheduleSelector(&LoginLayer::tryLoginWithLocalInfo), kAutoLoginDelay);
}

// Clears what a whole session leaves behind: requests, cached data, dialogs, tutorial and game
// data. resetLoginData covers just the choices of one login attempt and is also used alone when
// the platform is chosen again.
void LoginLayer::resetAllDataAndUI() {
  GameScene* scene = GameScene::getInstance();
  // Back at the start of a login the old session is over: pending requests
  // get their time-out reply now, none lands on this screen later.
  NetManager::getInstance()->reset();
  scene->clearCachedData();
  if (Node* dialogs = scene->getPopUpLayer()) {
    auto* group = dynamic_cast<ui::TouchGroup*>(dialogs);
    if (group) group->clear();
    // The dialogs go; the layer's own root widget stays.
    for (Node* child : std::vector<Node*>(dialogs->getChildren())) {
      // The loop walks a copy of the child list because removal changes the live one. If the layer
      // is no TouchGroup there is no root widget to spare and all children go.
      if (!group || child != group->getRootWidget()) child->removeFromParentAndCleanup(true);
    }
  }
  if (auto* tutorial = dynamic_cast<TutorialLayer*>(scene->getTutorialLayer())) {
    tutorial->deactivate();
    tutorial->resetAllData();
  }
  scene->setLastGameState(kGameStateNone, 0);
  for (Node* child : std::vector<Node*>(getChildren())) {
    if (dynamic_cast<LoginAccountLayer*>(child)) child->removeFromParentAndCleanup(true);
  }
  UIDataSharer::getInstance()->resetAll();
  GetGameData()->reset();
  if (CombatValuePanel* panel = scene->getCombatValuePanelIfBuilt()) panel->reset();
  hideServerList();
}

void LoginLayer::resetLoginData() {
  safeRelease(m_curServer);
  safeRelease(m_recentServer);
  // Without this, picking the same platform again would return early from setPlatform and skip its
  // check of the stored account.
  m_platform = kLoginPlatformNone;
  m_servers->removeAllObjects();
  GetGameData()->getServers()->reset();
  GetGameData()->getResUpdateDataMgr()->reset();
  // Lets the next touch on the server bar request the list again.
  m_serverListRequested = false;
  m_updateKind = 0;
  m_ordinaryUpdate = false;
  // Whatever the passport still answers belongs to a login given up.
  m_pendingPassport.clear();
  NetManager::getInstance()->cancelPassportRequests();
}

// ---------------------------------------------------------------------------
// Messenger login

void LoginLayer::tryLoginWithLocalInfo(float) {
  // True means the SDK has taken up the stored login and the screen waits for onPYLKLoginFinish;
  // otherwise the player picks a messenger.
  setLoginState(PYLKManager::getInstance()->loginWithLocalInfo() ? kLoginStateSdkAuthorizing
                                                                 : kLoginStateChoosePlatform);
}

void LoginLayer::onPYLKBtnsTouched(Ref* sender, ui::TouchEventType type) {
  // Only a finished touch in the choosing state counts. Once the login starts the state changes,
  // so a second tap is ignored.
  if (type != ui::TOUCH_EVENT_ENDED || m_state != kLoginStateChoosePlatform) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  auto* button = dynamic_cast<Node*>(sender);
  if (button && PYLKManager::getInstance()->login(button->getTag())) setLoginState(kLoginStateSdkAuthorizing);
}

void LoginLayer::onPYLKLoginFinish(Ref*) {
  // An order test, not an equality test: an answer in a lower state is still accepted, while one
  // arriving after the login has moved on is dropped.
  if (m_state > kLoginStateSdkAuthorizing) return;
  PYLKManager* sdk = PYLKManager::getInstance();
  if (!sdk->isLogin()) {
    setLoginState(kLoginStateChoosePlatform);
    return;
  }
  // The passport address depends on the SDK's platform, so it is set before the version check
  // begins.
  refreshPassportUrl();
  setPlatform(sdk->getPlatform());
  startCheckVersionUpdate();
}

void LoginLayer::refreshPassportUrl() {
  NetManager::getInstance()->setPassportUrl(PassportSettings::getPassportUrl(PYLKManager::getInstance()->getPlatform()));
}

// A stored account made on another platform is reset, while a matching one keeps its server for
// storedServer and loginGameServerZRPlatform.
void LoginLayer::setPlatform(int platform) {
  if (platform == m_platform) return;
  m_platform = platform;
  AccountUtil* account = AccountUtil::getInstance();
  if (!account->isNewUser() && account->getPlatform() != platform) account->reset();
}

void LoginLayer::onBackBtnTouched(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  PYLKManager::getInstance()->logout();
  AccountUtil::getInstance()->reset();
  // Entering this state runs resetLoginData, which also cancels an open passport request. The SDK
  // logout and the account reset come first, so the panel opens with the old login already
  // dropped.
  setLoginState(kLoginStateChoosePlatform);
  m_noticeShown = false;
}

// LoginLayer: the login screen and its state machine (LoginState): the
// messenger login through the publisher SDK or the own account, the version
// check, the application or resource-package update, the server choice, the
// passport login, gate, connector and logic-server entry, the per-user
// caches and the first game screen. Every step answers through a
// notification; an answer that arrives in a state that does not wait for it
// is ignored.
#pragma once
#include <string>

#include "app/BaseLayer.h"
#include "app/PackageManager.h"
#include "engine/TableView.h"
#include "screens/login/LoginState.h"

namespace engine {
namespace ui {
class Button;
class Label;
class LoadingBar;
class ImageView;
class Layout;
}  // namespace ui
}  // namespace engine

namespace zr::animation {
class ZRCharaInst;
}

class CommonPopUpView;
class LoginServerCell;
class ServerData;

class LoginLayer : public BaseLayer,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate,
                   public PackageManagerDelegateProtocol {
 public:
  static constexpr const char* kTouchProtectKey = "login_state_touch_protect";
  static constexpr const char* kLoginAnimationFile = "animation/uidl.chr";
  static constexpr float kSdkWaitSeconds = 20.0f;
  static constexpr float kAutoLoginDelay = 0.15f;
  static constexpr int kCellTag = 39475682;
  // Settings: the start-notice page and (LoginAccountLayer) the support address.
  static constexpr const char* kNoticeUrlKey = "zr-start-notice-url";
  static constexpr const char* kDefaultNoticeUrl = "https://notice.zr.invalid/start";

  ZR_SCREEN_CREATE_FUNC(LoginLayer)
  ~LoginLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;
  void registerTouchProtects() override;

  void setLoginState(int state);
  zr::animation::ZRCharaInst* getLoginAnimation() const { return m_loginAni; }
  int getLoginState() const { return m_state; }
  int getPlatform() const { return m_platform; }
  int getUpdateKind() const { return m_updateKind; }
  ServerData* getCurServer() const { return m_curServer; }
  ServerData* getRecentServer() const { return m_recentServer; }
  engine::Array* getServerArray() const { return m_servers; }
  bool isServerListRequested() const { return m_serverListRequested; }
  bool isServerListShown() const;
  engine::TableView* getServerTable() const { return m_table; }

  void selectCurServer(ServerData* server);
  // The login platform; a stored account of another platform is cleared.
  // With the own platform (1000) and the version check started, this is the
  // own device account's way in (the platform panel offers messengers only).
  void setPlatform(int platform);
  void startCheckVersionUpdate();
  void loginWithEmailAndPwd(const std::string& email, const std::string& password);
  // Higher state first, then lower id: the order of the server list.
  static bool sorter_servers(const ServerData* a, const ServerData* b);

  // Table view.
  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  // Package manager.
  void onError(PackageManager::ErrorCode code) override;
  void onProgress(int64_t percent, int64_t downloaded, int64_t total) override;
  void onSuccess() override;

  // Touch handlers.
  void onPYLKBtnsTouched(engine::Ref* sender, engine::ui::TouchEventType type);
  void onBackBtnTouched(engine::Ref* sender, engine::ui::TouchEventType type);
  void onSelectServerBgTouched(engine::Ref* sender, engine::ui::TouchEventType type);
  void onLoginLabelTouched(engine::Ref* sender, engine::ui::TouchEventType type);

  // Dialog answers.
  void onAndroidVersionUpdatePopUpConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onAndroidChooseVersionUpdateMethodConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onAndroidNoApkForceUpdateConfirm(engine::Node* button, CommonPopUpView* dialog);

 private:
  void updateLoginState();
  void applyStatePanels();
  void resetToInitState();
  void resetAllDataAndUI();
  void resetLoginData();
  void tryLoginWithLocalInfo(float dt);
  void refreshPassportUrl();
  void loadAnimation();
  void unloadAnimation();
  void showStatus(const std::string& text);
  void showProgress(int percent);
  void toast(const std::string& text);
  void toastKey(const char* key);
  void showLoginMsgError(engine::Ref* reply);

  // Version and updates (LoginLayerUpdate.cpp).
  void startCheckResUpdate();
  void checkNewResPackage();
  void showUpdateDialog(const char* key, int mode, const char* ok, const char* cancel,
                        void (LoginLayer::*answer)(engine::Node*, CommonPopUpView*));
  void onReceiveHttpCheckRes(engine::Ref* reply);
  void onReceivePYLKDownloadCheck(engine::Ref*);
  void onReceivePYLKDownloadAppProgress(engine::Ref*);
  void onReceivePYLKDownloadZEBProgress(engine::Ref*);
  void onReceivePYLKDownloadAppStateChange(engine::Ref*);
  void onReceivePYLKDownloadZEBStateChange(engine::Ref*);
  void showDownloadProgress(const char* key, long received, long total);

  // Servers and the login road (LoginLayerServers.cpp).
  void refreshServersData();
  void refreshServersUI();
  void showServerList();
  void hideServerList();
  void requestServerList();
  void loginGameServerVarnelPlatform();
  void loginGameServerZRPlatform();
  void registerIntoServer(int serverId);
  void sendPassportLogin(const char* path);
  bool acceptPassportReply(const char* path);
  void onReceiveServerList(engine::Ref* reply);
  void onReceivePassportLogin(const char* path, engine::Ref* reply);
  void onReceiveGateSuccess(engine::Ref*);
  void onReceiveGateFail(engine::Ref*);
  void onReceiveEnterGate(engine::Ref* reply);
  void onReceiveConnectorSuccess(engine::Ref*);
  void onReceiveConnectorFail(engine::Ref*);
  void onReceiveEnterConnector(engine::Ref* reply);
  void onReceiveEnterLumoConnector(engine::Ref* reply);
  void onReceiveEnterLogicServer(engine::Ref* reply);
  void onReceiveKick(engine::Ref*);
  void onReceiveTimeout(engine::Ref*);
  void onPYLKLoginFinish(engine::Ref*);
  void failLogin(int state, const char* key);
  void enterFirstScreen();

  int m_state = kLoginStateInit;
  int m_platform = kLoginPlatformNone;
  ServerData* m_curServer = nullptr;
  ServerData* m_recentServer = nullptr;
  engine::Array* m_servers = nullptr;
  bool m_serverListRequested = false;
  bool m_noticeShown = false;
  float m_sdkWait = 0;
  int m_updateKind = 0;
  bool m_ordinaryUpdate = false;
  // The passport path whose reply the screen waits for (empty: none); any
  // other passport login reply is stale.
  std::string m_pendingPassport;

  engine::ui::Widget* m_bg = nullptr;
  engine::ui::Widget* m_loginPanel = nullptr;
  zr::animation::ZRCharaInst* m_loginAni = nullptr;  // held by its parent while shown
  engine::ui::Widget* m_serverPanel = nullptr;
  engine::ui::Widget* m_downloadPanel = nullptr;
  engine::ui::Widget* m_curServerBar = nullptr;
  engine::ui::ImageView* m_curServerState = nullptr;
  engine::ui::Label* m_curServerName = nullptr;
  engine::ui::Widget* m_listBg = nullptr;
  engine::ui::Widget* m_listHolder = nullptr;
  engine::ui::LoadingBar* m_bar = nullptr;
  engine::ui::Widget* m_barBg = nullptr;
  engine::ui::Label* m_status = nullptr;
  LoginServerCell* m_recentRow = nullptr;
  engine::TableView* m_table = nullptr;
};

// GameScene: the one scene that runs for the whole process. It makes every
// screen by its state number and every dialog by its type number (both
// cached), swaps screens behind a short black fade, keeps the overlay layers
// above the screen (dialogs, tutorial, toasts, top dialogs, the cover with the
// busy icon, the touch shield) and runs the game's main loop in its update.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "app/GameState.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/ScreenHost.h"
#include "engine/Scene.h"
#include "engine/TouchDelegate.h"

namespace engine {
class Dictionary;
class LabelTTF;
class Layer;
class LayerColor;
class Ref;
class Sprite;
class String;
namespace ui {
class Layout;
class TouchGroup;
class Widget;
}  // namespace ui
}  // namespace engine

class BaseLayer;
class CardData;
class CombatValuePanel;
class FriendData;
class GetQuestRewardPopup;
class MapInfoDat;
class PopUpAnimationLayer;
class ReconnectPopup;

class GameScene : public engine::Scene, public engine::KeypadDelegate, public ScreenHost {
 public:
  static constexpr const char* kSceneTransitionTouch = "scene_transition_touch";
  static constexpr const char* kReconnectTouchProtect = "network_reconnect_touch_protect";
  static constexpr const char* kPurchaseProtect = "pylk_purchase_protect";
  static constexpr const char* kRequestMsg = "notify_requestMsg";
  static constexpr const char* kResponseMsg = "notify_responseMsg";
  static constexpr float kFadeDuration = 0.15f;
  static constexpr float kBusyIconDelay = 0.5f;

  // Overlay stack, bottom to top (the screen sits at z 0).
  static constexpr int kZPopUp = 70;
  static constexpr int kZTutorial = 80;
  static constexpr int kZMessage = 90;
  static constexpr int kZTopPopUp = 100;
  static constexpr int kZFade = 110;
  static constexpr int kZShield = 120;

  static GameScene* getInstance();
  // Tests only: drops the scene so the next getInstance builds a new one.
  static void destroyInstanceForTests();

  void update(float dt) override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void keyBackClicked() override;

  // Screen switching.
  void setNextState(int state, int subState) override;
  bool goToLastGameState();
  void setLastGameState(int state, int subState);
  int getLastGameState() const { return m_lastState; }
  BaseLayer* layerByType(int state, int subState);
  BaseLayer* getCurLayer() const { return m_curLayer; }
  bool isInGame() const;
  bool isInBattle() const;
  int getNextState() const { return m_nextState; }
  int getFadeState() const { return m_fadeState; }

  // Overlays and dialogs.
  engine::Node* getPopUpLayer() override;
  engine::Node* getTopPopUpLayer() override;
  engine::Node* getTutorialLayer() const { return m_tutorialLayer; }
  engine::Node* getMessageLayer() const;
  engine::LayerColor* getFadeLayer() const { return m_fadeLayer; }
  engine::ui::TouchGroup* getShieldGroup() const { return m_shieldGroup; }
  PopUpAnimationLayer* popupByType(int type);
  void showCommonPopUp(const char* message, const char* title, int mode, engine::Ref* target,
                       SEL_PopUpButton callback, bool hideOnButton);
  void showMsg(const std::string& text) override;
  engine::ui::Widget* getWidget(const std::string& layoutFile) override;

  // Touch shield and busy icon.
  void enableTouchProtection(const std::string& key);
  void disableTouchProtection(const std::string& key) override;
  void releaseTouchProtection(const std::string& key) override;
  void enableTouchProtectionFromString(engine::Ref* key);
  void disableTouchProtectionFromString(engine::Ref* key);
  void showProcessIcon(const std::string& key);
  void hideProcessIcon(const std::string& key);
  void addTouchProtectDelegate(int requestId);
  void removeTouchProtectDelegate(int requestId);
  void addProcessDelegate(int requestId);
  void removeProcessDelegate(int requestId);
  void clearTouchDelegates();
  void clearProcessDelegates();
  bool isTouchProtected() const;
  bool isProcessIconShown() const { return m_processShown; }
  engine::Node* getProcessImg() const { return m_processImg; }
  int touchProtectionCount(const std::string& key) const;

  // Data and caches.
  void onReceiveMemoryWarning() { m_memoryWarning = true; }
  bool hasMemoryWarning() const { return m_memoryWarning; }
  void clearCachedData();
  void clearUselessTextureIfNeed();
  static int textureLimitMiB(int deviceMemoryMiB);
  void loadConfigs();
  void reloadBasicData();
  void createAllCacheFolders();
  engine::Dictionary* getTouchConfig() const { return m_touchConfig; }
  engine::Dictionary* getCommonConfig() const { return m_commonConfig; }

  // Server errors, reconnection and SDK notices (GameSceneConnection.cpp).
  // A reconnect or purchase whose closing event never comes lets go of its
  // shield after these times.
  static constexpr float kReconnectShieldTimeout = 30.0f;
  static constexpr float kPurchaseShieldTimeout = 120.0f;
  void updateDisconnect();
  void updateShieldTimeouts(float dt);
  void showDisconnectPopUp(const char* text);
  void resetDisconnect();
  void showReconnectPopUp();
  CommonPopUpView* getDisconnectPopUp();
  ReconnectPopup* getReconnectPopup();
  bool isDisconnectShown() const { return m_disconnectShown; }
  bool isReconnecting() const { return m_reconnecting; }
  bool isReconnectPopupShown() const { return m_reconnectPopupShown; }
  void onReceiveMsgError(engine::Dictionary* info);
  void onReceiveEnterConnector(engine::Dictionary* reply);
  void onReceiveKick(engine::Dictionary* push);
  void onReceiveEnterLogicSever(engine::Dictionary* reply);
  void onReceiveReconnectSuccess(engine::Dictionary* info);
  void onReceiveReconnectFail(engine::Dictionary* info);
  void onReceivePYLKLoginFinish(engine::Dictionary* info);
  void onPYLKShareFail(engine::Ref* object);
  void onPYLKShareSuccess(engine::Ref* object);
  void onPYLKSwitchUser(engine::Ref* object);
  void onPYLKPurchuseSuccess(engine::Dictionary* info);
  void onPYLKPurchuseFail(engine::Dictionary* info);
  void onPYLKPurchuseNeedLogin(engine::Dictionary* info);
  void onPYLKPurchaseStart(engine::Ref* object);
  void onPYLKPurchaseFinish(engine::Ref* object);
  void onDisconnectConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onReconnectPopupConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onPYLKPurchuseNeedLoginConfirm(engine::Node* button, CommonPopUpView* dialog);

  // Overlay screens, dialog services and progress pop-ups (GameSceneServices.cpp).
  void checkIfHasCompleteMainQuest() override;
  void checkMainQuestInfo();
  void showMainQuestPopup();
  void showQuestRewardPopup();
  GetQuestRewardPopup* getMainQuestPopup() const { return m_mainQuestPopup; }
  void showCombinePopup();
  void hideCombinePopup();
  void hideQuestPopup();
  void showShop(int tab, bool animated) override;
  void hideShop();
  void showHireUI(int subState);
  void hideHireUI();
  void showTopGameLayer(engine::Node* layer);
  // Lays the screen over the current one behind the cover's fade; without a
  // free cover (a switch is fading it) the screen is laid over at once.
  void runOverlayFade(engine::Node* screen);
  void showShareView();
  void showRankChangeView(FriendData* friendData);
  // The pass-level share screen for a cleared map (not owned).
  void showPassLevelShareView(MapInfoDat* map);
  void showDrawableCardLayer();
  void showNoticePictureLayer();
  void showNotice();
  bool showUnlockPopup(int a, int b);
  void showCoinNotEnoughPopUp();
  void showGemNotEnoughPopUp();
  void showCardBagFullPopUp(int returnState, int returnSubState);
  // The cached card detail page (GameState 15) in the given mode, loaded with
  // the card and laid on the dialog layer over the current screen.
  void showCardDetail(CardData* card, int mode);
  // The same for a display card of that type at level 1.
  void showCardDetail(int cardType, int mode);
  // The item dialog (a card fragment opens the card it makes instead).
  void showItemDetail(int itemId, int type, int returnState, int page);
  void showBuyCardBagLimit();
  void showBuyFriendLimit();
  void showFriendIsFull();
  void onCheckRankChange() override;
  void setCombatValuePosInUpgrade();
  void resetCombatValuePos();
  // Built on first use (its number font is a large picture).
  CombatValuePanel* getCombatValuePanel();
  CombatValuePanel* getCombatValuePanelIfBuilt() const { return m_combatValuePanel; }
  bool isOverlayFading() const { return m_overlayFading; }
  // Whether the cached screen of that state sits in the scene now.
  bool isScreenOnShow(int state) const;
  void onBuyCardBagLimitConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onBuyFriendLimitConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onFriendIsFullConfirm(engine::Node* button, CommonPopUpView* dialog);

  // Read by the screens to know where they came from and what is shown.
  int m_previousState = kGameStateNone;
  int m_currentState = kGameStateNone;

 private:
  GameScene();
  ~GameScene() override;

  void buildShield();
  void buildOverlays();
  void buildToast();
  void handleSubType(BaseLayer* layer, int state, int subState);
  void hideCardDetailIfNeed();
  void swapScreen();
  void startCover();
  void updateProcessImg(float dt);
  void updateTouchProtect();
  void onRequestMsg(engine::Ref* object);
  void onResponseMsg(engine::Ref* object);
  void addConnectionObservers();
  void setReconnectShield(bool on);
  void setPurchaseShield(bool on);
  static BaseLayer* createScreen(int state);
  static PopUpAnimationLayer* createPopUp(int type);

  int m_nextState = kGameStateNone;
  int m_nextSubState = 0;
  int m_fadeState = kFadeStateIdle;
  int m_lastState = kGameStateNone;
  int m_lastSubState = 0;
  engine::ui::TouchGroup* m_shieldGroup = nullptr;
  engine::Layer* m_messageLayer = nullptr;
  CombatValuePanel* m_combatValuePanel = nullptr;
  engine::ui::TouchGroup* m_popUpLayer = nullptr;
  engine::ui::TouchGroup* m_topPopUpLayer = nullptr;
  engine::LayerColor* m_fadeLayer = nullptr;
  BaseLayer* m_curLayer = nullptr;
  engine::Dictionary* m_layerCache = nullptr;
  engine::ui::Layout* m_shieldWidget = nullptr;
  engine::Node* m_processImg = nullptr;  // the busy animation
  engine::Dictionary* m_popUpCache = nullptr;
  engine::Sprite* m_msgBg = nullptr;
  engine::LabelTTF* m_msgLabel = nullptr;
  engine::Dictionary* m_widgetTemplates = nullptr;
  engine::Node* m_tutorialLayer = nullptr;
  bool m_combatValuePanelTried = false;
  std::map<std::string, int> m_processReasons;
  std::map<int, float> m_processRequests;
  std::map<std::string, int> m_touchReasons;
  std::map<int, int> m_touchRequests;
  engine::Dictionary* m_touchConfig = nullptr;
  engine::Dictionary* m_commonConfig = nullptr;
  bool m_memoryWarning = false;
  bool m_processShown = false;

  GetQuestRewardPopup* m_mainQuestPopup = nullptr;  // made on first use, retained
  CommonPopUpView* m_disconnectPopUp = nullptr;
  ReconnectPopup* m_reconnectPopup = nullptr;
  bool m_disconnectShown = false;
  bool m_reconnecting = false;
  bool m_reconnectPopupShown = false;
  bool m_reconnectShieldOn = false;
  float m_reconnectShieldTime = 0;
  bool m_purchaseShieldOn = false;
  float m_purchaseShieldTime = 0;
  bool m_overlayFading = false;
};

/*
 * Runs the game's frame loop and switches screens behind a black cover. setNextState only records
 * a target; update then steps the fade from idle through covering, covered and uncovering, and
 * swapScreen exchanges the screens while the cover is opaque. Screens, dialogs and widget
 * templates are built on demand and cached by state, type or layout file. The touch shield and the
 * busy icon are each derived from a set of holders, named keys and network request ids, and are
 * recomputed whenever a holder comes or goes.
 */
#include "app/GameScene.h"

#include <algorithm>

#include "screens/hub/GetQuestRewardPopup.h"
#include "app/dialogs/ReconnectPopup.h"
#include "platform/NativeUIManager.h"

#include "app/AssistCache.h"
#include "app/BaseLayer.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/widgets/CombatValuePanel.h"
#include "data/model/GameData.h"
#include "data/model/SyncUIData.h"
#include "engine/ActionInstant.h"
#include "engine/Bool.h"
#include "engine/ActionInterval.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/TouchDispatcher.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "screens/login/TutorialLayer.h"

using namespace engine;

namespace {
GameScene* s_scene = nullptr;
constexpr const char* kTag = "GameScene";
constexpr const char* kBusyAnimation = "animation/ui_loading.chr";
constexpr const char* kToastPlate = "UI/task_960/claimsuccess_di.png";
constexpr const char* kToastFont = "Arial Black.ttf";
// Room left and right of a toast's text on its plate.
constexpr float kToastMargin = 40;
constexpr int kToastActionTag = 0x7031;
}  // namespace

GameScene* GameScene::getInstance() {
  if (!s_scene) {
    auto* scene = new GameScene;
    // s_scene is still null while init runs, so nothing called from init may use getInstance, or a
    // second scene would be built.
    if (!scene->init()) {
      delete scene;
      return nullptr;
    }
    // The singleton holds one reference of its own: the director may drop
    // the scene (tests end it) without destroying the screens it caches.
    scene->autorelease();
    scene->retain();
    s_scene = scene;
  }
  return s_scene;
}

void GameScene::destroyInstanceForTests() {
  if (!s_scene) return;
  GameScene* scene = s_scene;
  s_scene = nullptr;
  if (BaseLayer::getScreenHost() == scene) BaseLayer::setScreenHost(nullptr);
  // Children leave while the caches still exist. The release then drops only the singleton's own
  // reference, so the destructor waits for any other holder, such as the director.
  scene->removeAllChildrenWithCleanup(true);
  scene->release();
}

GameScene::GameScene() = default;

GameScene::~GameScene() {
  NotificationCenter::getInstance()->removeAllObservers(this);
  // These are the members the scene retains itself. The overlay layers, the toast and the shield
  // are plain pointers into the child tree and must not be released here.
  safeRelease(m_mainQuestPopup);
  safeRelease(m_disconnectPopUp);
  safeRelease(m_reconnectPopup);
  safeRelease(m_curLayer);
  safeRelease(m_layerCache);
  safeRelease(m_popUpCache);
  safeRelease(m_widgetTemplates);
  safeRelease(m_touchConfig);
  safeRelease(m_commonConfig);
}

bool GameScene::init() {
  if (!Scene::init()) return false;
  // create returns an autoreleased object, so each cache needs a retain to outlive the current
  // frame; the destructor gives it back.
  m_layerCache = Dictionary::create();
  m_layerCache->retain();
  m_popUpCache = Dictionary::create();
  m_popUpCache->retain();
  m_widgetTemplates = Dictionary::create();
  m_widgetTemplates->retain();

  ui::LayoutReader::getInstance()->setFilePath("UI/");
  // The order matters: buildToast adds its plate to the message layer that buildOverlays creates,
  // and updateTouchProtect needs the shield widget.
  buildShield();
  buildOverlays();
  buildToast();

  BaseLayer::setScreenHost(this);
  scheduleUpdate();
  // The shield is built with touch enabled; with no holder yet, this turns it off.
  updateTouchProtect();
  loadConfigs();
  return true;
}

void GameScene::buildShield() {
  Size win = Director::getInstance()->getWinSize();
  m_shieldGroup = ui::TouchGroup::create();
  // The touch priority is the negated z order, here and for the overlays, so a layer moved in
  // depth must have both changed together.
  m_shieldGroup->setTouchPriority(-kZShield);
  addChild(m_shieldGroup, kZShield);
  m_shieldWidget = ui::Layout::create();
  m_shieldWidget->setSize(win);
  m_shieldWidget->setTouchEnabled(true);
  m_shieldWidget->setEnabled(true);
  m_shieldGroup->addWidget(m_shieldWidget);
}

void GameScene::buildOverlays() {
  Size win = Director::getInstance()->getWinSize();
  m_fadeLayer = LayerColor::create(Color4B(0, 0, 0, 255), win.width, win.height);
  m_fadeLayer->setTouchEnabled(false);
  // Fully transparent at rest. startCover and swapScreen animate only this opacity, between 0 and
  // 255.
  m_fadeLayer->setOpacity(0);
  m_fadeLayer->setTouchPriority(-kZFade);
  addChild(m_fadeLayer, kZFade);

  // The tutorial overlay; without its layout the slot stays empty.
  if (TutorialLayer* tutorial = TutorialLayer::create()) {
    m_tutorialLayer = tutorial;
    addChild(tutorial, kZTutorial);
  }

  m_messageLayer = Layer::create();
  m_messageLayer->setTouchEnabled(false);
  addChild(m_messageLayer, kZMessage);
  m_popUpLayer = ui::TouchGroup::create();
  m_popUpLayer->setTouchPriority(-kZPopUp);
  addChild(m_popUpLayer, kZPopUp);
  m_topPopUpLayer = ui::TouchGroup::create();
  m_topPopUpLayer->setTouchPriority(-kZTopPopUp);
  addChild(m_topPopUpLayer, kZTopPopUp);

  // The busy animation, under the cover's own colour.
  m_processImg = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kBusyAnimation,
                                                                                                 nullptr);
  // A null instance also fails the cast, so a missing animation is only logged, and
  // updateProcessImg checks the pointer before using it.
  if (auto* busy = dynamic_cast<zr::animation::ZRCharaInst*>(m_processImg)) {
    busy->setPosition(win.width / 2, win.height / 2);
    busy->setVisible(false);
    busy->setScale(0.8f);
    busy->playAniByName("ui_loading", true);
    m_fadeLayer->addChild(busy, -1);
  } else {
    engine::logTag(kTag, "no busy animation %s", kBusyAnimation);
  }
}

CombatValuePanel* GameScene::getCombatValuePanel() {
  // Built at the first request and tried only once: after a failed creation each later call
  // returns null without loading again, so callers must check.
  if (m_combatValuePanelTried) return m_combatValuePanel;
  m_combatValuePanelTried = true;
  m_combatValuePanel = CombatValuePanel::create();
  if (m_combatValuePanel) {
    Size win = Director::getInstance()->getWinSize();
    Size panel = m_combatValuePanel->getContentSize();
    // Centred by its left edge: a 200-wide panel in a 960-wide window starts at 480 - 100 = 380.
    m_combatValuePanel->setPosition(win.width / 2 - panel.width / 2, win.height * 0.28f);
    m_combatValuePanel->reset();
    // Under the toast, as when it was built before it.
    m_messageLayer->addChild(m_combatValuePanel, -1);
  }
  return m_combatValuePanel;
}

void GameScene::buildToast() {
  m_msgBg = Sprite::create(kToastPlate);
  // A null plate also switches showMsg off, since it tests this pointer first. A missing label is
  // milder: the plate is then shown without text.
  if (!m_msgBg) {
    engine::logTag(kTag, "no toast plate %s: toasts are not shown", kToastPlate);
    return;
  }
  m_msgBg->setVisible(false);
  m_messageLayer->addChild(m_msgBg);
  m_msgLabel = LabelTTF::create("", kToastFont, 30);
  if (m_msgLabel) {
    m_msgLabel->enableShadow(Size(0, -1), 1, 0);
    Size plate = m_msgBg->getContentSize();
    m_msgLabel->setPosition(plate.width / 2, plate.height / 2);
    m_msgBg->addChild(m_msgLabel);
  }
}

void GameScene::onEnter() {
  Scene::onEnter();
  NotificationCenter* center = NotificationCenter::getInstance();
  center->addObserver(this, [this](Ref* o) { onRequestMsg(o); }, kRequestMsg);
  center->addObserver(this, [this](Ref* o) { onResponseMsg(o); }, kResponseMsg);
  addConnectionObservers();
  SoundManager* sound = SoundManager::getInstance();
  // The sound manager becomes a hidden child of the scene. The parent test keeps a second entry
  // from adding it twice.
  if (!sound->getParent()) {
    sound->setVisible(false);
    addChild(sound);
  }
  Director::getInstance()->getTouchDispatcher()->addKeypadDelegate(this);
  // Each entry of the scene starts again at the logo state, through the same cover and swap as
  // other switches.
  setNextState(kGameStateLogo, 0);
}

void GameScene::onExit() {
  Director::getInstance()->getTouchDispatcher()->removeKeypadDelegate(this);
  // Removes by owner, which covers the two observers added in onEnter and any others registered
  // for this object.
  NotificationCenter::getInstance()->removeAllObservers(this);
  Scene::onExit();
}

// Whatever screen is up: the exit dialog is the native UI's.
void GameScene::keyBackClicked() { NativeUIManager::getInstance()->showExitDialog(); }

// ---------------------------------------------------------------------------
// Main loop

void GameScene::update(float dt) {
  // The warning is only a flag until the next frame, so cached data is dropped here, before the
  // frame's other work and not in the middle of a swap.
  if (m_memoryWarning) {
    m_memoryWarning = false;
    clearCachedData();
  }
  NetManager::getInstance()->update(dt);
  updateShieldTimeouts(dt);
  updateDisconnect();
  updateProcessImg(dt);
  UIDataSharer::getInstance()->update(dt);
  SettingCache::getInstance()->update(dt);
  // Game data, assistant times and synchronised counters stand still on the logo and login
  // screens.
  if (isInGame()) {
    GameData* data = GetGameData();
    data->updateData(dt);
    AssistCache::getInstance()->update(dt);
    data->getSyncUIData()->updateData(dt);
  }

  if (m_nextState == kGameStateNone) {
    showCombinePopup();
    return;
  }
  // An overlay fade holds the cover: the switch waits for it.
  if (m_fadeState == kFadeStateIdle && !m_overlayFading) {
    startCover();
  } else if (m_fadeState == kFadeStateCovered) {
    // Reached in an update after the fade's callback has set the covered state, so the exchange of
    // screens is hidden.
    swapScreen();
  }
  // Covering or uncovering: the switch waits for the running fade.
}

void GameScene::startCover() {
  m_fadeState = kFadeStateCovering;
  // Stopping the old actions also drops their callback; otherwise an earlier fade could still set
  // m_fadeState after this one has begun.
  m_fadeLayer->stopAllActions();
  m_fadeLayer->runAction(Sequence::create(
      {FadeTo::create(kFadeDuration, 255), CallFunc::create([this] { m_fadeState = kFadeStateCovered; })}));
}

void GameScene::swapScreen() {
  hideShop();
  hideCardDetailIfNeed();
  const int state = m_nextState;
  // Chosen before the old screen is touched, and with its sub-state already applied when addChild
  // puts it on stage.
  BaseLayer* next = layerByType(state, m_nextSubState);
  if (!next) {
    // Refused: the screen on show stays, so the frame never goes empty.
    engine::logTag(kTag, "state %d has no screen: staying on state %d", state, m_currentState);
  } else {
    // Taken before the old screen is released, because both may be the same object when a state is
    // requested again. The retain and the release then cancel out, and the screen leaves the stage
    // and enters it anew.
    next->retain();
    if (m_curLayer) {
      // No cleanup: the old screen stays in the cache and may be shown again.
      m_curLayer->removeFromParentAndCleanup(false);
      m_curLayer->release();
    }
    next->removeFromParentAndCleanup(false);
    addChild(next, 0);
    m_curLayer = next;
    m_previousState = m_currentState;
    m_currentState = state;
  }
  m_nextState = kGameStateNone;
  m_nextSubState = 0;
  // Lets go of the hold taken in setNextState, also when the state was refused; otherwise the
  // shield would stay up.
  disableTouchProtection(kSceneTransitionTouch);
  m_fadeState = kFadeStateUncovering;
  m_fadeLayer->stopAllActions();
  m_fadeLayer->runAction(Sequence::create(
      {FadeTo::create(kFadeDuration, 0), CallFunc::create([this] { m_fadeState = kFadeStateIdle; })}));
  clearUselessTextureIfNeed();
}

// ---------------------------------------------------------------------------
// Screen switching

void GameScene::setNextState(int state, int subState) {
  // One hold on the switch key per pending switch: a second request before
  // the swap only replaces the target, and the swap lets go once.
  if (m_nextState == kGameStateNone) enableTouchProtection(kSceneTransitionTouch);
  // Nothing switches here; swapScreen reads the target only once the cover is opaque.
  m_nextState = state;
  m_nextSubState = subState;
}

bool GameScene::goToLastGameState() {
  bool done = false;
  if (m_lastState != kGameStateNone && m_lastState != m_currentState) {
    // The shop is shown by showShop, not as a switch of state, so it gets no cover.
    if (m_lastState == kGameStateShop) {
      showShop(0, false);
    } else {
      setNextState(m_lastState, m_lastSubState);
    }
    done = true;
  }
  // The remembered state serves once. It is cleared even when there was nowhere to go, and the
  // caller learns that from the false result.
  m_lastState = kGameStateNone;
  m_lastSubState = 0;
  return done;
}

void GameScene::setLastGameState(int state, int subState) {
  m_lastState = state;
  m_lastSubState = state == kGameStateNone ? 0 : subState;
}

BaseLayer* GameScene::layerByType(int state, int subState) {
  auto* layer = dynamic_cast<BaseLayer*>(m_layerCache->objectForKey(static_cast<intptr_t>(state)));
  if (!layer) {
    layer = createScreen(state);
    // A failed creation is not cached: a later request tries again.
    if (!layer) return nullptr;
    m_layerCache->setObject(layer, static_cast<intptr_t>(state));
  }
  // Runs for cached screens too, so a reused one is set to the sub-state of this request and not
  // left on its last.
  handleSubType(layer, state, subState);
  return layer;
}

bool GameScene::isInGame() const {
  // Lists the states that are not in the game, so a newly added state counts as in game by
  // default. isInBattle works the other way: a new battle state must be added to its list.
  return m_currentState != kGameStateNone && m_currentState != kGameStateLogin && m_currentState != kGameStateLogo;
}

bool GameScene::isInBattle() const {
  return m_currentState == kGameStateBattle || m_currentState == kGameStateCardGroupEdit ||
         m_currentState == kGameStateManualBattle || m_currentState == kGameStatePvpBattle;
}

void GameScene::hideCardDetailIfNeed() {
  // Looks in the cache first, because layerByType would otherwise build the detail screen just to
  // hide it.
  if (!m_layerCache->objectForKey(static_cast<intptr_t>(kGameStateCardDetail))) return;
  BaseLayer* detail = layerByType(kGameStateCardDetail, 0);
  // The detail can also be the current screen; then swapScreen is the one to remove it.
  if (detail && detail->getParent() && detail != m_curLayer) detail->removeFromParentAndCleanup(false);
}

// ---------------------------------------------------------------------------
// Overlays and dialogs

Node* GameScene::getPopUpLayer() { return m_popUpLayer; }
Node* GameScene::getTopPopUpLayer() { return m_topPopUpLayer; }
Node* GameScene::getMessageLayer() const { return m_messageLayer; }

PopUpAnimationLayer* GameScene::popupByType(int type) {
  auto* dialog = dynamic_cast<PopUpAnimationLayer*>(m_popUpCache->objectForKey(static_cast<intptr_t>(type)));
  if (dialog) return dialog;
  dialog = createPopUp(type);
  // As with screens, only a success is cached, so a failed dialog is tried again at the next
  // request.
  if (dialog) m_popUpCache->setObject(dialog, static_cast<intptr_t>(type));
  return dialog;
}

void GameScene::showCommonPopUp(const char* message, const char* title, int mode, Ref* target,
                                SEL_PopUpButton callback, bool hideOnButton) {
  // A null message shows nothing, but an empty one still opens a dialog. Each call makes a new
  // view instead of taking one from the dialog cache.
  if (!message) return;
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  dialog->setup(message, title, mode, target, callback, hideOnButton);
  dialog->showInParent(m_popUpLayer, 0);
}

void GameScene::showMsg(const std::string& text) {
  if (text.empty() || !m_msgBg) return;
  Size win = Director::getInstance()->getWinSize();
  if (m_msgLabel) {
    m_msgLabel->setString(text);
    // A text wider than the plate widens the plate (the text keeps its own
    // scale), up to the window's width; a text wider still is shrunk to fit
    // (a server's message can be any length). A short one leaves the plate
    // as drawn.
    const float plate = m_msgBg->getContentSize().width;
    const float text = m_msgLabel->getContentSize().width;
    // With a 400-wide plate in a 960-wide window this is 920. The max keeps a plate already wider
    // than that at its drawn width.
    const float widest = std::max(plate, win.width - kToastMargin);
    const float needed = std::min(text + kToastMargin, widest);
    const float stretch = plate > 0 && needed > plate ? needed / plate : 1.0f;
    // With those sizes, a 600-wide text needs 640: stretch 1.6, fit 1. A 1100-wide text is capped
    // at 920: stretch 2.3, fit 880 / 1100 = 0.8.
    const float fit = text + kToastMargin > widest && text > 0 ? (widest - kToastMargin) / text : 1.0f;
    m_msgBg->setScaleX(stretch);
    // The label is a child of the plate and inherits its stretch; dividing by it keeps the letters
    // in proportion. For the 600-wide text this gives 1 / 1.6 = 0.625.
    m_msgLabel->setScaleX(fit / stretch);
    m_msgLabel->setScaleY(fit);
    // A toast may interrupt the one before it, whose fade can have left the label partly or fully
    // transparent.
    m_msgLabel->stopAllActions();
    m_msgLabel->setOpacity(255);
    m_msgLabel->setVisible(true);
    m_msgLabel->runAction(Sequence::create({DelayTime::create(1), FadeOut::create(0.5f)}));
  }
  m_msgBg->stopAllActions();
  // MoveBy is relative, so the start must be reset or a toast that interrupts a rising one would
  // begin too high. In a 640-high window it rises from 448 to 576.
  m_msgBg->setPosition(win.width * 0.5f, win.height * 7 / 10);
  m_msgBg->setOpacity(255);
  m_msgBg->setVisible(true);
  // The delay and fade lengths match the label's own sequence, so text and plate vanish together;
  // change both at once.
  Action* show = Sequence::create({DelayTime::create(1),
                                   Spawn::create({MoveBy::create(0.5f, Vec2(0, win.height * 2 / 10)),
                                                  FadeOut::create(0.5f)}),
                                   Hide::create()});
  show->setTag(kToastActionTag);
  m_msgBg->runAction(show);
}

ui::Widget* GameScene::getWidget(const std::string& layoutFile) {
  if (layoutFile.empty()) return nullptr;
  auto* model = dynamic_cast<ui::Widget*>(m_widgetTemplates->objectForKey(layoutFile));
  if (!model) {
    Node* node = ui::LayoutReader::getInstance()->createNode(layoutFile);
    if (!node || node->getChildren().empty()) return nullptr;
    auto* group = dynamic_cast<ui::TouchGroup*>(node->getChildren()[0]);
    ui::Widget* root = group ? group->getRootWidget() : nullptr;
    if (!root || root->getChildren().empty()) return nullptr;
    model = dynamic_cast<ui::Widget*>(root->getChildren()[0]);
    if (!model) return nullptr;
    // Detaching drops the parent's reference, so this one keeps the model alive until the
    // dictionary holds it.
    model->retain();
    model->removeFromParentAndCleanup(true);
    m_widgetTemplates->setObject(model, layoutFile);
    model->release();
  }
  // Callers get a copy, so changes to it do not reach the template. A null result means the layout
  // is missing or lacks the expected nesting.
  return model->clone();
}

// ---------------------------------------------------------------------------
// Touch shield and busy icon

void GameScene::enableTouchProtection(const std::string& key) {
  // Holds are counted by key, and a new key starts at 0. Two enables and one disable leave a count
  // of 1, with the shield still up.
  ++m_touchReasons[key];
  updateTouchProtect();
}

void GameScene::disableTouchProtection(const std::string& key) {
  auto it = m_touchReasons.find(key);
  // A disable without a matching enable is ignored, so a count cannot go below zero and swallow a
  // later hold.
  if (it == m_touchReasons.end()) return;
  if (--it->second <= 0) m_touchReasons.erase(it);
  updateTouchProtect();
}

void GameScene::releaseTouchProtection(const std::string& key) {
  // Drops all holds on the key at once, whatever its count; this is what a screen's exit relies
  // on.
  m_touchReasons.erase(key);
  updateTouchProtect();
}

void GameScene::enableTouchProtectionFromString(Ref* key) {
  if (auto* text = dynamic_cast<String*>(key)) enableTouchProtection(text->getString());
}

void GameScene::disableTouchProtectionFromString(Ref* key) {
  if (auto* text = dynamic_cast<String*>(key)) disableTouchProtection(text->getString());
}

int GameScene::touchProtectionCount(const std::string& key) const {
  auto it = m_touchReasons.find(key);
  return it == m_touchReasons.end() ? 0 : it->second;
}

void GameScene::showProcessIcon(const std::string& key) {
  // A named reason shows the icon at once, unlike a network request, which has to wait out
  // kBusyIconDelay.
  ++m_processReasons[key];
  updateProcessImg(0);
}

void GameScene::hideProcessIcon(const std::string& key) {
  auto it = m_processReasons.find(key);
  if (it == m_processReasons.end()) return;
  if (--it->second <= 0) m_processReasons.erase(it);
  updateProcessImg(0);
}

void GameScene::addTouchProtectDelegate(int requestId) {
  // Not a count: the same id added twice is gone after one removal.
  m_touchRequests[requestId] = 1;
  updateTouchProtect();
}

void GameScene::removeTouchProtectDelegate(int requestId) {
  m_touchRequests.erase(requestId);
  updateTouchProtect();
}

void GameScene::addProcessDelegate(int requestId) {
  // The time waited so far, in seconds; adding an id again restarts its wait.
  m_processRequests[requestId] = 0;
  updateProcessImg(0);
}

void GameScene::removeProcessDelegate(int requestId) {
  m_processRequests.erase(requestId);
  updateProcessImg(0);
}

void GameScene::clearTouchDelegates() {
  // Clears the named holds as well as the requests, including the one for a pending switch; the
  // later disable of that key then does nothing.
  m_touchReasons.clear();
  m_touchRequests.clear();
  updateTouchProtect();
}

void GameScene::clearProcessDelegates() {
  // Only requests are dropped; icons shown for a named reason stay until hideProcessIcon.
  m_processRequests.clear();
  updateProcessImg(0);
}

bool GameScene::isTouchProtected() const { return !m_touchReasons.empty() || !m_touchRequests.empty(); }

void GameScene::updateProcessImg(float dt) {
  bool show = !m_processReasons.empty();
  for (auto& [id, waited] : m_processRequests) {
    // Each request ages even when the icon already shows, so the loop must not stop early. Callers
    // that only refresh pass 0 and leave the waits unchanged.
    waited += dt;
    if (waited > kBusyIconDelay) show = true;
  }
  // Kept apart from the image, so the state is right even without an animation.
  m_processShown = show;
  if (m_processImg) m_processImg->setVisible(show);
}

void GameScene::updateTouchProtect() {
  // The shield widget stays in place all the time; only its touch flag decides whether it takes
  // input.
  if (m_shieldWidget) m_shieldWidget->setTouchEnabled(isTouchProtected());
}

void GameScene::onRequestMsg(Ref* object) {
  auto* info = dynamic_cast<Dictionary*>(object);
  auto* id = info ? dynamic_cast<Integer*>(info->objectForKey("msgid")) : nullptr;
  if (!id) return;
  const int requestId = static_cast<int>(id->getValue());
  addProcessDelegate(requestId);
  // A request shields unless the configuration turns its route off. The flag may be a Bool or a
  // String; an unlisted route, or no configuration at all, leaves the shield on.
  bool shields = true;
  auto* route = dynamic_cast<String*>(info->objectForKey("route"));
  if (route && m_touchConfig) {
    Ref* flag = m_touchConfig->objectForKey(route->getString());
    if (auto* b = dynamic_cast<Bool*>(flag)) shields = b->getValue();
    if (auto* s = dynamic_cast<String*>(flag)) shields = s->boolValue();
  }
  if (shields) addTouchProtectDelegate(requestId);
}

void GameScene::onResponseMsg(Ref* object) {
  auto* info = dynamic_cast<Dictionary*>(object);
  auto* id = info ? dynamic_cast<Integer*>(info->objectForKey("msgid")) : nullptr;
  if (!id) return;
  const int requestId = static_cast<int>(id->getValue());
  removeProcessDelegate(requestId);
  // Harmless for a request that never raised the shield, since erasing an absent id does nothing.
  removeTouchProtectDelegate(requestId);
}

// SelectLevelLayer's way into battle: entering, the start and rush checks
// with the purchases that repeat them, the story dialogue, the replays, the
// star-reward claim, the tutorial hooks and the replies they wait for.
#include <algorithm>
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"

#include "app/GameScene.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "battle/rules/BattleDrawCardData.h"
#include "data/config/BattleDialogConfig.h"
#include "data/config/BattleDialogDat.h"
#include "data/config/LevelStarConfig.h"
#include "data/config/LevelStarDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/VipConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/FriendsData.h"
#include "data/model/LevelData.h"
#include "data/model/LuckyData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/VipData.h"
#include "engine/Integer.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "engine/ui/ScrollView.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "network/NetManager.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/FreewillFinger.h"
#include "screens/hub/HubTutorial.h"
#include "screens/hub/LevelIconView.h"
#include "screens/hub/SelectLevelLayer.h"

using namespace engine;

namespace {
// The object id that the stamina, play count and rush dialogs pass to showCostDialog() as their
// price.
constexpr int kObjIdGem = 1;

// Wraps a handler that wants a Dictionary. A notification posted with nothing, or with another
// type of object, reaches the handler as null, so handlers that read the reply must cope with
// that.
template <class F>
void observe(BaseLayer* self, const char* name, F f) {
  NotificationCenter::getInstance()->addObserver(
      self, [f](Ref* o) { f(dynamic_cast<Dictionary*>(o)); }, name);
}

// Read afresh at each use and not stored, so a confirm callback or a reply acts on the level that
// is current when it arrives.
int currentMapId() { return GetGameData()->getMapData()->getCurrentMapId(); }
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
// A callback without a button counts as a refusal.
bool isOk(Node* button) { return button && button->getTag() == kButtonTagOk; }

// The code may arrive as a String or as an Integer, so "-9999" and -9999 both match kTimeoutCode.
// A missing reply, response or code gives 0.
int replyCode(Dictionary* reply) {
  auto* response = reply ? dynamic_cast<Dictionary*>(reply->objectForKey(std::string("response"))) : nullptr;
  const Ref* code = response ? response->objectForKey(std::string("code")) : nullptr;
  auto* text = dynamic_cast<const String*>(code);
  if (text) return text->intValue();
  auto* number = dynamic_cast<const Integer*>(code);
  return number ? number->getValue() : 0;
}
}  // namespace

// The order matters here: pending loot and the tutorial are looked at first, then the selected
// level is settled, then the screen is refreshed, and only then do the one-time popups open over
// it.
void SelectLevelLayer::onEnter() {
  BaseLayer::onEnter();
  m_storyIndex = 0;
  GameScene* scene = GameScene::getInstance();
  if (BaseLayer* hire = scene->layerByType(kGameStateHireFriend, 0)) {
    // The hire layer is taken off without cleanup, because GameScene hands out the same kind of
    // layer again when the next start asks for it.
    if (hire->getParent() == this) hire->removeFromParentAndCleanup(false);
  }
  MapData* map = GetGameData()->getMapData();
  UIDataSharer* sharer = UIDataSharer::getInstance();
  // The main tutorial runs without these server syncs. The record-battle flag is only read here
  // and cleared further down, so this test has to stay above that block.
  if (!HubTutorial::inMainTutorial()) {
    GetGameData()->getCardBagData()->syncCardGroups();
    if (!sharer->getQuitFromNormalRecordBattle()) NetManager::getInstance()->requestLevelInfo(map->getCurrentMapBigId());
  }
  resetLockDesc();
  resetLastOperation();
  checkIsNeedToShowChallengeLoot();
  checkIsNeedToShowNormalFirstPassLoot();
  checkTutorial(nullptr);
  if (scene->m_previousState == kGameStateSelectMap || sharer->getJumpToLastMap()) {
    sharer->setJumpToLastMap(false);
    // A level the player already chose is kept. Otherwise the first open map of the big map
    // supplies both level and mode; if there is none, the selection stays as it was.
    if (!map->getHasSelectLevel()) {
      int first = map->getFirstOpenMapId(map->getCurrentMapBigId());
      if (first > 0) {
        map->setCurrentLevelId(MapData::levelIdOf(first));
        map->setCurrentModeId(MapData::mapModeOf(first));
      }
    }
  }
  refresh();
  // This flag and the ones below are one-time requests left by other screens. Each is cleared
  // before it is acted on, so coming back to this screen does not repeat it.
  if (sharer->getShowVideoInSelectLevel()) {
    sharer->setShowVideoInSelectLevel(false);
    showVideo();
  }
  if (sharer->getQuitFromNormalRecordBattle()) {
    sharer->setQuitFromNormalRecordBattle(false);
    showVideo();
  }
  if (sharer->getShowDrawCardAfterSettle()) {
    sharer->setShowDrawCardAfterSettle(false);
    scene->showShop(0, false);
  }
  // Tied to one map id. The last passed id is zeroed in onExit(), so the popup appears on the
  // entry that follows that battle and not on later ones.
  if (sharer->getLastPassedNormalMap() == 10103) {
    if (PopUpAnimationLayer* info = scene->popupByType(kPopUpSendFenXing)) info->showInParent(scene->getTopPopUpLayer(), 0);
  }
  refreshRewardStar();
}

// Forgetting the last operation keeps a late purchase reply from starting a battle after the
// player has left. Zeroing both passed map ids ends their loot offers, and the strip's offset is
// saved while the strip is still in place.
void SelectLevelLayer::onExit() {
  resetLastOperation();
  m_savedOffset = getStrip()->getInnerContainer()->getPositionX();
  UIDataSharer::getInstance()->setLastPassedChallengeMap(0);
  UIDataSharer::getInstance()->setLastPassedNormalMap(0);
  BaseLayer::onExit();
}

// Connects server replies and local notifications to their handlers. Requests sent elsewhere in
// this class do not wait for an answer; the flow goes on from here when the reply comes in.
void SelectLevelLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NetManager* net = NetManager::getInstance();
  observe(this, "gamelogic.mapHandler.mapsInfo", [this, net](Dictionary* r) {
    if (!net->isMsgSuccess(r)) return;
    refresh();
    refreshRewardStar();
    checkFreewillTutorial();
  });
  observe(this, "gamelogic.playerHandler.buyStrength", [this](Dictionary* r) { onReceiveBuyStrengthMsg(r); });
  observe(this, "gamelogic.mapHandler.buyPlayCount", [this](Dictionary* r) { onReceiveBuyMapCount(r); });
  observe(this, "gamelogic.battleHandler.levelRush", [this](Dictionary* r) { onReceiveLevelRush(r); });
  observe(this, "gamelogic.battleHandler.startBattle2StepBegin2", [this](Dictionary* r) { onReceiveStartBattle(r); });
  observe(this, HubTutorial::kStoryNextNotification, [this](Dictionary*) {
    // The index moves on before the story resumes, or the row just tapped away would be shown
    // again.
    ++m_storyIndex;
    startStoryMode();
  });
  observe(this, HubTutorial::kNextStepNotification, [this](Dictionary*) { checkTutorial(nullptr); });
  observe(this, "gamelogic.mapHandler.gainMapGroupStarReward", [this, net](Dictionary* r) {
    if (!net->isMsgSuccess(r)) return;
    // The popup finds its reward through m_claimableTier, so it has to open before the tiers are
    // refreshed.
    showStarRewardPopup();
    refreshRewardStar();
  });
  observe(this, "gamelogic.tutorialHandler.stepComplete", [this](Dictionary* r) { onReceiveTutorialComplete(r); });
  observe(this, QuestGainCardPopUp::kCloseNotification, [this](Dictionary*) { showGoodCardPopup(); });
  observe(this, ChallengeLootPopUp::kCloseNotice, [this](Dictionary*) {
    if (HubTutorial::inMainTutorial()) checkTutorial(nullptr);
  });
}

// Goes back to the state the player came from, and to the big map selection when there is none to
// return to.
void SelectLevelLayer::onExitBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  if (HubTutorial::inMainTutorial()) HubTutorial::moveOn();
  if (!GameScene::getInstance()->goToLastGameState()) GameScene::getInstance()->setNextState(kGameStateSelectMap, 0);
}

void SelectLevelLayer::onStartBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  tryEnterLevel();
  // A running guide goes back to its first sub-step.
  if (FreewillTutorialData* guide = HubTutorial::guide()) {
    // Sub-steps 14, 20 and 26 are those where checkFreewillTutorial() points at a level icon. A
    // start pressed at step 10, sub-step 28 returns to 26, so the guide begins with the level
    // again if the player is still here.
    int step = guide->getStep(), sub = guide->getSubStep();
    if (step == 9 && sub == 22) guide->setSubStep(20);
    if (step == 10 && sub >= 26 && sub <= 28) guide->setSubStep(26);
    if (step == 8 && sub >= 14 && sub <= 16) guide->setSubStep(14);
  }
}

void SelectLevelLayer::onRushBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  tryRushLevel();
}

// The callback runs on this layer with the pressed button. A caller whose purchase must lead back
// to a start or a rush sets m_lastOperation before calling.
void SelectLevelLayer::showCostDialog(const std::string& text, int objId, int count, SEL_PopUpButton callback) {
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  dialog->setupCost(text.c_str(), objId, count, this, callback);
  dialog->showInParent(GameScene::getInstance()->getPopUpLayer(), 0);
}

// Tests the cheapest obstacles first: closed level, full bag, then stamina. True means all passed
// and that the level data and the map row both exist, which the callers rely on when they use them
// unchecked.
bool SelectLevelLayer::checkCommonLimits(int operation) {
  GameScene* scene = GameScene::getInstance();
  LevelData* level = GetGameData()->getMapData()->getLevelDetailData(currentMapId());
  if (!level || !level->isLevelEnable()) {
    scene->showMsg(loc("SelectLevel_NotOpen"));
    return false;
  }
  PlayerData* player = GetGameData()->getPlayerData();
  if (!player->canGetMoreCard()) {
    scene->showCardBagFullPopUp(kGameStateSelectLevel, 0);
    return false;
  }
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(currentMapId());
  if (!row) return false;
  if (player->getStrength() >= row->getStrength()) return true;
  if (player->canBuyStrength()) {
    // Remembered so that onReceiveBuyStrengthMsg() can repeat the start or rush. The text names
    // the purchase about to be made: after two purchases it says 3.
    m_lastOperation = operation;
    showCostDialog(DialogText::format("BuyStrength_Cost", player->getBuyStrengthCount() + 1), kObjIdGem,
                   player->getBuyStrengthCost(), popupselector(&SelectLevelLayer::onBuyStrengthConfirm));
    return false;
  }
  VipData* vip = GetGameData()->getVipData();
  // No stamina purchases are left, but a higher VIP level still exists, so the player is offered
  // the shop. No operation is remembered on this path, so nothing is repeated afterwards.
  if (vip && vip->getVipLv() < GetVipConfig()->getMaxVipLv()) {
    CommonPopUpView* dialog = CommonPopUpView::create();
    if (!dialog) return false;
    dialog->setup(loc("BuyStrength_CheckVip"), nullptr, kAlertModeOkCancel, this,
                  popupselector(&SelectLevelLayer::onSeeVipConfirm), true);
    dialog->setupButtonText(loc("BuyStrength_SeeVip"), nullptr, nullptr);
    dialog->setupButtonTexture("UI/popup_960/popup_button.png", nullptr, "UI/popup_960/popup_button0.png");
    dialog->setupLabelFnt("UI/font/greenbtn.fnt", nullptr, "UI/font/brownBtn24.fnt");
    dialog->showInParent(scene->getPopUpLayer(), 0);
    return false;
  }
  scene->showMsg(loc("BuyStrength_NoCount"));
  return false;
}

// The row must not be null. When no more plays can be bought the player gets a message and no
// operation is remembered; otherwise a confirmed purchase leads back through
// onReceiveBuyMapCount().
void SelectLevelLayer::askForPlayCount(int operation, MapInfoDat* row) {
  LevelData* level = GetGameData()->getMapData()->getLevelDetailData(currentMapId());
  if (!level || level->getCanBuyCount() < 1) {
    GameScene::getInstance()->showMsg(loc("Error_BuyMapCount"));
    return;
  }
  m_lastOperation = operation;
  showCostDialog(loc("MapBuyPlayCountCost"), kObjIdGem, row->getBuyCost(),
                 popupselector(&SelectLevelLayer::onBuyMapCountConfirm));
}

// Runs from the start button, from a completed purchase and from the tutorial. The old operation
// is dropped first, so only a purchase offered during this attempt can repeat it.
void SelectLevelLayer::tryEnterLevel() {
  resetLastOperation();
  if (HubTutorial::inMainTutorial()) {
    HubTutorial::moveOn();
    // The step is read after moveOn(), so it is the new one. Step 8 has to be confirmed by the
    // server first; the others go straight to the scripted battle, without the checks for stamina
    // or bag room.
    if (HubTutorial::step() == 8) {
      NetManager::getInstance()->requestTutorialComplete(8);
    } else {
      tryEnterTutorialBattle();
    }
    return;
  }
  if (!checkCommonLimits(kOperationEnter)) return;
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(currentMapId());
  // Full luck matters only on a level that grants some, so the question is skipped where
  // getGainLucky() is 0.
  if (row->getGainLucky() > 0 && GetGameData()->getLuckyData()->isBattleLuckyFull()) {
    GameScene::getInstance()->showCommonPopUp(loc("SelectLevel_LuckFullConfirm"), loc("Common_MsgTitle"),
                                              kAlertModeOkCancel, this,
                                              popupselector(&SelectLevelLayer::onUseLuckyConfirm), true);
    return;
  }
  LevelData* level = GetGameData()->getMapData()->getLevelDetailData(currentMapId());
  int mode = MapData::mapModeOf(currentMapId());
  // Only mode 2 limits its plays. With 0 plays left it falls through to the purchase below, while
  // other modes start whatever their count says.
  if (mode != 2 || level->getCanPlayCount() > 0) {
    if (level->isStoryMode()) {
      CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
      (void)group;
      // A story level skips the hire screen. The dialogue begins in onReceiveStartBattle(), once
      // the server has accepted the start.
      NetManager::getInstance()->requestNormalBattleStart(
          currentMapId(), GetGameData()->getCardBagData()->getUsingGroupId(), -1, nullptr, nullptr);
    } else {
      GameScene::getInstance()->showHireUI(0);
    }
    return;
  }
  askForPlayCount(kOperationEnter, row);
}

// Does the rest of tryEnterLevel() after the luck question. Calling that method again would only
// ask the same question once more, as luck is still full.
void SelectLevelLayer::onUseLuckyConfirm(Node* button, CommonPopUpView*) {
  if (!isOk(button)) return;
  // The hire screen only where plays are left; a story level starts
  // without one, as the start button would.
  LevelData* level = GetGameData()->getMapData()->getLevelDetailData(currentMapId());
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(currentMapId());
  // The level is looked up again because the dialog was open in between, so the results of the
  // earlier checks are not taken for granted.
  if (!level || !row) return;
  if (MapData::mapModeOf(currentMapId()) == 2 && level->getCanPlayCount() <= 0) {
    askForPlayCount(kOperationEnter, row);
  } else if (level->isStoryMode()) {
    NetManager::getInstance()->requestNormalBattleStart(
        currentMapId(), GetGameData()->getCardBagData()->getUsingGroupId(), -1, nullptr, nullptr);
  } else {
    GameScene::getInstance()->showHireUI(0);
  }
}

// Follows the same order as tryEnterLevel(), without the tutorial branch and the hire screen. A
// rush takes no helper, so a friend left from an earlier battle is cleared before the request.
void SelectLevelLayer::tryRushLevel() {
  resetLastOperation();
  if (!checkCommonLimits(kOperationRush)) return;
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(currentMapId());
  if (row->getGainLucky() > 0 && GetGameData()->getLuckyData()->isBattleLuckyFull()) {
    GameScene::getInstance()->showCommonPopUp(loc("SelectLevel_LuckFullConfirm"), loc("Common_MsgTitle"),
                                              kAlertModeOkCancel, this,
                                              popupselector(&SelectLevelLayer::onUseLuckyRushConfirm), true);
    return;
  }
  LevelData* level = GetGameData()->getMapData()->getLevelDetailData(currentMapId());
  if (MapData::mapModeOf(currentMapId()) != 2 || level->getCanPlayCount() > 0) {
    GetGameData()->getFriendsData()->setCurrAssistData(nullptr);
    requestRush();
    return;
  }
  askForPlayCount(kOperationRush, row);
}

// With rushes left the request goes out at once with false. At 0 the player is asked for one gem,
// and onUseGemRushConfirm() sends the same request with true.
void SelectLevelLayer::requestRush() {
  if (GetGameData()->getPlayerData()->getLevelRushNum() > 0) {
    NetManager::getInstance()->requestLevelRush(currentMapId(), false);
    return;
  }
  showCostDialog(loc("LevelRushUseGem"), kObjIdGem, 1, popupselector(&SelectLevelLayer::onUseGemRushConfirm));
}

void SelectLevelLayer::onUseLuckyRushConfirm(Node* button, CommonPopUpView*) {
  if (isOk(button)) requestRush();
}

void SelectLevelLayer::onUseGemRushConfirm(Node* button, CommonPopUpView*) {
  if (isOk(button)) NetManager::getInstance()->requestLevelRush(currentMapId(), true);
}

void SelectLevelLayer::onBuyStrengthConfirm(Node* button, CommonPopUpView*) {
  if (isOk(button)) {
    NetManager::getInstance()->requestBuyStrength();
  } else {
    // A refusal must forget the operation, or a later stamina purchase would start a battle the
    // player had given up.
    resetLastOperation();
  }
}

void SelectLevelLayer::onSeeVipConfirm(Node* button, CommonPopUpView*) {
  if (isOk(button)) GameScene::getInstance()->showShop(2, true);
}

void SelectLevelLayer::onBuyMapCountConfirm(Node* button, CommonPopUpView*) {
  if (isOk(button)) {
    NetManager::getInstance()->requestBuyMapCount(currentMapId());
  } else {
    resetLastOperation();
  }
}

// The operation is copied first because both methods reset the member and may set it again for a
// further purchase. A start can thus pass through stamina and then play count, each reply bringing
// it one check further.
void SelectLevelLayer::continueLastOperation() {
  int op = m_lastOperation;
  if (op == kOperationEnter) tryEnterLevel();
  if (op == kOperationRush) tryRushLevel();
}

// The screen is brought up to date before the operation continues, since that may open another
// dialog over it or leave it altogether.
void SelectLevelLayer::onReceiveBuyStrengthMsg(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) {
    resetLastOperation();
    return;
  }
  refresh();
  continueLastOperation();
}

void SelectLevelLayer::onReceiveBuyMapCount(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) {
    resetLastOperation();
    // Only a timeout is reported here; other failures just drop the operation.
    if (replyCode(reply) == kTimeoutCode) GameScene::getInstance()->showMsg(loc("NETWORK_MSG_TIMEOUT"));
    return;
  }
  refreshLevelInfo();
  continueLastOperation();
}

void SelectLevelLayer::onReceiveLevelRush(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) {
    if (replyCode(reply) == kTimeoutCode) {
      GameScene::getInstance()->showCommonPopUp(loc("NETWORK_MSG_TIMEOUT"), nullptr, kAlertModeOk, nullptr, nullptr,
                                                true);
    }
    return;
  }
  // The draw data learns which map was finished before the scene is told to move on to the
  // settlement.
  if (BattleDrawCardData* draw = GetGameData()->getBattleDrawCard()) draw->onBattleEnd(currentMapId());
  GameScene::getInstance()->setNextState(kGameStateSettlement, 0);
}

void SelectLevelLayer::onReceiveStartBattle(Dictionary* reply) {
  if (NetManager::getInstance()->isMsgSuccess(reply)) startStoryMode();
}

// Continues from m_storyIndex, which onEnter() sets to 0. With three rows, each call shows one and
// returns; the third tap makes the index 3, the loop ends and the battle starts. A map without
// rows goes to battle at once.
void SelectLevelLayer::startStoryMode() {
  GetGameData()->getFriendsData()->setCurrAssistData(nullptr);
  const std::vector<BattleDialogDat*>& rows = GetBattleDialogConfig()->getBeginDialogs(currentMapId());
  // Each row waits for the overlay's tap ("notify_story_next"); without an
  // overlay a row is told to the log and the story goes straight on.
  while (m_storyIndex < static_cast<int>(rows.size())) {
    BattleDialogDat* row = rows[m_storyIndex];
    if (HubTutorial::storyLine(loc(row->getLocKey().c_str()), row->getPic(), row->getSide(), row->getFlipX(),
                               loc(row->getNameLocKey().c_str()))) {
      return;
    }
    ++m_storyIndex;
  }
  HubTutorial::deactivate();
  GameScene::getInstance()->setNextState(kGameStateBattle, 0);
}

// Steps 1 and 6 teach hiring, so they open that screen, and step 4 plays the dialogue. At other
// steps nothing happens.
void SelectLevelLayer::tryEnterTutorialBattle() {
  int step = HubTutorial::step();
  if (step == 1 || step == 6) GameScene::getInstance()->showHireUI(0);
  if (step == 4) startStoryMode();
}

void SelectLevelLayer::showVideo() {
  BaseLayer* records = GameScene::getInstance()->layerByType(kGameStateRecord, 0);
  if (!records) return;
  // The records are already showing here, and adding a node that has a parent is not allowed.
  if (records->getParent() == this) return;
  if (records->getParent()) {
    // Removing the layer drops its old parent's reference, which may be the last one. The extra
    // retain keeps it alive until addChild() has taken its own.
    records->retain();
    records->removeFromParentAndCleanup(false);
    addChild(records, 100);
    records->release();
    return;
  }
  addChild(records, 100);
}

void SelectLevelLayer::onReplayBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  showVideo();
}

void SelectLevelLayer::onRewardTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  MapData* map = GetGameData()->getMapData();
  if (!HubTutorial::inMainTutorial()) {
    NetManager::getInstance()->requestGetMapStarReward(map->getCurrentMapBigId());
    return;
  }
  // The tutorial's claim is scripted: the coins it gives are the tutorial's own.
  GetGameData()->getPlayerData()->setCoin(TutorialData::getCoinInTutorialStart(8));
  // No star reward is requested in the tutorial. The reply goes to onReceiveTutorialComplete(),
  // which opens the reward popup itself when the step is 8.
  NetManager::getInstance()->requestTutorialComplete(HubTutorial::step());
}

// A negative tier means that nothing can be claimed. Otherwise the big map and the tier together
// select the reward row, and without a row no dialog opens.
void SelectLevelLayer::showStarRewardPopup() {
  if (m_claimableTier < 0) return;
  const LevelStarDat* row =
      GetLevelStarConfig()->getInfoByID(GetGameData()->getMapData()->getCurrentMapBigId(), m_claimableTier);
  if (!row) return;
  GameScene* scene = GameScene::getInstance();
  // Shown first: entering the scene resets the dialog's button and clears its view.
  if (auto* loot = dynamic_cast<ChallengeLootPopUp*>(scene->popupByType(kPopUpChallengeLoot))) {
    loot->showInParent(scene->getPopUpLayer(), 0);
    loot->loadStarRewardItem(row->getRewardID(), row->getRewardCount());
  }
}

void SelectLevelLayer::onReceiveTutorialComplete(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) {
    // The scripted tutorial cannot go on without the server's confirmation, so a failure is
    // treated as a lost connection.
    GameScene::getInstance()->showDisconnectPopUp(nullptr);
    return;
  }
  if (HubTutorial::step() == 8) {
    // Sub-step 68 is the one that points at the return button. The overlay is hidden while the
    // reward shows, and closing the reward calls checkTutorial(), which then draws that arrow.
    HubTutorial::setSubStep(68);
    HubTutorial::deactivate();
    showStarRewardPopup();
    refreshRewardStar();
    return;
  }
  checkTutorial(nullptr);
}

// Draws the hint for the current step and sub-step and can be called again at any time. A sub-step
// not named under its step leaves the overlay as it is, while a step not listed removes it.
void SelectLevelLayer::checkTutorial(Ref*) {
  int step = HubTutorial::step();
  int sub = HubTutorial::subStep();
  auto arrowOn = [](Node* n, int style) { HubTutorial::arrow(n, style); };
  switch (step) {
    case 1: if (sub == 6) arrowOn(m_startBtn, HubTutorial::kPointerClick03); return;
    case 2:
      if (sub == 18) HubTutorial::text("NewPlayer_Dialogue09");
      if (sub == 19) arrowOn(m_returnBtn, HubTutorial::kPointerClick02);
      return;
    case 4: if (sub == 45) arrowOn(m_startBtn, HubTutorial::kPointerClick03); return;
    case 5: if (sub == 48) arrowOn(m_returnBtn, HubTutorial::kPointerClick02); return;
    case 6: if (sub == 58) arrowOn(m_startBtn, HubTutorial::kPointerClick03); return;
    case 7:
      if (sub == 66) HubTutorial::text("NewPlayer_Dialogue36");
      if (sub == 67) arrowOn(getWidgetByName("reward1_panel"), HubTutorial::kPointerClick03);
      return;
    case 8:
      if (sub == 68) arrowOn(m_returnBtn, HubTutorial::kPointerClick02);
      if (sub == 73) arrowOn(m_startBtn, HubTutorial::kPointerClick03);
      return;
    case 9:
      if (sub == 74) {
        NetManager* net = NetManager::getInstance();
        // Player, groups and cards are fetched anew because onEnter() skips its syncs during the
        // main tutorial. The idle sub-step set afterwards keeps a later call from running this
        // block again.
        net->requestPlayerInfo();
        GetGameData()->getCardBagData()->forceSyncCardGroups();
        net->requestAllCardInfo();
        tryEnterLevel();
        HubTutorial::setSubStep(HubTutorial::kSubStepIdle);
        HubTutorial::deactivate();
      }
      return;
    default:
      HubTutorial::deactivate();
      return;
  }
}

// Picks one button for the guide's finger from the step, the sub-step and the main quest. It runs
// after a successful mapsInfo reply, since the choice depends on level states. Without a target
// the hint is taken away.
void SelectLevelLayer::checkFreewillTutorial() {
  FreewillTutorialData* guide = HubTutorial::guide();
  if (!guide) return;
  MapData* map = GetGameData()->getMapData();
  QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
  const int step = guide->getStep(), sub = guide->getSubStep();
  // Steps 8 to 10 show hints only while their own main quest is current, in state 0, and big map 2
  // is on screen.
  auto questRuns = [&](int id) {
    return quest && quest->getQuestId() == id && quest->getQuestState() == 0 && map->getCurrentMapBigId() == 2;
  };
  auto state = [&](int mapId) {
    LevelData* d = map->getLevelDetailData(mapId);
    // A level without data counts as locked, so firstOpen() passes over it.
    return d ? d->getState() : kLevelStateLocked;
  };
  // Scrolls the strip so the level's icon shows and returns its button.
  auto iconOf = [&](int level) -> Node* {
    // Levels count from 1 and icons from 0, so level 9 is icon 8.
    LevelIconView* icon = getIcon(level - 1);
    if (!icon) return nullptr;
    m_strip->getInnerContainer()->setPosition(Vec2(0, 0));
    if (level > 3) {
      // Levels 1 to 3 show at offset 0. Level 6 gives 540 - 1080 = -540, which puts it third from
      // the left in 180-point steps.
      m_savedOffset = 540 - level * 180.0f;
      jumpToCurrentLevel();
      // The furthest scroll to the left. A 900-point strip over 1620 points of content gives -720,
      // so level 9's -1080 is held at -720. Content narrower than the strip gives 0 and does not
      // scroll.
      float minX = std::min(0.0f, m_strip->getSize().width - m_strip->getInnerContainerSize().width);
      m_savedOffset = std::max(std::min(m_savedOffset, 0.0f), minX);
      m_strip->getInnerContainer()->setPosition(Vec2(m_savedOffset, 0));
    }
    return icon->getButton();
  };
  // The icon of the first open level of three, or the end of the guide.
  auto firstOpen = [&](std::initializer_list<int> ids) -> Node* {
    for (int id : ids) {
      // The last digit of the map id is the level, so 20206 leads to icon 6. This holds only for
      // levels 1 to 9, as in the lists passed here.
      if (state(id) == kLevelStateOpen) return iconOf(id % 10);
    }
    // With none of the levels open there is nothing to point at, so the sub-step is closed and the
    // null result removes the hint.
    guide->setSubStepComplete();
    return nullptr;
  };
  Node* target = nullptr;
  int style = HubTutorial::kPointerClick03;
  // These steps point at the start button whatever the quest, big map or sub-step.
  if (step == 1 || step == 3 || step == 5 || step == 7) {
    target = m_startBtn, style = HubTutorial::kPointerClick;
  } else if (step == 8 && questRuns(1020)) {
    if (sub == 15) target = m_modeBtns[1];
    if (sub == 16) target = m_startBtn, style = HubTutorial::kPointerClick;
    if (sub == 14) target = firstOpen({20203, 20206, 20209});
  } else if (step == 9 && questRuns(1021)) {
    if (sub == 21) target = m_modeBtns[1];
    if (sub == 22) target = m_rushBtn, style = HubTutorial::kPointerClick;
    if (sub == 20) {
      // The rush is taught on a level already completed. If 20209 is not, the sub-step is closed
      // so that the guide does not wait for it.
      if (LevelData* d = map->getLevelDetailData(20209); d && d->isLevelComplete()) {
        target = iconOf(9);
      } else {
        guide->setSubStepComplete();
      }
    }
  } else if (step == 10 && questRuns(1027)) {
    if (sub == 27) target = m_modeBtns[2];
    if (sub == 28) target = m_startBtn, style = HubTutorial::kPointerClick;
    if (sub == 26) target = firstOpen({30203, 30206, 30209});
  }
  if (!target) {
    FreewillFinger::remove(m_freewillHint);
    return;
  }
  // The hint node is made once and kept, and later calls only move it to the new target.
  if (!m_freewillHint) m_freewillHint = FreewillFinger::createHint();
  guide->setFinger(m_freewillHint, target, style);
}

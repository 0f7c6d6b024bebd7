// The ladder screen's challenge checks, its purchases and its buttons.
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ResourceHelper.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/LadderBattleData.h"
#include "data/model/LadderData.h"
#include "engine/Dictionary.h"
#include "network/NetManager.h"
#include "screens/hub/HubTutorial.h"
#include "screens/social/LadderResultPopUp.h"
#include "screens/social/PvpLayer.h"
#include "screens/social/RankPopUpView.h"

using namespace engine;

namespace {
// Used for the dialogs put on this layer itself; the gem question goes to the scene's pop-up layer
// instead, with 0.
constexpr int kPopUpZ = 100;
constexpr int kEditLadderDefence = 1;
constexpr int kShopTypeLadder = 3;
LadderData* ladder() { return GetGameData()->getLadderData(); }
GameScene* scene() { return GameScene::getInstance(); }
// True only when the finger lifts; other touch phases are dropped silently. The click sound is a
// side effect of a true result, so a handler calls this once and leaves on false.
bool touchEnded(ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return false;
  PopUpAnimationLayer::playButtonSound();
  return true;
}
}  // namespace

// Runs again after each purchase reply, so every check is made afresh and one tap can lead to two
// questions. With the cool-down running and 0 fights left, it first asks for 10 gems; once that is
// cleared, the next pass asks for 50.
void PvpLayer::tryFightEnemy(LadderEnemy* enemy) {
  // A purchase reply with no opponent left to fight, or a tile without one.
  if (!enemy) return;
  // Stored before the checks because the purchase replies carry on with getCurEnemy(); without
  // this they would have no record of the tapped opponent.
  ladder()->setCurEnemy(enemy);
  // The tutorial's fight skips both checks, so it can't stop at a gem question. The step is moved
  // on first, before the switch of state is requested.
  if (HubTutorial::subStep() == kTutorialSubStep) {
    HubTutorial::moveOn();
    startFight();
    return;
  }
  if (ladder()->isInCD()) {
    askCost("LADDER_CLEAR_CD_POPUP_MSG", kClearCdGems, popupselector(&PvpLayer::onClearCdConfirm));
    return;
  }
  if (ladder()->getTodayRemainCount() > 0) {
    startFight();
    return;
  }
  askCost("LADDER_BUY_PLAYCOUNT_POPUP_MSG", kPlayCountGems, popupselector(&PvpLayer::onBuyPlayCountConfirm));
}

void PvpLayer::startFight() {
  // A second tap while the switch is on its way starts no second fight.
  if (scene()->getNextState() == kGameStatePvpBattle) return;
  scene()->setNextState(kGameStatePvpBattle, 0);
}

// Only asks: the answer comes back to this layer through the callback, and no gems are spent here.
// If the dialog can't be created, the challenge simply ends.
void PvpLayer::askCost(const char* key, int gems, SEL_PopUpButton callback) {
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  dialog->setupCost(LocalizationUtil::getInstance()->getDataByKey(key), kObjIdGem, gems, this, callback);
  dialog->showInParent(scene()->getPopUpLayer(), 0);
}

// Any button but OK ends the challenge without a request. After OK the fight still doesn't start
// here: onReceiveClearLadderCD carries on when the reply arrives.
void PvpLayer::onClearCdConfirm(Node* button, CommonPopUpView*) {
  if (!button || button->getTag() != kButtonTagOk) return;
  m_clearCd.send([] { return NetManager::getInstance()->requestLadderClearCD(); });
}

void PvpLayer::onBuyPlayCountConfirm(Node* button, CommonPopUpView*) {
  if (!button || button->getTag() != kButtonTagOk) return;
  m_buyCount.send([] { return NetManager::getInstance()->requestLadderBuyPlayCount(); });
}

// A failed reply changes nothing and starts nothing. A good one updates the display, then goes
// back through tryFightEnemy instead of straight to the fight, so the count is read from the
// ladder data and not assumed.
void PvpLayer::onReceiveBuyLadderPlayCount(Ref* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) return;
  refreshMyLadderInfo();
  tryFightEnemy(ladder()->getCurEnemy());
}

void PvpLayer::onReceiveClearLadderCD(Ref* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) return;
  refreshMyLadderInfo();
  tryFightEnemy(ladder()->getCurEnemy());
}

// The dirty flag marks a result not yet shown. It is cleared last, so if the dialog can't be made
// the result stays due for the next call.
void PvpLayer::showLadderBattleResultIfNeed() {
  LadderBattleData* last = ladder()->getLadderBattleData();
  if (!last || !last->getIsDirty()) return;
  auto* dialog = dynamic_cast<LadderResultPopUp*>(scene()->popupByType(kPopUpLadderResult));
  if (!dialog) return;
  dialog->loadLadderBattleData(last);
  dialog->showInParent(this, kPopUpZ);
  last->setIsDirty(false);
}

void PvpLayer::onReturnTouched(Ref*, ui::TouchEventType event) {
  if (!touchEnded(event)) return;
  // With no earlier state to go back to, the town is the fallback.
  if (!scene()->goToLastGameState()) scene()->setNextState(kGameStateTown, 0);
}

void PvpLayer::onEditTouched(Ref*, ui::TouchEventType event) {
  if (!touchEnded(event)) return;
  scene()->setNextState(kGameStateCardGroupEdit, kEditLadderDefence);
}

void PvpLayer::onShopTouched(Ref*, ui::TouchEventType event) {
  if (!touchEnded(event)) return;
  scene()->setNextState(kGameStateSecretShop, kShopTypeLadder);
}

void PvpLayer::onMoreReplayTouched(Ref*, ui::TouchEventType event) {
  if (!touchEnded(event)) return;
  if (PopUpAnimationLayer* dialog = scene()->popupByType(kPopUpLadderVideo)) dialog->showInParent(this, kPopUpZ);
}

void PvpLayer::onRuleTouched(Ref*, ui::TouchEventType event) {
  if (!touchEnded(event)) return;
  if (PopUpAnimationLayer* dialog = scene()->popupByType(kPopUpLadderRule)) dialog->showInParent(this, kPopUpZ);
}

void PvpLayer::onRankTouched(Ref*, ui::TouchEventType event) {
  if (!touchEnded(event)) return;
  // The request leaves before the dialog exists. The dialog listens for the reply itself and
  // reloads, so until then it shows the ranks already held.
  NetManager::getInstance()->requestLadderRanks();
  auto* dialog = dynamic_cast<RankPopUpView*>(scene()->popupByType(kPopUpRank));
  if (!dialog) return;
  dialog->setType(kRankPopUpLadder);
  dialog->showInParent(this, kPopUpZ);
}

// Only sends the request; the opponents on screen stay as they are here.
void PvpLayer::onChangeEnemyTouched(Ref*, ui::TouchEventType event) {
  if (!touchEnded(event)) return;
  NetManager::getInstance()->requestLadderEnemy();
}

// ActivityLevelLayer's way into battle: the checked entry of a level or a
// tower level, the rush, the purchases that repeat them, the replies they
// wait for, the return button and the tutorial hooks.
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "battle/rules/BattleDrawCardData.h"
#include "data/config/ActivityConfig.h"
#include "data/config/ActivityDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/VipConfig.h"
#include "data/model/ActivityDetailData.h"
#include "data/model/ActivityLevelDetailData.h"
#include "data/model/ActivityList.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/TutorialData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "network/NetManager.h"
#include "screens/hub/ActivityLevelCell.h"
#include "screens/hub/ActivityLevelLayer.h"
#include "screens/hub/FreewillFinger.h"
#include "screens/hub/HubTutorial.h"
#include "screens/hub/InfiDetailData.h"

using namespace engine;

namespace {

constexpr int kObjIdGem = 1;
constexpr int kTutorialBranchActivity = 1;
constexpr int kTutorialBranchTower = 3;

// Registers f under the layer and hands it the notification's object as a Dictionary. An object of
// another type, or none, arrives as null, so handlers must cope with that.
template <class F>
void observe(BaseLayer* self, const char* name, F f) {
  NotificationCenter::getInstance()->addObserver(
      self, [f](Ref* o) { f(dynamic_cast<Dictionary*>(o)); }, name);
}
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
bool isOk(Node* button) { return button && button->getTag() == kButtonTagOk; }
int lastActId() { return UIDataSharer::getInstance()->getLastActId(); }
MapData* mapData() { return GetGameData()->getMapData(); }
int actMapId() { return mapData()->getCurrentActMapId(); }
GameScene* scene() { return GameScene::getInstance(); }

// The code may come as a String or as an Integer. A reply without one gives 0, which differs from
// kTimeoutCode, so it isn't taken for a timeout.
int replyCode(Dictionary* reply) {
  auto* response = reply ? dynamic_cast<Dictionary*>(reply->objectForKey(std::string("response"))) : nullptr;
  const Ref* code = response ? response->objectForKey(std::string("code")) : nullptr;
  if (auto* text = dynamic_cast<const String*>(code)) return text->intValue();
  auto* number = dynamic_cast<const Integer*>(code);
  return number ? number->getValue() : 0;
}

// Looks the level up by activity and then by map id, and gives null as soon as one step finds
// nothing.
ActivityLevelDetailData* levelOf(int actId, int mapId) {
  Dictionary* details = GetGameData()->getActivities()->getActDetails();
  auto* detail = details ? dynamic_cast<ActivityDetailData*>(details->objectForKey(static_cast<intptr_t>(actId))) : nullptr;
  Dictionary* maps = detail ? detail->getActMaps() : nullptr;
  return maps ? dynamic_cast<ActivityLevelDetailData*>(maps->objectForKey(static_cast<intptr_t>(mapId))) : nullptr;
}

}  // namespace

void ActivityLevelLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NetManager* net = NetManager::getInstance();
  observe(this, "gamelogic.activityHandler.actInfo", [this, net](Dictionary* r) {
    if (!net->isMsgSuccess(r)) return;
    // The list is rebuilt first, because both tutorial checks search the table's cells for the
    // level to point at.
    refresh();
    checkTutorial(nullptr);
    checkFreewillTutorial();
  });
  observe(this, "gamelogic.playerHandler.buyStrength", [this](Dictionary* r) { onReceiveBuyStrengthMsg(r); });
  observe(this, "gamelogic.mapHandler.buyPlayCount", [this](Dictionary* r) { onReceiveBuyMapCount(r); });
  observe(this, "gamelogic.battleHandler.levelRush", [this](Dictionary* r) { onReceiveLevelRushMsg(r); });
  observe(this, "onCoinChange", [this](Dictionary*) { refresh(); });
  observe(this, HubTutorial::kNextStepNotification, [this](Dictionary*) { checkTutorial(nullptr); });
  observe(this, "gamelogic.infiniteLevelHandler.info", [this, net](Dictionary* r) {
    if (net->isMsgSuccess(r)) refresh();
  });
}

// A passed tower level and the announced next level stop here without starting a battle, though
// the sound and HubTutorial::moveOn() have already run.
void ActivityLevelLayer::enterEntry(Ref* entry) {
  SoundManager::getInstance()->playButtonTouchEffect();
  HubTutorial::moveOn();
  if (auto* tower = dynamic_cast<InfiDetailData*>(entry)) {
    if (tower->getIsPass()) return;
    tryEnterInfinityLevel(tower->getMapId());
    // The index is stored even if the attempt was stopped by a limit or is waiting for a purchase.
    UIDataSharer::getInstance()->setLastInfinityLevelIndex(tower->getIndex());
    return;
  }
  auto* level = dynamic_cast<ActivityLevelDetailData*>(entry);
  if (level && !level->getIsDummy()) tryEnterLevel(level);
}

void ActivityLevelLayer::showCostDialog(const std::string& text, int count, SEL_PopUpButton callback) {
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  dialog->setupCost(text.c_str(), kObjIdGem, count, this, callback);
  dialog->showInParent(scene()->getPopUpLayer(), 0);
}

// The checks run in order: bag room, strength, strength purchase, VIP level, and last a plain
// message. Only the purchase path records the operation. False means this attempt is over; after a
// purchase it starts again from the beginning rather than resuming here.
bool ActivityLevelLayer::checkLimits(int operation, int strength) {
  PlayerData* player = GetGameData()->getPlayerData();
  if (!player->canGetMoreCard()) {
    scene()->showCardBagFullPopUp(kGameStateActivityLevel, 0);
    return false;
  }
  if (player->getStrength() >= strength) return true;
  if (player->canBuyStrength()) {
    m_lastOperation = operation;
    // The text names the purchase about to be made: after two earlier ones it shows 3.
    showCostDialog(DialogText::format("BuyStrength_Cost", player->getBuyStrengthCount() + 1),
                   player->getBuyStrengthCost(), popupselector(&ActivityLevelLayer::onBuyStrengthConfirm));
    return false;
  }
  VipData* vip = GetGameData()->getVipData();
  if (vip && vip->getVipLv() < GetVipConfig()->getMaxVipLv()) {
    CommonPopUpView* dialog = CommonPopUpView::create();
    if (!dialog) return false;
    dialog->setup(loc("BuyStrength_CheckVip"), nullptr, kAlertModeOkCancel, this,
                  popupselector(&ActivityLevelLayer::onSeeVipConfirm), true);
    dialog->setupButtonText(loc("BuyStrength_SeeVip"), nullptr, nullptr);
    dialog->showInParent(scene()->getPopUpLayer(), 0);
    return false;
  }
  scene()->showMsg(loc("BuyStrength_NoCount"));
  return false;
}

// Called when no plays are left. Buy type 0 gets a refusal message, 1 and 2 go on to the purchase,
// and other values end silently. The operation is recorded only once the remaining purchases and
// the map row have been checked, so a refusal leaves nothing to repeat.
void ActivityLevelLayer::askForPlayCount(int operation, ActivityLevelDetailData* level) {
  ActivityDat* act = GetActivityConfig()->getDatById(lastActId());
  if (!act) return;
  int type = act->getBuyType();
  if (type == 0) {
    scene()->showMsg(loc("Error_BuyMapCountForbid"));
    return;
  }
  if (type != 1 && type != 2) return;
  if (level->getCanBuyCount() < 1) {
    scene()->showMsg(loc("Error_BuyMapCount"));
    return;
  }
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(level->getMapId());
  if (!row) return;
  m_lastOperation = operation;
  showCostDialog(loc("MapBuyPlayCountCost"), row->getBuyCost(), popupselector(&ActivityLevelLayer::onBuyCountConfirm));
}

// Forgets an earlier pending attempt first, then checks bag, strength and plays in that order. A
// battle starts only when all three allow it.
void ActivityLevelLayer::tryEnterLevel(ActivityLevelDetailData* level) {
  resetLastOperation();
  if (!level) return;
  // Must be set before the limits are checked: the purchase callbacks and continueLastOperation()
  // find the map again through this id.
  mapData()->setCurrentActMapId(level->getMapId());
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(level->getMapId());
  if (!row || !checkLimits(kOperationEnter, row->getStrength())) return;
  if (level->getCanPlayCount() > 0) {
    mapData()->setIsActMap(true);
    // Battle type 1 goes through the hire screen first; other types go straight to the manual
    // battle.
    if (row->getMapBattleType() == 1) {
      scene()->showHireUI(2);
    } else {
      scene()->setNextState(kGameStateManualBattle, 0);
    }
    return;
  }
  askForPlayCount(kOperationEnter, level);
}

// Runs the same checks as tryEnterLevel(), then sends the rush request instead of opening a
// battle. With rushes left the request goes out at once with false; at zero the player is asked to
// pay 1 gem, and the confirmation sends it with true.
void ActivityLevelLayer::tryRushLevel(ActivityLevelDetailData* level) {
  resetLastOperation();
  if (!level) return;
  mapData()->setCurrentActMapId(level->getMapId());
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(level->getMapId());
  if (!row || !checkLimits(kOperationRush, row->getStrength())) return;
  if (level->getCanPlayCount() <= 0) {
    askForPlayCount(kOperationRush, level);
    return;
  }
  GetGameData()->getFriendsData()->setCurrAssistData(nullptr);
  if (GetGameData()->getPlayerData()->getLevelRushNum() > 0) {
    mapData()->setIsActMap(true);
    NetManager::getInstance()->requestLevelRush(level->getMapId(), false);
    // Pop-ups are held back while the rush is under way; onReceiveLevelRushMsg() allows them again
    // if it fails.
    GetGameData()->setEnableShowPopup(false);
    return;
  }
  showCostDialog(loc("LevelRushUseGem"), 1, popupselector(&ActivityLevelLayer::onUseGemRushConfirm));
}

// Tower levels have no play count, so bag room and strength are the only limits here.
void ActivityLevelLayer::tryEnterInfinityLevel(int mapId) {
  resetLastOperation();
  mapData()->setCurrentActMapId(mapId);
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(mapId);
  if (!row || !checkLimits(kOperationTower, row->getStrength())) return;
  mapData()->setIsActMap(true);
  scene()->showHireUI(2);
}

// Repeats the attempt that a purchase interrupted, with all its checks. A player short of both
// strength and plays is thus asked twice: the strength reply leads back to tryEnterLevel(), which
// now asks for the play count, and that reply leads back once more. With kOperationNone nothing
// happens.
void ActivityLevelLayer::continueLastOperation() {
  // A copy is needed because the repeated attempt resets m_lastOperation and may set it anew
  // before the last comparison below.
  int op = m_lastOperation;
  if (op == kOperationTower) {
    tryEnterInfinityLevel(actMapId());
    return;
  }
  ActivityLevelDetailData* level = levelOf(lastActId(), actMapId());
  if (!level) return;
  if (op == kOperationEnter) tryEnterLevel(level);
  if (op == kOperationRush) tryRushLevel(level);
}

// No operation is recorded for this dialog, so declining has nothing to reset. The map id is the
// one tryRushLevel() stored.
void ActivityLevelLayer::onUseGemRushConfirm(Node* button, CommonPopUpView*) {
  if (!isOk(button)) return;
  mapData()->setIsActMap(true);
  NetManager::getInstance()->requestLevelRush(actMapId(), true);
  GetGameData()->setEnableShowPopup(false);
}

void ActivityLevelLayer::onBuyStrengthConfirm(Node* button, CommonPopUpView*) {
  if (isOk(button)) {
    NetManager::getInstance()->requestBuyStrength();
  } else {
    // Without the reset, a later strength purchase made for another reason would start the
    // declined attempt, since its reply reaches the same handler.
    resetLastOperation();
  }
}

void ActivityLevelLayer::onSeeVipConfirm(Node* button, CommonPopUpView*) {
  if (isOk(button)) scene()->showShop(2, true);
}

void ActivityLevelLayer::onBuyCountConfirm(Node* button, CommonPopUpView*) {
  if (isOk(button)) {
    NetManager::getInstance()->requestBuyMapCount(actMapId());
  } else {
    resetLastOperation();
  }
}

void ActivityLevelLayer::onReceiveBuyStrengthMsg(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) {
    resetLastOperation();
    return;
  }
  // The strength display is brought up to date before the repeat, which may leave this screen.
  refreshStrength();
  continueLastOperation();
}

void ActivityLevelLayer::onReceiveBuyMapCount(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) {
    resetLastOperation();
    if (replyCode(reply) == kTimeoutCode) scene()->showMsg(loc("NETWORK_MSG_TIMEOUT"));
    return;
  }
  // The repeat below doesn't wait for this reply; it works with the level data held at that
  // moment.
  NetManager::getInstance()->requestActDetailInfo(lastActId());
  continueLastOperation();
}

void ActivityLevelLayer::onReceiveLevelRushMsg(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) {
    // No settlement follows a refused rush: the pop-ups held back for it
    // come back now, not only on the next screen.
    GetGameData()->setEnableShowPopup(true);
    if (replyCode(reply) == kTimeoutCode) {
      scene()->showCommonPopUp(loc("NETWORK_MSG_TIMEOUT"), nullptr, kAlertModeOk, nullptr, nullptr, true);
    }
    return;
  }
  // The draw data is told of the battle's end before the settlement screen is requested, as a rush
  // has no battle to do it.
  if (BattleDrawCardData* draw = GetGameData()->getBattleDrawCard()) draw->onBattleEnd(actMapId());
  scene()->setNextState(kGameStateSettlement, 0);
}

void ActivityLevelLayer::onReturnBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  // The fallbacks apply only if there is no earlier state to go back to: the tower's own screen,
  // the activity screen at this activity's entrance, or the town for an unknown activity.
  if (!scene()->goToLastGameState()) {
    int act = lastActId();
    ActivityDat* row = GetActivityConfig()->getDatById(act);
    if (act == kTowerActivity) {
      scene()->setNextState(kGameStateInfinity, 0);
    } else if (row) {
      scene()->setNextState(kGameStateActivity, row->getEntrance());
    } else {
      scene()->setNextState(kGameStateTown, 0);
    }
  }
  // Cleared on each way out, because the attempts above set it and it would otherwise outlast this
  // screen.
  mapData()->setIsActMap(false);
}

void ActivityLevelLayer::checkIfNeedPlayInfiCompleteAni() {
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (!sharer->getInfinityCompleteDirty()) return;
  // Clearing the mark first makes the animation layer come up once per completion. The parent
  // check below keeps a layer that is already attached from being added twice.
  sharer->setInfinityCompleteDirty(false);
  BaseLayer* done = scene()->layerByType(kGameStateInfiComplete, 0);
  if (done && !done->getParent()) addChild(done, 100);
}

// Searches only the visible cells the table holds now, so a level that is scrolled away gives
// null. Don't keep the result: the table reuses cells for other entries.
ActivityLevelCell* ActivityLevelLayer::getTutorialTarget(int mapId) const {
  if (!m_table) return nullptr;
  for (Node* child : m_table->getContainer()->getChildren()) {
    auto* view = dynamic_cast<ActivityLevelCell*>(child->getChildByTag(kCellTag));
    if (!view || !child->isVisible()) continue;
    auto* level = dynamic_cast<ActivityLevelDetailData*>(view->getData());
    auto* tower = dynamic_cast<InfiDetailData*>(view->getData());
    if ((level && level->getMapId() == mapId) || (tower && tower->getMapId() == mapId)) return view;
  }
  return nullptr;
}

void ActivityLevelLayer::checkTutorial(Ref*) {
  // Coming from the helper screen to activity 7 finishes this branch; no arrow is placed in that
  // call.
  if (!GetGameData()->getTutorialData()->isBranchComplete(kTutorialBranchActivity) &&
      scene()->getLastGameState() == kGameStateHelper && lastActId() == 7) {
    NetManager::getInstance()->requestTutorialBranchComplete(kTutorialBranchActivity);
    return;
  }
  int sub = HubTutorial::subStep();
  if (sub == 96 || sub == 115) {
    // The list is scrolled before the search, since the target can be found only if the table has
    // a cell for it. Sub-step 96 points at map 50101 and 115 at 60101.
    if (m_table) m_table->setContentOffset(clampOffset(m_table, UIUtil::getTopOffsetOfTable()));
    ActivityLevelCell* target = getTutorialTarget(sub == 96 ? 50101 : 60101);
    if (!target) {
      HubTutorial::deactivate();
      return;
    }
    HubTutorial::arrow(target->getBgImg(), HubTutorial::kPointerClick);
    m_hintShown = true;
    return;
  }
  if (sub == 116) {
    // The sub-step goes idle before the request, so another check before the reply doesn't report
    // the branch again.
    HubTutorial::setSubStep(HubTutorial::kSubStepIdle);
    HubTutorial::deactivate();
    NetManager::getInstance()->requestTutorialBranchComplete(kTutorialBranchTower);
    return;
  }
  HubTutorial::deactivate();
  // The base version is named outright because this class overrides the hook with an empty body.
  // An arrow shown since onEnter() holds the quest check back until the next entry.
  if (!m_hintShown) BaseLayer::checkIfHasCompleteMainQuest();
}

// Points at map 40101 during guide step 6 while quest 1005 is in state 0: at the background for
// level state 1 and at the rush button for state 2. In all other cases the hint is removed, so
// calling it after each list update keeps the hint current.
void ActivityLevelLayer::checkFreewillTutorial() {
  FreewillTutorialData* guide = HubTutorial::guide();
  QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
  Node* target = nullptr;
  if (guide && guide->getStep() == 6 && quest && quest->getQuestId() == 1005 && quest->getQuestState() == 0) {
    ActivityLevelCell* cell = getTutorialTarget(40101);
    auto* level = cell ? dynamic_cast<ActivityLevelDetailData*>(cell->getData()) : nullptr;
    if (level && level->getState() == 1) target = cell->getBgImg();
    if (level && level->getState() == 2) target = cell->getRushBtn();
  }
  if (!target) {
    FreewillFinger::remove(m_freewillHint);
    return;
  }
  // The hint is made once, reused by later calls and released in the destructor. The guide can't
  // be null here, as a target is set only when there is one.
  if (!m_freewillHint) m_freewillHint = FreewillFinger::createHint();
  guide->setFinger(m_freewillHint, target, HubTutorial::kPointerClick);
  // Above the table, which would clip and scroll it with the cell.
  FreewillFinger::liftTo(m_freewillHint, this, kFreewillHintZ);
}

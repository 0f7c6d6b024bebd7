/*
 * Runs a challenge against a close friend from formation to battle. Entering the screen shows the
 * friend's dialog; the start button checks the formation and sends one request; the reply either
 * builds the camps and starts the show or frees the button for another try. m_startRequested
 * covers the wait for the reply and m_startAccepted the time after a successful one.
 */
#include "battle/FriendChallengeBattleLayer.h"

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "battle/FriendBattleDialog.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/FriendBattleData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/UserData.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Widget.h"
#include "network/NetManager.h"

namespace {

void toast(const char* key) {
  if (ScreenHost* host = BaseLayer::getScreenHost()) host->showMsg(LocalizationUtil::getInstance()->getDataByKey(key));
}

// May be null, so callers must check before reading the friend.
FriendData* challengedFriend() { return GetGameData()->getFriendsData()->getCurrChallengeFriendData(); }

}  // namespace

bool FriendChallengeBattleLayer::init() {
  if (!PvpBattleLayer::init()) return false;
  m_friendDialog = FriendBattleDialog::create();
  engine::ui::Widget* info = getWidgetByName("info_bar");
  if (m_friendDialog && info && info->getParent()) {
    m_friendDialog->setPosition(engine::Vec2(getContentSize().width - 60, 500));
    info->getParent()->addChild(m_friendDialog, info->getZOrder());
  }
  return true;
}

void FriendChallengeBattleLayer::addNotificationListener() {
  // Goes straight to BattleBaseLayer, so any observers PvpBattleLayer adds in a version of its own
  // are not registered; this screen lists its own below.
  BattleBaseLayer::addNotificationListener();
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(this, [this](engine::Ref*) { hideTopPanels(); }, "notify_carddetailclose");
  center->addObserver(this, [this](engine::Ref* o) { onReceiveChallengeCloseFriend(o); },
                      "gamelogic.friendHandler.challengeCloseFriend");
  center->addObserver(this, [this](engine::Ref* o) { onCardReachEndOfArea(o); }, "notify_ladder_reach_end");
  center->addObserver(this, [this](engine::Ref*) { refreshLegendState(); }, "notify_battlelegendstatus");
}

void FriendChallengeBattleLayer::onEnter() {
  BattleBaseLayer::onEnter();
  loadAllBattleAniIfNeed();
  refreshCardView();
  if (m_friendDialog) {
    // Read on each entry rather than in init, so a newly chosen friend replaces the old one; with
    // none chosen the dialog is hidden and disabled.
    FriendData* friendData = challengedFriend();
    m_friendDialog->loadFriend(friendData);
    m_friendDialog->setEnabled(friendData != nullptr);
    m_friendDialog->setVisible(friendData != nullptr);
  }
}

void FriendChallengeBattleLayer::onExit() { PvpBattleLayer::onExit(); }

void FriendChallengeBattleLayer::update(float dt) { PvpBattleLayer::update(dt); }

int FriendChallengeBattleLayer::getNextGameState() const { return kGameStateFriend; }

void FriendChallengeBattleLayer::onStartBtnTouched(engine::Ref* sender, engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TOUCH_EVENT_ENDED) return;
  BattleBaseLayer::onStartBtnTouched(sender, phase);
  if (m_state != kStateFormation || m_startRequested) return;
  FriendData* friendData = challengedFriend();
  // The cast gives access to the row check and the save JSON; any other group type ends the tap
  // without a message.
  auto* group = dynamic_cast<LadderCardGroupData*>(getCardGroupData());
  if (!friendData || !group) return;
  if (!group->isAllRowHasCard()) {
    toast("PVPEveryRow");
    return;
  }
  // Set before sending, so further taps are dropped until a failed reply clears it.
  m_startRequested = true;
  NetManager::getInstance()->requestChallengeCloseFriend(friendData->getUserId(), group->getSaveCardGroupJSON());
}

void FriendChallengeBattleLayer::onReceiveChallengeCloseFriend(engine::Ref* object) {
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  // Checked before success: once the battle is accepted, a further reply only restores the battle
  // stream and must not build the camps again.
  if (m_startAccepted) {
    restoreBattleStream();
    return;
  }
  // A failed challenge leaves the screen in preparation.
  if (!NetManager::getInstance()->isMsgSuccess(reply)) {
    m_startRequested = false;
    return;
  }
  if (m_state != kStateFormation) return;
  prepareStartBattle();
  if (m_friendDialog) {
    m_friendDialog->setEnabled(false);
    m_friendDialog->setVisible(false);
  }
}

void FriendChallengeBattleLayer::prepareStartBattle() {
  m_startAccepted = true;
  keepBattleStream();
  buildCamps(defendersOf(GetGameData()->getFriendsData()->getFriendBattleData()->getEnemyInfo()), ownFormation());
  CardGroupData* group = getCardGroupData();
  CardData* captain = group ? GetGameData()->getCardBagData()->getCardByUid(group->getCaptainId()) : nullptr;
  FriendData* friendData = challengedFriend();
  CardData* leader = friendData ? friendData->getCard() : nullptr;
  // Missing data still starts the show: a captain or friend card not found passes type 0, and an
  // unknown friend's name becomes a single space.
  startShow(GetGameData()->getUserData()->getNickName(), friendData ? friendData->getNickName() : " ",
            captain ? captain->getType() : 0, leader ? leader->getType() : 0);
}

// The battle result screen's campaign progress: the won level marked
// complete and its followers opened, the screen rebuilt when the login finds
// an open draw, the tutorial's step completion on leaving, and the routing to
// the next screen and level.
#include "app/AssistCache.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "battle/BattleAddFriendView.h"
#include "battle/SettlementLayer.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "data/config/ActivityConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/AssistantData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/Dictionary.h"
#include "network/NetManager.h"
#include "screens/login/TutorialLayer.h"

namespace {

// The settle screen's act id of the endless tower and its last floor index.
constexpr int kInfinityActId = 8;
constexpr int kInfinityLastIndex = 9;
// The tutorial step after which the player is led to big map 1's star rewards.
constexpr int kStarRewardStep = 7;
constexpr int kStarRewardSubStep = 66;
constexpr int kTimeoutCode = -9999;

}  // namespace

bool SettlementLayer::isJustUnlock() {
  MapData* maps = GetGameData()->getMapData();
  LevelData* level = maps->getLevelDetailData(m_mapId);
  if (!level) return false;
  const int mode = ResourceHelper::getMapMode(m_mapId);
  if (mode == 1 && level->getState() == kLevelStateOpen) UIDataSharer::getInstance()->setLastPassedNormalMap(m_mapId);
  level->setState(mode == 3 ? kLevelStateClosed : kLevelStateComplete);
  bool opened = false;
  for (MapInfoDat* next : GetMapInfoConfig()->getDatByPrevId(m_mapId)) {
    LevelData* follower = next ? maps->getLevelDetailData(next->getMapId()) : nullptr;
    if (!follower || follower->getState() != kLevelStateLocked) continue;
    follower->setState(kLevelStateOpen);
    opened = true;
  }
  return opened;
}

void SettlementLayer::prepareForDataWhenJumpToSettle() {
  GameData* game = GetGameData();
  PlayerData* player = game->getPlayerData();
  BattleData* battle = game->getBattleData();
  battle->setSettleResult(player->getExp(), player->getLevel(), player->getExp(), player->getLevel(), 0, 0, false);
  battle->setIsWin(true);
  m_mapId = game->getBattleDrawCard()->getMapId();
  MapData* maps = game->getMapData();
  const int mode = ResourceHelper::getMapMode(m_mapId);
  if (mode < 1 || mode > 3) {
    if (ActivityConfig* acts = GetActivityConfig())
      UIDataSharer::getInstance()->setLastActId(acts->getActIdByMapId(m_mapId));
    maps->setCurrentActMapId(m_mapId);
    maps->setIsActMap(true);
    return;
  }
  maps->setCurrentModeId(mode);
  maps->setCurrentMapBigId(ResourceHelper::getMapBigId(m_mapId));
  maps->setCurrentLevelId(ResourceHelper::getLevelId(m_mapId));
}

void SettlementLayer::onReceiveTutorialComplete(engine::Ref* object) {
  // Only the answer to this screen's own request, sent while leaving.
  if (!m_leaving || !GetGameData()->getTutorialData()->isInTutorial()) return;
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  NetManager* net = NetManager::getInstance();
  GameScene* scene = GameScene::getInstance();
  if (!net->isMsgSuccess(reply)) {
    if (net->getLogicErrorCode(reply) == kTimeoutCode) {
      net->requestTutorialComplete(GetGameData()->getTutorialData()->getStep());
      return;
    }
    m_leaving = false;
    scene->showDisconnectPopUp(nullptr);
    return;
  }
  auto* overlay = dynamic_cast<TutorialLayer*>(scene->getTutorialLayer());
  if (GetGameData()->getTutorialData()->getStep() == kStarRewardStep) {
    GetGameData()->getMapData()->setCurrentMapBigId(1);
    if (overlay) overlay->setTutorialSubStep(kStarRewardSubStep);
  } else if (overlay) {
    overlay->moveToNextStep();
  }
  scene->setNextState(kGameStateSelectLevel, 0);
}

bool SettlementLayer::offerAssistant() {
  FriendsData* friends = GetGameData()->getFriendsData();
  AssistantData* assistant = friends->getCurrAssistData();
  if (!assistant) return false;
  const int userId = assistant->getUserId();
  const bool stranger = assistant->getKind() == kAssistantKindStranger;
  if (stranger) {
    AssistCache::getInstance()->saveAssist(userId);
    if (!m_friendView && (m_friendView = BattleAddFriendView::create())) m_friendView->retain();
    // The view holds the assistant before the pools let it go.
    if (m_friendView) m_friendView->loadAssistData(assistant);
  } else {
    friends->useFriendToGetFp(userId);
  }
  friends->setCurrAssistData(nullptr);
  friends->removeAssistantByUserId(userId);
  if (!stranger || !m_friendView) return false;
  m_friendView->showInParent(this, kFriendViewZ);
  return true;
}

void SettlementLayer::jumpToNextLevel() {
  // The friend view calls back here once it has hidden.
  if (offerAssistant()) return;
  MapData* maps = GetGameData()->getMapData();
  GameScene* scene = GameScene::getInstance();
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (m_reason == 2 || m_reason == 3) {
    maps->setIsActMap(false);
    scene->setNextState(m_reason == 2 ? kGameStateUpgrade : kGameStateEvolution, 0);
    return;
  }
  if (m_reason == 1) sharer->setShowVideoInSelectLevel(true);
  if (m_reason == 4) sharer->setShowDrawCardAfterSettle(true);
  if (maps->getIsActMap()) {
    if (sharer->getLastActId() == kInfinityActId && isWin() && sharer->getLastInfinityLevelIndex() == kInfinityLastIndex)
      sharer->setInfinityCompleteDirty(true);
    maps->setIsActMap(false);
    scene->setNextState(kGameStateActivityLevel, 0);
    return;
  }
  routeCampaign();
}

void SettlementLayer::routeCampaign() {
  MapData* maps = GetGameData()->getMapData();
  GameScene* scene = GameScene::getInstance();
  const int mapId = maps->getCurrentMapId();
  const int mode = maps->getCurrentModeId();
  const int bigMap = maps->getCurrentMapBigId();
  // The level screen shows a won challenge map's loot.
  if (isWin() && mode == 3) UIDataSharer::getInstance()->setLastPassedChallengeMap(mapId);
  const int last = maps->getLevelNum(bigMap);
  const int cur = maps->getCurrentLevelId();
  if (!maps->getHasSelectLevel() && isWin()) {
    if (mode == 1 && cur == last) {
      // The big map's last normal level leads back to the world map, which
      // opens the next big map's flag when this clear unlocked it.
      if (m_justUnlock && GetMapInfoConfig()->getDatByID(MapData::makeMapId(1, bigMap + 1, 1)))
        UIDataSharer::getInstance()->setLastUnlockBigMapId(bigMap + 1);
      scene->setNextState(kGameStateSelectMap, 0);
      return;
    }
    if (mode == 1 && cur < last) {
      LevelData* next = maps->getLevelDetailData(mapId + 1);
      if (m_justUnlock && next && next->isLevelEnable()) maps->setCurrentLevelId(cur + 1);
    } else if ((mode == 2 || mode == 3) && cur < last) {
      for (int level = cur + 1; level <= last; ++level) {
        LevelData* next = maps->getLevelDetailData(MapData::makeMapId(mode, bigMap, level));
        if (next && next->getState() == kLevelStateOpen) {
          maps->setCurrentLevelId(level);
          break;
        }
      }
    }
  }
  scene->setNextState(kGameStateSelectLevel, 0);
}

/*
 * Maps a quest's check type to the place where the quest can be done. fromQuestCell() carries the
 * move out itself, while dialogTarget() mostly returns a state for its caller to switch to. Both
 * first leave what the destination needs in shared objects, such as the last activity id or the
 * current big map, so those writes must come before the state changes. Map quests go either to an
 * activity or, through goToCampaign(), to the nearest opened campaign map.
 */
#include "screens/hub/QuestGoTo.h"

#include <set>

#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "data/config/ActivityConfig.h"
#include "data/config/ActivityDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/QuestDat.h"
#include "data/model/ActivityList.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "engine/Dictionary.h"

namespace {

constexpr int kMapTypeActivity = 4;

bool hasBigMap(int bigMapId) {
  engine::Dictionary* maps = GetGameData()->getMapData()->getBigMapData();
  return maps && maps->objectForKey(static_cast<intptr_t>(bigMapId)) != nullptr;
}

void toState(int state, int sub = 0) { GameScene::getInstance()->setNextState(state, sub); }

// Level selection at the nearest level of the map's first opened big map.
bool goToCampaign(int mapId) {
  // The quest's own map may still be closed, in which case this is one of its pre-maps. The big
  // map is therefore taken from the map found, not from mapId.
  int open = QuestGoTo::firstOpenMap(mapId);
  // Leaves MapData untouched, and the false result tells the caller not to switch state.
  if (!open) return false;
  int big = ResourceHelper::getMapBigId(open);
  MapData* maps = GetGameData()->getMapData();
  maps->setCurrentMapBigId(big);
  maps->tryGoToNearestLevel(open, big);
  return true;
}

}  // namespace

int QuestGoTo::questMapId(const QuestDat* row) {
  // An empty parameter list names no map.
  return row && !row->getCheckParam1().empty() ? row->getCheckParam1().front() : 0;
}

// If map 40 is listed by activities 3 and 7, the search returns 3 at once when lastWins is false;
// otherwise it goes on, overwrites the 3 and returns 7. The break leaves only the inner loop, as
// one hit per activity is enough.
int QuestGoTo::activityOfMap(int mapId, bool lastWins) {
  int found = 0;
  for (const auto& entry : GetActivityConfig()->getDats()) {
    if (!entry.second) continue;
    for (int id : entry.second->getLevelIds()) {
      if (id != mapId) continue;
      found = entry.first;
      if (!lastWins) return found;
      break;
    }
  }
  return found;
}

// Suppose map 12 follows 11 and 11 follows 10, and only the big map of 10 is open: the walk
// rejects 12 and 11 and returns 10. If 5 and 6 name each other and both are closed, the second
// visit to 5 fails to insert and the result is 0.
int QuestGoTo::firstOpenMap(int mapId) {
  std::set<int> seen;
  MapInfoDat* map = GetMapInfoConfig()->getDatByID(mapId);
  // A pre-map chain that comes back on itself stops instead of spinning.
  while (map && seen.insert(map->getMapId()).second) {
    if (hasBigMap(ResourceHelper::getMapBigId(map->getMapId()))) return map->getMapId();
    map = GetMapInfoConfig()->getDatByID(map->getPreMapId());
  }
  return 0;
}

bool QuestGoTo::isTrainingOpen() { return GetGameData()->getActivities()->isActOpen(1); }

void QuestGoTo::showShopTab(int tab) { GameScene::getInstance()->showShop(tab, true); }

void QuestGoTo::addBindAccount(BaseLayer* over) {
  BaseLayer* bind = GameScene::getInstance()->layerByType(kGameStateBindAccount, 0);
  // Checked before the form is detached, so a missing host leaves the form where it was.
  if (!bind || !over) return;
  bind->removeFromParentAndCleanup(false);
  over->addChild(bind, 100);
}

// Performs the move at once. A null row, an unknown map or an unlisted check type leaves the
// player on the current screen.
void QuestGoTo::fromQuestCell(const QuestDat* row, BaseLayer* screen) {
  if (!row) return;
  switch (row->getCheckType()) {
    case 1: {
      int mapId = questMapId(row);
      MapInfoDat* map = GetMapInfoConfig()->getDatByID(mapId);
      if (!map) return;
      // Activity maps are reached through the activity that lists them, not through the campaign's
      // big maps. The id is stored before the switch so the level screen can know which activity
      // to show.
      if (map->getMapType() == kMapTypeActivity) {
        int act = activityOfMap(mapId, false);
        if (!act) return;
        UIDataSharer::getInstance()->setLastActId(act);
        toState(kGameStateActivityLevel);
        return;
      }
      if (goToCampaign(mapId)) toState(kGameStateSelectLevel);
      return;
    }
    case 2:
      // With training open the player goes straight to activity 1; otherwise to the activity
      // screen with sub-state 1, as for type 24.
      if (isTrainingOpen()) {
        UIDataSharer::getInstance()->setLastActId(1);
        toState(kGameStateActivityLevel);
      } else {
        toState(kGameStateActivity, 1);
      }
      return;
    case 24: toState(kGameStateActivity, 1); return;
    case 3: showShopTab(2); return;
    case 4: case 8: case 25: case 26: toState(kGameStateFriend); return;
    case 5: case 12: case 27: toState(kGameStateUpgrade); return;
    case 6: toState(kGameStateEvolution); return;
    case 7: case 22: showShopTab(1); return;
    case 10: toState(kGameStateBook); return;
    case 11: addBindAccount(screen); return;
    case 13:
      GetGameData()->getMapData()->setCurrentMapBigId(2);
      toState(kGameStateSelectLevel);
      return;
    case 14: case 15: case 16: case 29: toState(kGameStateInfinity); return;
    case 17: case 31:
      UIDataSharer::getInstance()->setShareToSNSInCardSet(true);
      toState(kGameStateCardSet);
      return;
    case 18: case 28: toState(kGameStatePvp); return;
    case 19: case 21: showShopTab(0); return;
    case 23: toState(kGameStateSelectMap); return;
    case 30: showShopTab(3); return;
    default: return;  // 9 (rating) is the quest screen's own
  }
}

// The caller switches to the returned state, so kGameStateNone means there is nothing left for it
// to do. Type 9 leads somewhere only in this table, while 17 and 21 to 31 are handled only by the
// quest list's.
int QuestGoTo::dialogTarget(const QuestDat* row, bool firstActivityWins) {
  if (!row) return kGameStateNone;
  switch (row->getCheckType()) {
    case 1: {
      int mapId = questMapId(row);
      MapInfoDat* map = GetMapInfoConfig()->getDatByID(mapId);
      if (!map) return kGameStateNone;
      if (map->getMapType() == kMapTypeActivity) {
        // The flag is inverted: by default the last activity listing the map wins, unlike in
        // fromQuestCell(), which takes the first.
        int act = activityOfMap(mapId, !firstActivityWins);
        if (!act) return kGameStateNone;
        UIDataSharer::getInstance()->setLastActId(act);
        return kGameStateActivityLevel;
      }
      return goToCampaign(mapId) ? kGameStateSelectLevel : kGameStateNone;
    }
    case 2:
      if (isTrainingOpen()) {
        UIDataSharer::getInstance()->setLastActId(1);
        return kGameStateActivityLevel;
      }
      // Switched here because the return value cannot carry the sub-state 1. Returning none keeps
      // the caller from switching a second time.
      toState(kGameStateActivity, 1);
      return kGameStateNone;
    case 3: showShopTab(2); return kGameStateNone;
    case 4: case 8: return kGameStateFriend;
    case 5: case 12: return kGameStateUpgrade;
    case 6: return kGameStateEvolution;
    case 7: showShopTab(1); return kGameStateNone;
    case 9: return kGameStateTask;
    case 10: return kGameStateBook;
    // This table gets no screen from its caller, so the binding form goes over the scene's current
    // layer.
    case 11: addBindAccount(GameScene::getInstance()->getCurLayer()); return kGameStateNone;
    case 13:
      GetGameData()->getMapData()->setCurrentMapBigId(2);
      toState(kGameStateSelectLevel);
      return kGameStateNone;
    case 14: case 15: case 16: return kGameStateInfinity;
    case 18: return kGameStatePvp;
    case 19: showShopTab(0); return kGameStateNone;
    default: return kGameStateNone;
  }
}

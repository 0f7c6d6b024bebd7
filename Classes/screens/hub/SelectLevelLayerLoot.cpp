// SelectLevelLayer's first-clear loot after a battle: the challenge map's
// loot and the normal map's first-pass reward (a card of more than three
// stars celebrated first), and the pass-level share offered once every star
// of a big map is gained.
#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/SelectLevelLayer.h"

namespace {

bool isGoodCard(int objId) {
  if (!ResourceHelper::isCard(objId)) return false;
  const CardInfoDat* row = GetCardInfoConfig()->getDatByID(objId);
  return row && row->needShowInPopUpWhenGain();
}

void showGainedCard(int cardType) {
  GameScene* scene = GameScene::getInstance();
  auto* dialog = dynamic_cast<QuestGainCardPopUp*>(scene->popupByType(kPopUpQuestGainCard));
  if (!dialog) return;
  dialog->loadCardType(cardType, 1);
  dialog->showInParent(scene->getPopUpLayer(), 0);
}

ChallengeLootPopUp* showLootDialog() {
  GameScene* scene = GameScene::getInstance();
  auto* dialog = dynamic_cast<ChallengeLootPopUp*>(scene->popupByType(kPopUpChallengeLoot));
  // Shown first: entering the scene resets its button and user data.
  if (dialog) dialog->showInParent(scene->getTopPopUpLayer(), 0);
  return dialog;
}

}  // namespace

void SelectLevelLayer::checkIsNeedToShowChallengeLoot() {
  const int mapId = UIDataSharer::getInstance()->getLastPassedChallengeMap();
  MapInfoDat* row = mapId > 0 ? GetMapInfoConfig()->getDatByID(mapId) : nullptr;
  if (!row || row->getLootShow().empty()) return;
  const int loot = row->getLootShow()[0];
  if (!ResourceHelper::isCard(loot)) return;
  if (isGoodCard(loot)) {
    showGainedCard(loot);  // its close shows the loot dialog
  } else {
    showGoodCardPopup();
  }
}

void SelectLevelLayer::checkIsNeedToShowNormalFirstPassLoot() {
  showGoodCardPopup();
  const int mapId = UIDataSharer::getInstance()->getLastPassedNormalMap();
  MapInfoDat* row = mapId >= 1 ? GetMapInfoConfig()->getDatByID(mapId) : nullptr;
  if (!row || row->getFirstPassLoot() <= 0) return;
  const int loot = row->getFirstPassLoot();
  if (!ResourceHelper::isCard(loot)) {
    showGoodCardPopup();
  } else if (isGoodCard(loot)) {
    showGainedCard(loot);
  }
}

void SelectLevelLayer::showGoodCardPopup() {
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (const int challenge = sharer->getLastPassedChallengeMap(); challenge > 0) {
    sharer->setLastPassedChallengeMap(0);
    if (ChallengeLootPopUp* dialog = showLootDialog()) {
      dialog->loadMap(challenge);
      dialog->setUserData(static_cast<engine::Node*>(this));
    }
  }
  const int normal = sharer->getLastPassedNormalMap();
  MapInfoDat* row = normal > 0 ? GetMapInfoConfig()->getDatByID(normal) : nullptr;
  if (row && row->getFirstPassLoot() != 0) {
    if (ChallengeLootPopUp* dialog = showLootDialog()) dialog->loadNormalMapFirstPassLoot(row->getFirstPassLoot());
  }
}

void SelectLevelLayer::onShowShareView() {
  MapData* maps = GetGameData()->getMapData();
  const int bigMap = maps->getCurrentMapBigId();
  GetGameData()->getFriendsData()->perfectCompleteMap(bigMap);
  if (MapInfoDat* last = GetMapInfoConfig()->getDatByID(maps->getLastMapId(bigMap)))
    GameScene::getInstance()->showPassLevelShareView(last);
}

// The battle result screen's tutorial guidance: the texts and pointers of
// the tutorial battles' draw, by main step and sub-step, and the branch
// that, after a lost battle on big map 2, leads a player with idle cards
// and spare leadership to the formation.
#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/SettingCache.h"
#include "app/UserSetting.h"
#include "app/util/LocalizationUtil.h"
#include "battle/SettlementLayer.h"
#include "battle/rules/BattleData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/ui/Button.h"
#include "screens/login/TutorialLayer.h"

namespace {

// The click hint styles the guidance uses: a tap on a card, a tap on a button.
constexpr int kPointerClick = kTutorialPointerStyle01;
constexpr int kPointerClick03 = kTutorialPointerStyle03;
constexpr int kLoseBranchSubStep = 76;
// The formation lesson needs room for at least one more card.
constexpr int kLoseBranchLeadership = 9;

void say(TutorialLayer* overlay, const char* key) {
  overlay->showTutorialText(LocalizationUtil::getInstance()->getDataByKey(key), "", 0, 0, "", true);
}

}  // namespace

void SettlementLayer::checkTutorial() {
  auto* overlay = dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer());
  if (!overlay) return;
  const int step = GetGameData()->getTutorialData()->getStep();
  const int sub = overlay->getTutorialSubStep();
  auto point = [overlay](engine::Node* target, int style) {
    if (target) overlay->showTutorialArrow(target, style);
  };
  switch (step) {
    case 1:
      switch (sub) {
        case 13: say(overlay, "NewPlayer_Dialogue07"); return;
        case 14: point(m_backs[1], kPointerClick); return;
        case 15: say(overlay, "NewPlayer_Dialogue08"); return;
        case 16: point(m_backs[2], kPointerClick); return;
        case 17: point(m_next, kPointerClick03); return;
        default: overlay->reset(); return;
      }
    case 4:
      if (sub == 46) return point(m_backs[1], kPointerClick);
      if (sub == 47) return point(m_next, kPointerClick03);
      overlay->deactivate();
      return;
    case 6:
      if (sub == 62) return point(m_backs[1], kPointerClick);
      if (sub == 63) return point(m_next, kPointerClick03);
      return;
    case 5:
    case 7:
      return;
    case 9:
      checkLoseBranch();
      return;
    default:
      overlay->deactivate();
  }
}

void SettlementLayer::checkLoseBranch() {
  auto* overlay = dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer());
  if (!overlay) return;
  GameData* game = GetGameData();
  UserSetting* settings = SettingCache::getInstance()->getUserSetting();
  const bool taught = settings && settings->getValue(UserSetting::getKey(kUserSettingLoseTutorial, 0), 0) == 1;
  LevelData* level = game->getMapData()->getLevelDetailData(m_mapId);
  const bool lostOnMap2 = !isWin() && ResourceHelper::getMapMode(m_mapId) == 1 &&
                          ResourceHelper::getMapBigId(m_mapId) == 2 && level && !level->isLevelComplete();
  CardGroupData* group = game->getCardBagData()->getCurrCardGroup();
  const bool room = group && game->getPlayerData()->getLeadership() - group->getCurrentNeedLeadership() >
                                 kLoseBranchLeadership;
  if (overlay->getTutorialSubStep() == TutorialLayer::kTutorialSubStepIdle && !taught && lostOnMap2 &&
      game->getCardBagData()->hasCardInBagNotInGroup() && room) {
    overlay->setTutorialSubStep(kLoseBranchSubStep);
    say(overlay, "NewPlayer_Dialogue15");
    return;
  }
  overlay->deactivate();
}

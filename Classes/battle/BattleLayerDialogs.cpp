// The battle screen's dialogues by turn and before the win, and its look at
// the enemy side before the start.
#include "app/GameScene.h"
#include "app/SettingCache.h"
#include "app/UserSetting.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleEnergyBar.h"
#include "battle/BattleLayer.h"
#include "battle/rules/GameLogic.h"
#include "data/config/BattleDialogConfig.h"
#include "data/config/BattleDialogDat.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "engine/ActionInstant.h"
#include "engine/Array.h"
#include "engine/ActionInterval.h"
#include "engine/ActionEase.h"
#include "screens/login/TutorialLayer.h"

namespace {

TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer()); }

// The row holds keys, not texts, so both the line and the speaker's name are looked up here.
// Without a tutorial layer the row is silently not shown.
void show(const BattleDialogDat* row, bool story) {
  TutorialLayer* layer = overlay();
  if (!layer) return;
  LocalizationUtil* l = LocalizationUtil::getInstance();
  layer->showTutorialText(l->getDataByKey(row->getLocKey()), row->getPic(), row->getSide(), row->getFlipX(),
                          l->getDataByKey(row->getNameLocKey()), story);
}

UserSetting* userSetting() { return SettingCache::getInstance()->getUserSetting(); }

// The enemy side lies this far to the right of the field.
constexpr float kEnemyAreaWidth = 500;

}  // namespace

void BattleLayer::clearDialogs() {
  m_battleDialogs.clear();
  m_finishDialogs.clear();
  m_battleDialogIndex = m_finishDialogIndex = 0;
  m_dialogShown = false;
}

void BattleLayer::initDialogs() {
  m_battleDialogIndex = m_finishDialogIndex = 0;
  m_battleDialogs.clear();
  m_finishDialogs.clear();
  BattleDialogConfig* config = GetBattleDialogConfig();
  // Map 0 takes its rows from the entry 99999 and skips the completion and already-seen tests
  // below.
  if (m_mapId == 0) {
    m_battleDialogs = config->getDialogs(99999);
    m_finishDialogs = config->getFinishDialogs(99999);
    return;
  }
  LevelData* level = GetGameData()->getMapData()->getLevelDetailData(m_mapId);
  // A completed level keeps both lists empty, so neither the battle nor its win is held up by
  // dialogue.
  if (level && level->isLevelComplete()) return;
  bool story = level && level->isStoryMode();
  UserSetting* s = userSetting();
  // The key includes the map, so the talk is remembered map by map. Without user settings it
  // counts as unseen. Story levels ignore the record and talk each time until completed.
  auto seen = [&](int kind) { return s && s->getValue(UserSetting::getKey(kind, m_mapId), 0) != 0; };
  if (story || !seen(kUserSettingBattleTalk)) m_battleDialogs = config->getDialogs(m_mapId);
  if (story || !seen(kUserSettingBattleWinTalk)) m_finishDialogs = config->getFinishDialogs(m_mapId);
}

// Handles one row per call. A row for turn 3 lasting 2 appears on turn 3 and goes on turn 5, and a
// row whose span has already passed is skipped unshown. The shown flag matters because both update
// and run call this.
void BattleLayer::updateDialogs() {
  if (m_battleDialogIndex >= m_battleDialogs.size()) return;
  const BattleDialogDat* row = m_battleDialogs[m_battleDialogIndex];
  int turn = GetGameLogic()->getTurn();
  if (turn == row->getTurn() && !m_dialogShown) {
    m_dialogShown = true;
    show(row, false);
    if (TutorialLayer* layer = overlay()) layer->setTutorialBackgroundOpacity(0);
  } else if (turn >= row->getTurn() + row->getDura()) {
    if (m_dialogShown) {
      if (TutorialLayer* layer = overlay()) layer->deactivate();
    }
    m_dialogShown = false;
    ++m_battleDialogIndex;
  }
}

// Marks a talk as seen only when its rows have all been passed, so a battle left halfway shows
// them again. An empty list writes nothing, and maps up to 2 are not recorded.
void BattleLayer::saveDialogs() {
  UserSetting* s = userSetting();
  if (m_mapId <= 2 || !s) return;
  int userId = GetGameData()->getPlayerData()->getUserId();
  if (!m_battleDialogs.empty() && m_battleDialogIndex >= m_battleDialogs.size())
    s->save(1, UserSetting::getKey(kUserSettingBattleTalk, m_mapId), userId);
  if (!m_finishDialogs.empty() && m_finishDialogIndex >= m_finishDialogs.size())
    s->save(1, UserSetting::getKey(kUserSettingBattleWinTalk, m_mapId), userId);
}

// Shows the current row without advancing; onReceiveStoryNext moves the index on the tap. False
// means no rows are left or there is no layer to show them, and the win animation may go ahead.
bool BattleLayer::showNextFinishDialog() {
  if (m_finishDialogIndex >= m_finishDialogs.size() || !overlay()) return false;
  show(m_finishDialogs[m_finishDialogIndex], true);
  return true;
}

void BattleLayer::onReceiveStoryNext() {
  if (m_state == kStateRunning) {
    // An event's dialogue was tapped away: the event takes effect.
    if (!m_eventPause) return;
    storyEventFires();
    if (TutorialLayer* layer = overlay()) layer->deactivate();
    return;
  }
  if (m_state != kStateEnded) return;
  if (TutorialLayer* layer = overlay()) layer->deactivate();
  // Advance before calling playWinAnimation, which shows the row at the index; otherwise the same
  // line would come back on every tap.
  ++m_finishDialogIndex;
  playWinAnimation();
}

// ---- looking at the enemy side ----

void BattleLayer::lookEnemyCards() {
  if (m_state != kStateFormation || !m_eye) return;
  // Tag 1 on the eye marks the view as turned to the enemy side, and lookBack refuses to run
  // without it.
  m_eye->setTag(1);
  // 500 points at 400 a second take 1.25 seconds. The delayed callback uses the same time, so the
  // shield goes as the slide ends.
  const float time = kEnemyAreaWidth / 400;
  raiseShield(kLookEnemyTouch);
  hideAllUIInPrepareState();
  // The eye comes back on the other side, to look back from there.
  runAction(engine::Sequence::create({engine::DelayTime::create(time), engine::CallFunc::create([this] {
                                        showLeftEye();
                                        releaseShield(kLookEnemyTouch);
                                      })}));
  for (engine::Node* layer : {m_fieldLayer, static_cast<engine::Node*>(m_battlePanel)}) {
    if (!layer) continue;
    // An unfinished slide is stopped first, or both moves would set the layer's position.
    layer->stopAllActions();
    layer->runAction(engine::EaseInOut::create(engine::MoveTo::create(time, engine::Vec2(-kEnemyAreaWidth, 0)), 3));
  }
  if (TutorialLayer* layer = overlay()) layer->deactivate();
}

void BattleLayer::lookBack() {
  if (!m_eye || m_eye->getTag() != 1) return;
  m_eye->setTag(0);
  const float time = kEnemyAreaWidth / 400;
  raiseShield(kLookEnemyTouch);
  hideLeftEye();
  // After the 1.25 second slide the pieces return, and 0.34 seconds later the tutorial hints are
  // refreshed. They have to wait because their cell positions depend on where the field layer
  // stands. The touch shield stays up until then.
  runAction(engine::Sequence::create({engine::DelayTime::create(time), engine::CallFunc::create([this] {
                                        showAllUIInPrepareState();
                                      }),
                                      engine::DelayTime::create(0.34f), engine::CallFunc::create([this] {
                                        updateBranchTutorial();
                                        releaseShield(kLookEnemyTouch);
                                      })}));
  for (engine::Node* layer : {m_fieldLayer, static_cast<engine::Node*>(m_battlePanel)}) {
    if (!layer) continue;
    layer->stopAllActions();
    layer->runAction(engine::EaseInOut::create(engine::MoveTo::create(time, engine::Vec2(0, 0)), 3));
  }
}

void BattleLayer::showAllUIInPrepareState() {
  // The enemy views are hidden again, as they belong to the look at the other side.
  for (engine::Ref* r : *m_enemyViews) static_cast<engine::Node*>(r)->setVisible(false);
  for (int i = 0; i < kUIPieceCount; ++i) {
    engine::Node* node = m_uiPieces[i];
    // The panel and the battle-only pieces stay where they are, and the eye is handled separately
    // below because it enters from its own starting point.
    if (!node || node == m_panel || node == m_eye || isBattlePiece(node)) continue;
    moveView(node, m_uiShown[i], true);
  }
  if (m_eye) {
    // Put at position 1 first, then moved to 0, so it slides in whatever its last place was.
    // showLeftEye does the same with 3 and 2.
    placeView(m_eye, m_eyePositions[1], true);
    moveView(m_eye, m_eyePositions[0], true);
  }
}

void BattleLayer::showLeftEye() {
  if (!m_eye) return;
  placeView(m_eye, m_eyePositions[3], true);
  moveView(m_eye, m_eyePositions[2], true);
}

void BattleLayer::hideLeftEye() {
  if (m_eye) moveView(m_eye, m_eyePositions[3], false);
}

// Except for the energy bar the pieces are recognised by widget name, so one renamed in the layout
// would be moved in with the formation controls.
bool BattleLayer::isBattlePiece(engine::Node* node) const {
  if (node == m_energyBar) return true;
  const std::string& name = node->getName();
  return name == "speed_button" || name == "auto_btn" || name == "countdown_bar" || name == "dropbgimg" ||
         name == "menu_button" || name == "friend_super";
}

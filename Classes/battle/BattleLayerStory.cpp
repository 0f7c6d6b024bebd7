// Story battles on the battle screen: the set-up of a story battle and of
// the opening battle, the story events (cards entering, super skills
// unlocked) with their dialogues, the story hints of three maps, the
// results the scripted tutorial battles prepare on the client, and the
// tutorial completion request.
#include <algorithm>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/SoundManager.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleCardView.h"
#include "battle/BattleEnergyBar.h"
#include "battle/BattleLayer.h"
#include "battle/BattleLayerFieldView.h"
#include "battle/BattleUnitView.h"
#include "battle/TutorialSubView1.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleGrid.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "data/config/BattleDialogConfig.h"
#include "data/config/BattleDialogDat.h"
#include "data/config/EnemyInfoConfig.h"
#include "data/config/MapEmbattleInfoConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/StoryConfig.h"
#include "data/config/TutorialConfig.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/LabelBMFont.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "screens/login/TutorialLayer.h"

namespace {

// Returns null when the scene's tutorial layer is absent or of another type, so each caller tests
// the result before it uses it.
TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer()); }

int tutorialStep() { return GetGameData()->getTutorialData()->getStep(); }

// The rules read the fixed table from its first number: a story battle
// carries no seed, and what an earlier battle left must not leak in.
void useFixedStream() {
  BattleData* data = GetGameData()->getBattleData();
  data->clearRandomData();
  data->setReadIndex(0);
}

// The opening battle's story and dialogue rows are kept under these maps.
constexpr int kOpeningStoryMap = 999;
// checkEvents reads this map's dialogue when m_mapId is 0, while initFakeBattleCards takes the
// cards from kOpeningStoryMap.
constexpr int kOpeningDialogueMap = 99999;

}  // namespace

int BattleLayer::s_loseTutorialNeed = 0;

// The event list and both indexes go back together, since the indexes mean nothing without the
// list they point into. Hint nodes already built are kept; only the flags are cleared.
void BattleLayer::resetStoryData() {
  m_storyEvents.clear();
  m_storyEventIndex = m_eventDialogIndex = 0;
  m_eventPause = m_storyHintShown = m_storyBattle = m_storyHintDone = false;
  m_scripted = false;
  m_tutorialCompleteDone = false;
  // With the count at zero, onReceiveTutorialComplete ignores whatever answer arrives.
  m_tutorialCompleteRequests = 0;
}

// ---- set-up ----

void BattleLayer::initFakeBattleInTutorial() {
  if (m_friendArea) {
    m_friendArea->setVisible(false);
    m_friendArea->setTouchEnabled(false);
  }
  for (int i = 0; i < kUIPieceCount; ++i)
    if (m_uiPieces[i]) placeView(m_uiPieces[i], m_uiHidden[i], false);
  m_state = kStateRunning;
  checkTutorial(nullptr);
}

void BattleLayer::initFakeBattleCards() {
  // Built once: a repeated overlay step must not add a second side.
  if (m_playerCards->count() > 0 || m_enemyCards->count() > 0) return;
  useFixedStream();
  placeStoryEnemies(GetTutorialConfig()->getFakeBattleEnemyCards());
  placeStoryCards(kOpeningStoryMap);
}

// The formation's monsters as the enemy side.
void BattleLayer::placeStoryEnemies(int embattleId) {
  // A place whose monster has no row, or for which no card can be made, is skipped, and the rest
  // of the formation still stands.
  for (const MapEmbattleInfoDat* place : GetMapEmbattleInfoConfig()->getFormation(embattleId)) {
    const EnemyInfoDat* row = GetEnemyInfoConfig()->getDatByID(place->getMonsterId());
    if (!row) continue;
    if (BattleCard* card = createWithEnemyInfo(row, kCampEnemy, place->getColumn(), place->getRow()))
      card->setMonsterId(place->getMonsterId());
  }
}

// The story's cards of the first turn on the player's side; later entries and
// super-skill unlocks become events, in turn order.
void BattleLayer::placeStoryCards(int mapId) {
  // One row can give two events: with appear turn 50 and super-skill turn 120 it registers an
  // entry for 50 and an unlock for 120. With appear turn 0 the card is placed here and only the
  // unlock is registered. Either way the card starts with its super skill forced off, and
  // storyEventFires is what lifts that.
  for (const StoryDat* row : GetStoryConfig()->getStory(mapId)) {
    if (row->getAppearTurn() != 0) {
      registerEvent(BattleStoryEvent::kCardEnters, row);
    } else if (const EnemyInfoDat* monster = GetEnemyInfoConfig()->getDatByID(row->getMonsterId())) {
      if (BattleCard* card = createWithEnemyInfo(monster, kCampPlayer, row->getColumn(), row->getRow()))
        card->setForceDisableSuperSkill(true);
    }
    if (row->canUseSuperSkill()) registerEvent(BattleStoryEvent::kSuperSkillUnlocked, row);
  }
  // checkEvents looks only at the event under m_storyEventIndex, so the list has to be in order
  // before the battle runs. The sort is stable: events that compare equal keep the order in which
  // they were registered, which puts a row's entry before its own unlock.
  std::stable_sort(m_storyEvents.begin(), m_storyEvents.end(), sorter_story_events);
}

void BattleLayer::initFakeBattleInStory() {
  if (m_friendArea) {
    m_friendArea->setVisible(false);
    m_friendArea->setTouchEnabled(false);
  }
  useFixedStream();
  // Without a row for the map no enemies are placed, but the story's own cards still are.
  if (const MapInfoDat* map = GetMapInfoConfig()->getDatByID(m_mapId)) placeStoryEnemies(map->getStoryEnemyId());
  placeStoryCards(m_mapId);
  placeRunningUI({"countdown_bar", "menu_button"});
  m_state = kStateRunning;
  m_startAccepted = true;
  keepBattleStream();
  if (tutorialStep() == 4) {
    prepare10102BattleSettleData();
    if (TutorialLayer* layer = overlay()) {
      layer->moveToNextStep();
      layer->setTutorialSubStep(46);
    }
    // Has to follow placeRunningUI above, which was given this same button.
    if (engine::ui::Widget* menu = getWidgetByName("menu_button")) menu->setVisible(false);
  }
  // The shield goes up before the 0.15 second delay, so the wait is covered as well as the
  // animation.
  raiseShield(kStartAniTouch);
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.15f), engine::CallFunc::create([this] { playStartBattleAnimation(1); })}));
}

// Tutorial steps 1 and 6: the battle starts without a request; what the
// server would have answered is prepared here.
void BattleLayer::startScriptedBattle(int step) {
  // Any step other than 1 takes the second branch, here and for the sub-step below, so callers
  // should pass only 1 or 6.
  if (step == 1) {
    prepare10101BattleSettleData();
  } else {
    prepare10103BattleSettleData();
  }
  if (TutorialLayer* layer = overlay()) {
    layer->moveToNextStep();
    layer->setTutorialSubStep(step == 1 ? 13 : 62);
  }
  m_scripted = true;
  m_startRequested = m_startAccepted = true;
  // Comes after the result is prepared, because prepareSettle resets the same BattleData that the
  // fixed stream is set on.
  useFixedStream();
  keepBattleStream();
  raiseShield(kStartAniTouch);
  hideAllUIInPrepareState();
  playStartBattleAnimation(0);
}

void BattleLayer::registerEvent(int type, const StoryDat* row) {
  BattleStoryEvent event;
  event.type = type;
  event.row = row;
  if (row) {
    event.turn = type == BattleStoryEvent::kSuperSkillUnlocked ? row->getUseSuperSkillTurn() : row->getAppearTurn();
  } else {
    // An event without a row takes its turn from the tutorial step: 135 in step 1, 175 in the
    // others. storyEventFires then looks for its card at column 0, row 2.
    event.turn = tutorialStep() == 1 ? 135 : 175;
  }
  m_storyEvents.push_back(event);
}

// ---- the scripted results of the tutorial battles ----

namespace {

// Writes a won battle straight into the client's data. Level and experience are set to the values
// for stepAfter, but coins, friend points and strength are changed relative to what the player
// has, so a second call for the same battle would pay and charge again. Without a map row no coins
// are given and no strength is taken.
void prepareSettle(int mapId, int stepBefore, int stepAfter, int friendship, int energy) {
  int levelBefore = 1, expBefore = 0, levelAfter = 1, expAfter = 0;
  TutorialData::getPlayerLvAndExpInTutorial(stepBefore, levelBefore, expBefore);
  TutorialData::getPlayerLvAndExpInTutorial(stepAfter, levelAfter, expAfter);
  const MapInfoDat* map = GetMapInfoConfig()->getDatByID(mapId);
  int coins = map ? map->getGainCoin() : 0;
  BattleData* data = GetGameData()->getBattleData();
  data->reset();
  data->setSettleResult(expBefore, levelBefore, expAfter, levelAfter, coins, friendship, false);
  data->setIsWin(true);
  PlayerData* player = GetGameData()->getPlayerData();
  player->setLevel(levelAfter);
  player->setExp(expAfter);
  player->setCoin(player->getCoin() + coins);
  player->setFriendPoint(player->getFriendPoint() + friendship);
  if (map) player->setStrength(player->getStrength() - map->getStrength());
  GetGameLogic()->setBattleEnergy(kCampPlayer, energy);
}

}  // namespace

void BattleLayer::prepare10101BattleSettleData() {
  // Has to run first: it resets the BattleData to which the drops are added below.
  prepareSettle(10101, 1, 2, 5, 12000);
  TutorialConfig* config = GetTutorialConfig();
  BattleData* data = GetGameData()->getBattleData();
  int uid = 1;
  // Each item is recorded in the drop list, under a battle uid, and in the player's bag. The uids
  // count up from 1, so the first item gets key 1 and the second key 2, and two equal items still
  // keep separate entries.
  for (int item : {config->getFakeDropItemId1(), config->getFakeDropItemId2()}) {
    data->getDrops()->addObject(engine::Integer::create(item));
    data->getDropCardsWithBattleUid()->setObject(engine::Integer::create(item), static_cast<intptr_t>(uid++));
    GetGameData()->getBagData()->addItem(item, 1);
  }
  for (int which : {0, 1})
    if (CardData* card = config->getFakeDrawResult(which)) GetGameData()->getCardBagData()->addCardData(card);
}

// Level and experience go from those of step 4 to those of step 5; friendship is 0, so friend
// points stay as they are.
void BattleLayer::prepare10102BattleSettleData() { prepareSettle(10102, 4, 5, 0, 6000); }

void BattleLayer::prepare10103BattleSettleData() { prepareSettle(10103, 6, 7, 5, 2000); }

// ---- story events ----

bool BattleLayer::checkEvents() {
  // Each check starts unpaused; only a dialogue shown below or a super skill waiting for its tap
  // sets the pause again.
  m_eventPause = false;
  if (m_storyEventIndex >= m_storyEvents.size()) return false;
  const BattleStoryEvent& event = m_storyEvents[m_storyEventIndex];
  // In tutorial step 0, a card entry other than the first event waits for neither its turn nor a
  // dialogue: it takes effect at the first check after the event before it is finished.
  if (tutorialStep() == 0 && event.type == BattleStoryEvent::kCardEnters && m_storyEventIndex > 0) {
    appearStoryCards(event.row);
    ++m_storyEventIndex;
    return false;
  }
  // Events are matched one turn ahead: an event for turn 135 comes up while the rules still report
  // turn 134.
  if (event.turn != GetGameLogic()->getTurn() + 1) return false;
  // The dialogues belong to the map, not to a single event, so m_eventDialogIndex runs on through
  // the list from one event to the next.
  const std::vector<BattleDialogDat*>& dialogs =
      GetBattleDialogConfig()->getEventDialogs(m_mapId == 0 ? kOpeningDialogueMap : m_mapId);
  TutorialLayer* layer = overlay();
  if (m_eventDialogIndex >= dialogs.size() || !layer) {
    // No dialogue left for this event: it fires by itself instead of
    // being skipped, so a card that should join the battle still does.
    return storyEventFires();
  }
  // Only the dialogue index moves here. The event stays current until storyEventFires or
  // releaseStoryEvent moves past it.
  const BattleDialogDat* row = dialogs[m_eventDialogIndex++];
  LocalizationUtil* l = LocalizationUtil::getInstance();
  layer->showTutorialText(l->getDataByKey(row->getLocKey()), row->getPic(), row->getSide(), row->getFlipX(),
                          l->getDataByKey(row->getNameLocKey()), true);
  layer->setTutorialBackgroundOpacity(0);
  m_eventPause = true;
  return true;
}

// The current event takes effect; true while it holds the rules (a super
// skill waiting for the player's tap).
bool BattleLayer::storyEventFires() {
  if (m_storyEventIndex >= m_storyEvents.size()) {
    m_eventPause = false;
    return false;
  }
  const BattleStoryEvent& event = m_storyEvents[m_storyEventIndex];
  if (event.type == BattleStoryEvent::kCardEnters) {
    appearStoryCards(event.row);
    m_eventPause = false;
    ++m_storyEventIndex;
    return false;
  }
  // The card is found by its cell, not by its identity: whichever card is first in the grid at
  // that position gets the unlock. If the cell is empty, the event is dropped and the battle goes
  // on.
  int position = event.row ? BattleMap::getPos(event.row->getColumn(), event.row->getRow()) : BattleMap::getPos(0, 2);
  BattleGrid* grid = GetBattleMap()->getGrid(position);
  BattleCard* card = grid && !grid->getCards().empty() ? grid->getCards().front() : nullptr;
  if (!card) {
    m_eventPause = false;
    ++m_storyEventIndex;
    return false;
  }
  // The lock has to be lifted before the status is refreshed, because the status read below
  // decides whether the battle stops for a tap.
  card->setForceDisableSuperSkill(false);
  card->refreshSuperSkillStatus();
  if (BattleUnitView* unit = m_fieldView ? m_fieldView->ensureUnit(card) : nullptr) unit->refreshSuperSkillAni();
  if (card->getUseSuperSkillStatus() != kSuperSkillUsable) {
    // A tap could not fire it (no energy, stunned, no target) while the
    // rules stand still: the skill stays unlocked and the battle goes on.
    m_eventPause = false;
    ++m_storyEventIndex;
    return false;
  }
  // The event index is left alone on this path; releaseStoryEvent advances it and hides the arrow.
  activateSuperSkillTutorialArrow(position);
  m_eventPause = true;
  return true;
}

void BattleLayer::releaseStoryEvent() {
  // Without a pause there is nothing to release. This keeps a second call in a row from stepping
  // over the next event.
  if (!m_eventPause) return;
  m_eventPause = false;
  deactivateSuperSkillTutorialArrow();
  ++m_storyEventIndex;
}

void BattleLayer::appearStoryCards(const StoryDat* row) {
  if (!row) return;
  const EnemyInfoDat* monster = GetEnemyInfoConfig()->getDatByID(row->getMonsterId());
  if (!monster) return;
  BattleCard* card = createWithEnemyInfo(monster, kCampPlayer, row->getColumn(), row->getRow());
  if (!card) return;
  card->setForceDisableSuperSkill(true);
  // The card has already joined the rules at this point. If there is no view or node for it, only
  // the flight is left out.
  BattleUnitView* unit = m_fieldView ? m_fieldView->ensureUnit(card) : nullptr;
  engine::Node* node = unit ? unit->getCardNode() : nullptr;
  if (!node) return;
  // The final place is read before the node is moved, since it is both the target of the flight
  // and the base of its start: for a place at (200, 300) the card starts at (-41, 402).
  engine::Vec2 place = node->getPosition();
  node->setZOrder(99999999);
  node->setPosition(engine::Vec2(-41, place.y + 102));
  node->setScale(2.5f);
  // Position and scale run together for 0.45 seconds, slow at first and fast at the end. The card
  // shrinks from 2.5 to 0.8 and then springs to 1.0 in 0.05 seconds. The callback then replaces
  // the very high z-order that kept it above the field.
  node->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::EaseIn::create(engine::MoveTo::create(0.45f, place), 5),
                              engine::EaseIn::create(engine::ScaleTo::create(0.45f, 0.8f), 5)}),
       engine::ScaleTo::create(0.05f, 1.0f), engine::CallFunc::create([this, card] { onFakeAppearAniFinish(card); })}));
}

void BattleLayer::onFakeAppearAniFinish(BattleCard* card) {
  // The unit is looked up again instead of being kept from the start of the flight; if it is gone
  // by then, nothing is done.
  BattleUnitView* unit = m_fieldView ? m_fieldView->unitOf(card) : nullptr;
  if (!unit || !unit->getCardNode()) return;
  BattleGrid* grid = GetBattleMap()->getGrid(card->getPosId());
  int count = grid ? static_cast<int>(grid->getCards().size()) : 0;
  unit->getCardNode()->setZOrder(BattleMap::getZOrder(card->getPosId(), count));
  unit->playEffectAni("card_input");
}

void BattleLayer::activateSuperSkillTutorialArrow(int position) {
  // One arrow, built on first use, serves both the super-skill events and the hint of map 10202,
  // so hiding it for one hides it for the other. If it can't be created, the next call tries
  // again.
  if (!m_clickHint) {
    auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
    m_clickHint = manager->createInstanceOfId("animation/ui_click.chr", nullptr);
    if (m_clickHint) addChild(m_clickHint, 100);
  }
  if (!m_clickHint) return;
  m_clickHint->setPosition(cellOnScreen(position));
  m_clickHint->setVisible(true);
  m_clickHint->playAniByName("ui_click", true);
}

void BattleLayer::deactivateSuperSkillTutorialArrow() {
  if (!m_clickHint) return;
  m_clickHint->stopAllActions();
  m_clickHint->setVisible(false);
}

// ---- story hints ----

bool BattleLayer::checkStoryTutorial() {
  // m_storyHintDone allows one hint per battle, and resetStoryData clears it. The turns below are
  // compared for equality, so a hint appears only if this check runs during exactly that turn.
  if (!m_storyBattle || m_storyHintDone) return false;
  int turn = GetGameLogic()->getTurn();
  if (m_mapId == 10202 && turn == 170) {
    m_storyHintShown = true;
    // The same position that storyTouchOnField hands back when the player touches the field.
    activateSuperSkillTutorialArrow(6);
  } else if (m_mapId == 10205 && turn == 60) {
    showEnemyNumStoryTutorial();
  } else if (m_mapId == 10102 && turn == 80) {
    showLoseConditionStoryTutorial();
  } else {
    return false;
  }
  m_storyHintDone = true;
  return true;
}

void BattleLayer::showLoseConditionStoryTutorial() {
  m_storyHintShown = true;
  if (!m_loseArrow) {
    m_loseArrow = engine::Sprite::create("UI/tutorial_960/teachingstraightarrow.png");
    if (m_loseArrow) {
      auto* label = engine::LabelTTF::create(LocalizationUtil::getInstance()->getDataByKey("LOSE_CONDITION_TUTORIAL"),
                                             "Arial Black.ttf", 24);
      if (label) {
        label->enableStroke(engine::Color3B(0, 0, 0), 2);
        label->setPosition(engine::Vec2(210, 40));
        m_loseArrow->addChild(label);
      }
      addChild(m_loseArrow, 100);
    }
  }
  if (m_loseArrow) {
    BattleMap::ScreenPoint at = m_geometry.getCardButtonPosition(12);
    m_loseArrow->setPosition(engine::Vec2(at.x + 41, at.y + 51));
    m_loseArrow->setVisible(true);
  }
  // The ghost exists only as a view: its card data is made here for display and is not put into
  // the battle's card lists or the player's bag.
  if (!m_ghostCard) {
    m_ghostCard = BattleCardView::create();
    if (m_ghostCard) {
      CardData* card = CardData::create();
      card->loadWithData(0, 0, 14103, 1, 1, 1, 100000);
      m_ghostCard->loadCard(card);
      m_ghostCard->hideLabels();
      addChild(m_ghostCard, 100);
    }
  }
  if (m_ghostCard) {
    BattleMap::ScreenPoint at = m_geometry.getCardButtonPosition(2);
    m_ghostCard->setPosition(engine::Vec2(at.x - 82, at.y));
    // Lets the fade reach the card's child nodes too, not just the card node itself.
    m_ghostCard->setCascadeOpacityEnabled(true);
    m_ghostCard->setOpacity(153);
    m_ghostCard->setVisible(true);
    // Ends an earlier pulse before a new one starts, so that two never run on the same card. The
    // pulse goes from opacity 153 to 51 and back, about 60 to 20 percent, one second each way.
    m_ghostCard->stopAllActions();
    m_ghostCard->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(1, 51), engine::FadeTo::create(1, 153)})));
  }
}

void BattleLayer::showEnemyNumStoryTutorial() {
  for (engine::Ref* r : *m_enemyCards) {
    auto* card = static_cast<BattleCard*>(r);
    // Keeps positions 1, 6, 11 and so on: 11 gives 10 % 5 = 0 and passes, 12 gives 1 and is
    // skipped. The marker goes to the first such enemy whose count label is visible.
    if ((card->getPosId() - 1) % 5 != 0) continue;
    BattleUnitView* unit = m_fieldView ? m_fieldView->unitOf(card) : nullptr;
    engine::Node* number = unit ? static_cast<engine::Node*>(unit->getCountLabel()) : nullptr;
    if (!number || !number->isVisible()) continue;
    if (!m_branchMarkers[0]) {
      m_branchMarkers[0] = TutorialSubView1::create();
      if (m_branchMarkers[0]) addChild(m_branchMarkers[0], 100);
    }
    if (m_branchMarkers[0]) {
      m_branchMarkers[0]->setType(7);
      // The label sits in another branch of the node tree, so its origin goes through world space
      // into this layer's coordinates. The texts are fitted to the window afterwards, once the
      // marker is in place.
      m_branchMarkers[0]->setPosition(convertToNodeSpace(number->convertToWorldSpace(engine::Vec2(0, 0))));
      m_branchMarkers[0]->keepTextsInWindow();
      m_branchMarkers[0]->setVisible(true);
    }
    break;
  }
  m_storyHintShown = true;
}

// The nodes are hidden, not removed, so they can be shown again. m_storyHintDone stays as it is,
// so the hint doesn't come back in the same battle.
void BattleLayer::deactivateStoryTutorial() {
  m_storyHintShown = false;
  if (m_loseArrow) m_loseArrow->setVisible(false);
  if (m_ghostCard) {
    m_ghostCard->stopAllActions();
    m_ghostCard->setVisible(false);
  }
  deactivateSuperSkillTutorialArrow();
  deactivateTutorial();
}

// A touch on the field while a story hint is shown; the position the
// battle should still treat as touched, or -1.
int BattleLayer::storyTouchOnField(int) {
  // The touched position is ignored. On map 10202 a touch anywhere on the field counts as one on
  // position 6, where the arrow points; on the other maps it only closes the hint.
  if (m_mapId != 10202) {
    deactivateStoryTutorial();
    return -1;
  }
  deactivateSuperSkillTutorialArrow();
  if (TutorialLayer* layer = overlay()) layer->setTutorialSubStep(134);
  return 6;
}

// ---- the tutorial completion ----

void BattleLayer::onReceiveTutorialComplete(engine::Ref* object) {
  // Only an answer to this screen's request counts, and only once: a late
  // twin after a resend moves the tutorial no further.
  if (m_tutorialCompleteRequests == 0 || m_tutorialCompleteDone) return;
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  NetManager* net = NetManager::getInstance();
  if (net->isMsgSuccess(reply)) {
    // Set before the scene is told to change, so another answer arriving in the meantime is
    // ignored.
    m_tutorialCompleteDone = true;
    if (TutorialLayer* layer = overlay()) layer->moveToNextStep();
    GameScene::getInstance()->setNextState(kGameStateTown, 0);
    return;
  }
  // Only error -9999 is worth another try. With a limit of 2, answers at counts 1 and 2 send the
  // request again, and one at count 3 falls through to the pop-up.
  if (net->getLogicErrorCode(reply) == -9999 && m_tutorialCompleteRequests <= kMaxTutorialCompleteResends) {
    ++m_tutorialCompleteRequests;
    net->requestTutorialComplete(0);
    return;
  }
  // Giving up also closes the request: an answer that comes in after the pop-up changes nothing.
  m_tutorialCompleteDone = true;
  GameScene::getInstance()->showDisconnectPopUp(nullptr);
}

// The battle screen's life cycle, formation state, start and end of a
// battle, speed and auto settings, replays and leaving.
#include "battle/BattleLayer.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/AssistCache.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UserSetting.h"
#include "app/util/LocalizationUtil.h"
#include "battle/AnimationMgr.h"
#include "battle/BattleBubble.h"
#include "battle/BattleCardView.h"
#include "battle/BattleEnergyBar.h"
#include "battle/BattleFontNode.h"
#include "battle/BattleLayerFieldView.h"
#include "battle/EmbattleUtil.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleMonsterData.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/EnemyEmbattleInfo.h"
#include "battle/rules/GameLogic.h"
#include "data/config/EnemyInfoConfig.h"
#include "data/config/MapEmbattleInfoConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MonsterRandomConfig.h"
#include "data/model/AssistantData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/FriendsData.h"
#include "data/model/LevelData.h"
#include "data/model/GameData.h"
#include "data/model/InfinityLevelData.h"
#include "data/model/MapData.h"
#include "data/model/NormalRecordData.h"
#include "data/model/PlayerData.h"
#include "data/model/RecordBattleData.h"
#include "data/model/TutorialData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/LayerColor.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"

namespace {

const char* text(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

void toast(const std::string& message) {
  if (ScreenHost* host = BaseLayer::getScreenHost()) host->showMsg(message);
}

UserSetting* userSetting() { return SettingCache::getInstance()->getUserSetting(); }

// The fallback is returned when no user settings are loaded, and is also handed on as the default
// for the key.
int setting(int kind, int arg, int fallback) {
  UserSetting* s = userSetting();
  return s ? s->getValue(UserSetting::getKey(kind, arg), fallback) : fallback;
}

// Does nothing when no user settings are loaded.
void saveSetting(int kind, int arg, int value) {
  if (UserSetting* s = userSetting())
    s->save(value, UserSetting::getKey(kind, arg), GetGameData()->getPlayerData()->getUserId());
}

bool inTutorial() { return GetGameData()->getTutorialData()->isInTutorial(); }

// Battle kinds of a level: its own enemy formation, or the tower's monsters.
constexpr int kMapBattleFormation = 1;
// For a map of any other battle type, initEnemyCardViews and initBattleCard add no enemies.
constexpr int kMapBattleTower = 3;


}  // namespace

BattleLayer::BattleLayer()
    : m_enemyInfo(new EnemyEmbattleInfo),
      m_playerCards(engine::Array::create()),
      m_enemyCards(engine::Array::create()),
      m_keptAnimations(engine::Array::create()) {
  m_playerCards->retain();
  m_enemyCards->retain();
  m_keptAnimations->retain();
}

// The tick is stopped and the rules are detached from the field view first, so neither can reach
// into a screen that is being taken down.
BattleLayer::~BattleLayer() {
  stopBattleLogic();
  if (GetGameLogic()->view() == m_fieldView.get()) GetGameLogic()->setView(nullptr);
  m_playerCards->release();
  m_enemyCards->release();
  m_keptAnimations->release();
}

// The font nodes go in before the field view is built, since the view looks for its labels' parent
// among the layer's children by tag 80300.
bool BattleLayer::init() {
  if (!BattleBaseLayer::init()) return false;
  m_fieldLayer->addChild(BattleFontNode::create(), 80300, 80300);
  m_fieldLayer->addChild(BattleFontNode::create(), 81000, 81000);
  m_fieldView.reset(new BattleLayerFieldView(m_fieldLayer, this));
  return true;
}

// onExit releases these same two shields, whatever state the battle is in.
void BattleLayer::registerTouchProtects() {
  m_touchProtectKeys.push_back(kLookEnemyTouch);
  m_touchProtectKeys.push_back(kStartAniTouch);
}

// Server replies reach the screen as notifications: the start and end replies drive
// onReceiveStartBattle and onReceiveEndBattle, both of which must cope with repeated or late ones.
void BattleLayer::addNotificationListener() {
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(this, [this](engine::Ref* o) { onReceiveStartBattle(o); },
                      "gamelogic.battleHandler.startBattle2StepBegin2");
  center->addObserver(this, [this](engine::Ref* o) { onDropCard(o); }, "notify_dropcard");
  center->addObserver(this, [this](engine::Ref*) { hideTopPanels(); }, "notify_carddetailclose");
  center->addObserver(this, [this](engine::Ref* o) { onReceiveTutorialComplete(o); },
                      "gamelogic.tutorialHandler.stepComplete");
  center->addObserver(this, [this](engine::Ref* o) { onReceiveEndBattle(o); },
                      "gamelogic.battleHandler.startBattle2StepEnd2");
  center->addObserver(this, [this](engine::Ref*) { onReceiveStoryNext(); }, "notify_story_next");
  center->addObserver(this, [this](engine::Ref* o) { checkTutorial(o); }, "notify_tutorial_next_step");
}

// ---- entering ----

void BattleLayer::onEnter() {
  BattleBaseLayer::onEnter();
  // The hire list that led here is over the previous screen: it goes.
  GameScene::getInstance()->hideHireUI();
  loadAllBattleAniIfNeed();
  GameData* game = GetGameData();
  MapData* maps = game->getMapData();
  int step = game->getTutorialData()->getStep();
  if (step == 0) {
    loadMapId(0);
    initDialogs();
    initFakeBattleInTutorial();
    return;
  }
  if (step == 4) {
    loadMapId(10102);
    m_storyBattle = true;
    // Acted battles start at speed 1, whatever speed was loaded from the settings.
    setAniSpeed(1);
    refreshAniSpeed();
    initDialogs();
    initFakeBattleInStory();
    return;
  }
  if (step == 1 || step == 6) {
    loadMapId(step == 1 ? 10101 : 10103);
    initDialogs();
    initEnemyCardViews();
    refreshCardView();
    skipAnimationOnEnter();
    return;
  }
  loadMapId(maps->getIsActMap() ? maps->getCurrentActMapId() : maps->getCurrentMapId());
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (NormalRecordData* record = sharer->getNormalRecordData()) {
    m_replay = true;
    startPlayRecord(record);
    // Cleared only after startPlayRecord has read it, and cleared so that the next entry is not
    // taken for a replay as well.
    sharer->setNormalRecordData(nullptr);
    return;
  }
  initDialogs();
  LevelData* level = maps->getLevelDetailData(m_mapId);
  if (level && level->isStoryMode() && !maps->getIsActMap()) {
    m_storyBattle = true;
    setAniSpeed(1);
    refreshAniSpeed();
    initFakeBattleInStory();
    return;
  }
  initEnemyCardViews();
  refreshCardView();
  skipAnimationOnEnter();
}

// Goes straight to the formation state, the one in which cards can be moved and the start button
// works.
void BattleLayer::skipAnimationOnEnter() {
  m_state = kStateFormation;
  showLimitArea(GetGameData()->getPlayerData()->getBattleColumnLimit());
  checkTutorial(nullptr);
}

// The rules are set up first because loadAniSpeed and loadAutoInfo write the speed and auto flag
// into them. resetRunState also empties the card lists and the kept stream, so a new battle begins
// with nothing from the last one.
void BattleLayer::customInitData() {
  BattleBaseLayer::customInitData();
  m_enemyInfo->reset();
  initBattleLogic(kBattleTypeNormal);
  loadAniSpeed();
  refreshAniSpeed();
  loadAutoInfo();
  m_fieldLayer->setScale(1);
  m_fieldLayer->setPosition(engine::Vec2(0, 0));
  resetRunState(kStateEntering);
  m_keptReadIndex = 0;
  resetStoryData();
}

// The view is attached after initWithType, so the rules report to it only once they are set up for
// this battle type.
void BattleLayer::initBattleLogic(int battleType) {
  GetAnimationMgr()->setDefaultNode(m_fieldLayer);
  GameLogic* logic = GetGameLogic();
  logic->initWithType(battleType);
  logic->setView(m_fieldView.get());
  resetSuperSkillDatas();
}

// Clears the flags that guard the start and end replies. If m_startAccepted or m_endReplied stayed
// set, the next battle would treat its own first reply as a repeat.
void BattleLayer::resetRunState(int state) {
  clearBattleCard();
  m_state = state;
  m_endReady = m_replay = false;
  m_startAccepted = m_startRequested = m_endRequested = m_endReplied = false;
  m_finishCount = m_endRequests = m_endResends = 0;
  m_paused = false;
  m_keptStream.clear();
}

// Pieces are placed at once, without movement: formation pieces at their shown spots, battle
// pieces at their hidden ones, from where showBattleUI moves them in.
void BattleLayer::customInitUI() {
  BattleBaseLayer::customInitUI();
  if (m_limitArea) m_limitArea->setVisible(false);
  if (m_superLayer) m_superLayer->setVisible(false);
  if (m_eye) m_eye->setTag(0);
  for (int lane = 0; lane < kBattleLaneCount; ++lane)
    if (BattleBubble* bubble = getLaneBubble(lane)) bubble->resetClassTip();
  // Formation pieces shown, battle pieces hidden until the battle starts.
  for (int i = 0; i < kUIPieceCount; ++i) {
    engine::Node* node = m_uiPieces[i];
    if (!node) continue;
    bool battlePiece = isBattlePiece(node);
    placeView(node, battlePiece ? m_uiHidden[i] : m_uiShown[i], !battlePiece);
  }
}

// Fills m_enemyInfo from the map's formation table or from the tower's monsters, then builds the
// preview cards out of it. The formation counts one card per table row; a tower monster counts as
// many as it has battle uids. A row missing from the config is skipped.
void BattleLayer::initEnemyCardViews() {
  const MapInfoDat* map = GetMapInfoConfig()->getDatByID(m_mapId);
  if (!map) return;
  if (map->getMapBattleType() == kMapBattleFormation) {
    for (const MapEmbattleInfoDat* place : GetMapEmbattleInfoConfig()->getFormation(map->getEmbattleId())) {
      const EnemyInfoDat* row = GetEnemyInfoConfig()->getDatByID(place->getMonsterId());
      if (row) m_enemyInfo->loadCard(row, place->getColumn(), place->getRow(), 1);
    }
  } else if (map->getMapBattleType() == kMapBattleTower) {
    for (engine::Ref* r : *GetGameData()->getInfinityLevelData()->getEnemies()) {
      auto* monster = static_cast<BattleMonsterData*>(r);
      const MonsterRandomDat* row = GetMonsterRandomConfig()->getDatById(monster->getId(), monster->getIdx());
      if (row)
        m_enemyInfo->loadCard(row, monster->getColumn(), monster->getRow(),
                              static_cast<int>(monster->getBattleUids()->count()));
    }
  } else {
    return;
  }
  std::vector<BattleCardView*> views;
  for (int lane = 0; lane < kBattleLaneCount; ++lane) {
    const RowEmbattleInfo* info = m_enemyInfo->getRowEmbattleInfo(lane);
    if (BattleBubble* bubble = getLaneBubble(lane)) bubble->load(*info);
    int c = 0;
    for (const auto& entry : info->getCards()) {
      // At most four preview cards per lane; further kinds are left out of the preview only, since
      // initBattleCard reads the tables again.
      if (c >= 4) break;
      const EmbattleInfo& e = entry.second;
      BattleCardView* view = BattleCardView::create();
      view->setIsEnemy(true);
      CardData* card = CardData::create();
      card->loadWithData(0, 0, e.cardId, e.cardLevel, e.specialSkillLv, e.passiveSkillLv, e.factor);
      view->loadCard(card);
      // The tag holds the cell, which the sort and the placing below read back.
      view->setTag(BattleMap::getPos(e.column, e.lane));
      view->setNum(e.count);
      view->getCardButton()->addTouchEventListener(
          [this, view](engine::Ref*, engine::ui::TouchEventType phase) { onEnemyCardViewTouched(view, phase); });
      views.push_back(view);
      ++c;
    }
  }
  // Placed lane by lane in the order of their cells, beyond the visible field.
  std::stable_sort(views.begin(), views.end(), sorter_enemy_cards);
  int placedInLane[kBattleLaneCount] = {};
  for (BattleCardView* view : views) {
    int lane = BattleMap::getPoint(view->getTag()).y;
    // Counts the cards already placed in the lane. The check keeps a lane outside the field from
    // indexing past the array; such a card goes to the first place.
    int c = lane >= 0 && lane < kBattleLaneCount ? placedInLane[lane]++ : 0;
    BattleMap::ScreenPoint cell = m_geometry.getCardButtonPosition(BattleMap::getPos(10, lane));
    // Cards start 20 to the right of column 10 and stand 82 apart: the third card of a lane has c
    // = 2 and sits at cell.x + 184.
    view->setPosition(engine::Vec2(cell.x + 20 + 82 * c, cell.y));
    // Stays hidden until hideAllUIInPrepareState shows the enemies at the start of the battle.
    view->setVisible(false);
    // The z order falls with c, so where neighbours overlap the card nearer the field lies on top.
    if (m_battlePanel) m_battlePanel->addChild(view, 999 - c);
    m_enemyViews->addObject(view);
  }
}

// Details open only on release and only during the formation; once the battle starts, taps on
// these cards do nothing.
void BattleLayer::onEnemyCardViewTouched(BattleCardView* view, engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TOUCH_EVENT_ENDED || m_state != kStateFormation || !view->getData()) return;
  GameScene::getInstance()->showCardDetail(view->getData(), 2);
}

// ---- formation ----

CardGroupData* BattleLayer::getCardGroupData() { return GetGameData()->getCardBagData()->getCurrCardGroup(); }

AssistantData* BattleLayer::getAssistant() { return GetGameData()->getFriendsData()->getCurrAssistData(); }

// The eye's tag serves as a flag: customInitUI sets it to 0, and while it is 1 the formation is
// locked.
bool BattleLayer::canAdjustCardGroup() {
  if (m_eye && m_eye->getTag() == 1) return false;
  return m_state == kStateFormation;
}

// Group ids run from 0 to the player's maximum minus 1. At the first group this returns without a
// refresh, as rightGroup does at the last.
void BattleLayer::leftGroup() {
  CardBagData* bag = GetGameData()->getCardBagData();
  if (bag->getUsingGroupId() <= 0) return;
  bag->setUsingGroupId(bag->getUsingGroupId() - 1);
  refreshCombatValuePanel(false);
  refreshCardView();
}

void BattleLayer::rightGroup() {
  CardBagData* bag = GetGameData()->getCardBagData();
  if (bag->getUsingGroupId() >= GetGameData()->getPlayerData()->getCardGroupMax() - 1) return;
  bag->setUsingGroupId(bag->getUsingGroupId() + 1);
  refreshCombatValuePanel(false);
  refreshCardView();
}

// Switches off the arrow that would leave the range. With a maximum of 5 the ids are 0 to 4, so id
// 4 disables the right arrow and the title shows 5.
void BattleLayer::refreshCardSet() {
  CardBagData* bag = GetGameData()->getCardBagData();
  int id = bag->getUsingGroupId();
  int last = GetGameData()->getPlayerData()->getCardGroupMax() - 1;
  if (auto* left = getWidget<engine::ui::Button>("left_button")) {
    left->setTouchEnabled(id > 0);
    left->setBright(id > 0);
  }
  if (auto* right = getWidget<engine::ui::Button>("right_button")) {
    right->setTouchEnabled(id < last);
    right->setBright(id < last);
  }
  if (auto* title = getWidget<engine::ui::Label>("cardset_label"))
    title->setText(LocalizationUtil::getInstance()->getFormattedDataByKey("Battle_CardGroup", id + 1));
}

void BattleLayer::autoEmbattle() {
  PlayerData* player = GetGameData()->getPlayerData();
  if (!player->canUseAutoEmbattle()) {
    toast(LocalizationUtil::getInstance()->getFormattedDataByKey("AUTO_EMBATTLE_OPEN_LV", 5));
    return;
  }
  // The borrowed friend card is optional; without one the formation is worked out from the group
  // alone.
  AssistantData* assistant = getAssistant();
  EmbattleUtil::autoEmbattle(getCardGroupData(), assistant ? assistant->getCard() : nullptr, m_enemyInfo.get(),
                             player->getBattleColumnLimit());
  refreshCardView();
}

// Once the battle has ended the menu no longer opens.
void BattleLayer::showTopMenu() {
  if (m_state == kStateEnded) return;
  BattleBaseLayer::showTopMenu();
}

// ---- start ----

void BattleLayer::onStartBtnTouched(engine::Ref* sender, engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TOUCH_EVENT_ENDED) return;
  BattleBaseLayer::onStartBtnTouched(sender, phase);
  if (!inTutorial()) resetBranchTutorial();
  // One start per battle: a second tap while the request or the start
  // animation is under way sends nothing.
  if (m_state != kStateFormation || m_startRequested) return;
  const MapInfoDat* map = GetMapInfoConfig()->getDatByID(m_mapId);
  CardGroupData* group = getCardGroupData();
  // Maps with a condition above 0 refuse a group that holds a restricted card. This and the
  // leadership check come before any request, so a refused tap leaves the formation as it was and
  // can be repeated.
  if (map && map->getCondition() > 0 && group && group->hasLimitCard(map->getCondition())) {
    toast(LocalizationUtil::getInstance()->getFormattedDataByKey("LevelLimitWarning", map->getConditionText()));
    return;
  }
  if (!group) return;
  if (group->getCurrentNeedLeadership() > GetGameData()->getPlayerData()->getLeadership()) {
    toast(text("Error_LeadershipOverLimit"));
    return;
  }
  int step = GetGameData()->getTutorialData()->getStep();
  // These two tutorial steps run a scripted battle and send no request from here.
  if (step == 1 || step == 6) {
    startScriptedBattle(step);
  } else {
    requestStartBattle();
  }
  hideLimitArea();
  hideSkillRange();
  // The empty friend slot is part of the formation, not of the battle.
  if (m_friendArea) {
    m_friendArea->setTouchEnabled(false);
    m_friendArea->setEnabled(false);
    m_friendArea->setVisible(false);
  }
}

// The flag is set before sending, so a second tap is already refused while the reply is on its
// way. A missing friend is sent as user id -1 with no card.
void BattleLayer::requestStartBattle() {
  AssistantData* assistant = getAssistant();
  CardBagData* bag = GetGameData()->getCardBagData();
  int groupId = bag->getUsingGroupId();
  m_startRequested = true;
  NetManager::getInstance()->requestNormalBattleStart(m_mapId, groupId, assistant ? assistant->getUserId() : -1,
                                                      assistant ? assistant->getCard() : nullptr,
                                                      bag->getSaveGroupJSON(groupId));
}

void BattleLayer::onReceiveStartBattle(engine::Ref* object) {
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  NetManager* net = NetManager::getInstance();
  if (m_startAccepted) {
    // A repeated reply (double tap, resend, late answer) has already been
    // parsed into the battle data: the running battle keeps its own stream.
    restoreBattleStream();
    return;
  }
  if (!net->isMsgSuccess(reply)) {
    // A failed start frees the button again, so the player can try once more.
    m_startRequested = false;
    return;
  }
  // A good reply that arrives after the formation was left is ignored; otherwise it would start a
  // battle on a screen that has moved on.
  if (m_state != kStateFormation) return;
  m_startAccepted = true;
  // Kept at once, before the start animation, because another reply parsed during the animation
  // would overwrite the shared battle data.
  keepBattleStream();
  // Blocks touches until the start animation is done; realStartBattle or the tag 1 path takes the
  // shield down again.
  raiseShield(kStartAniTouch);
  hideAllUIInPrepareState();
  playStartBattleAnimation(0);
}

// Copies the random numbers, the read position and the win flag out of the shared battle data. The
// three belong together: numbers read from another position would give another battle.
void BattleLayer::keepBattleStream() {
  BattleData* data = GetGameData()->getBattleData();
  m_keptStream = data->getRandomNumbers();
  m_keptReadIndex = data->getReadIndex();
  m_keptWin = data->getIsWin();
}

void BattleLayer::restoreBattleStream() {
  BattleData* data = GetGameData()->getBattleData();
  data->setRandomNumbers(m_keptStream);
  data->setReadIndex(m_keptReadIndex);
  data->setIsWin(m_keptWin);
}

// A battle whose cards already stand (a replay, a story): the energy bar and
// the named pieces are shown at once, every other piece is hidden.
void BattleLayer::placeRunningUI(std::initializer_list<const char*> shownPieces) {
  for (int i = 0; i < kUIPieceCount; ++i) {
    engine::Node* node = m_uiPieces[i];
    // The panel holds the energy bar.
    if (!node || node == m_panel) continue;
    bool shown = node == m_energyBar;
    for (const char* name : shownPieces) shown = shown || node->getName() == name;
    placeView(node, shown ? m_uiShown[i] : m_uiHidden[i], shown);
  }
}

// Shows the enemy cards and slides the formation pieces out. The panel is left alone because it
// holds the energy bar, battle pieces are already hidden, and the eye has its own path below.
void BattleLayer::hideAllUIInPrepareState() {
  for (engine::Ref* r : *m_enemyViews) static_cast<engine::Node*>(r)->setVisible(true);
  for (int i = 0; i < kUIPieceCount; ++i) {
    engine::Node* node = m_uiPieces[i];
    if (!node || node == m_panel || node == m_eye || isBattlePiece(node)) continue;
    moveView(node, m_uiHidden[i], false);
  }
  // The eye leaves to the right, off the field's end.
  if (m_eye) {
    placeView(m_eye, m_eyePositions[0], true);
    moveView(m_eye, m_eyePositions[1], false);
  }
}

// The tag says what follows the animation. Tag 1 means the cards already stand, as in a replay, so
// the rules start directly; any other tag brings in the battle UI first and then calls
// startBattleAnimationFinished. The screen is the animation's delegate, so it learns of the end
// that way.
void BattleLayer::playStartBattleAnimation(int tag) {
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  zr::animation::ZRCharaInst* ani = manager->createInstanceOfId("animation/ui_fight.chr", m_topLayer);
  SoundManager::getInstance()->playEffect("sound/effect/UI/combatstart.mp3", false);
  if (!ani) {
    // Without the picture the battle still starts; the shield never sticks.
    releaseShield(kStartAniTouch);
    if (tag == 1) {
      GetBattleMap()->preBattle();
      startBattleLogic();
    } else {
      showBattleUI();
      startBattleAnimationFinished();
    }
    return;
  }
  ani->setTag(tag);
  ani->setDelegate(this);
  engine::Size win = engine::Director::getInstance()->getWinSize();
  ani->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  ani->playAniByName("ui_ft_start", false);
}

// Carries on according to the tag set in playStartBattleAnimation; a missing instance counts as
// tag 0. The shared m_fightUIAni is not removed from its parent, since it is used beyond this one
// animation.
void BattleLayer::onVSAnimationFinish(zr::animation::ZRCharaInst* instance) {
  int tag = instance ? instance->getTag() : 0;
  if (instance && instance != m_fightUIAni) instance->removeFromParent();
  SoundManager::getInstance()->playBGM("sound/music/bgm_battle.mp3");
  if (tag == 1) {
    releaseShield(kStartAniTouch);
    // preBattle has to run before the first tick, with all cards already added to the rules.
    GetBattleMap()->preBattle();
    startBattleLogic();
    refreshTimerBar();
    return;
  }
  showBattleUI();
  // The pieces begin to move in first and the battle follows 0.34 seconds later.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.34f), engine::CallFunc::create([this] { startBattleAnimationFinished(); })}));
}

// The same ending as onVSAnimationFinish without a tag, but the caller supplies how its UI is
// shown.
void BattleLayer::finishVSAnimation(zr::animation::ZRCharaInst* instance, const std::function<void()>& showUI) {
  if (instance && instance != m_fightUIAni) instance->removeFromParent();
  showUI();
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.34f), engine::CallFunc::create([this] { startBattleAnimationFinished(); })}));
  SoundManager::getInstance()->playBGM("sound/music/bgm_battle.mp3");
}

void BattleLayer::showBattleUI() {
  refreshTimerBar();
  AssistantData* assistant = getAssistant();
  for (int i = 0; i < kUIPieceCount; ++i) {
    engine::Node* node = m_uiPieces[i];
    if (!node) continue;
    const std::string& name = node->getName();
    // The menu button stays out during the tutorial, and the friend's super button appears only
    // when the chosen friend allows a free super skill. Pieces that fail the test keep their
    // hidden place.
    bool show = isBattlePiece(node) && (name != "menu_button" || !inTutorial()) &&
                (name != "friend_super" || (assistant && assistant->canUseFreeSuperSkill()));
    if (show) moveView(node, m_uiShown[i], true);
  }
  refreshFreeSuper();
}

// Hands the battle from the formation views to the rules: the preview cards are hidden, the
// accepted stream is put back, and the cards are created as enemies first, then the group, then
// the friend. startPlayRecord keeps that order, because addBattleCard draws an id for each card as
// it comes.
void BattleLayer::realStartBattle() {
  // Outside a replay this works only from the formation state, so a second call cannot add the
  // cards twice.
  if (m_state != kStateFormation && !m_replay) return;
  m_state = kStateRunning;
  releaseShield(kStartAniTouch);
  for (engine::Array* views : {m_onFieldViews, m_enemyViews}) {
    for (engine::Ref* r : *views) {
      auto* view = static_cast<BattleCardView*>(r);
      view->setVisible(false);
      // Hidden cards must not go on taking touches during the battle.
      view->getCardButton()->setTouchEnabled(false);
    }
  }
  if (m_friendCardView) m_friendCardView->setVisible(false);
  // The rules read the stream the accepted reply brought.
  restoreBattleStream();
  initBattleCard();
  CardGroupData* group = getCardGroupData();
  CardBagData* bag = GetGameData()->getCardBagData();
  if (group) {
    for (const engine::DictElement& e : group->getCards()->elements()) {
      auto* pos = dynamic_cast<engine::Integer*>(e.object);
      CardData* card = bag->getCardByUid(static_cast<int>(e.intKey));
      if (!card || !pos) continue;
      // Role 1 marks the captain, 2 the friend and 0 the rest. The card's uid is the dictionary
      // key and its cell is the value.
      BattleCard* battleCard = createWithCard(card, e.intKey == group->getCaptainId() ? 1 : 0,
                                              static_cast<int>(pos->getValue()));
      // Super skills are held back in the tutorial, for the friend card below as well.
      if (battleCard && inTutorial()) battleCard->setForceDisableSuperSkill(true);
    }
    AssistantData* assistant = getAssistant();
    if (assistant && assistant->getCard()) {
      BattleCard* friendCard = createWithCard(assistant->getCard(), 2, group->getFriendPosId());
      if (friendCard && inTutorial()) {
        registerEvent(BattleStoryEvent::kSuperSkillUnlocked, nullptr);
        friendCard->setForceDisableSuperSkill(true);
      }
    }
  }
  GetBattleMap()->preBattle();
  startBattleLogic();
}

// Creates the enemies from the same tables as the preview, but as cards of the rules. Without a
// map row, or with another battle type, the battle gets no enemies from here.
void BattleLayer::initBattleCard() {
  const MapInfoDat* map = GetMapInfoConfig()->getDatByID(m_mapId);
  if (!map) return;
  if (map->getMapBattleType() == kMapBattleTower) {
    for (engine::Ref* r : *GetGameData()->getInfinityLevelData()->getEnemies())
      createWithEnemyRandomData(static_cast<BattleMonsterData*>(r));
    return;
  }
  if (map->getMapBattleType() != kMapBattleFormation) return;
  for (const MapEmbattleInfoDat* place : GetMapEmbattleInfoConfig()->getFormation(map->getEmbattleId())) {
    const EnemyInfoDat* row = GetEnemyInfoConfig()->getDatByID(place->getMonsterId());
    if (!row) continue;
    if (BattleCard* card = createWithEnemyInfo(row, kCampEnemy, place->getColumn(), place->getRow()))
      card->setMonsterId(place->getMonsterId());
  }
}

// One enemy card per battle uid of the monster; the uid is the card's id in
// the rules (the server's drops name it), so the id drawn is not used.
void BattleLayer::createWithEnemyRandomData(const BattleMonsterData* monster) {
  const MonsterRandomDat* row = GetMonsterRandomConfig()->getDatById(monster->getId(), monster->getIdx());
  if (!row) return;
  GameLogic* logic = GetGameLogic();
  for (engine::Ref* u : *monster->getBattleUids()) {
    auto* uid = dynamic_cast<engine::Integer*>(u);
    if (!uid) continue;
    BattleCard* card = BattleCard::create(0, 0, kCampEnemy, row->getCardType(), row->getCardLv(), row->getSSkillLv(),
                                          row->getPSkillLv(), BattleMap::getPos(monster->getColumn(), monster->getRow()),
                                          row->getFactor());
    if (!card) continue;
    card->setRole(kCardRoleNormal);
    card->setMonsterId(-1);
    // The result is dropped because the uid replaces it, but the call keeps to one draw per card,
    // as in addBattleCard.
    logic->getOnlyId();
    card->setOnlyId(static_cast<int>(uid->getValue()));
    logic->addBattleCard(card);
    m_enemyCards->addObject(card);
  }
}

BattleCard* BattleLayer::createWithEnemyInfo(const EnemyInfoDat* row, int camp, int column, int lane) {
  auto* card = BattleCard::create(0, 0, camp, row->getCardId(), row->getCardLv(), row->getSpecialSkillLv(),
                                  row->getPassiveSkillLv(), BattleMap::getPos(column, lane), row->getTimes());
  if (!card) return nullptr;
  card->setRole(kCardRoleNormal);
  return addBattleCard(card);
}

BattleCard* BattleLayer::createWithCard(CardData* data, int role, int position) {
  // Every card of the player's side belongs to the player's camp; the role
  // (captain, friend) is a separate value.
  BattleCard* card = BattleCard::create(data, kCampPlayer);
  if (!card) return nullptr;
  card->setPosId(position);
  card->setRole(role);
  return addBattleCard(card);
}

// The id is set before the card is handed to the rules. The camp decides which of the two arrays
// also holds the card; clearBattleCard empties both.
BattleCard* BattleLayer::addBattleCard(BattleCard* card) {
  GameLogic* logic = GetGameLogic();
  card->setOnlyId(logic->getOnlyId());
  logic->addBattleCard(card);
  (card->getCamp() == kCampPlayer ? m_playerCards : m_enemyCards)->addObject(card);
  return card;
}

// Stopping first lets this be called again to change speed: the old tick goes and a new one is
// scheduled with the present interval. While paused the tick stays off.
void BattleLayer::startBattleLogic() {
  stopBattleLogic();
  if (m_paused) return;
  schedule(static_cast<engine::SEL_SCHEDULE>(&BattleLayer::run), GetGameLogic()->getTickInterval());
  m_tickScheduled = true;
}

// May be called at any time, since it unschedules only a tick that is marked as running.
void BattleLayer::stopBattleLogic() {
  if (m_tickScheduled) unschedule(static_cast<engine::SEL_SCHEDULE>(&BattleLayer::run));
  m_tickScheduled = false;
}

// Turns are tenths of a second. With 1234 turns left, seconds is 123 and the label reads 02:03.
// Past the limit the time is held at 0, and from 10 seconds down the text is red.
void BattleLayer::refreshTimerBar() {
  GameLogic* logic = GetGameLogic();
  int tenths = logic->getBattleTurnLimit() - logic->getTurn();
  int seconds = tenths > 0 ? tenths / 10 : 0;
  auto* label = getWidget<engine::ui::Label>("countdown_label");
  if (!label) return;
  label->setScale(1);
  label->setColor(seconds <= 10 ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
  label->setText(buffer);
}

// ---- end ----

void BattleLayer::requestEndBattle() {
  GameLogic* logic = GetGameLogic();
  AssistantData* assistant = getAssistant();
  ++m_endRequests;
  m_endRequested = true;
  NetManager::getInstance()->requestNormalBattleEnd(
      m_mapId, GetGameData()->getCardBagData()->getUsingGroupId(), logic->isWin(), logic->getTurn(),
      logic->getSuperSkillData(), logic->getFreeFriendSkillTurn(), assistant ? assistant->getUserId() : -1,
      assistant ? assistant->getCard() : nullptr);
}

void BattleLayer::onReceiveEndBattle(engine::Ref* object) {
  // Only the reply to this battle's request counts, and only once.
  if (!m_endRequested || m_endReplied) return;
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  NetManager* net = NetManager::getInstance();
  if (net->isMsgSuccess(reply)) {
    m_endReplied = true;
    endReady();
    return;
  }
  // Only error -9999 is sent again, up to kMaxEndResends times. Any other error, or one more -9999
  // after that, ends the battle below.
  if (net->getLogicErrorCode(reply) == -9999 && m_endResends < kMaxEndResends) {
    ++m_endResends;
    requestEndBattle();
    return;
  }
  // Set before leaving, so a late reply to an earlier resend is dropped.
  m_endReplied = true;
  quitBattleAfterStart();
  GameScene::getInstance()->showCommonPopUp(text("NETWORK_MSG_TIMEOUT"), "", 0, nullptr, nullptr, true);
}

// Two calls are needed to finish, and they may come in either order: the first only sets
// m_endReady, the second runs battleLogicFinish. The good end reply makes one of them.
void BattleLayer::endReady() {
  if (m_endReady) {
    battleLogicFinish();
  } else {
    m_endReady = true;
  }
}

// ---- settings ----

int BattleLayer::getAniSpeedSettingKey() const { return kUserSettingAniSpeedNormal; }

void BattleLayer::loadAniSpeed() { setAniSpeed(setting(getAniSpeedSettingKey(), 0, 1)); }

void BattleLayer::saveAniSpeed() { saveSetting(getAniSpeedSettingKey(), 0, m_speed); }

// Anything other than 2 becomes 1, so a damaged or missing setting cannot give an odd speed. The
// rules are told at once, and startBattleLogic asks them for the tick interval.
void BattleLayer::setAniSpeed(int speed) {
  m_speed = speed == 2 ? 2 : 1;
  GetGameLogic()->setBattleSpeed(m_speed);
}

void BattleLayer::refreshAniSpeed() {
  if (auto* image = getWidget<engine::ui::ImageView>("speed_img"))
    image->loadTexture(m_speed == 2 ? "UI/battle_960/speedx2.png" : "UI/battle_960/speedx1.png");
}

void BattleLayer::changeAniSpeed() {
  if (!GetGameData()->getPlayerData()->canUseAniSpeedAcc()) {
    toast(LocalizationUtil::getInstance()->getFormattedDataByKey("ANI_SPEED_OPEN_LV", 3));
    return;
  }
  // Records once that the player has used the speed button; later taps leave the mark alone.
  if (setting(kUserSettingUseAniAcc, 0, 0) == 0) saveSetting(kUserSettingUseAniAcc, 0, 1);
  setAniSpeed(m_speed == 1 ? 2 : 1);
  refreshAniSpeed();
  // Only a tick that is running moves to the new interval: a battle that
  // has not started, has ended or is paused stays as it is.
  if (m_tickScheduled && m_state == kStateRunning && !m_paused) startBattleLogic();
}

// Auto is off unless the stored value is exactly 1, and refreshAuto passes it on to the rules as
// well as the picture.
void BattleLayer::loadAutoInfo() {
  m_auto = setting(kUserSettingAutoBattle, 0, 0) == 1;
  refreshAuto();
}

void BattleLayer::saveAutoInfo() { saveSetting(kUserSettingAutoBattle, 0, m_auto ? 1 : 0); }

void BattleLayer::refreshAuto() {
  GetGameLogic()->setAutoBattle(m_auto);
  if (auto* image = getWidget<engine::ui::ImageView>("auto_img"))
    image->loadTexture(m_auto ? "UI/battle_960/auto1.png" : "UI/battle_960/auto.png");
  if (engine::ui::Widget* lock = getWidgetByName("auto_lock")) lock->setVisible(false);
}

void BattleLayer::changeAuto() {
  if (!GetGameData()->getPlayerData()->canUseAutoBattle()) {
    toast(LocalizationUtil::getInstance()->getFormattedDataByKey("AUTO_BATTLE_OPEN_LV", 5));
    return;
  }
  // The message appears only on switching on; the setting itself is saved later, in onExit.
  m_auto = !m_auto;
  refreshAuto();
  if (m_auto) toast(text("AUTO_BATTLE_OPEN"));
}

// Accepts exactly three parts with the first being shake, such as "shake,15,8": 15 frames and
// amplitude 8. Fewer or more commas drop the event.
void BattleLayer::receiveAniEvent(engine::Ref* object) {
  auto* event = dynamic_cast<engine::String*>(object);
  if (!event) return;
  const std::string& s = event->getCString();
  size_t a = s.find(','), b = a == std::string::npos ? a : s.find(',', a + 1);
  if (b == std::string::npos || s.find(',', b + 1) != std::string::npos || s.substr(0, a) != "shake") return;
  int frames = std::atoi(s.substr(a + 1, b - a - 1).c_str());
  int amplitude = std::atoi(s.substr(b + 1).c_str());
  // Frames become seconds at 30 per second, or 60 at double speed: 15 frames last 0.5 or 0.25
  // seconds.
  shakeCamera(frames / (m_speed == 2 ? 60.0f : 30.0f), amplitude);
}

// ---- leaving ----

void BattleLayer::quitBattleBeforeStart() {
  MapData* maps = GetGameData()->getMapData();
  if (maps->getIsActMap()) {
    GameScene::getInstance()->setNextState(kGameStateActivityLevel, 0);
  } else if (m_replay) {
    quitRecord();
  } else {
    GameScene::getInstance()->setNextState(kGameStateSelectLevel, 0);
  }
  maps->setIsActMap(false);
  GetGameData()->getFriendsData()->setCurrAssistData(nullptr);
}

// Leaves a battle that has begun; in the tutorial it does nothing. The tick stops first, so the
// rules do not move on while the screen changes.
void BattleLayer::quitBattleAfterStart() {
  if (inTutorial()) return;
  stopBattleLogic();
  MapData* maps = GetGameData()->getMapData();
  if (m_replay) {
    quitRecord();
  } else {
    GameScene::getInstance()->setNextState(maps->getIsActMap() ? kGameStateActivityLevel : kGameStateSelectLevel, 0);
  }
  FriendsData* friends = GetGameData()->getFriendsData();
  if (AssistantData* assistant = friends->getCurrAssistData()) {
    if (assistant->getKind() == 2) AssistCache::getInstance()->saveAssist(assistant->getUserId());
    // Read before the friend is dropped below, as the assistant may not be usable afterwards.
    // Unlike quitting before the start, this also removes the friend from the list.
    int userId = assistant->getUserId();
    friends->setCurrAssistData(nullptr);
    friends->removeAssistantByUserId(userId);
  }
  maps->setIsActMap(false);
  // A quit battle is no normal end: nothing finishes or settles it later.
  m_state = kStateLeaving;
  m_endReplied = true;
}

// Leaves a mark for the next screen that the player came from a replay.
void BattleLayer::quitRecord() {
  GameScene::getInstance()->setNextState(kGameStateSelectLevel, 0);
  UIDataSharer::getInstance()->setQuitFromNormalRecordBattle(true);
}

void BattleLayer::raiseShield(const char* key) { GameScene::getInstance()->enableTouchProtection(key); }

// Checks for the host, because this also runs on the way out, when it may be gone.
void BattleLayer::releaseShield(const char* key) {
  if (ScreenHost* host = getScreenHost()) host->releaseTouchProtection(key);
}

// Actions and the tick are stopped before clearAllOnExit, so no delayed start or further tick runs
// on cleared rules. The speed and auto settings are saved here, not at each tap.
void BattleLayer::onExit() {
  SoundManager::getInstance()->restoreBGMVolume();
  SoundManager::getInstance()->playBGM("sound/music/bgm_main.mp3");
  stopAllActions();
  stopBattleLogic();
  clearAllOnExit();
  saveDialogs();
  saveAniSpeed();
  saveAutoInfo();
  if (!inTutorial()) resetBranchTutorial();
  if (m_storyHintShown) deactivateStoryTutorial();
  BattleBaseLayer::onExit();
  // Both shields go whatever state the screen leaves in.
  releaseShield(kStartAniTouch);
  releaseShield(kLookEnemyTouch);
}

void BattleLayer::clearAllOnExit() {
  // The draw opens only after a won battle that ended normally: not after
  // quitting, a replay, a loss or an end the server never confirmed.
  // Ladder and friend battles have no post-battle draw.
  bool wonNormally = m_state == kStateLeaving && m_finishCount > 0 && !m_replay &&
                     GetGameLogic()->getBattleType() != kBattleTypePvp &&
                     (m_endReplied || !GetGameLogic()->needSendNormalBattleEnd() || inTutorial()) &&
                     GetGameData()->getBattleData()->getIsWin();
  // Decided before logic->clear(), because the test reads the battle type and other values from
  // the rules.
  if (wonNormally) GetGameData()->getBattleDrawCard()->onBattleEnd(m_mapId);
  resetSuperSkillDatas();
  GameLogic* logic = GetGameLogic();
  logic->clear();
  // The rules let go of the old field view before the next line destroys it. The fresh one is not
  // attached here; initBattleLogic does that.
  if (logic->view() == m_fieldView.get()) logic->setView(nullptr);
  m_fieldView.reset(new BattleLayerFieldView(m_fieldLayer, this));
  // Comes after the old field view is gone, since its unit views point at these cards.
  clearBattleCard();
  if (m_topLayer) {
    // Works on a copy of the child list, because removeFromParent changes the list being walked.
    for (engine::Node* child : std::vector<engine::Node*>(m_topLayer->getChildren().begin(),
                                                          m_topLayer->getChildren().end())) {
      child->stopAllActions();
      child->removeFromParent();
    }
  }
  m_keptAnimations->removeAllObjects();
  if (m_effectLayer) m_effectLayer->removeAllChildren();
  GetAnimationMgr()->setDefaultNode(nullptr);
}

void BattleLayer::clearBattleCard() {
  m_playerCards->removeAllObjects();
  m_enemyCards->removeAllObjects();
}

// Loads the battle animation files on entering and keeps one instance of each until
// clearAllOnExit. The array is emptied first, so entering again does not pile up a second set.
void BattleLayer::loadAllBattleAniIfNeed() {
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  m_keptAnimations->removeAllObjects();
  for (const char* file : {"animation/fight_effects.chr", "animation/battle_effects.chr", "animation/ui_fight.chr",
                           "animation/killstart.chr"}) {
    manager->loadCharactorForId(file, file);
    if (zr::animation::ZRCharaInst* kept = manager->createInstanceOfId(file, nullptr)) m_keptAnimations->addObject(kept);
  }
}

// Builds a battle from a record without any request: enemies from the map, the recorded cards and
// friend, then the recorded stream. No formation takes place, so the state goes straight to
// running, while the tick itself waits for the start animation.
void BattleLayer::startPlayRecord(NormalRecordData* record) {
  GameLogic* logic = GetGameLogic();
  logic->setIsRecord(true);
  initBattleCard();
  for (const engine::DictElement& e : record->getCards()->elements()) {
    auto* card = dynamic_cast<CardData*>(e.object);
    auto* pos = dynamic_cast<engine::Integer*>(record->getCardPosIds()->objectForKey(e.intKey));
    if (card && pos)
      createWithCard(card, e.intKey == record->getCaptainCardUid() ? 1 : 0, static_cast<int>(pos->getValue()));
  }
  if (CardData* assist = record->getAssistCard()) createWithCard(assist, 2, record->getFriendPos());
  BattleData* data = GetGameData()->getBattleData();
  // Old random numbers are cleared first, so a record without battle data does not run on those of
  // an earlier battle.
  data->clearRandomData();
  if (RecordBattleData* battle = record->getRecordBattleData()) {
    data->parseRecord(battle);
    logic->parseRecordSuperSkillData(battle->getSuperSkillData());
    logic->setRecordFreeFriendSkillTurn(battle->getFreeSuperTurn());
  }
  // Taken after the record is parsed. With m_startAccepted set as well, a late start reply only
  // puts this stream back and cannot disturb the replay.
  keepBattleStream();
  m_startAccepted = true;
  m_state = kStateRunning;
  if (m_friendArea) {
    m_friendArea->setVisible(false);
    m_friendArea->setTouchEnabled(false);
  }
  placeRunningUI({"speed_button", "countdown_bar", "menu_button"});
  refreshTimerBar();
  raiseShield(kStartAniTouch);
  // Tag 1 makes the end of the animation start the tick directly, without realStartBattle, which
  // would create the cards again.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.15f), engine::CallFunc::create([this] { playStartBattleAnimation(1); })}));
}

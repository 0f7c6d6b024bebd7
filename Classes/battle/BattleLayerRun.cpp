// The running battle on the battle screen: the tick, super skills shown
// between ticks, touches on the field, pause, the friend's free super skill,
// drops and the finish.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ResourceHelper.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleEnergyBar.h"
#include "battle/BattleLayer.h"
#include "battle/BattleLayerFieldView.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleGrid.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "data/config/SkillInfoDat.h"
#include "data/model/AssistantData.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "network/NetManager.h"
#include "data/model/WireValue.h"

namespace {

// With no screen host the message is dropped.
void toast(const char* key) {
  if (ScreenHost* host = BaseLayer::getScreenHost()) host->showMsg(LocalizationUtil::getInstance()->getDataByKey(key));
}

int tutorialStep() { return GetGameData()->getTutorialData()->getStep(); }

}  // namespace

// Separate from run, which does the battle tick: this part keeps dialogues, shake and the field
// view moving even in calls where run returns early for a super skill.
void BattleLayer::update(float dt) {
  BattleBaseLayer::update(dt);
  if (m_state == kStateRunning) updateDialogs();
  updateCameraShake(dt);
  updatePrepareBars(dt);
}

void BattleLayer::updatePrepareBars(float dt) {
  if (m_state != kStateRunning) return;
  if (m_fieldView) m_fieldView->update(dt);
}

// One battle tick behind a row of gates: pause, story hint or event, the current super skill's
// pause, then waiting super skills. The rules advance only when all are passed. Energy and the
// free super button are refreshed before the story gates, so they stay current while those hold.
void BattleLayer::run(float dt) {
  if (shouldPauseGameLogic()) return;
  GameLogic* logic = GetGameLogic();
  if (m_energyBar) m_energyBar->loadEnergy(logic->getBattleEnergy(kCampPlayer));
  refreshFreeSuper();
  if (m_storyHintShown || m_eventPause) return;
  if (checkEvents() || checkStoryTutorial()) return;
  if (m_superSkillPause > 0) {
    // Counts down per call, not by dt: a pause of 1000 lasts 10 calls at speed 1, where 100 is
    // taken off, and 20 calls at speed 2, where it is 50.
    m_superSkillPause -= 100 / m_speed;
    return;
  }
  // Drops any overshoot. A pause of 120 at speed 1 ends at -80, and as playSuperSkill adds to this
  // value the next pause would come out 80 too short.
  m_superSkillPause = 0;
  // One super skill per call, and the rules do not tick until the queue is empty, so skills fired
  // in the same tick are shown one after another.
  if (!m_pendingSupers.empty()) {
    playSuperSkill();
    return;
  }
  // touchBattleCards ignores touches while this layer is visible, so hiding it lets the player
  // fire again.
  if (m_superLayer) m_superLayer->setVisible(false);
  resetSuperSkillTargetsZValue();
  refreshTimerBar();
  updateDialogs();
  bool justEnded = false;
  bool finished = logic->runGameLogic(dt, justEnded);
  m_keptReadIndex = GetGameData()->getBattleData()->getReadIndex();
  if (finished) {
    // The logic is stopped before the state changes to ended, so no further tick follows the
    // finish.
    stopBattleLogic();
    m_state = kStateEnded;
    // No server decides a story or tutorial battle: the rules' own result is shown.
    if (m_storyBattle || m_scripted || GetGameData()->getTutorialData()->isInTutorial())
      GetGameData()->getBattleData()->setIsWin(logic->isWin());
    // Where no end message is needed, the finish starts at once. The other battles go through
    // endReady.
    if (!logic->needSendNormalBattleEnd() || GetGameData()->getTutorialData()->isInTutorial() || m_replay) {
      m_endReady = true;
      battleLogicFinish();
    } else {
      endReady();
    }
  }
  // justEnded is set by the rules separately from their return value, so the request does not have
  // to wait for the finishing tick. m_endRequested keeps it from being sent again.
  if (justEnded && !m_replay && logic->needSendNormalBattleEnd() &&
      !GetGameData()->getTutorialData()->isInTutorial() && !m_endRequested)
    requestEndBattle();
}

// ---- super skills ----

void BattleLayer::addSuperSkill(BattleCardSkill* skill) {
  if (skill) m_pendingSupers.push_back(skill);
}

// Expects a non-empty queue, which run has checked. The skill moves from the pending list to the
// shown list, where playSuperSkillEffect picks it up later; both are first in, first out, so
// pictures and effects stay matched.
void BattleLayer::playSuperSkill() {
  BattleCardSkill* skill = m_pendingSupers.front();
  m_pendingSupers.erase(m_pendingSupers.begin());
  m_shownSupers.push_back(skill);
  const SkillInfoDat* info = skill->getSkillInfo();
  if (info) {
    int pause = info->getAniStopDura();
    if (skill->getSkillId() == 5206 && m_speed == 2) pause -= 820;
    // A negative pause counts as 0: skill 5206 with a duration of 700 at speed 2 gives 700 - 820 =
    // -120, which must not shorten the time already set.
    m_superSkillPause += std::max(pause, 0);
  }
  BattleCard* owner = skill->getSkillOwner();
  SoundManager::getInstance()->playEffect("sound/effect/skill/bisha.mp3", false);
  SoundManager::getInstance()->makeBGMVolumeSmaller();
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  zr::animation::ZRCharaInst* ani = manager->createInstanceOfId("animation/killstart.chr", nullptr);
  if (ani) {
    m_fieldLayer->addChild(ani, 80600);
    ani->setDelegate(this);
    // An enemy's picture is flipped by a negative horizontal scale. That would flip its child
    // label too, hence the second flip further down.
    const bool mirrored = owner && owner->getCamp() == kCampEnemy;
    ani->setScaleX(mirrored ? -0.5f : 0.5f);
    ani->setScaleY(0.5f);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    ani->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    ani->playAniByName("killstart", false);
    if (info) {
      auto* name = engine::ui::Label::create();
      name->setFontName("hanti.ttf");
      name->setFontSize(64);
      name->setText(info->getSkillName());
      name->setPosition(engine::Vec2(0, 20));
      // The picture faces the enemy's way; its name still reads left to right.
      if (mirrored) name->setScaleX(-1);
      ani->addChild(name);
    }
  } else {
    // No picture: the effects are shown at once so the queue never sticks.
    playSuperSkillEffect();
    // No animation end will come to raise the music again, so it is done here.
    SoundManager::getInstance()->restoreBGMVolume();
  }
  if (m_superLayer) m_superLayer->setVisible(true);
  hideSuperSkillRange();
}

// The end of the picture leads to the effects 0.1 seconds later. The field is put back to its
// normal scale and place first.
void BattleLayer::onSuperSkillAnimationFinish(zr::animation::ZRCharaInst* instance) {
  if (instance) instance->removeFromParent();
  resetFocus();
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { playSuperSkillEffect(); })}));
  SoundManager::getInstance()->restoreBGMVolume();
}

void BattleLayer::playSuperSkillEffect() {
  // The list may have been emptied by resetSuperSkillDatas during the delay before this call.
  if (m_shownSupers.empty()) return;
  BattleCardSkill* skill = m_shownSupers.front();
  m_shownSupers.erase(m_shownSupers.begin());
  if (m_superLayer) m_superLayer->setVisible(true);
  BattleCard* owner = skill->getSkillOwner();
  // The range needs both the skill's data and its owner's camp. The effects play in either case.
  if (skill->getSkillInfo() && owner) showSuperSkillRange(skill->getSkillInfo(), skill->getTargetPosId(), owner->getCamp());
  skill->playAllEffects();
}

void BattleLayer::resetSuperSkillTargetsZValue() { m_savedDepths.clear(); }

void BattleLayer::resetSuperSkillDatas() {
  m_superSkillPause = 0;
  m_pendingSupers.clear();
  m_shownSupers.clear();
  m_savedDepths.clear();
  if (m_energyBar) m_energyBar->loadEnergy(0);
}

void BattleLayer::resetFocus() {
  m_fieldLayer->setScale(1);
  m_fieldLayer->setPosition(engine::Vec2(0, 0));
}

// ---- touches ----

void BattleLayer::onBackgroundTouched(engine::Ref* sender, engine::ui::TouchEventType phase) {
  // Press and drag collect falling drops; release does the rest: leaving after the end, or firing
  // a super skill while running. Outside a running battle the first two phases fall through and
  // are ignored.
  auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
  if (phase == engine::ui::TOUCH_EVENT_BEGAN) m_touchPickedDrop = false;
  if ((phase == engine::ui::TOUCH_EVENT_BEGAN || phase == engine::ui::TOUCH_EVENT_MOVED) &&
      m_state == kStateRunning && widget && m_effectLayer) {
    engine::Vec2 point = phase == engine::ui::TOUCH_EVENT_BEGAN ? widget->getTouchStartPos() : widget->getTouchMovePos();
    // Works on a copy of the child list, so a change to the children during the loop can't break
    // the iteration.
    std::vector<engine::Node*> drops(m_effectLayer->getChildren().begin(), m_effectLayer->getChildren().end());
    for (engine::Node* drop : drops) {
      if (drop->getTag() != kDropFalling) continue;
      // A drop is hit within 30 points on each axis, a square and not a circle: one at (100, 100)
      // is picked by a touch at (130, 70).
      if (std::abs(drop->getPositionX() - point.x) <= 30 && std::abs(drop->getPositionY() - point.y) <= 30) {
        moveDropCard(drop);
        m_touchPickedDrop = true;
      }
    }
    return;
  }
  if (phase != engine::ui::TOUCH_EVENT_ENDED) return;
  if (m_state == kStateEnded) {
    int step = tutorialStep();
    // At these tutorial steps a tap does not leave the ended battle.
    if (step == 0 || step == 4 || step == 6) return;
    // While finish dialogues remain, they are moved on by onReceiveStoryNext and a background tap
    // must not skip to the next screen.
    if (m_finishDialogIndex < m_finishDialogs.size()) return;
    leaveForNextScreen();
  } else if (m_state == kStateRunning && m_storyHintShown) {
    // With a story hint up, storyTouchOnField decides which cell the touch counts for, and a
    // negative answer drops it.
    int position = storyTouchOnField(0);
    if (position >= 0) touchBattleCards(position);
  } else if (m_state == kStateRunning && !m_touchPickedDrop && widget) {
    // Reached only if this touch picked up no drop, so collecting one does not also fire the super
    // skill of the card beneath.
    const engine::Vec2& end = widget->getTouchEndPos();
    touchBattleCards(GetBattleMap()->getGridPosId(BattleMap::ScreenPoint{end.x, end.y}));
  }
  m_touchPickedDrop = false;
}

void BattleLayer::touchBattleCards(int position) {
  if (m_superLayer && m_superLayer->isVisible()) return;
  BattleGrid* grid = GetBattleMap()->getGrid(position);
  if (!grid) return;
  // Dead cards do not count, and the touch works only if exactly one living card is in the cell;
  // with two it would be unclear which is meant.
  std::vector<BattleCard*> live;
  for (BattleCard* card : grid->getCards())
    if (!card->isDead()) live.push_back(card);
  if (live.size() != 1) return;
  BattleCard* card = live.front();
  if (card->getCamp() != kCampPlayer) return;
  int status = card->getUseSuperSkillStatus();
  if (status == kSuperSkillUsable) {
    card->useSuperSkillNextRound();
    // At step 0 a card that has fired is barred from firing again, whatever its role; at step 1
    // this applies to role 2 alone.
    if (tutorialStep() == 0 || (tutorialStep() == 1 && card->getRole() == 2)) card->setForceDisableSuperSkill(true);
    // The fired super skill is what a holding event or hint waited for.
    releaseStoryEvent();
    if (m_storyHintShown) deactivateStoryTutorial();
  } else if (tutorialStep() != 0) {
    if (status == kSuperSkillNoTarget) toast("AngerNotTarget");
    else if (status == kSuperSkillStunnedOrSilenced) toast("AngerNotLimit");
  }
}

// ---- pause ----

void BattleLayer::pauseBattle() {
  // A flag and not a counter: two pauses are undone by one resume, and a repeated pause does not
  // reach the scheduler again.
  if (m_paused) return;
  m_paused = true;
  pauseSchedulerAndActionsRecursive();
}

void BattleLayer::resumeBattle() {
  if (!m_paused) return;
  m_paused = false;
  resumeSchedulerAndActionsRecursive();
}

void BattleLayer::onTopPanelShow() { pauseBattle(); }

// The battle resumes first, then a story hint still on screen is taken down.
void BattleLayer::onTopPanelHide() {
  resumeBattle();
  if (m_storyHintShown) deactivateStoryTutorial();
}

// ---- the friend's free super skill ----

void BattleLayer::refreshFreeSuper() {
  // The button exists for battle types 1 and 3 only as far as this refresh goes; other types are
  // left alone. At a count of 0 it stops taking touches but still shows the number.
  GameLogic* logic = GetGameLogic();
  int type = logic->getBattleType();
  if (type != 1 && type != 3) return;
  auto* button = getWidgetByName("friend_super");
  if (button) button->setTouchEnabled(logic->getFreeSuperSkillCount() > 0);
  if (auto* label = getWidget<engine::ui::Label>("friend_super_label"))
    label->setText(std::to_string(logic->getFreeSuperSkillCount()));
}

// The first player card able to use the free skill is chosen. The used-up test comes before the
// missing-card test, so a spent skill gets its message while a missing card ends quietly.
void BattleLayer::useFreeSuper() {
  GameLogic* logic = GetGameLogic();
  AssistantData* assistant = getAssistant();
  BattleCard* user = nullptr;
  for (engine::Ref* r : *m_playerCards) {
    auto* card = static_cast<BattleCard*>(r);
    if (card->canUseFreeSuperSkill()) {
      user = card;
      break;
    }
  }
  if (logic->getFreeSuperSkillCount() <= 0 || !assistant || !assistant->canUseFreeSuperSkill()) {
    toast("FreeSuperSkillAlreadyUse");
    return;
  }
  if (!user) return;
  if (user->isDead()) {
    toast("FreeSuperSkillDeadCannotUse");
    return;
  }
  user->useFreeSkillNextRound();
}

// ---- drops ----

void BattleLayer::onDropCard(engine::Ref* object) {
  auto* info = dynamic_cast<engine::Dictionary*>(object);
  // A replay shows no drops, and without the effect layer there is nowhere to put them.
  if (!info || m_replay || !m_effectLayer) return;
  int rarity = WireValue::toInt(info->objectForKey(std::string("rarity")));
  int type = WireValue::toInt(info->objectForKey(std::string("type")));
  float x = static_cast<float>(WireValue::toDouble(info->objectForKey(std::string("x"))));
  float y = static_cast<float>(WireValue::toDouble(info->objectForKey(std::string("y"))));
  float delay = static_cast<float>(WireValue::toDouble(info->objectForKey(std::string("delay"))));
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  zr::animation::ZRCharaInst* ani = manager->createInstanceOfId("animation/ui_fight.chr", m_effectLayer);
  if (!ani) return;
  char name[40];
  // For rarity 3 this gives "ui_ft_cardfall3" for a card and "ui_ft_cardfallb3" for anything else.
  std::snprintf(name, sizeof name, ResourceHelper::isCard(type) ? "ui_ft_cardfall%d" : "ui_ft_cardfallb%d", rarity);
  ani->setTag(kDropFalling);
  ani->setDelegate(this);
  ani->setPosition(engine::Vec2(x + 41, y - 51));
  // The delayed callback keeps its own copy of the string, because the character buffer is gone by
  // the time it runs.
  std::string animation = name;
  ani->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([ani, animation] {
                                             ani->playAniByName(animation, false);
                                           })}));
  runAction(engine::Sequence::create({engine::DelayTime::create(delay + 5),
                                      engine::CallFunc::create([this, ani] { moveDropCard(ani); })}));
}

void BattleLayer::onDropCardAnimationFinish(zr::animation::ZRCharaInst* instance) { moveDropCard(instance); }

void BattleLayer::moveDropCard(engine::Node* node) {
  // Only a falling drop flies, and only once.
  if (!node || node->getTag() != kDropFalling || node->getParent() != m_effectLayer) return;
  node->setTag(kDropFlying);
  // The counter's place is converted into the effect layer's space, where the drop moves. Without
  // a counter the drop flies to that layer's origin.
  engine::Vec2 target(0, 0);
  if (engine::ui::Widget* counter = getWidgetByName("dropimg"))
    target = m_effectLayer->convertToNodeSpace(counter->convertToWorldSpace(engine::Vec2(0, 0)));
  node->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::MoveTo::create(0.3f, target), engine::ScaleTo::create(0.3f, 0.1f)}),
       engine::CallFunc::create([this, node] { onMoveDropCardFinish(node); })}));
  SoundManager::getInstance()->playEffect("sound/effect/UI/pickcard.mp3", false);
}

void BattleLayer::onMoveDropCardFinish(engine::Node* node) {
  node->removeFromParent();
  if (!m_dropLabel) return;
  // The label's tag is the drop count itself: 2 becomes 3 and the text "x3". Nothing else may use
  // this tag.
  m_dropLabel->setTag(m_dropLabel->getTag() + 1);
  m_dropLabel->setText("x" + std::to_string(m_dropLabel->getTag()));
  // Drops can land in quick succession, so the last pulse is stopped and the scale reset before a
  // new one starts.
  m_dropLabel->stopAllActions();
  m_dropLabel->setScale(1);
  m_dropLabel->runAction(
      engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.3f), engine::ScaleTo::create(0.3f, 1.0f)}));
}

// ---- finish ----

void BattleLayer::battleLogicFinish() {
  // The finish runs once per battle whatever the order of the end reply and
  // the rules' last tick.
  if (m_finishCount > 0) return;
  ++m_finishCount;
  // Drops still falling are sent to the counter before the result is shown. The 0.3 second wait
  // below equals the flight time in moveDropCard, and the two should change together.
  bool flew = false;
  if (m_effectLayer) {
    std::vector<engine::Node*> drops(m_effectLayer->getChildren().begin(), m_effectLayer->getChildren().end());
    for (engine::Node* drop : drops) {
      if (drop->getTag() == kDropFalling) {
        moveDropCard(drop);
        flew = true;
      }
    }
  }
  if (flew) {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f), engine::CallFunc::create([this] { playBattleFinishAni(); })}));
  } else {
    playBattleFinishAni();
  }
}

// A win is read from the battle data, which run fills in itself for story, scripted and tutorial
// battles. A loss goes straight to its animation unless the rules report a touch end; then the
// camera shows the throne first.
void BattleLayer::playBattleFinishAni() {
  if (GetGameData()->getBattleData()->getIsWin()) {
    playWinAnimation();
  } else if (!GetGameLogic()->isTouchEnd()) {
    playLoseAnimation();
  } else {
    moveCameraToThrone();
  }
}

// Entered again from onReceiveStoryNext after each tap, until showNextFinishDialog has nothing
// left and the animation plays.
void BattleLayer::playWinAnimation() {
  // Each finish dialogue comes first, one per tap ("notify_story_next").
  if (showNextFinishDialog()) return;
  playWinLose("ui_ft_endwin", "sound/effect/UI/win.mp3");
}

void BattleLayer::playLoseAnimation() { playWinLose("ui_ft_endlose", "sound/effect/UI/lose.mp3"); }

void BattleLayer::playWinLose(const char* animation, const char* sound) {
  engine::Size win = engine::Director::getInstance()->getWinSize();
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  zr::animation::ZRCharaInst* ani = manager->createInstanceOfId("animation/ui_fight.chr", m_topLayer);
  if (SoundManager::getInstance()->isEffectEnable()) SoundManager::getInstance()->makeBGMVolumeSmaller();
  SoundManager::getInstance()->playEffect(sound, false);
  // Without the animation its end would never be reported, so the handler is called directly and
  // the screen can still move on.
  if (!ani) {
    onWinLoseAnimationFinish(nullptr);
    return;
  }
  ani->setDelegate(this);
  ani->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
  shade->setContentSize(win);
  // The shade is a child of the animation, which sits at the screen's centre, so it is moved back
  // by half the screen to cover it: (-480, -320) on a 960 by 640 screen. Depth -1 puts it behind
  // the animation.
  shade->setPosition(engine::Vec2(-win.width / 2, -win.height / 2));
  ani->addChild(shade, -1);
  ani->playAniByName(animation, false);
}

float BattleLayer::getBattleAreaLeftWidth() {
  switch (UIUtil::getUIFileResourceType()) {
    case kUIFileResourceTypeIphone5:
      return 0;  // the throne is in view from the start
    case kUIFileResourceTypeIpad:
      return 112;
    default:
      return 176;
  }
}

void BattleLayer::moveCameraToThrone() {
  // At 400 points a second, 176 points take 0.44 seconds and 112 take 0.28. A width of 0 gives no
  // slide, and the blast follows at once.
  const float left = getBattleAreaLeftWidth();
  for (engine::Node* layer : {m_fieldLayer, static_cast<engine::Node*>(m_battlePanel)}) {
    if (!layer) continue;
    layer->stopAllActions();
    layer->runAction(engine::EaseInOut::create(engine::MoveTo::create(left / 400, engine::Vec2(left, 0)), 3));
  }
  runAction(engine::Sequence::create({engine::DelayTime::create(left / 400), engine::CallFunc::create([this] {
                                        SoundManager::getInstance()->playEffect("sound/effect/UI/blast.mp3", false);
                                        // Without the throne animation the loss is shown directly,
                                        // as onThroneBrokeAnimationFinish would otherwise be the
                                        // one to start it.
                                        if (!m_fightUIAni) {
                                          playLoseAnimation();
                                          return;
                                        }
                                        m_fightUIAni->playAniByName("ui_ft_jewel_b", false);
                                      })}));
}

// The screen's own fight animation is kept, because m_fightUIAni still points to it; another
// instance is removed.
void BattleLayer::onThroneBrokeAnimationFinish(zr::animation::ZRCharaInst* instance) {
  if (instance && instance != m_fightUIAni) instance->removeFromParent();
  playLoseAnimation();
}

void BattleLayer::onWinLoseAnimationFinish(zr::animation::ZRCharaInst*) { leaveForNextScreen(); }

void BattleLayer::leaveForNextScreen() {
  // A tap and the end of the win or lose animation can both lead here, and the second arrival must
  // not change screens again.
  if (m_state == kStateLeaving) return;
  // The settlement needs the end reply's values: without them the screen
  // waits (the reply's arrival finishes the battle again through endReady).
  if (!m_replay && !m_endReplied && GetGameLogic()->needSendNormalBattleEnd() &&
      !GetGameData()->getTutorialData()->isInTutorial())
    return;
  // Set only after the wait for the reply, so a call that had to wait can be repeated. From here
  // on further calls return at the top.
  m_state = kStateLeaving;
  // At tutorial step 0 the screen asks the server to complete the step and goes no further here;
  // no next state is set.
  if (tutorialStep() == 0) {
    ++m_tutorialCompleteRequests;
    NetManager::getInstance()->requestTutorialComplete(0);
    return;
  }
  if (m_replay) {
    quitRecord();
  } else {
    GameScene::getInstance()->setNextState(kGameStateSettlement, 0);
  }
}

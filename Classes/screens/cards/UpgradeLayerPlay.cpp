// UpgradeLayer after a successful reply: the flights, the counted bars, the
// attack and HP panels, stopping it all, the auto button's flashing and the
// tutorial hooks.
#include "animation/ZRAnimation.h"
#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/widgets/MoneyView.h"
#include "screens/cards/SendOnce.h"
#include "screens/cards/TutorialCompleteReply.h"
#include "screens/hub/FreewillFinger.h"
#include "app/UserSetting.h"
#include "app/widgets/CombatValuePanel.h"
#include "app/widgets/GravitationMoveRotateTo.h"
#include "app/widgets/ObjView.h"
#include "data/config/TutorialConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/TutorialData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "network/NetManager.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/UpAniView.h"
#include "screens/cards/UpgradeFlight.h"
#include "screens/cards/UpgradeLayer.h"
#include "screens/cards/WidgetText.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;
using zr::animation::ZRAnimation;
using zr::animation::ZRCharaInst;
using zr::animation::ZRCharactorManager;

namespace {

// Marks the light and spark nodes added for one upgrade, so removeAdded() can find them again
// without keeping pointers to them.
constexpr int kAddedNodeTag = 0x5550;
constexpr int kFlashTimerTag = 0x5551;
constexpr const char* kButton1 = "UI/upgrade_960/upgrade_button1.png";
constexpr const char* kButton2 = "UI/upgrade_960/upgrade_button2.png";

// With no current card group the panel is given 0; with no panel in the scene nothing happens.
void combatValueToCurrentGroup(bool animated) {
  CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
  if (CombatValuePanel* panel = GameScene::getInstance()->getCombatValuePanel())
    panel->loadCombatValue(group ? group->getCombatValue() : 0, animated);
}

// Several children can carry the same tag while getChildByTag() returns one at a time, so the loop
// repeats until none is left. A null parent is accepted.
void removeAdded(Node* parent) {
  if (!parent) return;
  while (Node* child = parent->getChildByTag(kAddedNodeTag)) child->removeFromParentAndCleanup(true);
}

}  // namespace

// Expects m_info to hold the finished preview and tracks, since the panels read levelAfter and the
// bars count from the tracks. Both the old attack and the filled slots are read here, before
// counting changes the card and the end of the light empties the slots.
void UpgradeLayer::onUpgradeSuccess() {
  playUpView();
  if (m_coinView) m_coinView->setNum(GetGameData()->getPlayerData()->getCoin());
  WidgetText::set(m_costValue, "0");
  ZRCharactorManager* manager = ZRCharactorManager::SharedCharactorManager();
  // Has to be set before the light is created: when creation fails, the fallback below clears it
  // again at once, and setting it afterwards would leave isPlaying() true with no animation to end
  // it.
  m_highlight = true;
  if (ZRCharaInst* light = manager->createInstanceOfId("animation/ui_main.chr", nullptr)) {
    light->setTag(kAddedNodeTag);
    m_mainContainer->addChild(light, 100);
    // The end of this animation reaches actionOnAnimationEnd() through the delegate, and that call
    // is what clears the slots.
    light->setDelegate(this);
    light->playAniByName("ui_update_cardh", false);
  } else {
    // Without the effect its end still clears the slots.
    actionOnAnimationEnd(nullptr, nullptr);
  }
  playFlights();
  UIDataSharer::getInstance()->getUpgradeCardIds().clear();
  // From the next update() on, the tracks are counted instead of the big card being refreshed.
  m_info.running = 1;
  m_loopSoundId = SoundManager::getInstance()->playEffect(kLoopSound, true);
  SoundManager::getInstance()->playEffect(kLevelUpSound, false);
  // Actions are stopped before the opacity is set, otherwise a running fade could make the preview
  // bars visible again.
  for (ui::LoadingBar* bar : m_previewBars) {
    bar->stopAllActions();
    bar->setOpacity(0);
  }
}

// The delay follows k, the number of filled slots so far, not the slot index, so gaps cost no
// time. With slots 0, 2 and 5 filled, the sparks start at 0, 0.1 and 0.2 s and the flights at 0.3,
// 0.4 and 0.5 s. With all six filled the last flight ends at 0.3 + 0.5 + 0.8 = 1.6 s.
void UpgradeLayer::playFlights() {
  ui::Widget* target = getWidgetByName("main_card_bg_img");
  int k = 0;
  for (int i = 0; i < kSlots; ++i) {
    if (!m_slots[i]) continue;
    if (ZRCharaInst* spark = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId("animation/ui_main.chr", nullptr)) {
      spark->setTag(kAddedNodeTag);
      spark->setVisible(false);
      m_slotButtons[i]->addChild(spark, 100);
      // The action runs on the spark itself, so removing the spark with cleanup also drops the
      // callback that holds its raw pointer.
      spark->runAction(Sequence::create({DelayTime::create(0.1f * k), CallFunc::create([spark] {
                                           spark->setVisible(true);
                                           spark->playAniByName("ui_update_cardl", 0, 30, false);
                                         })}));
    }
    const Vec2 s = m_slotContainers[i]->getPosition();
    // The container moves by the offset from the slot's add mark to the card background. With the
    // mark at (100, 50) and the background at (300, 400) it travels (200, 350) from its own
    // position. Without a background widget it has no distance to cover.
    const Vec2 t = target ? s + (target->getPosition() - m_slotAdd[i]->getPosition()) : s;
    const Vec2 m = UpgradeFlight::entryPoint(s, t);
    ui::Widget* c = m_slotContainers[i];
    // The 0.1 s hop and the 0.7 s pull together match the 0.8 s full turn. Scaling reaches 0 after
    // 0.4 s, so the material has vanished halfway along the path.
    c->runAction(Sequence::create(
        {DelayTime::create(0.3f + 0.1f * k),
         Spawn::create({Sequence::create({MoveTo::create(0.1f, m), GravitationMoveRotateTo::create(0.7f, t, 0.7f)}),
                        RotateBy::create(0.8f, 360), ScaleTo::create(0.4f, 0)})}));
    ++k;
  }
}

// Finds the gains by building a temporary card of the same type at the level after the upgrade and
// subtracting the main card's present values. The main card must still have its old level here, or
// the differences would come out too small.
void UpgradeLayer::playUpView() {
  m_atkView->setVisible(false);
  m_hpView->setVisible(false);
  if (!m_mainCard) return;
  const int oldAtk = m_mainCard->getActualAttack(), oldHp = m_mainCard->getActualHp();
  CardData* after = CardData::create();
  after->loadWithData(0, 0, m_mainCard->getType(), m_info.rows[UpgradeInfo::kCard].levelAfter,
                      m_mainCard->getSpecialSkillLv(), m_mainCard->getPassiveSkillLv(), 100000);
  // With no attack gain the panels stay hidden and onEnUpAmi() is not reached, so the combat value
  // has to be updated right here.
  if (after->getActualAttack() == oldAtk) {
    combatValueToCurrentGroup(true);
    return;
  }
  // Each panel waits 0.3 s, stands for 0.2 s, then rises 30 units while fading for 0.3 s, 0.8 s in
  // all. Just the last one gets the callback, so onEnUpAmi() runs once for the pair.
  auto run = [](UpAniView* view, bool last, UpgradeLayer* self) {
    std::vector<FiniteTimeAction*> steps = {DelayTime::create(0.3f), Show::create(), DelayTime::create(0.2f),
                                        Spawn::create({MoveBy::create(0.3f, Vec2(0, 30)), FadeOut::create(0.3f)}),
                                        Hide::create()};
    if (last) steps.push_back(CallFunc::create([self] { self->onEnUpAmi(); }));
    // The previous run ended in a fade to 0; without this the panel would stay invisible after
    // Show.
    view->setOpacity(255);
    view->runAction(Sequence::create(steps));
  };
  m_atkView->loadData("UI/upgrade_960/icon_atk.png", after->getActualAttack() - oldAtk);
  m_hpView->loadData("UI/upgrade_960/icon_hp.png", after->getActualHp() - oldHp);
  run(m_atkView, false, this);
  run(m_hpView, true, this);
}

// Puts the panels back because MoveBy is relative: without this they would start 30 units higher
// after each upgrade, 60 after two. The combat value follows once the gains have been shown.
void UpgradeLayer::onEnUpAmi() {
  const Size win = Director::getInstance()->getWinSize();
  m_atkView->setPosition(Vec2(win.width * 0.4f, win.height * 0.46f));
  m_hpView->setPosition(Vec2(win.width * 0.6f, win.height * 0.46f));
  m_atkView->setVisible(false);
  m_hpView->setVisible(false);
  combatValueToCurrentGroup(true);
}

// The order matters: the step uses the experience needed at the level before it, while the bar
// afterwards is measured against the level now shown. When a step goes from level 4 to 5,
// advance() gets the need of level 4 and the percentage uses that of level 5. A finished track
// returns early, so faster rows simply wait for the others.
void UpgradeLayer::advanceTrack(int row) {
  UpgradeTrack& t = m_info.tracks[row];
  if (t.finished() || !m_mainCard) return;
  const int before = t.shownLevel;
  const bool up = t.advance(needExp(row, before));
  if (up) {
    // The cast gives null both for a missing effect and for a node of another type; the level text
    // changes either way.
    ZRCharaInst* effect = dynamic_cast<ZRCharaInst*>(m_barEffects[row]);
    if (row == UpgradeInfo::kCard) {
      m_mainCard->setLevel(t.shownLevel);
      m_mainCard->refresh();
      if (m_bigCard) m_bigCard->scaleLvAnimation();
      WidgetText::set(m_curLevel[row], std::to_string(t.shownLevel));
      if (effect) {
        effect->setVisible(true);
        effect->playAniByName("ui_updatebar1", false);
      }
    } else {
      WidgetText::set(m_curLevel[row], std::to_string(t.shownLevel));
      if (effect) {
        effect->setVisible(true);
        effect->playAniByName("ui_updatebar2", false);
      }
    }
  }
  // Level and experience are written to the card first, so that the amount left to the maximum is
  // asked of the card in the state now on display.
  int toMax = 0;
  if (row == UpgradeInfo::kCard) {
    m_mainCard->setLevel(t.shownLevel);
    m_mainCard->setExp(t.shownExp);
    toMax = m_mainCard->getUpgradeToMaxNeedExp();
  } else if (row == UpgradeInfo::kSpecial) {
    m_mainCard->setSpecialSkillLv(t.shownLevel);
    m_mainCard->setSpecialSkillExp(t.shownExp);
    toMax = m_mainCard->getSSkillUpgradeToMaxNeedExp();
  } else {
    m_mainCard->setPassiveSkillLv(t.shownLevel);
    m_mainCard->setPassiveSkillExp(t.shownExp);
    toMax = m_mainCard->getPSkillUpgradeToMaxNeedExp();
  }
  WidgetText::set(m_fullValue[row], std::to_string(toMax));
  m_bars[row]->setPercent(UpgradeTrack::percent(t.shownExp, needExp(row, t.shownLevel)));
  WidgetText::set(m_gainValue[row], std::to_string(t.toCount));
}

// The elapsed time is not used: each frame makes one counting step per row. When no counting runs,
// the call just keeps the big card up to date.
void UpgradeLayer::update(float) {
  if (m_info.running != 1) {
    if (m_bigCard && m_mainCard) m_bigCard->updateCard();
    return;
  }
  for (int r = 0; r < UpgradeInfo::kRows; ++r) advanceTrack(r);
  // Clearing running in the same frame makes this block run once per upgrade, so the loop sound is
  // stopped a single time here.
  if (m_info.allFinished()) {
    m_info.running = 0;
    stopUpgradeSoundEffect();
  }
}

// Without a known id the loop cannot be addressed alone, so all effects are stopped, including
// unrelated ones.
void UpgradeLayer::stopUpgradeSoundEffect() {
  if (m_loopSoundId != 0) SoundManager::getInstance()->stopEffect(m_loopSoundId);
  else SoundManager::getInstance()->stopAllEffect();
  m_loopSoundId = 0;
}

// A null instance is the call from onUpgradeSuccess() when the light could not be created, and it
// counts as the end. Ends of animations with other names are ignored, otherwise they would empty
// the slots too early.
void UpgradeLayer::actionOnAnimationEnd(ZRAnimation*, ZRCharaInst* instance) {
  if (instance && instance->getCurrentAnimationName() != "ui_update_cardh") return;
  m_highlight = false;
  GetGameData()->setEnableShowPopup(true);
  GameScene::getInstance()->checkIfHasCompleteMainQuest();
  clearSlotsAfterFlight();
}

// Undoes what a flight changed on the container: position, rotation and scale. It may also be
// called in mid-flight or with empty slots, as resetAllAnimations() does.
void UpgradeLayer::clearSlotsAfterFlight() {
  for (int i = 0; i < kSlots; ++i) {
    // Comes first, since a flight still running would overwrite the restored values in the next
    // frame.
    m_slotContainers[i]->stopAllActions();
    m_slotContainers[i]->setPosition(m_slotHome[i]);
    m_slotContainers[i]->setRotation(0);
    m_slotContainers[i]->setScale(1);
    removeAdded(m_slotButtons[i]);
    // Gives back the slot's reference. The entry is set to null straight after, so a second call
    // does not release the card twice.
    if (m_slots[i]) m_slots[i]->release();
    m_slots[i] = nullptr;
    if (m_slotIcons[i]) m_slotIcons[i]->setVisible(false);
    m_slotAdd[i]->setVisible(m_mainCard != nullptr);
    m_slotButtons[i]->setBright(true);
    m_slotButtons[i]->setTouchEnabled(m_mainCard != nullptr);
  }
  setUpgradeButtonOn(false);
}

// Breaks off a running upgrade at any point. Moving nodes are stopped and removed first, then the
// slots are emptied, and only then is the screen reloaded, so the reload meets no half-flown
// materials.
void UpgradeLayer::resetAllAnimations() {
  for (Node* child : m_mainContainer->getChildren()) child->stopAllActions();
  for (ui::Widget* b : m_slotButtons)
    for (Node* child : b->getChildren()) child->stopAllActions();
  removeAdded(m_mainContainer);
  clearSlotsAfterFlight();
  // Must come before m_info.reset() below, because the running flag is part of the test for
  // whether a sound may still be playing.
  if (m_loopSoundId != 0 || m_info.running == 1) stopUpgradeSoundEffect();
  reloadData();
  if (m_bigCard) m_bigCard->stopScaleLvAnimation();
  for (Node* effect : m_barEffects) {
    if (!effect) continue;
    if (auto* inst = dynamic_cast<ZRCharaInst*>(effect)) inst->forceStop();
    effect->setVisible(false);
  }
  // The light was removed above, so the flag is cleared here instead of being left to its end
  // callback. The popup and quest calls below likewise repeat what that callback does.
  m_highlight = false;
  m_info.reset();
  GetGameData()->setEnableShowPopup(true);
  GameScene::getInstance()->checkIfHasCompleteMainQuest();
}

// Flashes just as long as the stored setting is 0, meaning the auto button has not been used yet;
// checkAutoSelectFlash() stores 1. Without user settings there is no flashing.
void UpgradeLayer::initAutoSelectFlash() {
  UserSetting* s = SettingCache::getInstance()->getUserSetting();
  if (!s || s->getValue(UserSetting::getKey(kUserSettingUseAutoUpgrade, 0), 0) != 0 || m_autoFlashScheduled) return;
  // The button's tag remembers which picture is showing: 0 for kButton1, 1 for kButton2.
  m_autoBtn->setTag(0);
  m_autoBtn->loadTextureNormal(kButton1);
  m_autoFlashScheduled = true;
  Action* flash = RepeatForever::create(
      Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { updateAutoSelectFlash(); })}));
  // The tag lets checkAutoSelectFlash() stop this timer without touching other actions on the
  // layer.
  flash->setTag(kFlashTimerTag);
  runAction(flash);
}

// Swaps tag and picture together once a second. Starting from tag 0, the first call sets 1 and
// shows kButton2, the second sets 0 and shows kButton1. Without a main card the timer keeps
// running but the picture stays.
void UpgradeLayer::updateAutoSelectFlash() {
  if (!m_mainCard) return;
  const int old = m_autoBtn->getTag();
  m_autoBtn->setTag(old == 0 ? 1 : 0);
  m_autoBtn->loadTextureNormal(old != 0 ? kButton1 : kButton2);
}

// Ends the flashing and stores that the button has been used. If no flash was scheduled it returns
// at once, so the setting is not written again.
void UpgradeLayer::checkAutoSelectFlash() {
  if (!m_autoFlashScheduled) return;
  m_autoBtn->loadTextureNormal(kButton1);
  stopActionByTag(kFlashTimerTag);
  m_autoFlashScheduled = false;
  if (UserSetting* s = SettingCache::getInstance()->getUserSetting())
    s->save(1, UserSetting::getKey(kUserSettingUseAutoUpgrade, 0), GetGameData()->getPlayerData()->getUserId());
}

// Sub-steps not listed under steps 2 and 3 leave the pointer and text as they are; any other step
// switches the tutorial display off.
void UpgradeLayer::checkTutorial() {
  const int step = HubTutorial::step();
  const int sub = HubTutorial::subStep();
  if (step == 2) {
    if (sub == 23) HubTutorial::text("NewPlayer_Dialogue10");
    if (sub == 24) HubTutorial::arrow(getWidgetByName("main_card_button"), HubTutorial::kPointerClick);
    if (sub == 26) HubTutorial::arrow(m_slotButtons[0], HubTutorial::kPointerClick);
    if (sub == 29) HubTutorial::arrow(m_upgradeBtn, HubTutorial::kPointerClick03);
  } else if (step == 3) {
    if (sub == 30) HubTutorial::arrow(getWidgetByName("exit_btn"), HubTutorial::kPointerClick02);
  } else {
    HubTutorial::deactivate();
  }
}

// The work is handed over as a callback, leaving it to the reply handler when to run it. The data
// must be prepared first, because onUpgradeSuccess() puts the player's coins on the display.
void UpgradeLayer::onReceiveTutorialComplete(Dictionary* reply) {
  m_tutorialComplete->handle(reply, [this] {
    prepareFakeData();
    onUpgradeSuccess();
  });
}

// Sets the local coins to the tutorial amount and takes one card of the configured type out of the
// bag. If the bag holds none, just the coins change.
void UpgradeLayer::prepareFakeData() {
  GetGameData()->getPlayerData()->setCoin(TutorialData::getCoinInTutorialStart(3));
  CardBagData* bag = GetGameData()->getCardBagData();
  const int type = GetTutorialConfig()->getFakeDrawCardResult2();
  for (const DictElement& e : bag->getCards()->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card->getType() != type) continue;
    // The return right after removal keeps the loop from going on over a collection that has just
    // changed, and limits the removal to one card when there are duplicates.
    bag->removeCard(card->getUid());
    return;
  }
}

// Raises the first card of the captain's type to level 30 locally and stops there; further copies
// keep their level.
void UpgradeLayer::makeSureFakeData() {
  const int type = GetTutorialConfig()->getCaptainId();
  for (const DictElement& e : GetGameData()->getCardBagData()->getCards()->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card->getType() != type) continue;
    card->setLevel(30);
    card->refresh();
    return;
  }
}

// Starts the guide over at sub-step 1, but just while quest 1001 is the current main quest and no
// main card has been chosen. With a card already chosen, the progress is kept.
void UpgradeLayer::resetFreewillTutorial() {
  QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
  FreewillTutorialData* guide = HubTutorial::guide();
  if (!guide || UIDataSharer::getInstance()->getUpgradeMainCardId() != 0 || !quest ||
      quest->getQuestId() != kUpgradeGuideQuest)
    return;
  guide->setStep(kUpgradeGuide);
  guide->setSubStep(1);
}

// Sub-step 0 counts as not started and is raised to 1, so the first call already points at the
// main card button. Sub-steps 1, 3 and 4 have a target; all others, such as 2, pass null.
void UpgradeLayer::checkFreewillTutorial() {
  QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
  FreewillTutorialData* guide = HubTutorial::guide();
  if (!guide || !quest || quest->getQuestId() != kUpgradeGuideQuest) return;
  guide->setStep(kUpgradeGuide);
  if (guide->getSubStep() == 0) guide->setSubStep(1);
  const int sub = guide->getSubStep();
  ui::Widget* target = sub == 1   ? getWidgetByName("main_card_button")
                       : sub == 3 ? static_cast<ui::Widget*>(m_autoBtn)
                       : sub == 4 ? static_cast<ui::Widget*>(m_upgradeBtn)
                                  : nullptr;
  // Between the pointed steps the player is on another screen: no stale hint.
  FreewillFinger::pointAt(m_clickHint, target, sub == 4 ? HubTutorial::kPointerClick03 : HubTutorial::kPointerClick,
                          this, kClickHintZ, kClickHintTag);
}

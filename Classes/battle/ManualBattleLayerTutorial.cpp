// The manual battle's tutorial: picking cards, starting, and the frozen
// column that waits for the first card to be dragged onto its cell.
#include <algorithm>

#include "app/GameScene.h"
#include "app/SettingCache.h"
#include "app/UserSetting.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleCardView.h"
#include "battle/ManualBattleLayer.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleGrid.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "data/model/ActivityDetailData.h"
#include "data/model/ActivityLevelDetailData.h"
#include "data/model/ActivityList.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "screens/login/TutorialLayer.h"

namespace {

// Drives the tutorial by the overlay's sub step: checkTutorial() runs on entering and on each
// next-step notification and shows what the step needs. Steps 97 to 100 lead through picking cards
// and starting. At 101 the battle runs until checkShouldPauseGameInTutorial() finds an enemy on
// the field, freezes the battle and fixes one card and one cell in m_tutorialUid and
// m_tutorialPos. The finger then points from that card to that cell, and moveCardToPos() accepts
// no other drop until the pause ends. Step 104 resets this state and stores that the tutorial is
// done.
TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer()); }

UserSetting* userSetting() { return SettingCache::getInstance()->getUserSetting(); }

void say(TutorialLayer* layer, const char* key) {
  layer->showTutorialText(LocalizationUtil::getInstance()->getDataByKey(key), "", 0, 0, "", false);
}

// The class the tutorial lets the player drag first: warrior, archer,
// magician, tank, priest; any other class last.
int manualTutorialPriority(const CardData* card) {
  static const int kPriority[] = {99, 1, 2, 3, 4, 5};
  int c = card ? card->getCardClass() : 0;
  // The range test comes before the lookup, so a null card, class 0 or a class above 5 ranks 99
  // without reading outside the table.
  return c >= 1 && c <= 5 ? kPriority[c] : 99;
}

bool sorter_manual_tutorial(const BattleCardView* a, const BattleCardView* b) {
  return manualTutorialPriority(a->getData()) < manualTutorialPriority(b->getData());
}

constexpr int kLevelOpen = 1;

}  // namespace

// True on the tutorial map while the stored flag is not 1 and the activity's level is open. A
// missing activity list, activity or level counts as not open.
bool ManualBattleLayer::tutorialApplies() const {
  if (m_mapId != kTutorialMap) return false;
  UserSetting* s = userSetting();
  if (s && s->getValue(UserSetting::getKey(kUserSettingMaxituanTutorial, 0), 0) == 1) return false;
  ActivityList* list = GetGameData()->getActivities();
  auto* detail = list ? dynamic_cast<ActivityDetailData*>(
                            list->getActDetails()->objectForKey(static_cast<intptr_t>(kTutorialActivity)))
                      : nullptr;
  auto* level = detail ? dynamic_cast<ActivityLevelDetailData*>(
                             detail->getActMaps()->objectForKey(static_cast<intptr_t>(kTutorialMap)))
                       : nullptr;
  return level && level->getState() == kLevelOpen;
}

void ManualBattleLayer::checkTutorial(engine::Ref*) {
  TutorialLayer* layer = overlay();
  if (!layer) return;
  if (!tutorialApplies()) {
    // This also takes down an overlay still active when the map is another one or the tutorial is
    // already done.
    layer->deactivate();
    return;
  }
  switch (layer->getTutorialSubStep()) {
    // An idle overlay starts the tutorial at 97; coming back at 97 shows the same text again.
    case TutorialLayer::kTutorialSubStepIdle:
    case 97:
      say(layer, "NewPlayer_Dialogue19");
      layer->setTutorialSubStep(97);
      break;
    case 98:
    case 99: {
      BattleCardView* target = nullptr;
      // With 15 cards picked no further one can be added, so no page is searched and the text of
      // step 99 is shown instead of an arrow.
      engine::ui::Layout* page = m_pageView && m_selected.size() < static_cast<size_t>(kMaxSelected)
                                     ? dynamic_cast<engine::ui::Layout*>(m_pageView->getPage(m_pageView->getCurPageIndex()))
                                     : nullptr;
      // Takes the first enabled card of level 10 or higher on the current page; the loop ends as
      // soon as there is one.
      for (int tag = 0; page && tag < kCardsPerPage && !target; ++tag) {
        auto* view = dynamic_cast<BattleCardView*>(page->getChildByTag(tag));
        if (view && view->isEnabled() && view->getData() && view->getData()->getLevel() > 9) target = view;
      }
      if (target) {
        layer->showTutorialArrow(target->getCardButton(), kTutorialPointerStyle01);
        // The step switches between 98 and 99 by whether such a card is on the page.
        // onCardViewTouched() moves on from 98 alone.
        layer->setTutorialSubStep(98);
      } else {
        say(layer, "NewPlayer_Dialogue20");
        layer->setTutorialSubStep(99);
      }
      break;
    }
    case 100:
      // The arrow to the start button makes sense with at least five cards picked, as
      // onStartBtnTouched() refuses fewer. Otherwise the tutorial goes back to idle, and the next
      // check begins at 97.
      if (static_cast<int>(m_selected.size()) >= kMinSelected && m_startButton) {
        layer->showTutorialArrow(m_startButton, kTutorialPointerStyle03);
      } else {
        layer->deactivate();
        layer->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
      }
      break;
    case 102:
      say(layer, "NewPlayer_Dialogue37");
      break;
    case 103:
      layer->deactivate();
      showManualTutorialFinger();
      break;
    case 104:
      // The stored 1 makes tutorialApplies() false from now on, so the tutorial does not come
      // back.
      resetManualTutorial();
      if (UserSetting* s = userSetting())
        s->save(1, UserSetting::getKey(kUserSettingMaxituanTutorial, 0), GetGameData()->getPlayerData()->getUserId());
      break;
    // Step 101 lands here: the overlay goes away while update() waits for the first enemy on the
    // field.
    default:
      layer->deactivate();
      break;
  }
}

void ManualBattleLayer::checkShouldPauseGameInTutorial() {
  TutorialLayer* layer = overlay();
  // Runs each frame of the battle, so the pause flag keeps it from choosing a second time. With an
  // empty column there is no card to drag yet.
  if (!layer || layer->getTutorialSubStep() != 101 || m_pauseForTutorial || m_offered.empty()) return;
  BattleMap* map = GetBattleMap();
  int found = -1;
  // Searches from the highest position down and stops at the first cell that holds an enemy card.
  for (int pos = 49; pos >= 0 && found < 0; --pos) {
    BattleGrid* grid = map->getGrid(pos);
    if (!grid || grid->getCards().empty()) continue;
    if (std::any_of(grid->getCards().begin(), grid->getCards().end(),
                    [](BattleCard* c) { return c->getCamp() == kCampEnemy; }))
      found = pos;
  }
  if (found < 0) return;
  std::vector<BattleCardView*> views;
  for (engine::Ref* r : *m_columnViews) views.push_back(static_cast<BattleCardView*>(r));
  // A stable sort keeps the column's order among cards of equal rank, so the upper one is chosen.
  std::stable_sort(views.begin(), views.end(), sorter_manual_tutorial);
  if (views.empty() || !views.front()->getData()) return;
  // The card, the pause flag and the cell are all set before moveToNextStep(), because the steps
  // that follow and the drop test in moveCardToPos() read them.
  m_tutorialUid = views.front()->getData()->getUid();
  m_pauseForTutorial = true;
  // m_pauseForTutorial holds the rules and the offer timer, but the slides are actions of the
  // views and have to be paused separately.
  for (BattleCardView* view : views) view->pauseSchedulerAndActions();
  // The remainder is the enemy's lane: with five lanes, position 23 gives lane 3. The target cell
  // lies in that same lane.
  m_tutorialPos = BattleMap::getPos(1, found % kBattleLaneCount);
  layer->moveToNextStep();
}

void ManualBattleLayer::showManualTutorialFinger() {
  BattleCardView* target = nullptr;
  for (engine::Ref* r : *m_columnViews) {
    auto* view = static_cast<BattleCardView*>(r);
    if (view->getData() && view->getData()->getUid() == m_tutorialUid) target = view;
  }
  // Without the frozen card in the column or a chosen cell there is nothing to point at.
  if (!target || m_tutorialPos < 0) return;
  // The sprite is made once and used again; resetManualTutorial() just hides it.
  if (!m_finger) {
    m_finger = engine::Sprite::create("UI/tutorial_960/teachinghand.png");
    if (!m_finger) return;
    addChild(m_finger, 10000);
  }
  const engine::Size& size = m_finger->getContentSize();
  // Shifts the sprite by half its size to the right and down. At 80 by 100 that is (40, -50), so
  // with a centred anchor its top left corner meets the point.
  engine::Vec2 offset(size.width / 2, -size.height / 2);
  // The card's centre is in the column's space, so it goes through world space into this layer's,
  // where the finger lives.
  engine::Vec2 from = convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getViewCenter())) + offset;
  BattleMap::ScreenPoint cell = m_geometry.getCardPosition(m_tutorialPos);
  engine::Vec2 to = engine::Vec2(cell.x, cell.y) + offset;
  m_finger->stopAllActions();
  m_finger->setVisible(true);
  m_finger->setPosition(from);
  // One round lasts 2 s: a jump back to the card, 1.2 s of moving to the cell and 0.8 s of rest
  // there.
  m_finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::Place::create(from), engine::MoveTo::create(1.2f, to), engine::DelayTime::create(0.8f)})));
}

// Runs when the battle data is set up, at step 104 and on leaving, so no target or pause is
// carried into another battle. Clearing m_pauseForTutorial also lets the rules tick again, through
// shouldPauseGameLogic().
void ManualBattleLayer::resetManualTutorial() {
  if (m_finger) {
    m_finger->stopAllActions();
    m_finger->setVisible(false);
  }
  m_tutorialPos = -1;
  m_tutorialUid = -1;
  m_pauseForTutorial = false;
  if (TutorialLayer* layer = overlay()) {
    layer->deactivate();
    layer->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
  }
}

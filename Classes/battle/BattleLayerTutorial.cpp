// The main tutorial on the battle screen: the opening battle's steps, the
// two drag steps of the scripted campaign battles and the overrides of the
// formation screen that keep the player to the taught card and cell.
#include "animation/ZRCharaInst.h"
#include "app/GameScene.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleCardView.h"
#include "battle/BattleLayer.h"
#include "battle/TutorialSubView1.h"
#include "battle/TutorialSubView3.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/GameLogic.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "screens/login/TutorialLayer.h"

namespace {

// Null when the scene's tutorial layer is absent or of another type, so callers test the result
// before using it.
TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer()); }

int tutorialStep() { return GetGameData()->getTutorialData()->getStep(); }

// Without an overlay the idle sub-step is returned, so the drag checks below need no null test of
// their own.
int subStep() {
  TutorialLayer* layer = overlay();
  return layer ? layer->getTutorialSubStep() : TutorialLayer::kTutorialSubStepIdle;
}

constexpr int kDragTankType = 11071;
constexpr int kDrag10103Type = 13091;
// The cell each taught card must be dropped on: 12 for the card of step 1, 7 for the card of step
// 6.
constexpr int kDragTankPos = 12;
constexpr int kDrag10103Pos = 7;

}  // namespace

// Shows what the current step and sub-step call for, so it can be called again whenever either
// changes. Step 0 runs the opening battle, steps 1 and 6 teach one drag each on the formation
// screen, and other unfinished steps switch the overlay off.
void BattleLayer::checkTutorial(engine::Ref*) {
  TutorialLayer* layer = overlay();
  int step = tutorialStep();
  // Tested before the overlay, because the branch tutorials are checked even when no overlay
  // exists.
  if (step == TutorialData::kStepDone) {
    checkBranchTutorial();
    return;
  }
  if (!layer) return;
  int sub = layer->getTutorialSubStep();
  if (step == 0) {
    if (sub == 0) {
      // Sub-step 0 plays the animation and sub-step 1 starts the battle. The two extra conditions
      // keep a repeated call from starting it again while the tick is scheduled or once
      // m_finishCount has left 0.
      layer->playTutorialAnimation();
    } else if (sub == 1 && !m_tickScheduled && m_finishCount == 0) {
      layer->setTutorialBackgroundOpacity(0);
      initFakeBattleCards();
      GetBattleMap()->preBattle();
      startBattleLogic();
      SoundManager::getInstance()->playBGM("sound/music/bgm_battle.mp3");
    }
    return;
  }
  if (step != 1 && step != 6) {
    layer->deactivate();
    return;
  }
  // The sub-step of the drag itself. The one after it, 11 or 61, is the state with the card in
  // place, where the player is pointed to the start button.
  int dragSub = step == 1 ? 10 : 60;
  BattleCardView* card = step == 1 ? getTutorialDragTank() : getTutorial10103PurpleCard();
  if (step == 1 && sub == 9) {
    if (card) layer->showTutorialTextWithTarget(LocalizationUtil::getInstance()->getDataByKey("NewPlayer_Dialogue05"), card);
    // The panel and the marker are created once and then kept, since later sub-steps move or hide
    // the same objects.
    if (!m_dragPanel) {
      m_dragPanel = TutorialSubView3::create();
      if (m_dragPanel && m_battlePanel) m_battlePanel->getParent()->addChild(m_dragPanel, 100);
    }
    if (m_dragPanel) {
      float width = engine::Director::getInstance()->getWinSize().width;
      m_dragPanel->setPosition(engine::Vec2(width - 50, UIUtil::getUIFileResourceType() == 2 ? 370 : 310));
      m_dragPanel->setVisible(true);
    }
    if (!m_dragMarker) {
      m_dragMarker = TutorialSubView1::create();
      if (m_dragMarker) addChild(m_dragMarker, 100);
    }
    if (m_dragMarker && card) {
      m_dragMarker->setType(0);
      m_dragMarker->setPosition(convertToNodeSpace(card->getCardClassBgCentre()));
      m_dragMarker->keepTextsInWindow();
      m_dragMarker->setVisible(true);
    }
  } else if (step == 1 && sub < 9) {
    layer->reset();
  } else if (sub == dragSub) {
    int target = step == 1 ? kDragTankPos : kDrag10103Pos;
    // Both points are in this layer's space and the finger takes world points. With the card not
    // on the page the finger is left out, but the buttons are still locked and the target cell is
    // still marked.
    if (card) layer->showTutorialFinger(convertToWorldSpace(viewCentreOnScreen(card)), convertToWorldSpace(cellOnScreen(target)));
    // Locks the ways off the taught drag. The next sub-step unlocks the same names, so the two
    // lists must stay equal or a button remains dead.
    for (const char* name : {"start_button", "view_button", "exit_btn", "auto_embattle_btn", "star_filter_btn", "class_filter_btn"})
      if (engine::ui::Widget* w = getWidgetByName(name)) w->setTouchEnabled(false);
    if (!m_moveCardPicture) {
      m_moveCardPicture = engine::Sprite::create("UI/tutorial_960/teachingmovecard.png");
      if (m_moveCardPicture) addChild(m_moveCardPicture, 100);
    }
    if (m_moveCardPicture) {
      // Set on each call, because one picture serves both drags: cell 12 in step 1, cell 7 in step
      // 6.
      m_moveCardPicture->setPosition(cellOnScreen(target) + engine::Vec2(2, 4));
      m_moveCardPicture->setVisible(true);
    }
    if (step == 1 && m_dragMarker && card) {
      m_dragMarker->setPosition(convertToNodeSpace(card->getCardClassBgCentre()));
      m_dragMarker->keepTextsInWindow();
    }
  } else if (sub == dragSub + 1) {
    for (const char* name : {"start_button", "view_button", "exit_btn", "auto_embattle_btn", "star_filter_btn", "class_filter_btn"})
      if (engine::ui::Widget* w = getWidgetByName(name)) w->setTouchEnabled(true);
    if (m_moveCardPicture) m_moveCardPicture->setVisible(false);
    if (m_dragPanel) m_dragPanel->setVisible(false);
    if (m_dragMarker) m_dragMarker->setVisible(false);
    if (m_startButton) layer->showTutorialArrow(m_startButton, 0);
  } else {
    layer->reset();
  }
}

bool BattleLayer::isDragTankTutorial() { return tutorialStep() == 1 && subStep() == 10; }

bool BattleLayer::isDrag10103Tutorial() { return tutorialStep() == 6 && subStep() == 60; }

namespace {

// Looks through the page's slots by tag and returns the first enabled view whose card has the
// type, or null for a missing page or no match.
BattleCardView* viewOfType(engine::ui::Layout* page, int type) {
  if (!page) return nullptr;
  for (int j = 0; j < BattleBaseLayer::kCardsPerPage; ++j) {
    auto* view = dynamic_cast<BattleCardView*>(page->getChildByTag(j));
    if (view && view->isEnabled() && view->getData() && view->getData()->getType() == type) return view;
  }
  return nullptr;
}

}  // namespace

// Searches m_pages[1] alone, so the taught card has to be on that page to be found.
BattleCardView* BattleLayer::getTutorialDragTank() { return viewOfType(m_pages[1], kDragTankType); }

BattleCardView* BattleLayer::getTutorial10103PurpleCard() { return viewOfType(m_pages[1], kDrag10103Type); }

// Puts the taught card on its cell and then advances the tutorial. A result other than
// kCardGroupResultOk leaves the views and the step as they were, so the drag can be tried again.
// The step moves last, after the views show the new formation.
void BattleLayer::tutorialMoveCard() {
  BattleCardView* view = getTutorialDragTank();
  CardGroupData* group = getCardGroupData();
  if (!view || !group || !view->getData()) return;
  if (group->updateCards(view->getData()->getUid(), kDragTankPos) != kCardGroupResultOk) return;
  refreshCardView();
  refreshCombatValuePanel(true);
  if (TutorialLayer* layer = overlay()) layer->moveToNextStep();
}

void BattleLayer::tutorial10103MoveCard() {
  BattleCardView* view = getTutorial10103PurpleCard();
  CardGroupData* group = getCardGroupData();
  if (!view || !group || !view->getData()) return;
  if (group->updateCards(view->getData()->getUid(), kDrag10103Pos) != kCardGroupResultOk) return;
  refreshCardView();
  refreshCombatValuePanel(true);
  if (TutorialLayer* layer = overlay()) layer->moveToNextStep();
}

// During a taught drag the base class is bypassed. A wrong cell, say 11 in step 1, returns true
// and changes nothing; the right one goes through the tutorial's own move, which looks the card up
// itself instead of using the view, and returns false.
bool BattleLayer::moveCardToPos(BattleCardView* view, int position) {
  if (isDragTankTutorial()) {
    if (position != kDragTankPos) return true;
    tutorialMoveCard();
    return false;
  }
  if (isDrag10103Tutorial()) {
    if (position != kDrag10103Pos) return true;
    tutorial10103MoveCard();
    return false;
  }
  return BattleBaseLayer::moveCardToPos(view, position);
}

// During a drag step just the taught type may be touched and a null card is refused; at other
// times whatever is passed is accepted, null included.
bool BattleLayer::isCardViewTouchDataValid(CardData* card) {
  if (isDragTankTutorial()) return card && card->getType() == kDragTankType;
  if (isDrag10103Tutorial()) return card && card->getType() == kDrag10103Type;
  return true;
}

void BattleLayer::showCardDetailWhenTouchCardView(CardData* card) {
  // A touch in a drag step must not open the detail screen over the lesson.
  if (isDragTankTutorial() || isDrag10103Tutorial() || !card) return;
  GameScene::getInstance()->showCardDetail(card, 2);
}

void BattleLayer::refreshCardView() {
  BattleBaseLayer::refreshCardView();
  // Runs after the base class, so that the branch tutorial works with the refreshed views.
  updateBranchTutorial();
}

void BattleLayer::reloadPageViews() {
  BattleBaseLayer::reloadPageViews();
  updateBranchTutorial();
}

// The one-time branch tutorials of the battle screen: for a player past the
// main tutorial, a dialogue in a few maps, then a marker on a card and a
// finger sliding it to the cell where it should stand. Each shows once per
// player (its per-user setting becomes 1 the moment it starts).
#include <algorithm>

#include "app/GameScene.h"
#include "app/SettingCache.h"
#include "app/UIUtil.h"
#include "app/UserSetting.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleBubble.h"
#include "battle/BattleCardView.h"
#include "battle/BattleLayer.h"

#include "battle/BattleBubble.h"
#include "battle/TutorialSubView1.h"
#include "battle/TutorialSubView2.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/GameLogic.h"
#include "data/model/ActivityDetailData.h"
#include "data/model/ActivityLevelDetailData.h"
#include "data/model/ActivityList.h"
#include "data/model/AssistantData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "screens/login/TutorialLayer.h"

namespace {

// Gives null when the scene has no tutorial layer or one of another class, so callers test the
// result before using it.
TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer()); }

// A missing layer reads as idle, which none of the drag hints below accept as their own sub-step,
// so they do nothing then.
int subStep() {
  TutorialLayer* layer = overlay();
  return layer ? layer->getTutorialSubStep() : TutorialLayer::kTutorialSubStepIdle;
}

// Counts as done only when the stored value is exactly 1. A missing settings object or an unsaved
// key (default 0) means not done.
bool kindDone(int kind) {
  UserSetting* s = SettingCache::getInstance()->getUserSetting();
  return s && s->getValue(UserSetting::getKey(kind, 0), 0) == 1;
}

// A map without level data counts as not complete.
bool levelComplete(int mapId) {
  LevelData* level = GetGameData()->getMapData()->getLevelDetailData(mapId);
  return level && level->isLevelComplete();
}

// The lane (0..4) of a position id.
int laneOf(int position) { return position % kBattleLaneCount; }

constexpr int kChangePosCardType = 14061;
constexpr int kHealActivity = 1;
constexpr int kHealMap = 40101;

}  // namespace

// ---- checks ----

void BattleLayer::checkBranchTutorial() {
  // The kinds are walked as a consecutive range of setting numbers, so the first and last named
  // here must stay the ends of that range. One kind not yet done is enough to keep the check
  // going.
  bool allDone = true;
  for (int kind = kUserSettingChangePosTutorial; kind <= kUserSettingHealClassTutorial; ++kind)
    allDone = allDone && kindDone(kind);
  // Splits the map id by decimal digits: 10204 / 10000 is 1 and 10204 / 100 % 100 is 102 % 100 =
  // 2, so it passes. 10103 gives 101 % 100 = 1 and therefore needs its own entry in the next
  // condition.
  bool campaignMap2 = m_mapId / 10000 == 1 && m_mapId / 100 % 100 == 2;
  bool taughtMap = m_mapId == kHealMap || m_mapId == 10207 || m_mapId == 10204 || m_mapId == 10103 || campaignMap2;
  TutorialLayer* layer = overlay();
  // Past this guard the layer is known to exist, so the switch below uses it without further
  // tests. The early exit also hides a finger or marker left from before.
  if (allDone || !taughtMap || !layer) {
    deactivateTutorial();
    return;
  }
  // Ordered by sub-step: the index is (sub - 78) / 2, so 78 picks the first entry and 82 gives 4 /
  // 2 = 2, the third. A new entry needs the next even sub-step and its odd partner in the switch.
  static const char* const kDialogues[] = {"NewPlayer_Dialogue14", "NewPlayer_Dialogue23", "NewPlayer_Dialogue24",
                                           "NewPlayer_Dialogue25"};
  int sub = layer->getTutorialSubStep();
  switch (sub) {
    // Clearing comes first because checkLoseTutorial may raise the finger again; the other way
    // round it would be hidden at once.
    case 77:
      deactivateTutorial();
      checkLoseTutorial();
      return;
    // The even sub-steps are the talking half of a branch: the dialogue is shown again and the
    // sub-step is left as it is.
    case 78: case 80: case 82: case 84:
      layer->showTutorialText(LocalizationUtil::getInstance()->getDataByKey(kDialogues[(sub - 78) / 2]), "", 0, 0, "",
                              false);
      return;
    // The odd sub-steps are the dragging half. The dialogue and old markers go first, then
    // updateBranchTutorial puts up the hint whose own sub-step matches, for example the melee one
    // at 81.
    case 79: case 81: case 83: case 85:
      deactivateTutorial();
      updateBranchTutorial();
      return;
    // No branch is under way, so the map decides which may start. One already recorded in the
    // user's settings falls through to the last else, which is what keeps it from starting twice.
    case TutorialLayer::kTutorialSubStepIdle:
      if (m_mapId == 10204 && !kindDone(kUserSettingChangePosTutorial)) checkChangePosTutorial();
      else if (m_mapId == 10103 && !kindDone(kUserSettingMeleeDpsTutorial)) checkMeleeTutorial();
      else if (m_mapId == 10207 && !kindDone(kUserSettingSpeedMonsterTutorial)) checkSpeedTutorial();
      else if (m_mapId == kHealMap && !kindDone(kUserSettingHealClassTutorial)) checkHealTutorial();
      else deactivateTutorial();
      return;
    default:
      deactivateTutorial();
  }
}

namespace {

// Shows the dialogue and stores the sub-step that stands for it. The pair must agree with the
// table in checkBranchTutorial, such as NewPlayer_Dialogue23 with 80, or a later check would show
// a different text.
void startBranch(const char* dialogue, int sub) {
  TutorialLayer* layer = overlay();
  if (!layer) return;
  layer->showTutorialText(LocalizationUtil::getInstance()->getDataByKey(dialogue), "", 0, 0, "", false);
  layer->setTutorialSubStep(sub);
}

}  // namespace

// Starts only while the player owns exactly one card of the type: none leaves nothing to move, and
// with two copies the count no longer equals 1. A completed map ends it as well.
void BattleLayer::checkChangePosTutorial() {
  int owned = 0;
  for (const engine::DictElement& e : GetGameData()->getCardBagData()->getCards()->elements()) {
    auto* card = dynamic_cast<CardData*>(e.object);
    // The condition adds 0 or 1, and an entry that is not a CardData adds 0.
    owned += card && card->getType() == kChangePosCardType;
  }
  if (owned != 1 || levelComplete(10204)) return deactivateTutorial();
  startBranch("NewPlayer_Dialogue14", 78);
  finishBattleBranchTutorial(kUserSettingChangePosTutorial);
}

// The target is looked up before the dialogue starts, since updateMeleeTutorialDrag has no card to
// mark or slide without one.
void BattleLayer::checkMeleeTutorial() {
  if (levelComplete(10103) || !getMeleeTutorialTarget()) return deactivateTutorial();
  startBranch("NewPlayer_Dialogue23", 80);
  finishBattleBranchTutorial(kUserSettingMeleeDpsTutorial);
}

// Tests only the map's completion. The card is looked up later, in updateSpeedTutorialDrag, which
// shows just the lane marker when no fitting card is on the field.
void BattleLayer::checkSpeedTutorial() {
  if (levelComplete(10207)) return deactivateTutorial();
  startBranch("NewPlayer_Dialogue24", 82);
  finishBattleBranchTutorial(kUserSettingSpeedMonsterTutorial);
}

// This map belongs to an activity, so its completion is read from the activity's level data (state
// 2) and not through levelComplete. A missing activity or level counts as not complete and lets
// the tutorial start.
void BattleLayer::checkHealTutorial() {
  bool complete = false;
  auto* detail = dynamic_cast<ActivityDetailData*>(
      GetGameData()->getActivities()->getActDetails()->objectForKey(static_cast<intptr_t>(kHealActivity)));
  if (detail) {
    auto* level = dynamic_cast<ActivityLevelDetailData*>(detail->getActMaps()->objectForKey(static_cast<intptr_t>(kHealMap)));
    complete = level && level->getState() == 2;
  }
  if (complete) return deactivateTutorial();
  startBranch("NewPlayer_Dialogue25", 84);
  finishBattleBranchTutorial(kUserSettingHealClassTutorial);
}

// Needs an unfinished map, a card group, a bag card outside the group and more than 9 unused
// leadership. With 50 leadership, a group needing 40 leaves 10 and passes; one needing 41 leaves 9
// and does not.
void BattleLayer::checkLoseTutorial() {
  CardGroupData* group = getCardGroupData();
  int need = group ? group->getCurrentNeedLeadership() : 0;
  if (levelComplete(m_mapId) || !group || !GetGameData()->getCardBagData()->hasCardInBagNotInGroup() ||
      GetGameData()->getPlayerData()->getLeadership() - need <= 9)
    return deactivateTutorial();
  // Remembers the group's cost as the baseline, before the first update. updateLoseTutorialDrag
  // takes a higher cost than this as the sign that the player has added a card.
  s_loseTutorialNeed = need;
  updateLoseTutorialDrag();
}

// ---- targets and cells ----

namespace {

// Placed cards of the group (and the friend's position) per lane.
int cardsInLane(CardGroupData* group, bool withFriend, int lane) {
  // The dictionary's values are position ids. Cards on 6, 11 and 7 give lane 1 a count of 2, and a
  // friend on 1 raises it to 3. A negative id has a negative remainder or 0, so -1 falls in no
  // lane.
  int n = 0;
  for (const engine::DictElement& e : group->getCards()->elements()) {
    auto* pos = dynamic_cast<engine::Integer*>(e.object);
    n += pos && laneOf(static_cast<int>(pos->getValue())) == lane;
  }
  return n + (withFriend && laneOf(group->getFriendPosId()) == lane);
}

// Looks at the group's own cards only. The friend's cell is not among the things tested here, so
// branchDestination and the melee hint check it separately.
bool cellTaken(CardGroupData* group, int position) {
  for (const engine::DictElement& e : group->getCards()->elements()) {
    auto* pos = dynamic_cast<engine::Integer*>(e.object);
    if (pos && pos->getValue() == position) return true;
  }
  return false;
}

// Without a group nothing is spent, so the player's whole leadership is returned.
int spareLeadership(CardGroupData* group) {
  return GetGameData()->getPlayerData()->getLeadership() - (group ? group->getCurrentNeedLeadership() : 0);
}

// Page slots are found by child tag, from 0 up, so the lowest tag wins whatever the order of the
// children. Disabled views and views without card data are passed over, a negative class accepts
// any card, and a null page gives null.
BattleCardView* firstInPage(engine::ui::Layout* page, int cardClass) {
  if (!page) return nullptr;
  for (int j = 0; j < BattleBaseLayer::kCardsPerPage; ++j) {
    auto* view = dynamic_cast<BattleCardView*>(page->getChildByTag(j));
    if (view && view->isEnabled() && view->getData() && (cardClass < 0 || view->getData()->getCardClass() == cardClass))
      return view;
  }
  return nullptr;
}

// Either criterion is enough, and each can be switched off: (-1, type) searches by type alone, (1,
// 0) by class alone. The unchecked cast means the array must hold nothing but BattleCardView
// objects.
BattleCardView* onField(engine::Array* views, int cardClass, int cardType) {
  for (engine::Ref* r : *views) {
    auto* view = static_cast<BattleCardView*>(r);
    CardData* card = view->getData();
    if (!card) continue;
    if ((cardClass >= 0 && card->getCardClass() == cardClass) || (cardType > 0 && card->getType() == cardType))
      return view;
  }
  return nullptr;
}

}  // namespace

// The centre is given in the parent's space, so it goes through world space into this layer's,
// where the finger lives. A view without a parent has no space to convert from and gives its
// centre unchanged.
engine::Vec2 BattleLayer::viewCentreOnScreen(BattleCardView* view) {
  engine::Node* parent = view->getParent();
  return parent ? convertToNodeSpace(parent->convertToWorldSpace(view->getViewCenter())) : view->getViewCenter();
}

// Converts through the field layer, so the result holds only for where that layer stands now.
// After the field has slid it must be computed again, which is why lookBack refreshes the hints
// once its slide is over.
engine::Vec2 BattleLayer::cellOnScreen(int position) {
  BattleMap::ScreenPoint at = m_geometry.getCardPosition(position);
  return convertToNodeSpace(m_fieldLayer->convertToWorldSpace(engine::Vec2(at.x, at.y)));
}

// A copy already on the field is preferred to one in the page, because the lesson is about moving
// a placed card. Null means neither place has it.
BattleCardView* BattleLayer::getChangePosTutorialTarget() {
  if (BattleCardView* view = onField(m_onFieldViews, -1, kChangePosCardType)) return view;
  for (int j = 0; j < kCardsPerPage; ++j) {
    auto* view = dynamic_cast<BattleCardView*>(m_pages[1]->getChildByTag(j));
    if (view && view->isEnabled() && view->getData() && view->getData()->getType() == kChangePosCardType) return view;
  }
  return nullptr;
}

BattleCardView* BattleLayer::getMeleeTutorialTarget() { return firstInPage(m_pages[1], 2); }

BattleCardView* BattleLayer::getSpeedTutorialTarget() { return onField(m_onFieldViews, 1, 0); }

// The page is searched first. inPage tells the caller whether a drag from the page makes sense; it
// is false both for a card already on the field and when null is returned.
BattleCardView* BattleLayer::getHealTutorialTarget(bool& inPage) {
  inPage = true;
  if (BattleCardView* view = firstInPage(m_pages[1], 5)) return view;
  inPage = false;
  return onField(m_onFieldViews, 5, 0);
}

BattleCardView* BattleLayer::getLoseTutorialTarget() { return firstInPage(m_pages[1], -1); }

// The first free cell of the lane (lane, lane + 5, ...) below the position
// maximum that is not the friend's; -1 when there is none.
int BattleLayer::branchDestination(int lane, bool, BattleCardView*) {
  // Steps through one lane from its first cell: lane 2 with a maximum of 15 tries 2, 7 and 12. If
  // a card holds 2 and the friend stands on 7, the answer is 12.
  CardGroupData* group = getCardGroupData();
  if (!group) return -1;
  int max = GetGameData()->getPlayerData()->getCardPosMax();
  for (int p = lane; p < max; p += kBattleLaneCount) {
    // The stored friend position reserves its cell only while an assistant is present.
    if (p == group->getFriendPosId() && getAssistant()) continue;
    if (!cellTaken(group, p)) return p;
  }
  return -1;
}

// ---- the drag hints ----

// The lane markers point at an enemy class shown by the lane's bubbles: the
// centre of the bubble entry, 5 points to its left.
engine::Vec2 BattleLayer::laneBubbleEntry(int lane, int entry) {
  // Gives (0, 0) when the lane has no such bubble or it has no parent, since its position can only
  // be converted through the parent's space.
  BattleBubble* bubbles = getLaneBubble(lane);
  engine::ui::Widget* bubble = bubbles ? bubbles->getBubble(entry) : nullptr;
  if (!bubble || !bubble->getParent()) return engine::Vec2(0, 0);
  return convertToNodeSpace(bubble->getParent()->convertToWorldSpace(bubble->getPosition())) - engine::Vec2(5, 0);
}

namespace {

// The slot is passed by reference and filled on first use, so later hints reuse the same node with
// another type and position. If creation fails the slot stays null and the next call tries again.
TutorialSubView1* marker(engine::Node* parent, TutorialSubView1*& slot) {
  if (!slot) {
    slot = TutorialSubView1::create();
    if (slot) parent->addChild(slot, 100);
  }
  return slot;
}

}  // namespace

// Marks the lane first and the card second, then slides the finger from the card into lane 1. It
// may be called repeatedly, since the nodes are reused and the finger's action restarts.
void BattleLayer::updateChangePosTutorialDrag() {
  if (subStep() != 79) return;
  BattleCardView* target = getChangePosTutorialTarget();
  if (TutorialSubView1* lane = marker(this, m_branchMarkers[0])) {
    lane->setType(2);
    lane->setPosition(laneBubbleEntry(1, 0));
    lane->keepTextsInWindow();
    lane->setVisible(true);
  }
  // The lane marker stays up even without a card; everything after this needs one.
  if (!target) return;
  if (!m_branchCallout) {
    m_branchCallout = TutorialSubView2::create();
    if (m_branchCallout) addChild(m_branchCallout, 100);
  }
  if (m_branchCallout) {
    m_branchCallout->setPosition(engine::Vec2(530, 320) + UIUtil::getBattleSceneOffset());
    m_branchCallout->setVisible(true);
  }
  if (TutorialSubView1* card = marker(this, m_branchMarkers[1])) {
    card->setType(1);
    card->setPosition(convertToNodeSpace(target->getCardClassBgCentre()));
    card->keepTextsInWindow();
    card->setVisible(true);
  }
  // A view type of -1 is treated as a card not yet on the field. For a placed card the tag is its
  // position id, which the next line relies on.
  bool offField = target->getType() == -1;
  // A card already in lane 1 needs no finger: tag 6 gives 6 % 5 = 1.
  if (!offField && laneOf(target->getTag()) == 1) return;
  CardGroupData* group = getCardGroupData();
  int max = GetGameData()->getPlayerData()->getCardPosMax();
  // Tries 1, 6, 11 and so on below the maximum. The friend's cell is skipped, and the captain's
  // too when the card comes from off the field. Cells held by other cards are accepted here,
  // unlike in branchDestination.
  for (int p = 1; group && p < max; p += kBattleLaneCount) {
    if (p == group->getFriendPosId() || (offField && p == group->getCaptainPosId())) continue;
    activateBranchTutorialFinger(viewCentreOnScreen(target), cellOnScreen(p));
    return;
  }
}

void BattleLayer::updateMeleeTutorialDrag() {
  if (subStep() != 81) return;
  CardGroupData* group = getCardGroupData();
  // With no group the hint can't go on, so the sub-step goes back to idle instead of staying at
  // 81.
  if (!group) {
    if (TutorialLayer* layer = overlay()) layer->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
    return;
  }
  if (TutorialSubView1* lane = marker(this, m_branchMarkers[0])) {
    lane->setType(4);
    lane->setPosition(laneBubbleEntry(2, 1));
    lane->keepTextsInWindow();
    lane->setVisible(true);
  }
  BattleCardView* target = getMeleeTutorialTarget();
  if (!target) return;
  if (!m_branchCallout) {
    m_branchCallout = TutorialSubView2::create();
    if (m_branchCallout) addChild(m_branchCallout, 100);
  }
  if (m_branchCallout) {
    m_branchCallout->setPosition(engine::Vec2(530, 320));
    m_branchCallout->setVisible(true);
  }
  if (TutorialSubView1* card = marker(this, m_branchMarkers[1])) {
    card->setType(3);
    card->setPosition(convertToNodeSpace(target->getCardClassBgCentre()));
    card->keepTextsInWindow();
    card->setVisible(true);
  }
  // Cell 7 lies in lane 2 (7 % 5), the lane whose bubble the marker above points at; the two must
  // change together.
  constexpr int kMeleeCell = 7;
  bool friendThere = getAssistant() && group->getFriendPosId() == kMeleeCell;
  // The finger suggests only a move the player can pay for: a card costing 12 is shown with 12
  // leadership to spare, but not with 11.
  if (!cellTaken(group, kMeleeCell) && !friendThere && target->getData() &&
      spareLeadership(group) >= target->getData()->getLead())
    activateBranchTutorialFinger(viewCentreOnScreen(target), cellOnScreen(kMeleeCell));
}

// The card is already on the field and so already paid for, which is why no leadership test
// appears here, unlike in the melee hint.
void BattleLayer::updateSpeedTutorialDrag() {
  if (subStep() != 83) return;
  if (TutorialSubView1* lane = marker(this, m_branchMarkers[0])) {
    lane->setType(5);
    lane->setPosition(laneBubbleEntry(1, 0));
    lane->keepTextsInWindow();
    lane->setVisible(true);
  }
  BattleCardView* target = getSpeedTutorialTarget();
  CardGroupData* group = getCardGroupData();
  if (!target || !group) return;
  if (!m_branchCallout) {
    m_branchCallout = TutorialSubView2::create();
    if (m_branchCallout) addChild(m_branchCallout, 100);
  }
  if (m_branchCallout) {
    m_branchCallout->setPosition(engine::Vec2(530, 320));
    m_branchCallout->setVisible(true);
  }
  // Cell 11 lies in lane 1 (11 % 5), matching the lane of the marker above.
  constexpr int kSpeedCell = 11;
  if (!cellTaken(group, kSpeedCell))
    activateBranchTutorialFinger(viewCentreOnScreen(target), cellOnScreen(kSpeedCell));
}

namespace {

// The lane among 1, 2 and 3 holding the fewest cards (ties to the lower).
int emptiestLane(CardGroupData* group, bool withFriend) {
  // The strict comparison keeps the earlier lane on a tie: counts of 2, 1 and 1 for lanes 1 to 3
  // give lane 2.
  int best = 1;
  for (int lane = 2; lane <= 3; ++lane)
    if (cardsInLane(group, withFriend, lane) < cardsInLane(group, withFriend, best)) best = lane;
  return best;
}

}  // namespace

// Uses the card marker but no lane marker, because the lane is chosen from the current formation
// and not fixed by the lesson.
void BattleLayer::updateHealTutorialDrag() {
  if (subStep() != 85) return;
  bool inPage = false;
  BattleCardView* target = getHealTutorialTarget(inPage);
  TutorialLayer* layer = overlay();
  // Without a card to show, the sub-step returns to idle so the branch does not hang at 85.
  if (!target) {
    if (layer) layer->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
    return;
  }
  if (TutorialSubView1* card = marker(this, m_branchMarkers[1])) {
    card->setType(1);
    card->setPosition(convertToNodeSpace(target->getCardClassBgCentre()));
    card->keepTextsInWindow();
    card->setVisible(true);
  }
  CardGroupData* group = getCardGroupData();
  // A card already on the field keeps its marker but gets no finger, and neither does a page card
  // that costs more than the leadership left.
  if (!inPage || !group || !target->getData() || spareLeadership(group) < target->getData()->getLead()) return;
  int cell = branchDestination(emptiestLane(group, getAssistant() != nullptr), true, target);
  if (cell >= 0) activateBranchTutorialFinger(viewCentreOnScreen(target), cellOnScreen(cell));
}

// Both the hint and its end: once the group costs more than the remembered baseline, say 46
// against 40, the tutorial is recorded, hidden and set to idle. Until then it looks for a card and
// a cell to suggest.
void BattleLayer::updateLoseTutorialDrag() {
  if (subStep() != 77) return;
  CardGroupData* group = getCardGroupData();
  if (group && group->getCurrentNeedLeadership() > s_loseTutorialNeed) {
    finishBattleBranchTutorial(kUserSettingLoseTutorial);
    deactivateTutorial();
    if (TutorialLayer* layer = overlay()) layer->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
    return;
  }
  // The same conditions as in checkLoseTutorial, tested again because the formation may have
  // changed since. Here a failure just shows no new finger and leaves the sub-step at 77.
  if (levelComplete(m_mapId) || !group || !GetGameData()->getCardBagData()->hasCardInBagNotInGroup() ||
      spareLeadership(group) <= 9)
    return;
  BattleCardView* target = getLoseTutorialTarget();
  if (!target) return;
  bool withFriend = getAssistant() != nullptr;
  int lane = GameLogic::sLastLoseRow;
  int columns = GetGameData()->getPlayerData()->getBattleColumnLimit();
  // The row stored in sLastLoseRow is preferred, if it is one of lanes 1 to 3 and still has room.
  // With a column limit of 4, a lane already holding 4 cards gives way to the emptiest one.
  if (lane < 1 || lane > 3 || cardsInLane(group, withFriend, lane) >= columns) lane = emptiestLane(group, withFriend);
  int cell = branchDestination(lane, true, target);
  if (cell >= 0) activateBranchTutorialFinger(viewCentreOnScreen(target), cellOnScreen(cell));
}

// Each hint returns at once unless the sub-step is its own, so at most one acts and the order does
// not matter. At other sub-steps, idle included, nothing happens.
void BattleLayer::updateBranchTutorial() {
  updateChangePosTutorialDrag();
  updateMeleeTutorialDrag();
  updateSpeedTutorialDrag();
  updateHealTutorialDrag();
  updateLoseTutorialDrag();
}

// Writes the same key that kindDone reads, with 0 as its second part, so the record holds for the
// user and not for a single map.
void BattleLayer::finishBattleBranchTutorial(int kind) {
  if (UserSetting* s = SettingCache::getInstance()->getUserSetting())
    s->save(1, UserSetting::getKey(kind, 0), GetGameData()->getPlayerData()->getUserId());
}

// deactivateTutorial alone hides the nodes but keeps the sub-step. Setting it to idle as well
// makes the next checkBranchTutorial choose afresh.
void BattleLayer::resetBranchTutorial() {
  deactivateTutorial();
  if (TutorialLayer* layer = overlay()) layer->setTutorialSubStep(TutorialLayer::kTutorialSubStepIdle);
}

// ---- the finger and the markers ----

void BattleLayer::activateBranchTutorialFinger(const engine::Vec2& from, const engine::Vec2& to) {
  // Created on first use and kept afterwards. If the picture can't be loaded there is simply no
  // finger, and the next call tries again.
  if (!m_branchFinger) {
    m_branchFinger = engine::Sprite::create("UI/tutorial_960/teachinghand.png");
    if (!m_branchFinger) return;
    addChild(m_branchFinger, 10000);
  }
  engine::Size size = m_branchFinger->getContentSize();
  // Shifts the hand half its width to the right and half its height down, so a sprite placed by
  // its centre touches the point with its top left corner. A 100 by 80 picture gives (50, -40).
  engine::Vec2 offset(size.width / 2, -size.height / 2);
  engine::Vec2 start = from + offset, end = to + offset;
  // The earlier loop must end first, or two endless moves would pull the finger towards different
  // cells.
  m_branchFinger->stopAllActions();
  m_branchFinger->setPosition(start);
  m_branchFinger->setVisible(true);
  m_branchFinger->setTag(0);
  // One round takes 2 seconds: 1.2 sliding, 0.8 resting on the cell, then a jump back to the
  // start.
  m_branchFinger->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveTo::create(1.2f, end), engine::DelayTime::create(0.8f), engine::Place::create(start)})));
}

void BattleLayer::deactivateBranchTutorialFinger() {
  if (!m_branchFinger) return;
  m_branchFinger->stopAllActions();
  m_branchFinger->setVisible(false);
  m_branchFinger->setTag(1);
}

// Hides the nodes without removing them, so the next hint can reuse them. Slots never filled are
// null and skipped. The sub-step is untouched; callers that end a branch set it to idle
// themselves.
void BattleLayer::deactivateTutorial() {
  if (TutorialLayer* layer = overlay()) layer->deactivate();
  deactivateBranchTutorialFinger();
  for (engine::Node* node : {static_cast<engine::Node*>(m_branchMarkers[0]), static_cast<engine::Node*>(m_branchMarkers[1]),
                             static_cast<engine::Node*>(m_branchCallout)})
    if (node) node->setVisible(false);
}

// The formation's cards: the placed cards and the friend slot, the
// off-field list and its pager, dragging a card to a cell or off the field,
// and moving the friend slot.
#include <algorithm>
#include <cmath>

#include "app/GameScene.h"
#include "app/ScreenHost.h"
#include "app/widgets/CombatValuePanel.h"
#include "app/UIUtil.h"
#include "battle/BattleBaseLayer.h"
#include "battle/BattleCardView.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/AssistantData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

namespace {

engine::Vec2 toVec(const BattleMap::ScreenPoint& p) { return engine::Vec2(p.x, p.y); }

// The view comes from the button's user data. A sender that is not a Button, or a button with no
// user data, gives null, so the caller has to check.
BattleCardView* viewOfButton(engine::Ref* sender) {
  auto* button = dynamic_cast<engine::ui::Button*>(sender);
  return button ? static_cast<BattleCardView*>(button->getUserData()) : nullptr;
}

}  // namespace

// Higher level, quality, phase and stars come first, and the lower dir id settles what is left. A
// level 10 card of quality 1 therefore stands before a level 9 card of quality 5.
bool sorter_battlecards(const CardData* a, const CardData* b) {
  if (a->getLevel() != b->getLevel()) return a->getLevel() > b->getLevel();
  const CardInfoDat* ra = GetCardInfoConfig()->getDatByID(a->getType());
  const CardInfoDat* rb = GetCardInfoConfig()->getDatByID(b->getType());
  // At the same level a card without a config row goes after one that has a row. Two cards without
  // rows both compare as false, that is as equal, which std::sort needs for a consistent order.
  if (!ra || !rb) return ra != nullptr && rb == nullptr;
  if (ra->getQuality() != rb->getQuality()) return ra->getQuality() > rb->getQuality();
  if (ra->getPhase() != rb->getPhase()) return ra->getPhase() > rb->getPhase();
  if (ra->getStars() != rb->getStars()) return ra->getStars() > rb->getStars();
  return ra->getDirId() < rb->getDirId();
}

// Call this after the group has changed: the pager leaves out the cards the group contains and the
// field is rebuilt from the group, so both read its current state.
void BattleBaseLayer::refreshCardView() {
  reloadPageViews();
  refreshOnFieldCardViews();
  refreshCardSet();
}

// ---- pools ----

BattleCardView* BattleBaseLayer::takePooledView(engine::Array* pool) {
  if (pool->count() == 0) return nullptr;
  auto* view = static_cast<BattleCardView*>(pool->lastObject());
  // The pool may own the last reference, so the view is retained before it leaves the array. The
  // autorelease then balances that retain, and a caller who wants to keep the view must retain it
  // or give it a parent.
  view->retain();
  pool->removeLastObject();
  view->autorelease();
  return view;
}

// The type tells the touch code where a card sits: -1 is a slot of the pager, 0 a card on the
// field. The listener holds the layer's raw pointer, so the view must not deliver touches once the
// layer is gone.
BattleCardView* BattleBaseLayer::newCardView(int type) {
  BattleCardView* view = BattleCardView::create();
  if (!view) return nullptr;
  view->setType(type);
  view->getCardButton()->addTouchEventListener(
      [this](engine::Ref* sender, engine::ui::TouchEventType type) { onCardViewTouched(sender, type); });
  return view;
}

// A pooled view still carries the card, role, tag and visibility of its last use. The caller has
// to set all of them again, as refreshOnFieldCardViews does.
BattleCardView* BattleBaseLayer::popBattleCardView() {
  if (BattleCardView* view = takePooledView(m_viewPool)) return view;
  return newCardView(0);
}

void BattleBaseLayer::recycleBattleCardViews() {
  for (engine::Ref* r : *m_onFieldViews) {
    auto* view = static_cast<BattleCardView*>(r);
    view->removeFromParentAndCleanup(false);
    // The view joins the pool while the on-field array still holds it, so it always has an owner
    // after leaving its parent. The array is emptied only after the loop, which also keeps the
    // iteration valid.
    m_viewPool->addObject(view);
  }
  m_onFieldViews->removeAllObjects();
}

// These pages carry no card views. They only fill the places of far pages, so that the pager has
// the right page count and scroll length.
engine::ui::Layout* BattleBaseLayer::popEmptyPage() {
  if (m_pagePool->count() > 0) {
    auto* page = static_cast<engine::ui::Layout*>(m_pagePool->lastObject());
    page->retain();
    m_pagePool->removeLastObject();
    page->autorelease();
    return page;
  }
  engine::ui::Layout* page = engine::ui::Layout::create();
  if (m_pageView) page->setSize(m_pageView->getContentSize());
  return page;
}

void BattleBaseLayer::recyclePages() {
  if (!m_pageView) return;
  std::vector<engine::ui::Layout*> pages;
  // The page list is copied first and the spare pages go into the pool before the pager lets go of
  // them, so the pool's reference keeps them for reuse.
  for (engine::Ref* r : *m_pageView->getPages()) pages.push_back(static_cast<engine::ui::Layout*>(r));
  for (engine::ui::Layout* page : pages) {
    bool ours = page == m_pages[0] || page == m_pages[1] || page == m_pages[2];
    // The three pages with card slots stay out of the pool, otherwise popEmptyPage could hand one
    // out as a blank. Once the pool holds four pages, further blanks are dropped.
    if (!ours && m_pagePool->count() < 4) m_pagePool->addObject(page);
  }
  m_pageView->removeAllPages();
}

void BattleBaseLayer::resetAllData() {
  // The field views move into the pool here, so this has to run before the pool is emptied. In the
  // other order they would survive the reset.
  recycleBattleCardViews();
  recyclePages();
  m_viewPool->removeAllObjects();
  m_pagePool->removeAllObjects();
  for (engine::Ref* r : *m_enemyViews) static_cast<engine::Node*>(r)->removeFromParentAndCleanup(true);
  m_enemyViews->removeAllObjects();
  m_offFieldCards->removeAllObjects();
}

// ---- the placed cards ----

// The game scene's combat value panel shows the group's value; animated, it
// counts up to a higher one.
void BattleBaseLayer::refreshCombatValuePanel(bool animated) {
  CardGroupData* group = getCardGroupData();
  // Only the game scene has the panel; a screen hosted elsewhere shows none.
  auto* scene = dynamic_cast<GameScene*>(BaseLayer::getScreenHost());
  CombatValuePanel* panel = group && scene ? scene->getCombatValuePanel() : nullptr;
  if (panel) panel->loadCombatValue(group->getCombatValue(), animated);
}

void BattleBaseLayer::refreshFriendAreaPosition(int position) {
  if (!m_friendArea) return;
  BattleMap::Point p = BattleMap::getPoint(position);
  engine::Size s = m_friendArea->getContentSize();
  // A cell is 82 by 102 with the field's corner at (117, 52), and half the surplus size is taken
  // off to centre the picture on its cell. For cell (2, 1) and a 100 by 120 picture: x = 164 + 117
  // - 9 = 272 and y = 102 + 52 - 9 = 145, before the scene offset.
  engine::Vec2 at(p.x * 82 + 117 - (s.width - 82) / 2, p.y * 102 + 52 - (s.height - 102) / 2);
  m_friendArea->setPosition(at + UIUtil::getBattleSceneOffset());
  // The tag remembers the slot's position. onFriendAreaTouched reads it to find the starting point
  // of a drag and to tell whether the cell has changed.
  m_friendArea->setTag(position);
}

// The friend slot is settled first, then the group's own cards. Each half yields one skill id, and
// -1 stands for none, so loadSkills can run only after both.
void BattleBaseLayer::refreshOnFieldCardViews() {
  CardGroupData* group = getCardGroupData();
  int friendSkill = -1;
  // A friend position of -1 means the formation has no friend slot. With a slot and a friend's
  // card the card view is shown; with a slot but no card, the empty area; without a slot, neither.
  bool friendSlot = group && group->getFriendPosId() != -1;
  AssistantData* assistant = friendSlot ? getAssistant() : nullptr;
  if (friendSlot && assistant && assistant->getCard() && m_friendCardView) {
    if (m_friendArea) {
      m_friendArea->setEnabled(false);
      m_friendArea->setVisible(false);
    }
    int pos = group->getFriendPosId();
    m_friendCardView->setEnabled(true);
    m_friendCardView->setVisible(true);
    m_friendCardView->setTag(pos);
    m_friendCardView->setPosition(toVec(m_geometry.getCardButtonPosition(pos)));
    m_friendCardView->loadCard(assistant->getCard());
    m_friendCardView->setRole(2);
    int id = assistant->getCard()->getCaptainSkillId();
    friendSkill = id > 0 ? id : -1;
  } else {
    if (m_friendArea) {
      m_friendArea->setEnabled(friendSlot);
      m_friendArea->setVisible(friendSlot);
      if (friendSlot) refreshFriendAreaPosition(group->getFriendPosId());
    }
    if (m_friendCardView) {
      m_friendCardView->setEnabled(false);
      m_friendCardView->setVisible(false);
    }
  }
  // This stands outside the condition below, so the field is cleared even when there is no group
  // or bag. It also refills the pool from which the loop takes its views.
  recycleBattleCardViews();
  int captainSkill = -1;
  CardBagData* bag = GetGameData()->getCardBagData();
  if (group && bag && m_battlePanel) {
    // The dictionary maps a card's uid to its position. An entry whose card is no longer in the
    // bag is not drawn, but it stays in the group.
    for (const engine::DictElement& e : group->getCards()->elements()) {
      int uid = static_cast<int>(e.intKey);
      auto* posValue = dynamic_cast<engine::Integer*>(e.object);
      CardData* card = bag->getCardByUid(uid);
      if (!card || !posValue) continue;
      int pos = static_cast<int>(posValue->getValue());
      BattleCardView* view = popBattleCardView();
      if (!view) continue;
      view->loadCard(card);
      bool captain = uid == group->getCaptainId();
      view->setRole(captain ? 1 : 0);
      view->setTag(pos);
      view->setPosition(toVec(m_geometry.getCardButtonPosition(pos)));
      view->setVisible(true);
      view->setEnabled(true);
      m_battlePanel->addChild(view, 1);
      m_onFieldViews->addObject(view);
      if (captain && card->getCaptainSkillId() > 0) captainSkill = card->getCaptainSkillId();
    }
  }
  loadSkills(captainSkill, friendSkill);
  refreshLeadershipBar();
}

void BattleBaseLayer::refreshLeadershipBar() {
  CardGroupData* group = getCardGroupData();
  if (!group) return;
  char value[32];
  std::snprintf(value, sizeof value, "%d/%d", group->getCurrentNeedLeadership(),
                GetGameData()->getPlayerData()->getLeadership());
  if (m_infoValueLabel) m_infoValueLabel->setText(value);
  if (m_combatValue) m_combatValue->setText(std::to_string(group->getCombatValue()));
}

// ---- the off-field cards and the pager ----

void BattleBaseLayer::reloadOffFieldCardData() {
  // The list is emptied before the bag is checked, so without a bag the pager shows nothing rather
  // than old cards.
  m_offFieldCards->removeAllObjects();
  CardBagData* bag = GetGameData()->getCardBagData();
  if (!bag) return;
  CardGroupData* group = getCardGroupData();
  std::vector<CardData*> cards;
  for (const engine::DictElement& e : bag->getCards()->elements()) {
    auto* card = dynamic_cast<CardData*>(e.object);
    if (!card || card->getBigType() != 1) continue;
    // A filter value of 0 lets every star count, or below every class, through.
    if (m_starFilter != 0 && card->getStars() != m_starFilter) continue;
    if (m_classFilter != 0 && card->getCardClass() != m_classFilter) continue;
    // A card placed in the group is left out, so it does not appear on the field and in the pager
    // at once.
    if (group && group->containCard(card->getUid())) continue;
    if (!showInOffFieldCards(card)) continue;
    cards.push_back(card);
  }
  std::sort(cards.begin(), cards.end(), sorter_battlecards);
  for (CardData* card : cards) m_offFieldCards->addObject(card);
}

int BattleBaseLayer::getPageNum() const {
  int n = static_cast<int>(m_offFieldCards->count());
  // The division rounds up: 11 cards give 15 / 5 = 3 pages, 10 give 14 / 5 = 2, and an empty list
  // gives 4 / 5 = 0.
  return (n + kCardsPerPage - 1) / kCardsPerPage;
}

// The page's slots are its children tagged 0 to 4. With 12 cards, index 2 starts at card 10, so
// two slots are filled and three hidden. An index of -1 covers only negative card numbers and thus
// hides the whole page.
void BattleBaseLayer::loadCardForPages(engine::ui::Layout* page, int index) {
  int first = index * kCardsPerPage;
  for (int j = 0; j < kCardsPerPage; ++j) {
    auto* view = dynamic_cast<BattleCardView*>(page->getChildByTag(j));
    if (!view) continue;
    int i = first + j;
    bool has = i >= 0 && i < static_cast<int>(m_offFieldCards->count());
    if (has) view->loadCard(static_cast<CardData*>(m_offFieldCards->objectAtIndex(static_cast<size_t>(i))));
    // A hidden slot keeps the card it showed last. The enabled flag is what marks a slot as in
    // use, and other methods test it before they trust getData.
    view->setEnabled(has);
    view->setVisible(has);
  }
}

// Only the current page and its two neighbours carry card views. With 6 pages and index 2, pages
// 1, 2 and 3 are m_pages[0], [1] and [2], while 0, 4 and 5 are blanks. m_pages[1] is thus the
// current page after a reload, which getDragViewTarget relies on.
void BattleBaseLayer::reloadPageViews() {
  if (!m_pageView) return;
  // The index is read before the pages are taken out, so that the reload can come back to the same
  // place. If 11 cards become 10 while page 2 is shown, the index drops to 1.
  int current = m_pageView->getCurPageIndex();
  reloadOffFieldCardData();
  int pages = getPageNum();
  // The index is held inside the pages there are (0 when there are none).
  current = std::max(0, std::min(current, pages - 1));
  recyclePages();
  if (pages > 0) {
    for (int i = 0; i < pages; ++i) {
      engine::ui::Layout* page = nullptr;
      if (i == current - 1) {
        page = m_pages[0];
      } else if (i == current) {
        page = m_pages[1];
      } else if (i == current + 1) {
        page = m_pages[2];
      } else {
        page = popEmptyPage();
      }
      if (page == m_pages[0] || page == m_pages[1] || page == m_pages[2]) loadCardForPages(page, i);
      m_pageView->addPage(page);
    }
    m_pageView->jumpToPage(current);
  } else {
    // No page is added here, but the middle page's slots are still disabled so that they do not
    // pass for cards in use.
    loadCardForPages(m_pages[1], -1);
    m_pageView->jumpToPage(0);
  }
  refreshPageArrow();
}

void BattleBaseLayer::refreshPageArrow() {
  if (!m_pageUp || !m_pageDown) return;
  int pages = getPageNum();
  int current = m_pageView ? m_pageView->getCurPageIndex() : 0;
  // The test for pages matters most for the down arrow: with no pages the last index is -1, which
  // differs from 0 and would light the arrow.
  bool upLight = pages > 0 && current != 0;
  bool downLight = pages > 0 && current != pages - 1;
  const char* up = upLight ? "UI/battle_960/mycard_buttonup_light.png" : "UI/battle_960/mycard_buttonup_dark.png";
  const char* down =
      downLight ? "UI/battle_960/mycard_buttondown_light.png" : "UI/battle_960/mycard_buttondown_dark.png";
  m_pageUp->loadTextures(up, up, up);
  m_pageDown->loadTextures(down, down, down);
}

void BattleBaseLayer::updatePageVisable() {
  if (!m_pageView) return;
  float width = m_pageView->getContentSize().width;
  for (engine::ui::Layout* page : m_pages) {
    // At either end of the list a neighbour page is not in the pager and has no parent to measure
    // from.
    if (!page->getParent()) continue;
    float x = page->getPositionX() + page->getParent()->getPositionX();
    page->setVisible(x > -width && x < width);
  }
}

void BattleBaseLayer::pageUp() {
  if (m_pageView) m_pageView->scrollToPage(m_pageView->getCurPageIndex() - 1);
}

void BattleBaseLayer::pageDown() {
  if (m_pageView) m_pageView->scrollToPage(m_pageView->getCurPageIndex() + 1);
}

void BattleBaseLayer::updateCardLabels() {
  for (engine::ui::Layout* page : m_pages) {
    for (int j = 0; j < kCardsPerPage; ++j) {
      auto* view = dynamic_cast<BattleCardView*>(page->getChildByTag(j));
      // Disabled slots may still hold a card from an earlier load, so they are passed over.
      if (view && view->isEnabled() && view->getData()) view->updateCard();
    }
  }
  for (engine::Array* list : {m_onFieldViews, m_enemyViews}) {
    for (engine::Ref* r : *list) static_cast<BattleCardView*>(r)->updateCard();
  }
  if (m_dragView) m_dragView->updateCard();
  if (m_friendCardView) m_friendCardView->updateCard();
}

// ---- dragging a card ----

void BattleBaseLayer::onCardViewTouched(engine::Ref* sender, engine::ui::TouchEventType phase) {
  if (!canAdjustCardGroup() || !m_dragView) return;
  BattleCardView* view = viewOfButton(sender);
  auto* button = dynamic_cast<engine::ui::Button*>(sender);
  if (!view || !button || !view->getData()) return;
  bool offField = view->getType() == -1;
  if (offField && m_pageView && m_pageView->isScrolling()) return;
  CardData* card = view->getData();
  if (!isCardViewTouchDataValid(card)) return;
  CardGroupData* group = getCardGroupData();
  engine::Vec2 point = phase == engine::ui::TOUCH_EVENT_BEGAN ? button->getTouchStartPos()
                       : phase == engine::ui::TOUCH_EVENT_MOVED ? button->getTouchMovePos()
                                                                 : button->getTouchEndPos();
  engine::Vec2 start = button->getTouchStartPos();
  // This resting place has meaning only for a field card, whose tag is its position. The tag of a
  // pager view is its slot number, so the off-field branches do not use it.
  engine::Vec2 home = toVec(m_geometry.getCardButtonPosition(view->getTag())) + engine::Vec2(0, 5);
  // The target cell is the one under the centre of the dragged copy, not the one under the finger.
  auto cellUnderDrag = [this] {
    engine::Vec2 c = m_dragView->getViewCenter();
    return m_geometry.getGridPosId(BattleMap::ScreenPoint{c.x, c.y});
  };
  switch (phase) {
    case engine::ui::TOUCH_EVENT_BEGAN: {
      m_dragTravel = 0;
      m_touchedView = view;
      // The reset has to come before the new card is loaded: it finds the pager view to show again
      // by the card the copy still carries. It also stops a flight that has not finished.
      dragViewReset();
      m_dragView->loadCard(card);
      AssistantData* assistant = getAssistant();
      int role = group && card->getUid() == group->getCaptainId()                   ? 1
                 : assistant && assistant->getCard() == card                          ? 2
                                                                                      : 0;
      m_dragView->setRole(role);
      // A pager card is not lifted until the first move, so a plain tap shows no copy. A field
      // card is lifted at once and shows its range.
      if (offField) return;
      m_dragView->setPosition(home);
      m_dragView->setVisible(true);
      view->setVisible(false);
      showSkillRange(card->getType(), cellUnderDrag());
      return;
    }
    case engine::ui::TOUCH_EVENT_MOVED: {
      // The largest distance from the start is kept, so dragging a card away and back again still
      // counts as a move and not as a tap.
      m_dragTravel = std::max(m_dragTravel, point.distance(start));
      // A pager card's copy follows the finger at a fixed offset. A field card's copy moves by the
      // finger's travel: from (200, 100) to (230, 140) shifts it by (30, 40) from its resting
      // place.
      m_dragView->setPosition(offField ? point - engine::Vec2(40, 25) : home + (point - start));
      m_dragView->setVisible(true);
      view->setVisible(false);
      showSkillRange(card->getType(), cellUnderDrag());
      return;
    }
    // Both a normal end and a cancelled touch arrive here. Either can move the card, but only a
    // normal end without a move opens the card's detail.
    default: {
      m_dragTravel = std::max(m_dragTravel, point.distance(start));
      engine::Vec2 lastMove = button->getTouchMovePos();
      bool moved = m_dragTravel > 10 && !(lastMove.x == 0 && lastMove.y == 0);
      // The view is shown again before the move, because a successful move reloads the views.
      // Afterwards this one may hold another card, lie in the pool or be a slot that has to stay
      // hidden.
      view->setVisible(true);
      hideSkillRange();
      bool flyBack = moved ? moveCardToPos(view, cellUnderDrag()) : false;
      dragViewDisappear(flyBack);
      if (phase == engine::ui::TOUCH_EVENT_ENDED && !moved) showCardDetailWhenTouchCardView(card);
      return;
    }
  }
}

bool BattleBaseLayer::moveCardToPos(BattleCardView* view, int position) {
  CardGroupData* group = getCardGroupData();
  if (!view || !group) return false;
  // A field card dropped on its own cell changes nothing. A pager view's tag is a slot number and
  // could equal a position by chance, hence the check of the type.
  if (view->getType() == 0 && view->getTag() == position) return false;
  int uid = view->getCardButton()->getTag();
  int result = group->updateCards(uid, position);
  // A position the group refuses as bad is taken as a drop off the field, so the card is removed
  // from the group instead. If the final result is NoCard, the copy flies back; any other failure
  // is shown as an error.
  if (result == kCardGroupResultBadPos) result = group->removeCards(uid);
  switch (result) {
    case kCardGroupResultOk:
      refreshCardView();
      refreshCombatValuePanel(true);
      return false;
    case kCardGroupResultNoCard:
      return true;
    default:
      showMoveCardError(result);
      return false;
  }
}

// Only the current page is searched, so null can also mean that the card is on another page. The
// parent check rules out a middle page that is not in the pager.
BattleCardView* BattleBaseLayer::getDragViewTarget() {
  CardData* card = m_dragView ? m_dragView->getData() : nullptr;
  if (!card) return nullptr;
  for (int j = 0; j < kCardsPerPage; ++j) {
    auto* view = dynamic_cast<BattleCardView*>(m_pages[1]->getChildByTag(j));
    if (view && view->isEnabled() && view->getData() == card && m_pages[1]->getParent()) return view;
  }
  return nullptr;
}

void BattleBaseLayer::dragViewReset() {
  if (m_touchedView) m_touchedView->setVisible(true);
  if (BattleCardView* target = getDragViewTarget()) target->setVisible(true);
  if (!m_dragView) return;
  m_dragView->stopAllActions();
  m_dragView->setVisible(false);
  // A flight towards an arrow ends at scale 0, so without this the next drag would show nothing.
  m_dragView->setScale(1);
}

void BattleBaseLayer::dragViewDisappear(bool flyBack) {
  if (!m_dragView) return;
  CardData* card = m_dragView->getData();
  if (!flyBack || !card) {
    m_dragView->setVisible(false);
    return;
  }
  engine::Node* parent = m_dragView->getParent();
  engine::Vec2 destination;
  bool shrink = false;
  BattleCardView* target = getDragViewTarget();
  if (target) {
    // The copy and the pager's views have different parents, so the position goes through world
    // space into the copy's own coordinates.
    destination = parent->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition()));
  } else {
    CardGroupData* group = getCardGroupData();
    size_t index = m_offFieldCards->indexOfObject(card);
    // A card that is in the group, or no longer in the off-field list, has no place in the pager
    // to fly to, so the copy just vanishes.
    if ((group && group->containCard(card->getUid())) || index == engine::Array::npos) {
      m_dragView->setVisible(false);
      return;
    }
    // A card on another page flies towards the arrow that leads there and shrinks on the way.
    // Index 12 is on page 2, so from page 0 it heads for the down arrow.
    int page = static_cast<int>(index) / kCardsPerPage;
    int current = m_pageView ? m_pageView->getCurPageIndex() : 0;
    engine::ui::Button* arrow = page > current ? m_pageDown : m_pageUp;
    if (!arrow) {
      m_dragView->setVisible(false);
      return;
    }
    engine::Vec2 beyond = page > current ? engine::Vec2(0, 100) : engine::Vec2(0, -100);
    destination = parent->convertToNodeSpace(arrow->getParent()->convertToWorldSpace(arrow->getPosition())) + beyond;
    shrink = true;
  }
  // The speed is 5000 units a second, with the time held between 0.1 and 0.2 seconds: 750 units
  // take 0.15, 300 are raised from 0.06 to 0.1, and 2000 are cut from 0.4 to 0.2.
  float seconds = std::clamp(destination.distance(m_dragView->getPosition()) / 5000.0f, 0.1f, 0.2f);
  // The real view stays hidden during the flight so that the card is not seen twice. dragViewReset
  // shows it again, either at the end of the sequence or when a new touch interrupts it.
  if (target) target->setVisible(false);
  m_dragView->stopAllActions();
  engine::FiniteTimeAction* flight = engine::MoveTo::create(seconds, destination);
  if (shrink) flight = engine::Spawn::create({flight, engine::ScaleTo::create(seconds, 0)});
  m_dragView->runAction(engine::Sequence::create({flight, engine::CallFunc::create([this] { dragViewReset(); })}));
}

// ---- the friend slot ----

void BattleBaseLayer::onFriendAreaTouched(engine::Ref* sender, engine::ui::TouchEventType phase) {
  if (!canAdjustCardGroup() || !m_friendArea || !m_friendAreaDrag) return;
  // The added (42, 51) is about half of an 82 by 102 cell, which takes the point from the cell's
  // corner to its middle.
  engine::Vec2 home = toVec(m_geometry.getCardButtonPosition(m_friendArea->getTag())) + engine::Vec2(42, 51);
  switch (phase) {
    case engine::ui::TOUCH_EVENT_BEGAN:
      m_friendAreaDrag->setPosition(home);
      m_friendAreaDrag->setVisible(true);
      m_friendArea->setVisible(false);
      return;
    case engine::ui::TOUCH_EVENT_MOVED:
      m_friendAreaDrag->setPosition(home + (m_friendArea->getTouchMovePos() - m_friendArea->getTouchStartPos()));
      return;
    default: {
      m_friendArea->setVisible(true);
      m_friendAreaDrag->setVisible(false);
      // The hidden copy keeps its position, so the drop cell can still be read from it. After a
      // touch without a move that is the place set when the touch began.
      engine::Vec2 at = m_friendAreaDrag->getPosition();
      int cell = m_geometry.getGridPosId(BattleMap::ScreenPoint{at.x, at.y});
      CardGroupData* group = getCardGroupData();
      // A cell the group refuses leaves the slot where it was, with no message. On success the
      // refresh puts the friend area on its new cell and updates its tag.
      if (group && cell != m_friendArea->getTag() && group->moveFriend(cell) == kCardGroupResultOk)
        refreshOnFieldCardViews();
      return;
    }
  }
}

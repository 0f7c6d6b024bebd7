/*
 * Fills numbered card slots from the owner's list of selected uids, then serves as the time
 * display once the battle runs. refresh() redraws the slots from that list, and a touch on a
 * filled slot passes the card's uid back to the owner instead of changing the slot itself. Card
 * views taken out of slots wait in a retained pool for the next refresh(). initOnEnter() puts the
 * bar and banner back to their start and sets the time limit to zero, so setMaxTime() must follow
 * it before setCurTurn() has anything to measure.
 */
#include "battle/ManualBattleSelectView.h"

#include <algorithm>
#include <cstdio>

#include "app/ScreenHost.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "battle/ManualBattleLayer.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "screens/cards/MainCardView.h"

ManualBattleSelectView* ManualBattleSelectView::create() {
  auto* view = new ManualBattleSelectView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

// The pool is made here and not in init(), so the destructor has one to release even when create()
// deletes a view whose init() failed.
ManualBattleSelectView::ManualBattleSelectView() : m_viewPool(engine::Array::createWithCapacity(16)) {
  m_viewPool->retain();
}

ManualBattleSelectView::~ManualBattleSelectView() { m_viewPool->release(); }

bool ManualBattleSelectView::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/BattleSelectCardView.json");
  if (!m_root) return false;
  // Placed by its lower-left corner at its owner's origin.
  setAnchorPoint(engine::Vec2(0, 0));
  using engine::ui::Helper;
  m_title = Helper::requireWidgetAs<engine::ui::Label>(m_root, "title");
  if (m_title) {
    UIUtil::setUILabelBasicAttr(m_title, "hanti.ttf", 28, engine::Color3B(255, 255, 255));
    UIUtil::setUILabelShadow(m_title, engine::Size(1, 1), engine::Color4F(0, 0, 0, 1));
    m_title->setText(LocalizationUtil::getInstance()->getDataByKey("ManualBattleTitle"));
  }
  // The names run from container0 to container14; the longest takes 12 bytes with its terminator.
  // A container that is not found stays null, so each loop over m_containers has to check for it.
  for (int i = 0; i < kContainerCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "container%d", i);
    m_containers[i] = Helper::requireWidget(m_root, name);
    if (!m_containers[i]) continue;
    m_containers[i]->setTouchEnabled(true);
    m_containers[i]->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onContainerTouched(sender, type); });
  }
  engine::Size win = engine::Director::getInstance()->getWinSize();
  m_bg = Helper::requireWidget(m_root, "bg");
  if (m_bg) m_bg->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  m_barBg = Helper::requireWidget(m_root, "barbg");
  m_bar = Helper::requireWidgetAs<engine::ui::LoadingBar>(m_root, "bar");
  m_barHead = Helper::requireWidget(m_root, "bar_head");
  // The bar rests 34 below the top edge and hides 120 higher. With a window 640 high that is y 606
  // shown and y 726 hidden, outside the screen.
  m_barShown = engine::Vec2(win.width / 2, win.height - 34);
  m_barHidden = m_barShown + engine::Vec2(0, 120);
  if (engine::Sprite* text = engine::Sprite::create("UI/battleselectcard_960/text_approach.png")) {
    m_banner = engine::ui::Layout::create();
    // The scaled size is used so that the layout is as large as the picture is drawn.
    engine::Size size(text->getContentSize().width * text->getScaleX(),
                      text->getContentSize().height * text->getScaleY());
    m_banner->setSize(size);
    text->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    m_banner->addChild(text);
    m_banner->setPosition(engine::Vec2(win.width / 2 - size.width / 2, win.height / 2 * 1.1f - size.height));
    m_banner->setTouchEnabled(false);
    // The fade in setCurTurn() runs on the layout; without cascading, the text sprite inside it
    // would stay opaque.
    m_banner->setCascadeOpacityEnabled(true);
    m_root->addChild(m_banner, 10);
  }
  return true;
}

void ManualBattleSelectView::initOnEnter() {
  if (m_bg) {
    m_bg->setEnabled(true);
    m_bg->setVisible(true);
  }
  if (m_barBg) {
    m_barBg->stopAllActions();
    m_barBg->setPosition(m_barHidden);
    m_barBg->setVisible(false);
  }
  // With no limit set, setCurTurn() keeps the bar at 0 percent and does not raise the banner.
  setMaxTime(0);
  if (m_bar) m_bar->setPercent(0);
  // This is the same x that setCurTurn(0) gives: half the bar's width to the right of its centre.
  if (m_barHead && m_bar) m_barHead->setPosition(m_bar->getPosition() + engine::Vec2(m_bar->getSize().width / 2, 0));
  if (m_banner) {
    // A delayed fade and hide left from an earlier battle would otherwise make the next banner
    // vanish early.
    m_banner->stopAllActions();
    m_banner->setVisible(false);
    m_banner->setOpacity(255);
  }
  m_bannerShown = false;
}

// Slot i shows selected[i]. A slot past the end of the list, or whose uid the bag does not know,
// is emptied. Views already in place are reloaded, so repeated calls are fine.
void ManualBattleSelectView::refresh() {
  if (!m_owner) return;
  const std::vector<int>& selected = m_owner->getSelectedUids();
  CardBagData* bag = GetGameData()->getCardBagData();
  for (int i = 0; i < kContainerCount; ++i) {
    engine::ui::Widget* container = m_containers[i];
    if (!container) continue;
    auto* shown = dynamic_cast<MainCardView*>(container->getChildByTag(kCardViewTag));
    CardData* card = i < static_cast<int>(selected.size()) ? bag->getCardByUid(selected[static_cast<size_t>(i)]) : nullptr;
    if (!card) {
      if (shown) {
        // The pool must take its reference before the container drops its own, or the view would
        // be destroyed here.
        m_viewPool->addObject(shown);
        shown->removeFromParent();
      }
      continue;
    }
    if (!shown) {
      if (m_viewPool->count() > 0) {
        shown = static_cast<MainCardView*>(m_viewPool->lastObject());
        // The pool may hold the last reference, so the view is retained across the removal;
        // autorelease() gives that reference back after addChild() has taken its own.
        shown->retain();
        m_viewPool->removeLastObject();
        shown->autorelease();
      } else {
        shown = MainCardView::create();
        if (!shown) continue;
        shown->setDetailButtonVisible(true);
        shown->setDetailButtonEnabled(true);
        shown->setScale(0.6f);
      }
      const engine::Size& box = container->getSize();
      // Inside this block card means the view's size and hides the CardData of the same name. A
      // box 100 wide and a view 150 wide at scale 0.6 give an x of (100 - 90) / 2 = 5.
      const engine::Size& card = shown->getSize();
      shown->setPosition(engine::Vec2((box.width - card.width * shown->getScaleX()) / 2,
                                      (box.height - card.height * shown->getScaleY()) / 2));
      container->addChild(shown, 1, kCardViewTag);
    }
    // Done for new, pooled and already placed views alike, so that none keeps showing an earlier
    // card.
    shown->loadCard(card);
    shown->hideBattleImg();
  }
}

// Empties the slots without asking the owner, whose selection stays as it is; a later refresh()
// would fill them again from it.
void ManualBattleSelectView::clear() {
  for (engine::ui::Widget* container : m_containers) {
    engine::Node* shown = container ? container->getChildByTag(kCardViewTag) : nullptr;
    if (!shown) continue;
    m_viewPool->addObject(shown);
    shown->removeFromParent();
  }
}

void ManualBattleSelectView::updateCardLabels() {
  for (engine::ui::Widget* container : m_containers) {
    if (auto* shown = container ? dynamic_cast<MainCardView*>(container->getChildByTag(kCardViewTag)) : nullptr)
      shown->updateCard();
  }
}

void ManualBattleSelectView::onContainerTouched(engine::Ref* sender, engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TOUCH_EVENT_ENDED || !m_owner) return;
  auto* container = dynamic_cast<engine::ui::Widget*>(sender);
  auto* shown = container ? dynamic_cast<MainCardView*>(container->getChildByTag(kCardViewTag)) : nullptr;
  if (!shown || !shown->getCardData()) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  m_owner->unselectedCard(shown->getCardData()->getUid());
}

void ManualBattleSelectView::hideUIWhenStartBattle() {
  if (m_bg) {
    m_bg->setEnabled(false);
    m_bg->setVisible(false);
  }
}

void ManualBattleSelectView::showUIWhenStartBattle() {
  if (!m_barBg) return;
  // Stops a slide still under way, so that two moves do not pull at the bar together.
  m_barBg->stopAllActions();
  m_barBg->runAction(engine::Sequence::create({engine::Show::create(), engine::MoveTo::create(0.24f, m_barShown)}));
}

void ManualBattleSelectView::setMaxTime(int seconds) { m_maxTime = std::max(seconds, 0); }

float ManualBattleSelectView::getBarPercent() const { return m_bar ? static_cast<float>(m_bar->getPercent()) : 0; }

// A turn counts as 0.1 seconds. With a limit of 90, turn 450 gives 45 seconds, 50 percent, and the
// head stands at the bar's centre.
void ManualBattleSelectView::setCurTurn(int turn) {
  float percent = m_maxTime > 0 ? static_cast<float>(turn * 0.1 * 100 / m_maxTime) : 0;
  percent = std::max(0.0f, std::min(percent, 100.0f));
  if (m_bar) m_bar->setPercent(static_cast<int>(percent));
  // Measured from the bar's centre: the head runs from its right end to its left.
  if (m_barHead && m_bar)
    m_barHead->setPositionX(m_bar->getPositionX() + (0.5f - percent / 100) * m_bar->getSize().width);
  double remaining = m_maxTime - turn * 0.1;
  // With a limit of 90 the banner comes at about turn 600, when 30 seconds remain. The flag stays
  // set until initOnEnter(), so later turns do not restart the sequence.
  if (m_maxTime > 0 && remaining <= kBannerRemaining && !m_bannerShown && m_banner) {
    m_bannerShown = true;
    m_banner->setVisible(true);
    m_banner->setOpacity(255);
    m_banner->runAction(engine::Sequence::create(
        {engine::DelayTime::create(4), engine::FadeOut::create(0.5f), engine::Hide::create()}));
  }
}

void ManualBattleSelectView::addCardViewInParent(engine::Node* node) {
  if (node) node->addChild(this, 10);
}

/*
 * Counts a shown number up to a target, one step a frame. loadCombatValue sets the target, update
 * moves the shown value towards it and starts the delayed hide on arrival. Equal shown and target
 * values mean the panel is idle. init must have succeeded before a value is loaded, since the root
 * view is used there without a check.
 */
#include "app/widgets/CombatValuePanel.h"

#include <algorithm>
#include <string>

#include "app/BaseLayer.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

using namespace engine;

CombatValuePanel* CombatValuePanel::create() {
  auto* panel = new CombatValuePanel;
  if (panel->init()) {
    panel->autorelease();
    return panel;
  }
  delete panel;
  return nullptr;
}

CombatValuePanel::~CombatValuePanel() {
  if (m_rootView) m_rootView->release();
}

bool CombatValuePanel::init() {
  if (!Node::init()) return false;
  ui::Widget* root = ui::LayoutReader::getInstance()->widgetFromFile("UI/CombatValuePanel.json");
  if (!root) return false;
  std::vector<ui::Widget*> children = root->getWidgetChildren();
  m_rootView = children.empty() ? root : children[0];
  // Retained before it is detached, so that leaving its parent cannot free it; the destructor
  // releases this reference.
  m_rootView->retain();
  m_rootView->removeFromParentAndCleanup(false);
  addChild(m_rootView);
  m_bg = ui::Helper::requireWidgetAs<ui::ImageView>(m_rootView, "bg");
  m_light = ui::Helper::requireWidgetAs<ui::ImageView>(m_rootView, "light");
  m_value = ui::Helper::requireWidgetAs<ui::LabelBMFont>(m_rootView, "value");
  if (m_light) {
    m_light->runAction(
        RepeatForever::create(Sequence::create({FadeOut::create(1.0f), FadeIn::create(1.0f)})));
  }
  m_rootView->setTouchEnabled(false);
  if (m_bg) m_rootView->setSize(m_bg->getSize());
  UIUtil::enableCascadeOpacity(m_rootView);
  m_rootView->setVisible(false);
  return true;
}

void CombatValuePanel::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void CombatValuePanel::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void CombatValuePanel::loadCombatValue(int value, bool animated) {
  UserData* user = GetGameData()->getUserData();
  if (user && value > user->getHighestCombatVal()) {
    user->setHighestCombatVal(value);
    if (ScreenHost* host = BaseLayer::getScreenHost()) host->onCheckRankChange();
  }
  if (animated) {
    m_targetValue = value;
    // The panel never counts down: a lower value is shown at once.
    if (value < m_shownValue) m_shownValue = m_startValue = value;
  } else {
    m_shownValue = m_targetValue = m_startValue = value;
  }
  // Hidden until the next update finds something to count, so a load without animation leaves the
  // panel hidden.
  m_rootView->setVisible(false);
}

void CombatValuePanel::update(float) {
  if (m_shownValue == m_targetValue) return;
  m_rootView->setVisible(true);
  if (m_shownValue < m_targetValue) {
    // A sixtieth of the way from start to target, at least 1: 0 to 600 moves 10 a frame, 0 to 30
    // moves 1. The sums are 64-bit so that far-apart values do not overflow, and the last step is
    // held at the target.
    long long stepSize = std::max(1LL, (static_cast<long long>(m_targetValue) - m_startValue) / 60);
    long long next = static_cast<long long>(m_shownValue) + stepSize;
    m_shownValue = static_cast<int>(std::min<long long>(next, m_targetValue));
  } else {
    m_shownValue = m_targetValue;
  }
  if (m_shownValue >= m_targetValue) {
    m_shownValue = m_targetValue;
    // Drops a hide still waiting from an earlier count, which would cut this one's second short.
    m_rootView->stopAllActions();
    m_rootView->runAction(Sequence::create({DelayTime::create(1.0f), Hide::create()}));
  }
  if (m_value) m_value->setText(std::to_string(m_shownValue));
}

// With all three values equal, update has nothing to do and the panel stays hidden until the next
// load.
void CombatValuePanel::reset() {
  m_startValue = m_shownValue = m_targetValue = 0;
  m_rootView->stopAllActions();
  m_rootView->setVisible(false);
}

/*
 * Carries a dialog through its life: load the layout, attach to a parent, animate in, animate out.
 * showInParent and hideAnimation run the hooks as steps of the panel's action sequence, or
 * directly when there is no panel. m_hiding links the two: hiding sets it and only the next show
 * clears it. The base does not detach a hidden dialog; a subclass does so by calling removeSelf
 * from onPopUpDidHide.
 */
#include "app/dialogs/PopUpAnimationLayer.h"

#include "app/BaseLayer.h"
#include "app/ScreenHost.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"

using namespace engine;

PopUpAnimationLayer::PopUpAnimationLayer() = default;

PopUpAnimationLayer::~PopUpAnimationLayer() { NotificationCenter::getInstance()->removeAllObservers(this); }

// Returns false on a null stem or a layout without a touch group and root widget. Nothing is
// attached before these checks, so later code can rely on m_touchGroup and m_rootPanel after
// success.
bool PopUpAnimationLayer::initWithFile(const char* stem) {
  if (!Node::init() || !stem) return false;
  Node* node = ui::LayoutReader::getInstance()->createNode(UIUtil::getRealUIFileName(stem, true));
  if (!node || node->getChildren().empty()) return false;
  auto* group = dynamic_cast<ui::TouchGroup*>(node->getChildren()[0]);
  if (!group || !group->getRootWidget()) return false;
  addChild(node);
  m_touchGroup = group;
  m_touchGroup->setTouchPriority(kTouchPriority);

  std::vector<ui::Widget*> top = group->getRootWidget()->getWidgetChildren();
  m_rootPanel = top.empty() ? group->getRootWidget() : top[0];
  // Takes every touch no widget above it takes: nothing beneath gets one.
  m_rootPanel->setTouchEnabled(true);

  // Optional: a dialog without it shows and hides without animation.
  m_popupPanel = ui::Helper::seekWidgetByName(group->getRootWidget(), "popup_panel");
  if (m_popupPanel) {
    m_popupPanel->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size& s = m_rootPanel->getSize();
    m_popupPanel->setPosition(Vec2(s.width / 2, s.height / 2));
    // The start size of the show animation, and the size hideAnimation shrinks back to, so a
    // repeated show begins alike.
    m_popupPanel->setScale(0.8f);
  }
  return true;
}

void PopUpAnimationLayer::onEnter() {
  Node::onEnter();
  addNotificationListener();
}

// Undoes what addNotificationListener registered in onEnter, so a dialog moved to another parent
// is not registered twice.
void PopUpAnimationLayer::onExit() {
  NotificationCenter::getInstance()->removeAllObservers(this);
  Node::onExit();
}

void PopUpAnimationLayer::showInParent(Node* parent, int z) {
  if (!parent) return;
  retain();  // the old parent may hold the only reference
  // Old actions must stop before addChild: entering the parent can run onEnter, where a subclass
  // may start actions of its own that a later stop would kill.
  stopAllActions();
  if (m_popupPanel) m_popupPanel->stopAllActions();
  removeFromParentAndCleanup(true);
  parent->addChild(this, z);
  m_hiding = false;
  if (m_popupPanel) {
    // Grows to 1.2, dips to 0.9 and settles at 1.0, 0.25 seconds in all; onPopUpDidShow runs only
    // after that.
    m_popupPanel->runAction(Sequence::create({
        CallFunc::create([this] { onPopUpWillShow(); }),
        Spawn::create({ScaleTo::create(0.05f, 1.2f), FadeIn::create(0.05f)}),
        ScaleTo::create(0.1f, 0.9f),
        ScaleTo::create(0.1f, 1.0f),
        CallFunc::create([this] { onPopUpDidShow(); }),
    }));
  } else {
    onPopUpWillShow();
    onPopUpDidShow();
  }
  release();
}

void PopUpAnimationLayer::hideAnimation() {
  if (m_hiding) return;
  m_hiding = true;
  if (m_popupPanel) {
    // Hiding may cut a running show short; onPopUpDidShow is then never called for that show, so a
    // subclass must not count on it.
    m_popupPanel->stopAllActions();
    m_popupPanel->runAction(Sequence::create({
        CallFunc::create([this] { onPopUpWillHide(); }),
        Spawn::create({ScaleTo::create(0.1f, 0.8f), FadeOut::create(0.1f)}),
        CallFunc::create([this] { onPopUpDidHide(); }),
    }));
  } else {
    // Without a panel to animate the hooks still run, so the dialog closes.
    onPopUpWillHide();
    onPopUpDidHide();
  }
}

ui::Widget* PopUpAnimationLayer::getWidgetByName(const std::string& name) const {
  return ui::Helper::requireWidget(m_touchGroup ? m_touchGroup->getRootWidget() : nullptr, name);
}

// False while the dialog has no parent, so ask only after it has been added.
bool PopUpAnimationLayer::isOnTopPopUpLayer() const {
  ScreenHost* host = BaseLayer::getScreenHost();
  return host && getParent() && getParent() == host->getTopPopUpLayer();
}

void PopUpAnimationLayer::playButtonSound() { SoundManager::getInstance()->playButtonTouchEffect(); }

void PopUpAnimationLayer::removeSelf() {
  if (!getParent()) return;
  retain();
  autorelease();
  removeFromParentAndCleanup(true);
}

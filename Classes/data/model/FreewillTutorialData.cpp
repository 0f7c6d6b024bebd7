#include "data/model/FreewillTutorialData.h"

#include "data/model/FreewillFingerPainter.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

FreewillFingerPainter* FreewillTutorialData::s_painter = nullptr;

void FreewillTutorialData::setFinger(engine::Node* hint, engine::Node* widget, int style) {
  if (!hint || !widget) return;
  if (hint->getParent() != widget) {
    // Held across the move: the old parent may hold the only reference.
    hint->retain();
    if (hint->getParent()) hint->removeFromParentAndCleanup(false);
    widget->addChild(hint, 100);
    hint->release();
  } else {
    hint->setZOrder(100);
  }
  hint->setVisible(true);
  hint->stopAllActions();
  if (s_painter) s_painter->playLooped(hint, style);
  // Children sit in the widget's own space from its lower left corner, so
  // its centre is the anchor point moved by (0.5 - anchor) of its size.
  auto* w = dynamic_cast<engine::ui::Widget*>(widget);
  const engine::Size size = w ? w->getSize() : widget->getContentSize();
  const engine::Vec2 anchor = widget->getAnchorPoint();
  hint->setPosition(widget->getAnchorPointInPoints() +
                    engine::Vec2((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height));
  if (s_painter && s_painter->overlayActive()) hint->setVisible(false);
}

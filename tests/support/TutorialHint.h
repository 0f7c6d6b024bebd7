// Checks that a click hint points where a player would look: the tutorial
// overlay's hint (target lifted above the panel) or a feature guide's finger,
// playing the style's animation at the target's centre inside the window.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "animation/ZRCharaInst.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"
#include "screens/login/TutorialLayer.h"

namespace zr::test {

inline engine::Vec2 worldCentre(engine::Node* n) {
  auto* w = dynamic_cast<engine::ui::Widget*>(n);
  const engine::Size size = w ? w->getSize() : n->getContentSize();
  return n->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// A hint node shown, drawn (every ancestor visible), playing the style, on
// the target's centre and inside the window.
inline ::testing::AssertionResult hintOn(engine::Node* hint, engine::Node* target, int style) {
  if (!hint || !target) return ::testing::AssertionFailure() << "no hint or no target";
  for (engine::Node* n = hint; n; n = n->getParent()) {
    if (!n->isVisible()) return ::testing::AssertionFailure() << "the hint or one of its parents is hidden";
  }
  auto* inst = dynamic_cast<zr::animation::ZRCharaInst*>(hint);
  const char* want = TutorialLayer::clickHintAnimation(style);
  if (!inst || !want || inst->getCurrentAnimationName() != want)
    return ::testing::AssertionFailure() << "plays " << (inst ? inst->getCurrentAnimationName() : "nothing")
                                         << ", not " << (want ? want : "?");
  if (!hint->getParent()) return ::testing::AssertionFailure() << "the hint has no parent";
  const engine::Vec2 at = hint->getParent()->convertToWorldSpace(hint->getPosition());
  const engine::Vec2 centre = worldCentre(target);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  std::ostringstream where;
  where << "hint at (" << at.x << ", " << at.y << "), target centre (" << centre.x << ", " << centre.y << ")";
  if (std::abs(at.x - centre.x) > 1 || std::abs(at.y - centre.y) > 1) return ::testing::AssertionFailure() << where.str();
  if (at.x <= 0 || at.y <= 0 || at.x >= window.width || at.y >= window.height)
    return ::testing::AssertionFailure() << where.str() << " is off the window";
  return ::testing::AssertionSuccess();
}

// The overlay's click hint on the lifted target, the panel dimming the rest.
inline ::testing::AssertionResult overlayHintOn(TutorialLayer* overlay, engine::Node* target, int style) {
  if (!overlay) return ::testing::AssertionFailure() << "no overlay";
  if (overlay->getTarget() != target) return ::testing::AssertionFailure() << "another target is lifted";
  if (!overlay->isActive()) return ::testing::AssertionFailure() << "the overlay is off";
  return hintOn(overlay->getClickHint(), target, style);
}

}  // namespace zr::test

#include "app/widgets/CaptionFit.h"

#include <algorithm>

#include "engine/ui/Widget.h"

namespace {
// The generated plates draw an 8-point border inside their edge.
constexpr float kPlateBorder = 8;
// A count shrinks in even steps; the floor still holds the longest count an
// int can carry on the narrowest tile.
constexpr float kCountScaleStep = 0.05f;
constexpr float kCountScaleFloor = 0.3f;
// Kept clear between a count's ends and the plate's edges (or a mark).
constexpr float kCountMargin = 3;
}  // namespace

float CaptionFit::roomOn(engine::ui::Widget* plate) {
  return plate ? std::max(0.0f, plate->getSize().width - 2 * kPlateBorder) : 0.0f;
}

void CaptionFit::fitToWidth(engine::ui::Widget* caption, float maxWidth) {
  if (!caption) return;
  // A label widget's own size is its drawn text's, before any scale.
  const float drawn = caption->getSize().width;
  caption->setScale(drawn > maxWidth && maxWidth > 0 ? maxWidth / drawn : 1.0f);
}

void CaptionFit::fitOnPlate(engine::ui::Widget* caption, engine::ui::Widget* plate) {
  fitToWidth(caption, roomOn(plate));
}

void CaptionFit::fitInPlace(engine::ui::Widget* caption, float right) {
  if (!caption) return;
  const float x = caption->getPositionX();
  const float anchor = caption->getAnchorPoint().x;
  const float rightRoom = right - kCountMargin - x, leftRoom = x - kCountMargin;
  float room = std::max(0.0f, anchor < 1 ? rightRoom / (1 - anchor) : leftRoom / anchor);
  if (anchor > 0) room = std::min(room, std::max(0.0f, leftRoom / anchor));
  const float drawn = caption->getSize().width;
  float scale = 1;
  while (drawn * scale > room && scale - kCountScaleStep >= kCountScaleFloor - 1e-4f) scale -= kCountScaleStep;
  caption->setScale(scale);
}

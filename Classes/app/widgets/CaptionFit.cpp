#include "app/widgets/CaptionFit.h"

#include <algorithm>

#include "engine/ui/Widget.h"

namespace {
// The generated plates draw an 8-point border inside their edge.
constexpr float kPlateBorder = 8;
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

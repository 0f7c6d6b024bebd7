// CardHead: a card's head picture on the frame of its quality, as the ladder
// tiles, the ranking rows and the replay rows show it: the frame is a picture
// of the row's layout, the head a masked sprite laid on the frame's centre.
#pragma once

namespace engine {
class Node;
class Touch;
namespace ui {
class ImageView;
}
}  // namespace engine
class MaskSprite;

namespace CardHead {
// A masked head on the frame's centre (null frame: null).
MaskSprite* attach(engine::ui::ImageView* frame);
// The card type's frame and head; a type without a card row (or 0) clears
// the head, so a row never shows the head of what it showed before. False
// when cleared.
bool show(engine::ui::ImageView* frame, MaskSprite* head, int cardType);
// The touch lies within half the frame's size of its centre.
bool isTouched(const engine::Node* frame, const engine::Touch* touch);
}  // namespace CardHead

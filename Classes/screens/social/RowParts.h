// RowParts: what the friend rows share: a masked head picture in its frame,
// the card level label that alternates with the phase text, the hit test of
// a row widget, and showing a widget together with its touches.
#pragma once
#include <string>

#include "engine/Geometry.h"

namespace engine {
namespace ui {
class Label;
class Widget;
}  // namespace ui
}  // namespace engine
class CardData;
class MaskSprite;

namespace RowParts {

constexpr const char* kHeadMask = "UI/friend_960/friend_touxiangdi_mask.png";
constexpr const char* kPlainFrame = "UI/friend_960/friend_touxiangdi01.png";

// A masked head sprite centred in the frame (null without a frame).
MaskSprite* addHead(engine::ui::Widget* frame);
// The card's head picture and the frame for its quality; without a card
// nothing changes (the row keeps what it showed).
void showCard(engine::ui::Widget* frame, MaskSprite* head, engine::ui::Label* level, const CardData* card);
// The level label's per-frame look for the card: the phase text or "Lv%d"
// at the shared opacity while the card's label may flash, else "Lv%d".
void flashLevel(engine::ui::Label* label, const CardData* card);
// True while the widget is visible and enabled and the world point lies
// within half its size (times the scale) of its origin.
bool touched(const engine::ui::Widget* widget, const engine::Vec2& world, float scale = 1);
// Enabled and visible together: a disabled part of a row is not drawn.
void setOn(engine::ui::Widget* widget, bool on);
void setText(engine::ui::Label* label, const std::string& text);

}  // namespace RowParts

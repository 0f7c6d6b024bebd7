// CaptionFit: keeps a caption on its plate. A tab or button caption is scaled
// down (never up) until its drawn text fits the plate's inner width, so a
// longer word (a messenger's friend word, a translation) stays on the plate;
// a tile's count is scaled down in steps where it stands.
#pragma once

namespace engine::ui {
class Widget;
}

class CaptionFit {
 public:
  // The room a caption has on a plate it is a child of: the plate's width
  // less its border on both sides, in the plate's own units.
  static float roomOn(engine::ui::Widget* plate);
  // Scales the caption so its drawn text is at most maxWidth wide.
  static void fitToWidth(engine::ui::Widget* caption, float maxWidth);
  // Both in one: the caption fitted to the plate that holds it.
  static void fitOnPlate(engine::ui::Widget* caption, engine::ui::Widget* plate);
  // A count that keeps its place (position and anchor) on a plate: a long
  // one is drawn smaller, in even steps, rather than past the plate's left
  // edge or past `right` (the plate's width, or where a mark beside the count
  // begins), so neighbouring tiles with counts of about the same length show
  // them at the same size.
  static void fitInPlace(engine::ui::Widget* caption, float right);
};

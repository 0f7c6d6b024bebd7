// FreewillFinger: the feature guide's click hint as the screens draw it: the
// "animation/ui_click.chr" character a screen keeps, the painter the game
// data calls to play a pointer style on it, and the moves the screens make
// with it (off its parent, up to the screen above a table).
#pragma once
#include "data/model/FreewillFingerPainter.h"

namespace engine {
class Node;
}

class FreewillFinger : public FreewillFingerPainter {
 public:
  static constexpr const char* kFile = "animation/ui_click.chr";

  // Installs the one painter into the game data (idempotent).
  static void install();
  // A new hint, retained for the screen that keeps it; null when the
  // animation file is missing.
  static engine::Node* createHint();
  // Takes the hint off its parent, keeping it for the next use.
  static void remove(engine::Node* hint);
  // Moves a placed hint under `screen` at the same world position, so it
  // draws above the panel or table it was put on.
  static void liftTo(engine::Node* hint, engine::Node* screen, int z);
  // What the card and guide screens do with their hint: made on first use
  // (tagged `tag`), placed on the target with the style, then lifted under
  // `screen` at z; a null target takes it off instead.
  static void pointAt(engine::Node*& hint, engine::Node* target, int style, engine::Node* screen, int z, int tag);

  void playLooped(engine::Node* hint, int style) override;
  bool overlayActive() const override;
};

// FreewillFingerPainter: what plays the feature guide's click hint. The game
// data holds no animation runtime, so the screens install a painter that
// plays the hint's style and knows whether the tutorial overlay is up.
#pragma once

namespace engine {
class Node;
}

class FreewillFingerPainter {
 public:
  virtual ~FreewillFingerPainter() = default;
  // Plays the style's animation on the hint, looped.
  virtual void playLooped(engine::Node* hint, int style) = 0;
  // True while the tutorial overlay blocks the screen.
  virtual bool overlayActive() const = 0;
};

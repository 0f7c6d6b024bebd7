// CardGlow: the slowly turning light behind a rare card or item (quality 3
// blue, quality 4 purple), kept as a tagged child of the widget's background
// and reused; any other quality stops and hides it.
#pragma once

namespace engine {
class Node;
}

namespace CardGlow {
void apply(engine::Node* background, int tag, int quality, float scale);
}

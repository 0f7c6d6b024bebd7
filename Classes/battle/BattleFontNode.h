// BattleFontNode: the field's one layer of floating number labels. Each card
// hangs its font node here; when drawn, the bitmap-font labels of all those
// nodes are drawn grouped by font picture, whatever card they belong to, so
// labels of one font go to the renderer one after another.
#pragma once
#include "engine/Node.h"

namespace engine {
class LabelBMFont;
}

class BattleFontNode : public engine::Node {
 public:
  static BattleFontNode* create();

  void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

  // Font picture name, then the parent's drawing order, then the label's own.
  static bool sorter_fontnode(engine::LabelBMFont* a, engine::LabelBMFont* b);
};

// Scene: the root of what the director shows; window-sized, centred anchor.
#pragma once
#include "engine/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  Scene();
  bool init() override;
};

}  // namespace engine

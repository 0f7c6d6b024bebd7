// LayerColor: a layer filled with one colour at an opacity (covers, dimmers).
#pragma once
#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool initWithColor(const Color4B& color, float width, float height);
  bool init() override;

  void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
  const BlendFunc& getBlendFunc() const { return m_blend; }
  void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }
  void draw(Renderer& renderer) override;

 private:
  BlendFunc m_blend;
};

}  // namespace engine

/*
 * Draws a node's content rectangle as one quad in a single colour, using the displayed colour and
 * opacity and the world transform that Node keeps up to date.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
  Size win = Director::getInstance()->getWinSize();
  return create(Color4B(0, 0, 0, 0), win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color) {
  Size win = Director::getInstance()->getWinSize();
  return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor;
  if (layer->initWithColor(color, width, height)) return static_cast<LayerColor*>(layer->autorelease());
  delete layer;
  return nullptr;
}

bool LayerColor::init() {
  Size win = Director::getInstance()->getWinSize();
  return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // Qualified on purpose: a plain init() would find LayerColor::init, which calls back here
  // without end. The window size it sets is replaced below.
  Layer::init();
  m_realColor = m_displayedColor = Color3B(color.r, color.g, color.b);
  m_realOpacity = m_displayedOpacity = color.a;
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::draw(Renderer& renderer) {
  // The default colour has alpha 0, so such a layer submits no quad until its opacity is raised.
  if (m_displayedOpacity == 0) return;
  Quad q = Quad::forRect(m_worldTransform, 0, 0, m_contentSize.width, m_contentSize.height);
  q.color = Color4B(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity);
  q.blend = m_blend;
  q.program = m_shaderProgram;
  renderer.drawQuad(q);
}

}  // namespace engine

/*
 * Draws a button from three sprites, indexed 0 for normal, 1 for pressed and 2 for disabled, with
 * a title label above them. All three stay attached as renderers, and show makes one of them
 * visible. Loading a picture replaces that state's sprite and then runs layoutRenderers and show
 * again, because the new sprite has not been placed or hidden yet. Press changes arrive through
 * the onPressStateChanged methods, which switch the sprite and, for normal and pressed, can zoom
 * the button.
 */
#include "engine/ui/Button.h"

#include "engine/ActionInterval.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

namespace engine {
namespace ui {

namespace {
constexpr int kZoomActionTag = 0x5a4f;
constexpr float kZoomScale = 1.1f;
constexpr float kZoomTime = 0.05f;
}  // namespace

Button* Button::create() {
  auto* b = new Button;
  if (b->init()) return static_cast<Button*>(b->autorelease());
  delete b;
  return nullptr;
}

Button::Button() { m_touchEnabled = true; }

bool Button::init() {
  for (int i = 0; i < 3; ++i) {
    m_states[i] = Sprite::create();
    addRenderer(m_states[i]);
  }
  m_title = LabelTTF::create("", "", 14);
  m_title->setHorizontalAlignment(TextHAlignment::CENTER);
  Node::addChild(m_title, kRendererZ + 1);
  show(0);
  return true;
}

void Button::loadState(int index, const std::string& file) {
  // An empty name leaves the state's current picture in place.
  if (file.empty()) return;
  m_files[index] = file;
  Sprite* fresh = Sprite::create(file);
  // A file that gives no sprite is replaced by an empty one, so the state has no texture and show
  // falls back to the normal picture.
  if (!fresh) fresh = Sprite::create();
  m_states[index]->removeFromParent();
  m_states[index] = fresh;
  addRenderer(fresh);
  if (index == 0 && m_sizeFromTexture && fresh->getTexture()) Widget::setSize(fresh->getContentSize());
  layoutRenderers();
  show(m_shown);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) { loadState(0, file); }
void Button::loadTexturePressed(const std::string& file) { loadState(1, file); }
void Button::loadTextureDisabled(const std::string& file) { loadState(2, file); }

void Button::onSizeChanged() { layoutRenderers(); }

void Button::layoutRenderers() {
  Vec2 centre(m_contentSize.width / 2, m_contentSize.height / 2);
  for (Sprite* s : m_states) {
    s->setPosition(centre);
    // Pictures are stretched to a size set from outside (the layout file).
    Size t = s->getContentSize();
    // A 100 x 30 picture in a 200 x 60 button is scaled by 2 both ways. An empty sprite has no
    // size to divide by and is skipped.
    if (t.width > 0 && t.height > 0 && !m_sizeFromTexture) {
      s->setScaleX(m_contentSize.width / t.width);
      s->setScaleY(m_contentSize.height / t.height);
    }
  }
  m_title->setPosition(centre);
}

void Button::show(int index) {
  // A state without a picture falls back to the normal one.
  if (!m_states[index]->getTexture()) index = 0;
  // Records the state displayed after the fallback, so getVirtualRenderer returns the visible
  // sprite.
  m_shown = index;
  for (int i = 0; i < 3; ++i) m_states[i]->setVisible(i == index);
}

void Button::onPressStateChangedToNormal() {
  show(0);
  if (m_pressedZoom) {
    // Stops a zoom still running from the opposite change; otherwise two actions would set the
    // scale at the same time.
    stopActionByTag(kZoomActionTag);
    Action* a = ScaleTo::create(kZoomTime, 1.0f);
    a->setTag(kZoomActionTag);
    runAction(a);
  }
}

void Button::onPressStateChangedToPressed() {
  show(1);
  if (m_pressedZoom) {
    stopActionByTag(kZoomActionTag);
    Action* a = ScaleTo::create(kZoomTime, kZoomScale);
    a->setTag(kZoomActionTag);
    runAction(a);
  }
}

void Button::onPressStateChangedToDisabled() { show(2); }

Node* Button::getVirtualRenderer() { return m_states[m_shown]; }

void Button::setTitleText(const std::string& text) { m_title->setString(text); }
const std::string& Button::getTitleText() const { return m_title->getString(); }
void Button::setTitleColor(const Color3B& color) { m_title->setColor(color); }
const Color3B& Button::getTitleColor() const { return m_title->getColor(); }
void Button::setTitleFontSize(float size) { m_title->setFontSize(size); }
float Button::getTitleFontSize() const { return m_title->getFontSize(); }
void Button::setTitleFontName(const std::string& name) { m_title->setFontName(name); }
const std::string& Button::getTitleFontName() const { return m_title->getFontName(); }

void Button::copySpecialProperties(const Widget* model) {
  auto* m = dynamic_cast<const Button*>(model);
  if (!m) return;
  Size size = m->getSize();
  loadTextures(m->m_files[0], m->m_files[1], m->m_files[2]);
  m_sizeFromTexture = m->m_sizeFromTexture;
  // Comes after loadTextures, which may have resized the button to its normal picture, and after
  // m_sizeFromTexture, which layoutRenderers reads to decide whether to stretch.
  Widget::setSize(size);
  layoutRenderers();
  setTitleFontName(m->getTitleFontName());
  setTitleFontSize(m->getTitleFontSize());
  setTitleText(m->getTitleText());
  setTitleColor(m->getTitleColor());
  m_pressedZoom = m->m_pressedZoom;
  // Done last, so the fallback in show is judged by the pictures just loaded.
  show(m->m_shown);
}

}  // namespace ui
}  // namespace engine

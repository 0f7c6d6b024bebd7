/*
 * A container widget that can paint a solid colour, stretch an image over its area and clip its
 * subtree. The setters store the background state; draw paints the colour and visit puts a clip
 * around the whole traversal. The image is a sprite of its own, which onSizeChanged refits.
 */
#include "engine/ui/Layout.h"

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {
namespace ui {

Layout* Layout::create() {
  auto* l = new Layout;
  if (l->init()) return static_cast<Layout*>(l->autorelease());
  delete l;
  return nullptr;
}

Layout::Layout() { m_anchorPoint = Vec2(); }

Layout::~Layout() = default;

// Also switches the colour type to Solid, without which draw paints nothing.
void Layout::setBackGroundColor(const Color3B& color) {
  m_bgColor = color;
  m_colorType = LayoutBackGroundColorType::Solid;
}

void Layout::setBackGroundColorOpacity(int opacity) { m_bgOpacity = opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity); }

bool Layout::setBackGroundImage(const std::string& file) {
  // The old image and its name go first, so an empty name clears the background, and a failed load
  // leaves none and returns false.
  if (m_bgImage) {
    m_bgImage->removeFromParent();
    m_bgImage = nullptr;
  }
  m_bgFile.clear();
  if (file.empty()) return true;
  Sprite* s = Sprite::create(file);
  if (!s) return false;
  m_bgFile = file;
  m_bgImage = s;
  addRenderer(s);
  onSizeChanged();
  return true;
}

void Layout::onSizeChanged() {
  if (!m_bgImage) return;
  Size t = m_bgImage->getContentSize();
  m_bgImage->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
  if (t.width > 0 && t.height > 0) {
    m_bgImage->setScaleX(m_contentSize.width / t.width);
    m_bgImage->setScaleY(m_contentSize.height / t.height);
  }
}

Rect Layout::getWorldRect() const {
  return nodeToWorldTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

void Layout::draw(Renderer& renderer) {
  if (m_colorType != LayoutBackGroundColorType::Solid) return;
  // Multiplied as int before narrowing: opacity 128 under a displayed opacity of 128 gives 16384 /
  // 255 = 64.
  uint8_t alpha = static_cast<uint8_t>(m_bgOpacity * m_displayedOpacity / 255);
  if (alpha == 0) return;
  Quad q = Quad::forRect(m_worldTransform, 0, 0, m_contentSize.width, m_contentSize.height);
  Color3B c = m_bgColor;
  Color3B d = m_displayedColor;
  q.color = Color4B(static_cast<uint8_t>(c.r * d.r / 255), static_cast<uint8_t>(c.g * d.g / 255),
                    static_cast<uint8_t>(c.b * d.b / 255), alpha);
  renderer.drawQuad(q);
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!m_visible) return;
  if (!m_clipping) {
    Widget::visit(renderer, parentTransform);
    return;
  }
  // The clip must be in place before Widget::visit draws, so the world transform is worked out
  // here from the parent's.
  AffineTransform world = parentTransform.concat(nodeToParentTransform());
  renderer.pushClip(world.applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height)));
  Widget::visit(renderer, parentTransform);
  // Balances pushClip; an exit between the two would leave the clip on whatever is drawn next.
  renderer.popClip();
}

void Layout::copySpecialProperties(const Widget* model) {
  auto* m = dynamic_cast<const Layout*>(model);
  if (!m) return;
  // Written directly because setBackGroundColor would force the type to Solid.
  m_colorType = m->m_colorType;
  m_bgColor = m->m_bgColor;
  m_bgOpacity = m->m_bgOpacity;
  m_clipping = m->m_clipping;
  if (!m->m_bgFile.empty()) setBackGroundImage(m->m_bgFile);
}

}  // namespace ui
}  // namespace engine

/*
 * Shows one texture, or a rectangle of it, stretched to the widget's size. Loading a texture or
 * choosing a rectangle first resets the widget to that natural size, and onSizeChanged then
 * centres and scales the sprite to fit.
 */
#include "engine/ui/ImageView.h"

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {
namespace ui {

ImageView* ImageView::create() {
  auto* v = new ImageView;
  if (v->init()) return static_cast<ImageView*>(v->autorelease());
  delete v;
  return nullptr;
}

bool ImageView::init() {
  m_sprite = Sprite::create();
  addRenderer(m_sprite);
  return true;
}

bool ImageView::loadTexture(const std::string& file) {
  m_file = file;
  Texture2D* t = TextureCache::getInstance()->addImage(file);
  if (!t) {
    // A failed load drops the old picture and empties the rectangle, but the widget keeps its
    // earlier size.
    m_sprite->setTexture(nullptr);
    m_sprite->setTextureRect(Rect());
    return false;
  }
  m_sprite->setTexture(t);
  m_sprite->setTextureRect(Rect(0, 0, t->getContentSize().width, t->getContentSize().height));
  Widget::setSize(m_sprite->getContentSize());
  onSizeChanged();
  return true;
}

void ImageView::setTextureRect(const Rect& rect) {
  m_sprite->setTextureRect(rect);
  Widget::setSize(rect.size);
  onSizeChanged();
}

void ImageView::onSizeChanged() {
  m_sprite->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
  Size t = m_sprite->getContentSize();
  // An empty sprite would mean dividing by zero, so its scale is left alone. A 50x40 picture in a
  // 100x40 widget gets scales 2 and 1.
  if (t.width > 0 && t.height > 0) {
    m_sprite->setScaleX(m_contentSize.width / t.width);
    m_sprite->setScaleY(m_contentSize.height / t.height);
  }
}

Node* ImageView::getVirtualRenderer() { return m_sprite; }

void ImageView::copySpecialProperties(const Widget* model) {
  auto* m = dynamic_cast<const ImageView*>(model);
  if (!m) return;
  Size size = m->getSize();
  if (!m->m_file.empty()) loadTexture(m->m_file);
  m_sprite->setTextureRect(m->m_sprite->getTextureRect());
  // Loading has just set the texture's natural size, so the model's own size is put back before
  // scaling.
  Widget::setSize(size);
  onSizeChanged();
  m_sprite->setFlipX(m->m_sprite->isFlipX());
  m_sprite->setFlipY(m->m_sprite->isFlipY());
}

}  // namespace ui
}  // namespace engine

/*
 * Shows a share of a texture as a progress bar. Percent, direction and texture are stored, and
 * each change goes through updateBar, which crops the sprite rather than scaling it, so the
 * picture is revealed without distortion.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create() {
  auto* b = new LoadingBar;
  if (b->init()) return static_cast<LoadingBar*>(b->autorelease());
  delete b;
  return nullptr;
}

bool LoadingBar::init() {
  m_bar = Sprite::create();
  m_bar->setAnchorPoint(Vec2(0, 0.5f));
  addRenderer(m_bar);
  return true;
}

bool LoadingBar::loadTexture(const std::string& file) {
  m_file = file;
  Texture2D* t = TextureCache::getInstance()->addImage(file);
  // A failed load passes null on and gives a zero size, so both the bar and the widget collapse.
  m_bar->setTexture(t);
  m_textureSize = t ? t->getContentSize() : Size();
  Widget::setSize(m_textureSize);
  updateBar();
  return t != nullptr;
}

void LoadingBar::setPercent(int percent) {
  m_percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  updateBar();
}

void LoadingBar::setDirection(LoadingBarType direction) {
  m_direction = direction;
  updateBar();
}

void LoadingBar::updateBar() {
  // At 25 percent of a 200-wide texture w is 50. Left shows columns 0 to 50 from the left edge;
  // the other direction shows 150 to 200, anchored to the right edge.
  float w = m_textureSize.width * m_percent / 100.0f;
  if (m_direction == LoadingBarType::Left) {
    m_bar->setAnchorPoint(Vec2(0, 0.5f));
    m_bar->setPosition(Vec2(0, m_contentSize.height / 2));
    m_bar->setTextureRect(Rect(0, 0, w, m_textureSize.height));
  } else {
    m_bar->setAnchorPoint(Vec2(1, 0.5f));
    m_bar->setPosition(Vec2(m_contentSize.width, m_contentSize.height / 2));
    m_bar->setTextureRect(Rect(m_textureSize.width - w, 0, w, m_textureSize.height));
  }
}

Node* LoadingBar::getVirtualRenderer() { return m_bar; }

void LoadingBar::copySpecialProperties(const Widget* model) {
  auto* m = dynamic_cast<const LoadingBar*>(model);
  if (!m) return;
  if (!m->m_file.empty()) loadTexture(m->m_file);
  // Set directly, since setPercent redraws with both values.
  m_direction = m->m_direction;
  setPercent(m->m_percent);
}

}  // namespace ui
}  // namespace engine

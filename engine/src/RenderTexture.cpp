#include "engine/RenderTexture.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {
// As for decoded pictures: a size from outside must not allocate gigabytes.
constexpr long long kMaxPixels = 4096LL * 4096LL;
}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat, DepthStencil) {
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) return nullptr;
  auto* rt = new RenderTexture;
  rt->m_renderer = new SoftwareRenderer(width, height);
  rt->setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  rt->m_sprite = Sprite::create();
  rt->m_sprite->retain();
  rt->m_sprite->setAnchorPoint(Vec2());
  rt->autorelease();
  return rt;
}

RenderTexture::~RenderTexture() {
  if (m_active) end();
  delete m_renderer;
  safeRelease(m_sprite);
}

void RenderTexture::begin() {
  if (m_active) return;
  Director* d = Director::getInstance();
  m_previous = d->getRenderer();
  d->setRenderer(m_renderer);
  m_active = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255)); };
  m_renderer->clear(Color4B(byte(r), byte(g), byte(b), byte(a)));
}

void RenderTexture::end() {
  if (!m_active) return;
  Director::getInstance()->setRenderer(m_previous);
  m_previous = nullptr;
  m_active = false;
  auto* texture = new Texture2D;
  texture->initWithData(m_renderer->pixels().data(), m_renderer->getWidth(), m_renderer->getHeight());
  m_sprite->setTexture(texture);
  m_sprite->setTextureRect(Rect(0, 0, static_cast<float>(m_renderer->getWidth()),
                                static_cast<float>(m_renderer->getHeight())));
  texture->release();
}

Image* RenderTexture::newImage() const { return m_renderer->newImage(); }

bool RenderTexture::saveToFile(const std::string& path) {
  Image* image = newImage();
  FileUtils* fu = FileUtils::getInstance();
  return image->saveToFile(fu->isAbsolutePath(path) ? path : fu->getWritablePath() + path);
}

bool RenderTexture::saveToFile(const std::string& path, bool jpeg) {
  Image* image = newImage();
  FileUtils* fu = FileUtils::getInstance();
  return image->saveToFile(fu->isAbsolutePath(path) ? path : fu->getWritablePath() + path,
                           jpeg ? Image::Format::Jpeg : Image::Format::Png);
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  // On stage the texture shows through its sprite.
  if (!m_visible) return;
  Node::visit(renderer, parentTransform);
  if (m_sprite && m_sprite->getTexture()) m_sprite->visit(renderer, m_worldTransform);
}

}  // namespace engine

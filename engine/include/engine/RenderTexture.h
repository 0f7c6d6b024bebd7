// RenderTexture: an offscreen picture that nodes are drawn into between
// begin() and end() (through the director's renderer), then saved as PNG or
// JPEG or shown through its sprite.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {

class Image;
class SoftwareRenderer;
class Sprite;

class RenderTexture : public Node {
 public:
  enum class PixelFormat { RGBA8888 };
  enum class DepthStencil { None, Depth24Stencil8 };

  // Null for a non-positive size or one above 4096 x 4096 pixels.
  static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                               DepthStencil depthStencil = DepthStencil::None);
  ~RenderTexture() override;

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void end();
  void clear(float r, float g, float b, float a);

  // The format follows the extension (".jpg"/".jpeg" JPEG, else PNG); a
  // relative name goes under the writable path.
  bool saveToFile(const std::string& path);
  bool saveToFile(const std::string& path, bool jpeg);
  // A copy of the picture (autoreleased).
  Image* newImage() const;
  Sprite* getSprite() const { return m_sprite; }
  SoftwareRenderer* getRenderer() const { return m_renderer; }

  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

 private:
  SoftwareRenderer* m_renderer = nullptr;
  Renderer* m_previous = nullptr;
  Sprite* m_sprite = nullptr;
  bool m_active = false;
};

}  // namespace engine

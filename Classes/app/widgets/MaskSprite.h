// MaskSprite: a sprite drawn through a second "mask" texture, so a square
// picture shows only where the mask is opaque (round card heads, feature
// pictures). The mask program multiplies the picture by the mask's colour
// at the same texture coordinate; without a mask the sprite draws nothing.
#pragma once
#include <string>

#include "engine/Sprite.h"

class MaskSprite : public engine::Sprite {
 public:
  static MaskSprite* create();
  ~MaskSprite() override;

  virtual bool initWithFileAndMask(const char* file, const char* mask);
  virtual bool initWithTextureAndMask(engine::Texture2D* texture, const char* mask);
  void loadTextureFile(const char* file);
  void loadTexture(engine::Texture2D* texture);
  void setMaskEnabled(bool on);
  bool isMaskEnabled() const { return m_maskEnabled; }
  engine::Texture2D* getMaskTexture() const { return m_maskTexture; }

  void draw(engine::Renderer& renderer) override;

 private:
  void setMask(const char* mask);
  void selectProgram();

  engine::Texture2D* m_maskTexture = nullptr;
  bool m_maskEnabled = false;
};

// Scale9Sprite: a picture cut into nine parts by its cap insets and
// stretched to a preferred size: corners keep their size, edges stretch in
// one direction, the centre in both (edit-box and panel backgrounds).
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture2D;

class Scale9Sprite : public Node {
 public:
  // Null when the picture cannot be loaded. Empty insets take the middle third.
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
  static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& capInsets = Rect());
  Scale9Sprite();
  ~Scale9Sprite() override;

  void setPreferredSize(const Size& size) { setContentSize(size); }
  const Size& getPreferredSize() const { return m_contentSize; }
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return m_insets; }
  const Size& getOriginalSize() const { return m_originalSize; }
  Texture2D* getTexture() const { return m_texture; }
  const std::string& getFile() const { return m_file; }
  void draw(Renderer& renderer) override;

 private:
  Texture2D* m_texture = nullptr;
  std::string m_file;
  Rect m_insets;
  Size m_originalSize;
};

}  // namespace engine

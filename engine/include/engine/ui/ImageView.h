// ImageView: a widget showing one picture through a sprite, sized to it.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {

class ImageView : public Widget {
 public:
  static ImageView* create();
  bool init() override;
  // False (and the picture cleared) when the file cannot be loaded.
  bool loadTexture(const std::string& file);
  const std::string& getTextureFile() const { return m_file; }
  void setTextureRect(const Rect& rect);
  Node* getVirtualRenderer() override;
  Sprite* getSprite() const { return m_sprite; }

 protected:
  Widget* createCloneInstance() const override { return ImageView::create(); }
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;

 private:
  Sprite* m_sprite = nullptr;
  std::string m_file;
};

}  // namespace ui
}  // namespace engine

// Layout: the GUI panel. It can fill its rectangle with a solid colour at an
// opacity or a background picture, and clip its children to its rectangle.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {

enum class LayoutBackGroundColorType { None, Solid };

class Layout : public Widget {
 public:
  static Layout* create();
  Layout();
  ~Layout() override;

  void setBackGroundColorType(LayoutBackGroundColorType type) { m_colorType = type; }
  LayoutBackGroundColorType getBackGroundColorType() const { return m_colorType; }
  // Setting a colour turns the solid background on.
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return m_bgColor; }
  void setBackGroundColorOpacity(int opacity);
  int getBackGroundColorOpacity() const { return m_bgOpacity; }
  // Stretched over the panel; false when the picture cannot be loaded.
  bool setBackGroundImage(const std::string& file);
  const std::string& getBackGroundImageFile() const { return m_bgFile; }
  void setClippingEnabled(bool enabled) { m_clipping = enabled; }
  bool isClippingEnabled() const { return m_clipping; }
  // The panel's rectangle in world space (its clip).
  Rect getWorldRect() const;

  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
  void draw(Renderer& renderer) override;

 protected:
  Widget* createCloneInstance() const override { return Layout::create(); }
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;

  LayoutBackGroundColorType m_colorType = LayoutBackGroundColorType::None;
  Color3B m_bgColor;
  int m_bgOpacity = 255;
  std::string m_bgFile;
  Sprite* m_bgImage = nullptr;
  bool m_clipping = false;
};

}  // namespace ui
}  // namespace engine

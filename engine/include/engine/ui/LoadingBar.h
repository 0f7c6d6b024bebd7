// LoadingBar: a progress bar that shows the left (or right) part of its
// picture, as wide as the percent says.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {

enum class LoadingBarType { Left, Right };

class LoadingBar : public Widget {
 public:
  static LoadingBar* create();
  bool init() override;
  bool loadTexture(const std::string& file);
  // Clamped to 0..100.
  void setPercent(int percent);
  int getPercent() const { return m_percent; }
  void setDirection(LoadingBarType direction);
  LoadingBarType getDirection() const { return m_direction; }
  Node* getVirtualRenderer() override;

 protected:
  Widget* createCloneInstance() const override { return LoadingBar::create(); }
  void copySpecialProperties(const Widget* model) override;

 private:
  void updateBar();
  Sprite* m_bar = nullptr;
  std::string m_file;
  Size m_textureSize;
  int m_percent = 100;
  LoadingBarType m_direction = LoadingBarType::Left;
};

}  // namespace ui
}  // namespace engine

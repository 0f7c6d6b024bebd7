// Button: a widget with a normal, a pressed and a disabled picture and a TTF
// title. Pressing shows the pressed picture (and zooms when pressed zoom is
// on); not bright shows the disabled picture. Touch is on by default.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LabelTTF;
class Sprite;
namespace ui {

class Button : public Widget {
 public:
  static Button* create();
  Button();
  bool init() override;
  // An explicit size stretches the pictures to it.
  void setSize(const Size& size) override {
    m_sizeFromTexture = false;
    Widget::setSize(size);
  }

  // Empty names keep the picture; a missing file leaves that state empty.
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
  void loadTextureNormal(const std::string& file);
  void loadTexturePressed(const std::string& file);
  void loadTextureDisabled(const std::string& file);
  const std::string& getTextureNormal() const { return m_files[0]; }
  const std::string& getTexturePressed() const { return m_files[1]; }
  const std::string& getTextureDisabled() const { return m_files[2]; }

  void setTitleText(const std::string& text);
  const std::string& getTitleText() const;
  void setTitleColor(const Color3B& color);
  const Color3B& getTitleColor() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleFontName(const std::string& name);
  const std::string& getTitleFontName() const;
  LabelTTF* getTitleRenderer() const { return m_title; }

  void setPressedActionEnabled(bool enabled) { m_pressedZoom = enabled; }
  bool isPressedActionEnabled() const { return m_pressedZoom; }

  // The sprite of the state shown now.
  Node* getVirtualRenderer() override;

 protected:
  Widget* createCloneInstance() const override { return Button::create(); }
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;

 private:
  void loadState(int index, const std::string& file);
  void show(int index);
  void layoutRenderers();

  Sprite* m_states[3] = {nullptr, nullptr, nullptr};
  std::string m_files[3];
  int m_shown = 0;
  LabelTTF* m_title = nullptr;
  bool m_pressedZoom = false;
  bool m_sizeFromTexture = true;
};

}  // namespace ui
}  // namespace engine

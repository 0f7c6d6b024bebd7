// UpAniView: the small "+n" panel the upgrade screen floats over the card
// for the attack or HP it gained: a picture and a bitmap-font number.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine::ui {
class ImageView;
class Widget;
}  // namespace engine::ui

class UpAniView : public engine::Node {
 public:
  static constexpr const char* kFile = "UI/UpAniPanel.json";
  static UpAniView* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override {}

  void loadData(const std::string& picture, int n);
  engine::ui::Widget* getRootView() const { return m_rootView; }
  engine::ui::Widget* getValueLabel() const { return m_value; }

 private:
  engine::ui::Widget* m_rootView = nullptr;
  engine::ui::ImageView* m_picture = nullptr;
  engine::ui::Widget* m_value = nullptr;
};

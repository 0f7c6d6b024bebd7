// HireFriendCellView: one assistant row of the hire screen: the leader
// card's head, the nickname, level and kind, and the hire button.
#pragma once
#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Touch;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class AssistantData;

class HireFriendCellView : public engine::ui::Widget {
 public:
  static HireFriendCellView* create();
  bool init() override;
  static engine::Size getRootViewSize();

  void loadAssistant(AssistantData* assistant);
  AssistantData* getAssistant() const { return m_assistant; }
  // The row's label of what the assistant gives (friend points now).
  void updateLabel();
  bool isButton2Touched(const engine::Vec2& world) const;
  bool isHeadTouched(const engine::Vec2& world) const;
  engine::ui::Button* getHireButton() const { return m_hireBtn; }

 private:
  AssistantData* m_assistant = nullptr;  // held by the screen's list
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Button* m_hireBtn = nullptr;
  engine::ui::ImageView* m_head = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_level = nullptr;
  engine::ui::Label* m_kind = nullptr;
  engine::ui::Label* m_point = nullptr;
};

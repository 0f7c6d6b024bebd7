// MoneyView: a currency counter: background, icon, amount and an "add"
// button that opens the recharge tab of the shop (gems only).
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

class MoneyView : public engine::ui::Widget {
 public:
  static MoneyView* create();
  bool init() override;

  void setType(int objId, bool hide);
  void setNum(int n);
  void setBackgroundType(int type);
  void setBackgroundIsLight(bool light);
  void onAddTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  int getObjId() const { return m_objId; }
  engine::ui::Label* getLabel() const { return m_label; }
  engine::ui::Button* getAddButton() const { return m_addBtn; }
  engine::ui::ImageView* getIcon() const { return m_img; }
  engine::ui::ImageView* getBackground() const { return m_bg; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_bg = nullptr;
  engine::ui::Label* m_label = nullptr;
  engine::ui::ImageView* m_img = nullptr;
  engine::ui::Button* m_addBtn = nullptr;
  int m_objId = -1;
};

// ActivityCell: one row of the activity list: the activity's masked picture
// in its border, its name picture and description, and either the time left,
// the time until it opens or why it is closed; closed rows are darkened.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
class Touch;
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class ActivityData;
class MaskSprite;

class ActivityCell : public engine::ui::Widget {
 public:
  static ActivityCell* create();
  static engine::Size getRootViewSize() { return engine::Size(760, 149); }
  ~ActivityCell() override;
  bool init() override;

  virtual ActivityData* getActivityData() const { return m_activity; }
  virtual void setActivityData(ActivityData* activity);

  void loadActivityData(ActivityData* activity);
  void refresh();
  void updateCell();
  bool hasRuned() const;
  void setIsFirstCell(bool first);
  void setIsLastCell(bool last);
  bool isTouched(engine::Touch* touch) const;
  bool isInfoTouched(engine::Touch* touch) const;
  engine::ui::ImageView* getBgImg() const { return m_bg; }
  bool isOpenShown() const { return m_open; }

 private:
  ActivityData* m_activity = nullptr;
  bool m_open = true;
  engine::Vec2 m_namePos;
  engine::Size m_nameSize;
  float m_newY = 0;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_bg = nullptr;
  MaskSprite* m_picture = nullptr;
  engine::ui::ImageView* m_border = nullptr;
  engine::ui::ImageView* m_ropes[4] = {nullptr, nullptr, nullptr, nullptr};
  engine::ui::Widget* m_soon = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::ImageView* m_nameImg = nullptr;
  engine::ui::Label* m_detail = nullptr;
  engine::ui::Label* m_timerValue = nullptr;
  engine::ui::Label* m_timerTitle = nullptr;
  engine::ui::Label* m_reason = nullptr;
  engine::ui::Widget* m_info = nullptr;
  engine::ui::Widget* m_special = nullptr;
  engine::ui::Widget* m_new = nullptr;
};

// LadderVideoCell: one row of the ladder replay dialog: won or lost, the
// opponent's nick, level and captain, the rank it moved, when, and the
// watch button.
#pragma once
#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Touch;
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class LadderRecordData;
class MaskSprite;

class LadderVideoCell : public engine::ui::Widget {
 public:
  static LadderVideoCell* create();
  ~LadderVideoCell() override;
  bool init() override;
  static engine::Size getRootViewSize() { return engine::Size(464, 92); }

  // Null: nothing.
  void load(LadderRecordData* record);
  LadderRecordData* getData() const { return m_data; }
  bool isWatchTouched(const engine::Touch* touch) const;
  MaskSprite* getHead() const { return m_head; }

 private:
  LadderRecordData* m_data = nullptr;  // retained
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_winImg = nullptr;
  engine::ui::Label* m_winLabel = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_level = nullptr;
  engine::ui::Label* m_time = nullptr;
  engine::ui::Widget* m_video = nullptr;
  engine::ui::ImageView* m_headBg = nullptr;
  MaskSprite* m_head = nullptr;
};

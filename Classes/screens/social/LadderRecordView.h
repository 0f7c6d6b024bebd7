// LadderRecordView: one of the ladder screen's latest-fight rows: a win or
// loss mark, what happened against whom, the rank it moved and how long ago.
#pragma once
#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class LadderRecordData;

class LadderRecordView : public engine::ui::Widget {
 public:
  static LadderRecordView* create();
  ~LadderRecordView() override;
  bool init() override;
  static engine::Size getRootViewSize() { return engine::Size(570, 30); }

  // Null: nothing.
  void load(LadderRecordData* record);
  LadderRecordData* getData() const { return m_data; }

 private:
  LadderRecordData* m_data = nullptr;  // retained
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_status = nullptr;
  engine::ui::Label* m_rank = nullptr;
  engine::ui::Label* m_desc = nullptr;
  engine::ui::Label* m_time = nullptr;
};

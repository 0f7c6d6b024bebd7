// TaskRandomCell: one of the three random quests on the quest screen's
// random tab: name, description, progress and the score it gives; touching a
// complete one claims it, and every touch marks the cell as the selected one.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class BaseLayer;
class QuestData;

class TaskRandomCell : public engine::ui::Widget {
 public:
  static TaskRandomCell* create();
  ~TaskRandomCell() override;
  bool init() override;

  virtual BaseLayer* getDelegate() const { return m_delegate; }
  virtual void setDelegate(BaseLayer* delegate) { m_delegate = delegate; }

  void load(QuestData* quest);
  QuestData* getData() const { return m_quest; }
  void onBackgroudTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  engine::ui::ImageView* getBgImg() const { return m_bg; }

 private:
  BaseLayer* m_delegate = nullptr;  // not owned
  QuestData* m_quest = nullptr;
  engine::ui::ImageView* m_bg = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_desc = nullptr;
  engine::ui::Label* m_score = nullptr;
  engine::ui::Button* m_rewardBtn = nullptr;
  engine::ui::Label* m_progress = nullptr;
};

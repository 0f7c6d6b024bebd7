// RecordSubView: one clear record of a campaign level: who cleared it, at
// what level and combat value, the captain's head (touch: its card detail)
// and a button that replays that battle.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class MaskSprite;
class NormalRecordData;

class RecordSubView : public engine::ui::Widget {
 public:
  static RecordSubView* create();
  ~RecordSubView() override;
  bool init() override;
  // Null: nothing.
  void load(NormalRecordData* record);
  NormalRecordData* getRecord() const { return m_record; }
  engine::ui::Button* getReplayButton() const { return m_replay; }
  MaskSprite* getHead() const { return m_head; }

  void onReplayTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onHeadTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  NormalRecordData* m_record = nullptr;  // retained
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_headBg = nullptr;
  MaskSprite* m_head = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_level = nullptr;
  engine::ui::Label* m_combat = nullptr;
  engine::ui::Button* m_replay = nullptr;
};

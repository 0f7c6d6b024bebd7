// RecordSubView: one clear record of a level: who cleared it, at what level
// and combat value, and a button that replays that battle.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine
class NormalRecordData;

class RecordSubView : public engine::ui::Widget {
 public:
  static RecordSubView* create();
  bool init() override;
  void load(NormalRecordData* record);
  NormalRecordData* getRecord() const { return m_record; }
  void onReplayTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  engine::ui::Button* getReplayButton() const { return m_replay; }

 private:
  NormalRecordData* m_record = nullptr;  // held by the records of the game data
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_level = nullptr;
  engine::ui::Label* m_combat = nullptr;
  engine::ui::Button* m_replay = nullptr;
};

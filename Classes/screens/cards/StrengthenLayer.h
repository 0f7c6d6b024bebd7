// StrengthenLayer: the card-growth menu the town opens: card upgrade, card
// evolution and a third entry (talent) that has no screen and stays off.
#pragma once
#include "app/BaseLayer.h"

class StrengthenLayer : public BaseLayer {
 public:
  static constexpr int kEntries = 3;
  ZR_SCREEN_CREATE_FUNC(StrengthenLayer)

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void addNotificationListener() override;

  void checkTutorial();
  void onEntryTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onExitTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  engine::ui::Widget* getEntry(int i) const { return i >= 0 && i < kEntries ? m_entries[i] : nullptr; }

 private:
  engine::ui::Widget* m_entries[kEntries] = {};
};

// RecordLayer: the clear records of the current level (first, cheapest,
// up to four recent), laid over the level screen, each with its replay.
#pragma once
#include "app/BaseLayer.h"

class RecordSubView;

class RecordLayer : public BaseLayer {
 public:
  static constexpr int kRowCount = 6;

  ZR_SCREEN_CREATE_FUNC(RecordLayer)
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void addNotificationListener() override;
  void refresh();
  RecordSubView* getRow(int kind) const { return kind >= 0 && kind < kRowCount ? m_rows[kind] : nullptr; }
  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  RecordSubView* m_rows[kRowCount] = {};
  engine::ui::Widget* m_containers[kRowCount] = {};
};

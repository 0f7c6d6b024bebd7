// NoticeLayer: the mail list, with buttons for the start-up notice and the
// notice pictures. A row opens its mail in the detail screen; back from a
// collection, the list shows the collected rewards in the reward dialog.
#pragma once
#include "app/BaseLayer.h"
#include "engine/TableView.h"

class NoticeLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kTouchPriority = -70;
  static constexpr int kCellTag = 12345;
  static constexpr float kMargin = 15;
  static constexpr const char* kMailsRoute = "gamelogic.mailHandler.mails";

  ZR_SCREEN_CREATE_FUNC(NoticeLayer)

  bool init() override;
  void onEnter() override;
  void addNotificationListener() override;

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  void onExitTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onMiniNoticeTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onImgNoticeTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveMails(engine::Ref* reply);

  engine::TableView* getTableView() const { return m_table; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::TableView* m_table = nullptr;
};

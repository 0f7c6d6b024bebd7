// ServerActLayer: the opening-server activities of a new server: one tab per
// kind of goal (the login kind is not shown here), the activities of the
// chosen kind in a table whose ready rows claim their reward, and the
// countdown until the event ends.
#pragma once
#include "app/BaseLayer.h"
#include "engine/TableView.h"

namespace engine {
// Forward declarations are enough here because these classes appear only as pointers; Dictionary,
// Ref and Size are not declared here and must come in through the two headers above.
class Array;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
class Widget;
}  // namespace ui
}  // namespace engine

// The layer implements both table interfaces itself, so row sizes, row contents and row touches
// are all answered from its own state.
class ServerActLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  // Sizes the four per-type arrays below and is the upper bound in getTab() and getTabIcon(), so
  // valid types run from 1 to 6.
  static constexpr int kTypes = 6;
  static constexpr int kCellTag = 1234;

  ZR_SCREEN_CREATE_FUNC(ServerActLayer)
  ServerActLayer();
  ~ServerActLayer() override;
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void addNotificationListener() override;

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  void refresh();
  void refreshTimer();
  int getRowNum() const;
  int getRow(int index) const;
  // Static, so the name depends on the type passed in and not on the tab currently chosen.
  static const char* getTagImgName(int type);
  static const char* getTagName(int type);
  void showGainedItems(engine::Dictionary* reply);
  void showGoodCardPopupIfNeed(engine::Dictionary* reply);

  void onExitTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onTagTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveOSAList(engine::Dictionary* reply);
  void onReceiveOSAGainReward(engine::Dictionary* reply);
  void onReceiveOSAChangeEvent(engine::Ref* object);
  void onReceiveGainGoodPopupClose(engine::Ref* object);

  int getType() const { return m_type; }
  // Hands out the layer's own array, not a copy; it is null until a list has been stored.
  engine::Array* getShownActs() const { return m_acts; }
  engine::TableView* getTableView() const { return m_table; }
  // Types count from 1 and slots from 0: type 1 reads slot 0, type 6 reads slot 5, and 0 or 7
  // gives null instead of reading outside the array.
  engine::ui::Button* getTab(int type) const { return type >= 1 && type <= kTypes ? m_tabs[type - 1] : nullptr; }
  engine::Sprite* getTabIcon(int type) const { return type >= 1 && type <= kTypes ? m_icons[type - 1] : nullptr; }
  engine::Sprite* getSelectionMark() const { return m_selected; }

 private:
  // Starts at 1, the lowest type the getters accept; 0 would match no tab.
  int m_type = 1;
  engine::Array* m_acts = nullptr;
  engine::Dictionary* m_lastReply = nullptr;
  bool m_waitingGoodCard = false;  // the rewards follow the gained-card dialog
  engine::Sprite* m_selected = nullptr;
  engine::TableView* m_table = nullptr;
  engine::ui::Widget* m_tableContainer = nullptr;
  engine::ui::Widget* m_finish = nullptr;
  engine::ui::Label* m_finishLabel = nullptr;
  engine::ui::Label* m_timerTitle = nullptr;
  engine::ui::Label* m_timer = nullptr;
  // The empty braces null every slot, so getTab() returns null for a valid type whose button has
  // not been stored.
  engine::ui::Button* m_tabs[kTypes] = {};
  engine::Sprite* m_icons[kTypes] = {};
  engine::ui::ImageView* m_notices[kTypes] = {};
  engine::ui::LabelBMFont* m_noticeLabels[kTypes] = {};
};

// RewardLayer: the rewards screen. Two tabs: the daily gifts (timed
// strength, VIP, ladder, tower and month card), listed in a table of gift
// cells that claim a ready gift, and the month's sign-in grid of 25 tiles
// with its sign-in button.
#pragma once
#include <map>

#include "screens/hub/TaskCellTable.h"

namespace engine {
class Array;
namespace ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
class Widget;
}  // namespace ui
}  // namespace engine
class GiftData;
class MoneyView;
class SignView;

// Holds widgets and view state only; gifts, sign-in and player data stay in GameData and are read
// anew on each refresh. The table side comes from TaskCellList, which is served through the three
// private overrides.
class RewardLayer : public TaskCellList {
 public:
  static constexpr int kTabDaily = 0;
  static constexpr int kTabSign = 1;
  // Marks the TaskCell inside a table row; given to the base class and used by update to find the
  // cell.
  static constexpr int kCellTag = 12345;
  // Size of m_tiles and the upper bound for loops over it.
  static constexpr int kSignTiles = 25;

  ZR_SCREEN_CREATE_FUNC(RewardLayer)
  RewardLayer();
  ~RewardLayer() override;
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void addNotificationListener() override;

  void refresh();
  void refreshDailyGiftInfo();
  void refreshSignInfo();
  void refreshSignLabel();
  void refreshNoticeImg();
  void refreshPlayerInfo();

  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onTagBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onSignTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveGainDailyGiftMsg(engine::Dictionary* reply);
  void onReceiveDailyGiftListMsg(engine::Dictionary* reply);
  void onReceiveSignMsg(engine::Dictionary* reply);
  void onEventAddGem(engine::Ref* object);
  void onReceiveGiftChangeEvent(engine::Ref* object);
  void onReceiveMonthCardMsg(engine::Dictionary* reply);

  // Ready gifts (state 1) first.
  static bool sorter_daily_gift(const GiftData* a, const GiftData* b);

  int getTab() const { return m_tab; }
  // The layer keeps ownership, and the contents change at each rebuild of the daily list.
  engine::Array* getShownGifts() const { return m_gifts; }
  engine::TableView* getTableView() const { return m_table; }
  // Gives null for an index outside 0 to 24 as well as for a tile that could not be created.
  SignView* getSignTile(int i) const { return i >= 0 && i < kSignTiles ? m_tiles[i] : nullptr; }
  const std::map<int, int>& getClaimingRewards() const { return m_claiming; }

 private:
  // The table's rows are exactly the entries of this array, in its order.
  engine::Array* listedEntries() const override { return m_gifts; }
  void loadCell(TaskCell* cell, engine::Ref* entry) override;
  void onCellTouched(TaskCell* cell, int row, engine::Ref* entry, engine::Touch* touch) override;

  // Either kTabDaily or kTabSign; it also indexes the two-element arrays below.
  int m_tab = kTabDaily;
  // Retained in the constructor and released in the destructor.
  engine::Array* m_gifts = nullptr;
  // Object id to count for the claim in progress; empty once a successful reply has been handled.
  std::map<int, int> m_claiming;
  // Height of a tab that is not chosen, filled in by initTab.
  float m_barY = 0;
  engine::TableView* m_table = nullptr;
  engine::ui::Widget* m_tableContainer = nullptr;
  // Its tag stores the month the tiles were last loaded for.
  engine::ui::Widget* m_signContainer = nullptr;
  engine::ui::Button* m_gainBtn = nullptr;
  engine::ui::Label* m_signedLabel = nullptr;
  MoneyView* m_gems = nullptr;
  engine::ui::Button* m_tabs[2] = {nullptr, nullptr};
  engine::ui::LabelBMFont* m_tabLabels[2] = {nullptr, nullptr};
  engine::ui::ImageView* m_notices[2] = {nullptr, nullptr};
  engine::ui::LabelBMFont* m_noticeLabels[2] = {nullptr, nullptr};
  // Slot i is the sign-in number i + 1 of the month.
  SignView* m_tiles[kSignTiles] = {};
};

// FragmentLayer: the inventory's composition screen. Three tabs: every item
// (tab 0), the card fragments (1) and the item fragments (2); a fragment
// whose set is complete, or at least half complete with universal pieces
// making up the rest, merges into the card or item it makes after a cost
// dialog. Each merge goes out once, only while it can be made, and its reply
// shows one gained-card dialog (cards) or a toast (items).
#pragma once
#include <memory>
#include <vector>

#include "app/BaseLayer.h"
#include "engine/TableView.h"

class CommonPopUpView;
class GridTableView;
class SendOnce;
namespace engine::ui {
class Button;
class ImageView;
class LabelBMFont;
}  // namespace engine::ui

class FragmentLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kTouchPriority = -70;
  static constexpr int kTabs = 3;
  static constexpr int kItemColumns = 6;
  static constexpr float kItemLeft = 20;
  static constexpr float kItemStep = 153;
  static constexpr float kItemHeight = 170;
  static constexpr int kFragColumns = 5;
  static constexpr float kFragLeft = 25;
  static constexpr float kFragStep = 184;
  static constexpr float kFragHeight = 250;
  static constexpr float kEndMargin = 30;
  static constexpr float kTopMargin = 10;
  static constexpr int kItemMergeBranch = 5;
  static constexpr const char* kCardMergeRoute = "gamelogic.itemHandler.compositeHeroFragment";
  static constexpr const char* kItemMergeRoute = "gamelogic.itemHandler.compositeItemFragment";

  ZR_SCREEN_CREATE_FUNC(FragmentLayer)
  FragmentLayer();
  ~FragmentLayer() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void addNotificationListener() override;

  void refresh();
  void selectTab(int tab);
  int getCurrentTab() const { return m_tab; }
  const std::vector<int>& getFragmentIds() const { return m_fragIds; }
  // Opens the merge's cost dialog when the fragment can be merged now.
  void tryExchangeItem(int fragmentId);
  void checkTutorial();

  // Fragment orders (strict weak orders; equal fragments keep no order).
  static bool sorterCardFrag(int a, int b);
  static bool sorterItemFrag(int a, int b);

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  GridTableView* getItemTable() const { return m_itemTable; }
  GridTableView* getFragTable() const { return m_fragTable; }
  int getPendingMergeId() const { return m_pendingMergeId; }
  // The item-merge hint's pictures on the tutorial overlay while it shows.
  const std::vector<engine::Node*>& getTeachingArt() const { return m_teaching; }
  bool isMergeInFlight() const;

  void onReturnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onTabTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onHelpTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onMergeConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onReceiveRedraw(engine::Ref* reply);
  void onReceiveBagInfo(engine::Ref* reply);
  void onReceiveMerge(engine::Ref* reply);
  void onReceiveItemCompose(engine::Ref* reply);

 private:
  int itemRows() const;
  int fragRows() const;
  void fillItemCell(engine::TableViewCell* cell, int row, int rows);
  void fillFragCell(engine::TableViewCell* cell, int row, int rows);
  void touchItemCell(engine::TableViewCell* cell, const engine::Vec2& p);
  void touchFragCell(engine::TableViewCell* cell, const engine::Vec2& p);
  void addTutorialUI();
  void removeTutorialUI();

  int m_tab = 0;
  std::vector<int> m_fragIds;
  int m_pendingMergeId = 0;  // the fragment of the cost dialog on show
  int m_sentMergeId = 0;     // the fragment of the merge in flight
  GridTableView* m_itemTable = nullptr;
  GridTableView* m_fragTable = nullptr;
  engine::ui::Widget* m_container = nullptr;
  engine::ui::Button* m_tabButtons[kTabs] = {};
  engine::ui::Widget* m_tabLabels[kTabs] = {};
  float m_tabBaseY = 0;
  engine::ui::Widget* m_badges[2] = {};
  engine::ui::LabelBMFont* m_badgeLabels[2] = {};
  engine::ui::Widget* m_myValue = nullptr;
  std::vector<engine::Node*> m_teaching;
  bool m_branchSent = false;
  std::unique_ptr<SendOnce> m_cardMerge;
  std::unique_ptr<SendOnce> m_itemMerge;
};

// ActivityLevelLayer: the levels of one timed activity (or of the tower's
// current layer) with the way into their battles, the level rush and the
// strength and play-count purchases an attempt may need, which repeat the
// attempt once bought.
#pragma once
#include "app/BaseLayer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "engine/TableView.h"

namespace engine {
class Array;
namespace ui {
class Label;
}
}  // namespace engine
class ActivityLevelCell;
class ActivityLevelDetailData;
class MoneyView;
class StrengthView;

bool sorter_activity_level(const ActivityLevelDetailData* a, const ActivityLevelDetailData* b);

class ActivityLevelLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  enum LastOperation { kOperationNone = 0, kOperationEnter = 1, kOperationRush = 2, kOperationTower = 3 };
  static constexpr int kCellTag = 12345;
  static constexpr int kTowerActivity = 8;
  static constexpr int kTimeoutCode = -9999;

  ZR_SCREEN_CREATE_FUNC(ActivityLevelLayer)
  ActivityLevelLayer();
  ~ActivityLevelLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;
  // The screen runs the base quest check from its tutorial hook.
  void checkIfHasCompleteMainQuest() override {}

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void scrollViewDidScroll(engine::ScrollView* view) override {}
  void scrollViewDidZoom(engine::ScrollView* view) override {}

  void refresh();
  void refreshStrength();
  // The checked way into an entry's battle: the table's touch and the
  // cell background's handler both come here.
  void enterEntry(engine::Ref* entry);
  void tryEnterLevel(ActivityLevelDetailData* level);
  void tryRushLevel(ActivityLevelDetailData* level);
  void tryEnterInfinityLevel(int mapId);
  void continueLastOperation();
  void resetLastOperation() { m_lastOperation = kOperationNone; }
  void checkTutorial(engine::Ref* sender);
  void checkFreewillTutorial();
  // The feature guide's click hint (created on first use; may be null).
  engine::Node* getFreewillHint() const { return m_freewillHint; }
  static constexpr int kFreewillHintZ = 100;
  ActivityLevelCell* getTutorialTarget(int mapId) const;
  void checkIfNeedPlayInfiCompleteAni();
  int getRow(int index) const;

  int getLastOperation() const { return m_lastOperation; }
  engine::Array* getEntries() const { return m_entries; }
  engine::TableView* getTableView() const { return m_table; }

  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onBuyStrengthConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onSeeVipConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onBuyCountConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onUseGemRushConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onReceiveBuyStrengthMsg(engine::Dictionary* reply);
  void onReceiveBuyMapCount(engine::Dictionary* reply);
  void onReceiveLevelRushMsg(engine::Dictionary* reply);

 private:
  // Bag room and strength (offering a purchase that repeats `operation`);
  // false: stop.
  bool checkLimits(int operation, int strength);
  void askForPlayCount(int operation, ActivityLevelDetailData* level);
  void showCostDialog(const std::string& text, int count, SEL_PopUpButton callback);
  // The offset held within the table's bounds.
  static engine::Vec2 clampOffset(engine::TableView* table, engine::Vec2 offset);
  void addActivityLevels(int actId);
  void addTowerLevels();

  int m_lastOperation = kOperationNone;
  bool m_hintShown = false;
  engine::Node* m_freewillHint = nullptr;
  engine::Array* m_entries = nullptr;
  engine::TableView* m_table = nullptr;
  MoneyView* m_gems = nullptr;
  StrengthView* m_strength = nullptr;
  engine::ui::Label* m_combat = nullptr;
};

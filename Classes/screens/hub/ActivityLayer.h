// ActivityLayer: the list of timed activities of one entrance (1 the reward
// levels, 2 the activities, which end with a placeholder for activities to
// come). Open activities come first; a touched open one opens its levels or,
// for the tower, the tower screen; the info mark shows the activity's rules.
#pragma once
#include "app/BaseLayer.h"
#include "engine/TableView.h"

namespace engine {
class Array;
}
class ActivityCell;
class ActivityData;
class MoneyView;
class StrengthView;

bool activity_sorter(const ActivityData* a, const ActivityData* b);

class ActivityLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kCellTag = 1234;
  static constexpr int kTowerActivity = 8;

  ZR_SCREEN_CREATE_FUNC(ActivityLayer)
  ActivityLayer();
  ~ActivityLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;
  // The list runs its own quest check from its tutorial steps.
  void checkIfHasCompleteMainQuest() override {}

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void scrollViewDidScroll(engine::ScrollView* view) override {}
  void scrollViewDidZoom(engine::ScrollView* view) override {}

  void setEntrance(int entrance) { m_entrance = entrance; }
  int getEntrance() const { return m_entrance; }
  void refresh();
  void refreshStrength();
  int getRow(int index) const;
  // The one way into an open activity: its levels, or the tower screen.
  void enterActivity(ActivityData* activity, bool advanceTutorial);
  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  engine::Array* getShownActivities() const { return m_activities; }
  engine::TableView* getTableView() const { return m_table; }

 private:
  int m_entrance = 1;
  engine::Array* m_activities = nullptr;
  engine::TableView* m_table = nullptr;
  MoneyView* m_gems = nullptr;
  StrengthView* m_strength = nullptr;
  bool m_hintShown = false;
};

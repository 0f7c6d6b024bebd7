// TaskLayer: the quest screen. Three tabs (main, daily, random): the first
// two list quests in a table whose cells claim a reward or go to where the
// quest is done; the random tab shows three random quests, the refresh
// button and the day's score bar with its four reward thresholds, which
// fills up with an animation when a random quest is claimed.
#pragma once
#include <vector>

#include "screens/hub/TaskCellTable.h"

namespace engine {
class Array;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
class LoadingBar;
class Widget;
}  // namespace ui
}  // namespace engine
class CommonPopUpView;
class TaskRandomCell;

class TaskLayer : public TaskCellList {
 public:
  static constexpr int kTabMain = 0;
  static constexpr int kTabDaily = 1;
  static constexpr int kTabRandom = 2;
  static constexpr int kCellTag = 1234;
  static constexpr int kRandomOpenLevel = 18;

  ZR_SCREEN_CREATE_FUNC(TaskLayer)
  TaskLayer();
  ~TaskLayer() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;

  virtual int getSelectedTask() const { return m_selectedTask; }
  virtual void setSelectedTask(int index) { m_selectedTask = index; }

  void setType(int tab);
  int getType() const { return m_tab; }
  void refresh();
  void refreshNormalTask();
  void refreshRandomTask();
  // The bar's percent for a score: piecewise linear through (0, 0) and the
  // four thresholds at 24, 49, 73 and 100 percent; 100 above the last.
  static int getRandomQuestScorePercent(int score);
  void checkNewImgTutorial();
  void tryAppstoreRate();
  void showGainQuestRewardPopup();
  void showGoodCardPopupIfNeed();
  void playGetScoreAnimation();
  void greenBarEndAnimation();
  void onBarAnimationFinish();
  void updateBarAnimationPosition();
  void resetBarAnimationParam();
  void refreshNoticeImg();

  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onTagBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onRefreshBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onRefreshConfirm(engine::Node* button, CommonPopUpView* dialog);

  void onReceiveQuestList(engine::Dictionary* reply);
  void onReceiveGainQuestReward(engine::Dictionary* reply) override;
  void onReceiveAppRate(engine::Dictionary* reply);
  void onReceiveSNSShare(engine::Dictionary* reply);
  void onEventQuestComplete(engine::Dictionary* push);
  void onEventVipChange(engine::Ref* object);
  void onReceiveGainGoodPopupClose(engine::Ref* object);
  void onReceiveRandomQuestRefresh(engine::Dictionary* reply);

  engine::Array* getShownQuests() const { return m_quests; }
  engine::TableView* getTableView() const { return m_table; }
  TaskRandomCell* getRandomCell(int i) const { return i >= 0 && i < 3 ? m_randomCells[i] : nullptr; }
  bool isScoreAnimating() const { return m_scoreAnimating; }
  int getBarCurPercent() const { return m_curPercent; }
  int getHighestRewardedScore() const { return m_highestRewarded; }
  // Thresholds (0..3) whose reward dialog was asked for, in order.
  const std::vector<int>& getRewardedThresholds() const { return m_rewardedThresholds; }
  // Card ids still to show before the quest reward, last shown first.
  const std::vector<int>& getPendingGoodCards() const { return m_goodCards; }

 private:
  engine::Array* listedEntries() const override { return m_quests; }
  void loadCell(TaskCell* cell, engine::Ref* entry) override;
  void onCellTouched(TaskCell* cell, int row, engine::Ref* entry, engine::Touch* touch) override;
  void showThresholdReward(int threshold);
  void goToQuest(int row);

  int m_tab = kTabMain;
  int m_selectedTask = 0;
  bool m_barCounting = false;
  bool m_scoreAnimating = false;
  int m_highestRewarded = 0;
  engine::Array* m_quests = nullptr;
  int m_pendingRewardQuest = 0;
  std::vector<int> m_goodCards;
  std::vector<int> m_rewardedThresholds;
  int m_curPercent = 0;
  int m_targetPercent = 0;
  int m_scoreBefore = 0;
  float m_barY = 0;

  engine::TableView* m_table = nullptr;
  engine::ui::Widget* m_tableContainer = nullptr;
  engine::ui::Widget* m_randomPanel = nullptr;
  engine::ui::Button* m_tabs[3] = {nullptr, nullptr, nullptr};
  engine::ui::LabelBMFont* m_tabLabels[3] = {nullptr, nullptr, nullptr};
  engine::ui::ImageView* m_notices[3] = {nullptr, nullptr, nullptr};
  engine::ui::LabelBMFont* m_noticeLabels[3] = {nullptr, nullptr, nullptr};
  engine::ui::Label* m_scoreValue = nullptr;
  engine::ui::LoadingBar* m_bar = nullptr;
  engine::Sprite* m_barTip = nullptr;
  engine::Sprite* m_flyer = nullptr;
  engine::ui::Widget* m_arrowRewards[4] = {nullptr, nullptr, nullptr, nullptr};
  engine::ui::Label* m_arrowNums[4] = {nullptr, nullptr, nullptr, nullptr};
  engine::ui::Label* m_arrowGains[4] = {nullptr, nullptr, nullptr, nullptr};
  engine::ui::Label* m_numTitle = nullptr;
  engine::ui::Label* m_numLabel = nullptr;
  engine::ui::Button* m_refreshBtn = nullptr;
  engine::ui::Widget* m_costTitle = nullptr;
  engine::ui::Label* m_cost = nullptr;
  engine::ui::Widget* m_costImg = nullptr;
  engine::ui::Label* m_freeNum = nullptr;
  engine::ui::Widget* m_questPanel = nullptr;
  engine::ui::Widget* m_finishPanel = nullptr;
  engine::ui::Widget* m_touchProtect = nullptr;
  engine::ui::Widget* m_newImg = nullptr;
  TaskRandomCell* m_randomCells[3] = {nullptr, nullptr, nullptr};
};

// PvpLayer: the ladder screen: the player's rank, today's fights left, the
// cool-down, the defence group, three offered opponents and the four latest
// fights. It starts a fight after its checks (cool-down and fights left,
// each of which can be bought for gems), opens the defence editor, the
// ladder shop, the rules, the ranking and the replay list, and shows the
// result of the fight it returns from.
#pragma once
#include "app/BaseLayer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "screens/cards/SendOnce.h"

namespace engine {
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine
class LadderEnemy;
class LadderRecordView;
class MainCardSetView;
class PvpEnemyView;

class PvpLayer : public BaseLayer {
 public:
  static constexpr int kEnemyCount = 3;
  static constexpr int kRecordRows = 4;
  static constexpr int kTutorialSubStep = 107;
  static constexpr int kClearCdGems = 10;
  static constexpr int kPlayCountGems = 50;

  ZR_SCREEN_CREATE_FUNC(PvpLayer)
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void addNotificationListener() override;

  // The challenge checks; a null opponent starts nothing.
  void tryFightEnemy(LadderEnemy* enemy);
  void refreshMyLadderInfo();
  void refreshTimer();
  void refreshEnemyView();
  void refreshRecord();
  void showLadderBattleResultIfNeed();
  void checkTutorial();

  PvpEnemyView* getEnemyView(int i) const { return i >= 0 && i < kEnemyCount ? m_enemies[i] : nullptr; }
  LadderRecordView* getRecordView(int i) const { return i >= 0 && i < kRecordRows ? m_records[i] : nullptr; }
  MainCardSetView* getDefenseView() const { return m_defense; }

  void onReceiveEnemy(engine::Ref* reply);
  void onReceiveLadderInfo(engine::Ref* reply);
  void onReceiveBuyLadderPlayCount(engine::Ref* reply);
  void onReceiveClearLadderCD(engine::Ref* reply);
  void onReceiveRecords(engine::Ref* reply);
  void onClearCdConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onBuyPlayCountConfirm(engine::Node* button, CommonPopUpView* dialog);

 private:
  void bindButton(const char* name, void (PvpLayer::*handler)(engine::Ref*, engine::ui::TouchEventType));
  void layoutShopButton();
  void startFight();
  void askCost(const char* key, int gems, SEL_PopUpButton callback);
  void onReturnTouched(engine::Ref*, engine::ui::TouchEventType event);
  void onEditTouched(engine::Ref*, engine::ui::TouchEventType event);
  void onMoreReplayTouched(engine::Ref*, engine::ui::TouchEventType event);
  void onRuleTouched(engine::Ref*, engine::ui::TouchEventType event);
  void onRankTouched(engine::Ref*, engine::ui::TouchEventType event);
  void onChangeEnemyTouched(engine::Ref*, engine::ui::TouchEventType event);
  void onShopTouched(engine::Ref*, engine::ui::TouchEventType event);

  MainCardSetView* m_defense = nullptr;
  PvpEnemyView* m_enemies[kEnemyCount] = {nullptr, nullptr, nullptr};
  LadderRecordView* m_records[kRecordRows] = {nullptr, nullptr, nullptr, nullptr};
  engine::ui::Label* m_rankTitle = nullptr;
  engine::ui::Label* m_rankValue = nullptr;
  engine::ui::Label* m_remainValue = nullptr;
  engine::ui::Label* m_timerTitle = nullptr;
  engine::ui::Label* m_timerValue = nullptr;
  SendOnce m_clearCd{"gamelogic.ladderHandler.cleanCD"};
  SendOnce m_buyCount{"gamelogic.ladderHandler.buyPlayCount"};
};

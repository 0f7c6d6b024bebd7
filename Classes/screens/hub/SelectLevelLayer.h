// SelectLevelLayer: the levels of one big map: a strip of pooled level icons,
// the three modes, what the chosen level costs and drops, the big map's star
// rewards, and the way into battle (hire screen, or a story dialogue), the
// level rush and the purchases a start or a rush may need, which repeat the
// operation once bought.
#pragma once
#include <map>
#include <string>

#include "app/BaseLayer.h"
#include "app/dialogs/CommonPopUpView.h"

namespace engine {
class Array;
namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
}  // namespace engine
class LevelIconView;
class MainCardPieceView;
class MainCardView;
class MainItemView;
class ObjView;
class LuckyView;
class MapInfoDat;
class StrengthView;

class SelectLevelLayer : public BaseLayer {
 public:
  enum LastOperation { kOperationNone = 0, kOperationEnter = 1, kOperationRush = 2 };
  static constexpr int kInitialIcons = 16;
  // Icons stand 0.9 of a 180-point slot apart.
  static constexpr float kIconSpacing = 0.9f * 180;
  static constexpr int kTimeoutCode = -9999;
  static constexpr int kStartAniTag = 485;
  static constexpr int kStarTiers = 3;
  static constexpr int kLootSlots = 4;

  ZR_SCREEN_CREATE_FUNC(SelectLevelLayer)
  ~SelectLevelLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;

  void refresh();
  // The start button's looping animation, on its picture (tag kStartAniTag).
  void activityUIAnimation();
  void refreshLevelInfo();
  void refreshRewardStar();
  void setRewardStatus(int tier, bool collected);
  bool bCanGetStarReward(int tier) const;
  void jumpToCurrentLevel();
  void selectLevel(int level);
  void tryEnterLevel();
  void tryRushLevel();
  void continueLastOperation();
  void resetLastOperation() { m_lastOperation = kOperationNone; }
  void startStoryMode();
  void tryEnterTutorialBattle();
  void showStarRewardPopup();
  // First-clear loot of the last passed challenge and normal maps.
  void checkIsNeedToShowChallengeLoot();
  void checkIsNeedToShowNormalFirstPassLoot();
  void showGoodCardPopup();
  // The pass-level share of the current big map, all its stars gained.
  void onShowShareView();
  void showVideo();
  void checkTutorial(engine::Ref* sender);
  void checkFreewillTutorial();
  // The feature guide's click hint (created on first use; may be null).
  engine::Node* getFreewillHint() const { return m_freewillHint; }
  void resetLockDesc();
  void resizeCache();
  float iconWidth() const;

  int getLastOperation() const { return m_lastOperation; }
  int getStoryIndex() const { return m_storyIndex; }
  int getClaimableTier() const { return m_claimableTier; }
  float getSavedOffset() const { return m_savedOffset; }
  engine::Array* getIconCache() const { return m_icons; }
  LevelIconView* getIcon(int index) const;
  engine::ui::ScrollView* getStrip() const { return m_strip; }
  // The loot preview's views of a slot, made on first use (null for a slot
  // outside 0..3 or a layout without its container).
  MainCardView* getLootCardView(int slot);
  MainItemView* getLootItemView(int slot);
  MainCardPieceView* getLootCardPieceView(int slot);
  ObjView* getStarRewardIcon(int tier) const { return tier >= 0 && tier < kStarTiers ? m_tierIcons[tier] : nullptr; }

  void onExitBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onModeBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onStartBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onRushBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReplayBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onRewardTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onBuyStrengthConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onSeeVipConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onBuyMapCountConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onUseLuckyConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onUseLuckyRushConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onUseGemRushConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onReceiveBuyStrengthMsg(engine::Dictionary* reply);
  void onReceiveBuyMapCount(engine::Dictionary* reply);
  void onReceiveLevelRush(engine::Dictionary* reply);
  void onReceiveStartBattle(engine::Dictionary* reply);
  void onReceiveTutorialComplete(engine::Dictionary* reply);

 private:
  // The shared checks of a start and a rush: open level, bag room, enough
  // stamina (offering a purchase that repeats `operation`); false: stop.
  bool checkCommonLimits(int operation);
  void askForPlayCount(int operation, MapInfoDat* row);
  void requestRush();
  void showCostDialog(const std::string& text, int objId, int count, SEL_PopUpButton callback);
  void refreshLoot(int mode, MapInfoDat* row);
  void refreshLimit(MapInfoDat* row);
  // One loot slot showing an object (count 0: no count label).
  void showLoot(int slot, int objId, int count);
  void hideLoot(int slot);
  // A loot view added to the slot's container, over its button, under its name.
  void placeLootView(int slot, engine::ui::Widget* view);
  engine::ui::Widget* w(const std::string& name) const { return getWidgetByName(name); }
  engine::ui::Label* label(const std::string& name) const;

  int m_lastOperation = kOperationNone;
  int m_storyIndex = 0;
  int m_claimableTier = -1;
  float m_savedOffset = 0;
  engine::Array* m_icons = nullptr;
  engine::ui::ScrollView* m_strip = nullptr;
  StrengthView* m_strength = nullptr;
  LuckyView* m_lucky = nullptr;
  engine::ui::Button* m_returnBtn = nullptr;
  engine::ui::Button* m_startBtn = nullptr;
  engine::ui::Button* m_rushBtn = nullptr;
  engine::ui::Button* m_modeBtns[3] = {};
  engine::Node* m_freewillHint = nullptr;
  ObjView* m_tierIcons[kStarTiers] = {};
  MainCardView* m_lootCards[kLootSlots] = {};
  MainItemView* m_lootItems[kLootSlots] = {};
  MainCardPieceView* m_lootPieces[kLootSlots] = {};
};

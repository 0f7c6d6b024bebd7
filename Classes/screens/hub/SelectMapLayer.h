// SelectMapLayer: the world map: one flag per big map on a wide scrolling
// picture, the stars gained over those open, the map-star gift, the stamina
// and lucky meters, and the tutorial arrows of the campaign road.
#pragma once
#include <map>
#include <string>

#include "app/BaseLayer.h"

namespace engine {
namespace ui {
class Button;
class Label;
class ScrollView;
}  // namespace ui
}  // namespace engine
namespace zr::animation {
class ZRCharaInst;
}
class LuckyView;
class MapFlagView;
class StrengthView;

class SelectMapLayer : public BaseLayer {
 public:
  static constexpr int kFlagCount = 13;
  static constexpr float kNoOffset = 9999;
  static constexpr float kInnerWidth = 1900;
  static constexpr float kInnerHeight = 640;

  ZR_SCREEN_CREATE_FUNC(SelectMapLayer)
  ~SelectMapLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;
  // Quest pop-ups wait for the tutorial check (see checkTutorial).
  void checkIfHasCompleteMainQuest() override {}

  void refresh();
  void refreshMapStarGift();
  void jumpToCorrectOffset(int index);
  void activateUIAnimation(int index);
  void activateOpenAnimationDelay(float delay, int index);
  void activateOpenAnimation(int index);
  static engine::Vec2 getFlagPos(int index);
  void checkTutorial(engine::Ref* sender);
  void checkIsNeedToShowNormalFirstPassLoot();

  MapFlagView* getFlag(int index) const { return index >= 0 && index < kFlagCount ? m_flags[index] : nullptr; }
  engine::ui::ScrollView* getScrollView() const { return m_scroll; }
  engine::ui::Button* getRewardButton() const { return m_rewardBtn; }
  int getAnimatedFlag() const { return m_animatedFlag; }
  zr::animation::ZRCharaInst* getFlagAnimation() const { return m_flagAni; }
  zr::animation::ZRCharaInst* getOpenAnimation() const { return m_openAni; }
  zr::animation::ZRCharaInst* getRewardAnimation() const { return m_rewardAni; }
  // The feature guide's click hint (created on first use; may be null).
  engine::Node* getFreewillHint() const { return m_freewillHint; }
  int getOpenedFlag() const { return m_openedFlag; }
  float getSavedOffset() const { return m_savedOffset; }
  const std::map<int, int>& getGiftRewards() const { return m_giftRewards; }

  void onExitBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onGetRewardTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveGainDailyGiftMsg(engine::Dictionary* reply);

 private:
  void addAmbientAnimations();  // SelectMapLayerAnimations.cpp
  void addRewardAnimation();    // SelectMapLayerAnimations.cpp
  void setRewardButtonOn(bool on);

  MapFlagView* m_flags[kFlagCount] = {};
  engine::ui::ScrollView* m_scroll = nullptr;
  engine::ui::Button* m_returnBtn = nullptr;
  engine::ui::Button* m_rewardBtn = nullptr;
  engine::ui::Label* m_star1 = nullptr;
  engine::ui::Label* m_star2 = nullptr;
  engine::ui::Widget* m_starImg = nullptr;
  StrengthView* m_strength = nullptr;
  LuckyView* m_lucky = nullptr;
  float m_savedOffset = kNoOffset;
  bool m_hintShown = false;
  bool m_mapInfoAskedAgain = false;  // a big-map reply without its list was asked again
  // The flag carrying the "this is where you are" mark, and the one whose
  // opening was last played (-1: none), with their retained animations.
  int m_animatedFlag = -1;
  int m_openedFlag = -1;
  zr::animation::ZRCharaInst* m_flagAni = nullptr;
  zr::animation::ZRCharaInst* m_openAni = nullptr;
  zr::animation::ZRCharaInst* m_rewardAni = nullptr;  // owned by the gift button
  engine::Node* m_freewillHint = nullptr;
  std::map<int, int> m_giftRewards;
  std::string m_giftName;
  std::string m_giftDesc;
};

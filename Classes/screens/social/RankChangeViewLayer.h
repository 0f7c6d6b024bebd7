// RankChangeViewLayer: the screen that tells the player he has passed a
// close friend: both players' cards (head, name, level, best combat value,
// rank) swap places with an animation, and a button leads to sharing it.
#pragma once
#include "app/BaseLayer.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
namespace zr {
namespace animation {
class ZRCharaInst;
}
}  // namespace zr
class FriendData;

class RankChangeViewLayer : public BaseLayer {
 public:
  static constexpr int kTouchPriority = -72;
  static constexpr float kRise = 50;

  ZR_SCREEN_CREATE_FUNC(RankChangeViewLayer)
  ~RankChangeViewLayer() override;
  bool init() override;
  void onEnter() override;

  // Kept (retained) while shown, so a friend list refreshed meanwhile does
  // not take the record from under the screen. Null: nothing.
  void loadData(FriendData* friendData);
  void playAnimation();
  FriendData* getFriend() const { return m_friend; }
  // The glow looping behind the player's panel and the shine over his name.
  zr::animation::ZRCharaInst* getLoopAnimation() const { return m_loopAni; }
  zr::animation::ZRCharaInst* getNameShine() const { return m_nameShine; }

  void onNextTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onShareTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  struct Side {
    engine::ui::ImageView* head = nullptr;
    engine::ui::Label* name = nullptr;
    engine::ui::Label* level = nullptr;
    engine::ui::Label* combat = nullptr;
    engine::ui::Label* rank = nullptr;
  };
  bool bindSide(Side& side, const char* prefix);
  void onRiseEnded();

  FriendData* m_friend = nullptr;  // retained
  engine::ui::Widget* m_myPanel = nullptr;
  engine::ui::Widget* m_friendPanel = nullptr;
  engine::ui::Widget* m_lightPanel = nullptr;
  engine::ui::ImageView* m_rankUp = nullptr;
  Side m_mine;
  Side m_theirs;
  float m_myY = 0;
  float m_friendY = 0;
  float m_lightY = 0;
  zr::animation::ZRCharaInst* m_loopAni = nullptr;
  zr::animation::ZRCharaInst* m_nameShine = nullptr;
};

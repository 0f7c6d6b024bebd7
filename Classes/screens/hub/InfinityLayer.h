// InfinityLayer: the endless tower's overview: the record holder and its
// reward, the player's best rank, current floor and resets left today, the
// ten progress pips of the current layer, the promotion to the next layer
// with its reward, and the ways to the ranking, the tower shop and the
// tower's levels.
#pragma once
#include "animation/ZRCharaInstObserver.h"
#include "app/BaseLayer.h"

namespace engine {
namespace ui {
class Button;
class Label;
class Widget;
}  // namespace ui
}  // namespace engine
class CommonPopUpView;
class ObjView;

class InfinityLayer : public BaseLayer, public zr::animation::ZRCharaInstObserver {
 public:
  static constexpr int kPips = 10;
  static constexpr int kPromoteAniTag = 585683800;
  static constexpr const char* kPromoteTouchProtect = "info_promote_ani_touch_protect";

  ZR_SCREEN_CREATE_FUNC(InfinityLayer)
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void addNotificationListener() override;
  void registerTouchProtects() override;

  void refresh();
  void refreshTopRanks();
  void playPromoteAnimation();
  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String* event, zr::animation::ZRCharaInst* instance) override {}

  void onExitTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onRankTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onResetTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onShopTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onFightTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onPromoteTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onResetConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onPromoteConfirm(engine::Node* button, CommonPopUpView* dialog);

  // Lit pips: the levels passed, one more when the layer is finished, never
  // more than there are pips.
  static int progressCount(int passed, bool finished);
  bool isPromoteActive() const { return m_promoteActive; }
  int getLitPips() const { return m_lit; }

 private:
  void showConfirm(const char* key, void (InfinityLayer::*confirm)(engine::Node*, CommonPopUpView*));

  engine::ui::Widget* m_pips[kPips] = {};
  ObjView* m_recordIcon = nullptr;
  ObjView* m_promoteIcon = nullptr;
  engine::Node* m_promoteAni[3] = {nullptr, nullptr, nullptr};
  bool m_promoteActive = false;
  int m_lit = 0;
};

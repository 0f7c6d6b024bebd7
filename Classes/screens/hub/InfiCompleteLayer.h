// InfiCompleteLayer: the celebration of a completed tower layer, laid over
// the activity level screen; once its animation has ended a touch leads to
// the tower screen.
#pragma once
#include "animation/ZRCharaInstObserver.h"
#include "app/BaseLayer.h"

namespace engine {
class Sprite;
}

class InfiCompleteLayer : public BaseLayer, public zr::animation::ZRCharaInstObserver {
 public:
  ZR_SCREEN_CREATE_FUNC(InfiCompleteLayer)
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String* event, zr::animation::ZRCharaInst* instance) override {}
  void onBgTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  bool isDone() const { return m_done; }

 private:
  bool m_done = false;
  engine::Sprite* m_spin = nullptr;
  engine::Node* m_ani = nullptr;
};

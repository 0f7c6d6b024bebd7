// SignView: one day's tile of the monthly sign-in grid: the day's reward
// icon and count, the VIP-double mark, and the signed mask. Signing plays
// a check stamp and shows the day's reward (doubled for a VIP level that
// qualifies) in the reward dialog.
#pragma once
#include "animation/ZRCharaInstObserver.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class ObjView;
class SignInDat;

class SignView : public engine::ui::Widget, public zr::animation::ZRCharaInstObserver {
 public:
  static constexpr const char* kLayoutFile = "UI/SignSingleView.json";
  static constexpr const char* kCheckFile = "animation/ui_main.chr";
  static constexpr const char* kCheckAnimation = "ui_check";
  // The object frame is larger than the tile's plate.
  static constexpr float kIconScale = 0.75f;

  static SignView* create();
  bool init() override;

  void load(SignInDat* row);
  void setIsSigned(bool isSigned);
  void playAnimation();
  void onBgTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String* event, zr::animation::ZRCharaInst* instance) override {}

  SignInDat* getRow() const { return m_row; }
  bool isSigned() const;
  ObjView* getIcon() const { return m_icon; }

 private:
  void showReward();

  SignInDat* m_row = nullptr;  // a table row, not owned
  ObjView* m_icon = nullptr;
  engine::ui::Widget* m_bg = nullptr;
  engine::ui::Widget* m_mask = nullptr;
  engine::ui::Widget* m_selected = nullptr;
  engine::ui::Label* m_num = nullptr;
  engine::ui::Widget* m_double = nullptr;
  engine::ui::ImageView* m_doubleValue = nullptr;
};

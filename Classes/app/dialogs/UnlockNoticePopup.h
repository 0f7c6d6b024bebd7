// UnlockNoticePopup: announces a newly unlocked game feature (its title and
// masked picture). A tap, once the dialog is touch-ready, closes it and
// announces the next queued feature of the game data's unlock list, taken
// from the end, so queued unlocks are shown one by one.
#pragma once
#include <string>

#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

class UnlockNoticePopup : public PopUpAnimationLayer {
 public:
  static constexpr float kTouchReadyDelay = 0.6f;
  static constexpr const char* kMaskFile = "UI/popup_960/unlocksystem_mask.png";
  static constexpr const char* kRankUpAnimation = "ui_rankup_a";

  ZR_POPUP_CREATE_FUNC(UnlockNoticePopup, "UnlockNoticePopup")

  bool initWithFile(const char* stem) override;
  void onPopUpDidHide() override;
  void onEnter() override;
  void onExit() override;
  void load(int systemId);
  // The feature animation's end makes the notice touch-ready at once.
  void actionOnAnimationEnd(const std::string& animation);
  void onPanelTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  bool isTouchReady() const { return m_touchReady; }
  int getSystemId() const { return m_systemId; }
  engine::ui::Label* getTitleLabel() const { return m_title; }

  // Pops ids from the end of the unlock list up to the first with a feature
  // row (ids without one are dropped, so they block no later notice);
  // -1 when none is left.
  static int takeNextUnlockId();

 private:
  engine::ui::Label* m_title = nullptr;
  engine::ui::ImageView* m_image = nullptr;
  bool m_touchReady = false;
  int m_systemId = -1;
};

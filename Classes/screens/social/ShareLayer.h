// ShareLayer: the general share screen laid over the screen it was opened
// from: the player's messenger head and nick, and two buttons that share a
// screenshot to a messenger chat or to the messenger's feed.
#pragma once
#include "app/BaseLayer.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

class ShareLayer : public BaseLayer {
 public:
  static constexpr int kTouchPriority = -72;

  ZR_SCREEN_CREATE_FUNC(ShareLayer)
  bool init() override;
  void onEnter() override;

  // Hides what the picture must not show, shares, shows it again.
  void tryShare(int scene);
  int getPlatform() const { return m_platform; }

  void onReturnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onShareToFriendTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onShareToOthersTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  int m_platform = 0;
  engine::ui::ImageView* m_headFrame = nullptr;
  engine::ui::Label* m_headPlayer = nullptr;
  engine::ui::Button* m_return = nullptr;
  engine::ui::Button* m_toFriend = nullptr;
  engine::ui::Button* m_toOthers = nullptr;
  engine::ui::ImageView* m_friendImg = nullptr;
  engine::ui::ImageView* m_otherImg = nullptr;
  engine::ui::Label* m_otherLabel = nullptr;
  engine::ui::Widget* m_maskDown = nullptr;
};

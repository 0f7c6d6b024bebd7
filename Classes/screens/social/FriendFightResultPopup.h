// FriendFightResultPopup: the result of a close-friend challenge, shown on
// the friends screen when the player comes back from the fight: won or
// lost, the friend fought, the money taken (as it stood when the challenge
// was made) and, after a win, an offer to tell the friend.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Label;
}
}  // namespace engine
class FriendBattleData;
class FriendData;
class MaskSprite;

class FriendFightResultPopup : public PopUpAnimationLayer {
 public:
  ZR_POPUP_CREATE_FUNC(FriendFightResultPopup, "FriendFightResultPopup")
  ~FriendFightResultPopup() override;
  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void onPopUpDidHide() override;

  // Nothing unless both are given.
  void loadFriend(FriendData* friendData, FriendBattleData* battle);
  FriendData* getFriend() const { return m_friend; }

  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  engine::ui::Label* label(const char* name) const;

  FriendData* m_friend = nullptr;
  MaskSprite* m_head = nullptr;
};

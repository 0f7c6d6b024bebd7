// PlayerInfoLayer: the player's profile: nickname and round captain head,
// level, experience toward the next level, leadership, VIP level, game
// server and invite code, with the rename, VIP page, music and sound
// switches and the logout back to the login screen.
#pragma once
#include "app/BaseLayer.h"

class MaskSprite;

class PlayerInfoLayer : public BaseLayer {
 public:
  static constexpr const char* kHeadMask = "UI/friend_960/friend_touxiangdi_mask.png";
  // A sound switch's side: lit while chosen, grey otherwise.
  static constexpr const char* kSwitchLit = "UI/playerinfo_960/switch_on.png";
  static constexpr const char* kSwitchDim = "UI/playerinfo_960/switch_off.png";

  ZR_SCREEN_CREATE_FUNC(PlayerInfoLayer)
  bool init() override;
  void onEnter() override;
  void addNotificationListener() override;

  // 1: the binding form opens over the screen on entry.
  void setType(int type) { m_type = type; }
  int getType() const { return m_type; }

  void refreshPlayerInfo();
  void refreshSetting();
  void refreshHead();
  MaskSprite* getHead() const { return m_head; }

  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType type);
  void onChangeNicknameTouched(engine::Ref* sender, engine::ui::TouchEventType type);
  void onVipTouched(engine::Ref* sender, engine::ui::TouchEventType type);
  void onSettingChanged(engine::Ref* sender, engine::ui::TouchEventType type);
  void onExitGame(engine::Ref* sender, engine::ui::TouchEventType type);
  void onCodeTouched(engine::Ref* sender, engine::ui::TouchEventType type);

 private:
  void onReceiveChangeNickname(engine::Ref* reply);
  void onReceiveInviteCode(engine::Ref* reply);
  void setText(const char* name, const std::string& text);

  int m_type = 0;
  MaskSprite* m_head = nullptr;
};

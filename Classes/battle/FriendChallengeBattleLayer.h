// FriendChallengeBattleLayer: the ladder battle screen against a close
// friend's defence formation, with the friend's picture and a line of text
// beside the formation; it returns to the friend screen and has no tutorial
// and no record.
#pragma once
#include "battle/PvpBattleLayer.h"

class FriendBattleDialog;

class FriendChallengeBattleLayer : public PvpBattleLayer {
 public:
  ZR_SCREEN_CREATE_FUNC(FriendChallengeBattleLayer)

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;
  void onStartBtnTouched(engine::Ref* sender, engine::ui::TouchEventType phase) override;
  int getNextGameState() const override;
  void prepareStartBattle() override;
  void checkTutorial(engine::Ref*) override {}

  void onReceiveChallengeCloseFriend(engine::Ref* object);
  FriendBattleDialog* getFriendDialog() const { return m_friendDialog; }

 private:
  FriendBattleDialog* m_friendDialog = nullptr;
};

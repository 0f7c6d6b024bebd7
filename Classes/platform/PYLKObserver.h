// PYLKObserver: the game's platform observer of the publisher SDK. Login
// results go to the SDK manager, share results become notifications, a
// wake-up asking to choose an account opens the Java account dialog, and
// profiles are stored. Runs on the SDK's threads; the game hears of it only
// through the cross-thread notification queue.
#pragma once
#include "platform/KXPlatformObserver.h"

class PYLKObserver : public KXPlatformObserver {
 public:
  // The wake-up flag that asks the player to choose between two accounts.
  static constexpr int kWakeupChooseAccount = 3003;

  void OnLoginNotify(loginRet_& loginRet) override;
  void OnShareNotify(ShareRet& shareRet) override;
  void OnWakeupNotify(WakeupRet& wakeupRet) override;
  void OnRelationNotify(RelationRet& relationRet) override;
  void OnLocationNotify(RelationRet&) override {}
  void OnFeedbackNotify(int, std::string) override {}
  std::string OnCrashExtMessageNotify() override { return ""; }
};

// The process-wide instance registered at library load.
extern PYLKObserver gObserver;

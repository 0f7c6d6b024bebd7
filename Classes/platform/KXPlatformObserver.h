// KXPlatformObserver: what the publisher SDK reports about logins, shares,
// wake-ups, profiles, nearby people, feedback and crash reports. Called on
// the SDK's threads.
#pragma once
#include <string>

#include "platform/KXPlatformTypes.h"

class KXPlatformObserver {
 public:
  virtual void OnLoginNotify(loginRet_& loginRet) = 0;
  virtual void OnShareNotify(ShareRet& shareRet) = 0;
  virtual void OnWakeupNotify(WakeupRet& wakeupRet) = 0;
  virtual void OnRelationNotify(RelationRet& relationRet) = 0;
  virtual void OnLocationNotify(RelationRet& relationRet) = 0;
  virtual void OnFeedbackNotify(int flag, std::string desc) = 0;
  virtual std::string OnCrashExtMessageNotify() = 0;
  virtual ~KXPlatformObserver() = default;
};

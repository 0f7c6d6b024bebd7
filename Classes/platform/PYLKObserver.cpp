/*
 * Carries the SDK's answers into the game. For a login it sorts the tokens by platform, stores the
 * result in PYLKManager, asks for the profiles and only then posts the notifications, so that
 * listeners find the new state in place. Share results are only announced, and profiles go
 * straight to the manager.
 */
#include "platform/PYLKObserver.h"

#include "app/util/AsyncNotificationCenter.h"
#include "platform/AppUtilJni.h"
#include "platform/PYLKManager.h"

PYLKObserver gObserver;

namespace {
// Flags the SDK gives a successful login (2005: logged in from the stored
// record).
bool isLoginSuccess(int flag) { return flag == 0 || flag == 2005; }
}  // namespace

void PYLKObserver::OnLoginNotify(loginRet_& ret) {
  PYLKManager* manager = PYLKManager::getInstance();
  // Read before setLoginResult overwrites it, to notice a change of account.
  std::string before = manager->getOpenId();
  bool success = isLoginSuccess(ret.flag);
  std::string access, pay, refresh;
  if (success) {
    for (const TokenRet& token : ret.token) {
      if (ret.platform == ePlatform_Pemba) {
        // Pemba's type 3 token serves as both access and pay token; Lumo has one for each and sets
        // no refresh token.
        if (token.type == 3) access = pay = token.value;
        if (token.type == 5) refresh = token.value;
      } else if (ret.platform == ePlatform_Lumo) {
        if (token.type == 1) access = token.value;
        if (token.type == 2) pay = token.value;
      }
    }
  }
  manager->setLoginResult(success, ret.open_id, access, pay, refresh, ret.platform);
  bool loggedIn = success && manager->isLogin();
  if (loggedIn) {
    manager->requestMyInfo();
    manager->requestFriendsInfo();
  }
  AsyncNotificationCenter* queue = AsyncNotificationCenter::getInstance();
  // Posted after a failed login too. A first login as "A" posts both notifications, a repeated
  // login as "A" only this one.
  queue->postNotification(PYLKManager::kLoginFinish);
  if (loggedIn && ret.open_id != before) queue->postNotification(PYLKManager::kSwitchUser);
}

void PYLKObserver::OnShareNotify(ShareRet& ret) {
  AsyncNotificationCenter::getInstance()->postNotification(ret.flag == 0 ? PYLKManager::kShareSuccess
                                                                         : PYLKManager::kShareFail);
}

void PYLKObserver::OnWakeupNotify(WakeupRet& ret) {
  if (ret.flag == kWakeupChooseAccount) showPYLKSelectAccountDialogJNI();
}

void PYLKObserver::OnRelationNotify(RelationRet& ret) { PYLKManager::getInstance()->addPersonInfos(ret.persons); }

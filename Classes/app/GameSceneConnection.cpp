// The game scene's side of the world outside the device: server errors as
// alerts, toasts or native toasts; the reconnect watchdog with its reconnect
// and disconnect dialogs, re-entry through connector and logic server and
// the resend of what failed; the kick; the publisher SDK's notices.
#include <string>

#include "app/GameScene.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/ReconnectPopup.h"
#include "app/util/LocalizationUtil.h"
#include "battle/rules/BattleDrawCardData.h"
#include "screens/shop/SecretShopLayer.h"
#include "data/model/GameData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/ui/TouchGroup.h"
#include "network/AccountUtil.h"
#include "network/NetManager.h"
#include "network/ZRNetMsg.h"
#include "platform/NativeUIManager.h"
#include "platform/PYLKManager.h"

using namespace engine;

namespace {

// errorText relies on a key without an entry coming back as the key itself.
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// A null dictionary, a missing key and a value that is not a String all give "", so callers cannot
// tell an absent field from an empty one.
std::string textOf(Dictionary* dict, const char* key) {
  auto* text = dict ? dynamic_cast<String*>(dict->objectForKey(std::string(key))) : nullptr;
  return text ? text->getString() : std::string();
}

// The integer a "code" text holds; false without one.
bool codeOf(Dictionary* response, int& code) {
  std::string text = textOf(response, "code");
  if (text.empty()) return false;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "4002" gives 4002, while "4002x" is refused because end stops
  // at the x. On refusal code keeps the caller's value, so it may be used only after a true
  // result.
  if (!end || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
  code = static_cast<int>(value);
  return true;
}

constexpr int kShareTypeInvite = 0;
constexpr int kShareTypePhoto = 2;

// The localised "MSGCODE<code>", else the server's own message, else the key.
std::string errorText(int code, const std::string& codeMsg) {
  std::string key = "MSGCODE" + std::to_string(code);
  std::string text = loc(key.c_str());
  if (text == key && !codeMsg.empty()) return codeMsg;
  return text;
}


}  // namespace

void GameScene::addConnectionObservers() {
  NotificationCenter* c = NotificationCenter::getInstance();
  // The cast turns a posted object of another type, or none at all, into null, so the Dictionary
  // handlers must accept null. Both wrappers capture the bare scene pointer and are valid only
  // while the scene lives.
  auto dict = [this](void (GameScene::*handler)(Dictionary*)) {
    return [this, handler](Ref* o) { (this->*handler)(dynamic_cast<Dictionary*>(o)); };
  };
  auto obj = [this](void (GameScene::*handler)(Ref*)) { return [this, handler](Ref* o) { (this->*handler)(o); }; };
  c->addObserver(this, dict(&GameScene::onReceiveMsgError), "notify_msgerror");
  c->addObserver(this, dict(&GameScene::onReceiveEnterConnector), "connector.entryHandler.entry");
  c->addObserver(this, dict(&GameScene::onReceiveEnterConnector), "connector.entryHandler.LumoEntry");
  c->addObserver(this, dict(&GameScene::onReceiveKick), "onKick");
  c->addObserver(this, dict(&GameScene::onReceiveEnterLogicSever), "gamelogic.enterHandler.enterServer");
  c->addObserver(this, dict(&GameScene::onReceiveReconnectSuccess), "notify_connector_reconnect_success");
  c->addObserver(this, dict(&GameScene::onReceiveReconnectFail), "notify_connector_reconnect_fail");
  c->addObserver(this, dict(&GameScene::onReceivePYLKLoginFinish), "pylk_notify_loginfinish");
  c->addObserver(this, obj(&GameScene::onPYLKShareFail), "notify_pylk_share_fail");
  c->addObserver(this, obj(&GameScene::onPYLKShareSuccess), "notify_pylk_share_success");
  c->addObserver(this, obj(&GameScene::onPYLKSwitchUser), "pylk_notify_switch_user");
  c->addObserver(this, dict(&GameScene::onPYLKPurchuseSuccess), "pylk_notify_purchase_success");
  c->addObserver(this, dict(&GameScene::onPYLKPurchuseFail), "pylk_notify_purchase_fail");
  c->addObserver(this, dict(&GameScene::onPYLKPurchuseNeedLogin), "pylk_notify_purchase_need_login");
  c->addObserver(this, obj(&GameScene::onPYLKPurchaseStart), "pylk_notify_purchase_start");
  c->addObserver(this, obj(&GameScene::onPYLKPurchaseFinish), "pylk_notify_purchase_finish");
}

// ---------------------------------------------------------------------------
// Server errors

void GameScene::onReceiveMsgError(Dictionary* info) {
  // The notice carries the route beside the reply; without a reply dictionary there is nothing to
  // report.
  auto* response = info ? dynamic_cast<Dictionary*>(info->objectForKey(std::string("response"))) : nullptr;
  if (!response) return;
  std::string route = textOf(info, "route");
  std::string codeMsg = textOf(response, "codeMsg");
  int code = 0;
  bool hasCode = codeOf(response, code);
  // A low code without server text is dropped silently: 500 with "" ends here, while 500 with a
  // message goes on and ends up as an alert.
  if (hasCode && code < 1000 && codeMsg.empty()) return;

  std::string text;
  // Chat errors return before the switch below, so even a 4002 from a chat route gives a native
  // toast and never the gem dialog.
  if (route == "gamelogic.chatHandler.globalChat" || route == "gamelogic.chatHandler.privateChat") {
    text = hasCode ? errorText(code, codeMsg) : codeMsg;
    if (!text.empty()) NativeUIManager::getInstance()->showNativeMsg(text);
    return;
  }
  if (hasCode) {
    switch (code) {
      case 4002:
        showGemNotEnoughPopUp();
        return;
      case 5004:
        // The item shop comes back to the shop type it showed.
        if (auto* shop = dynamic_cast<SecretShopLayer*>(m_curLayer); shop && m_currentState == kGameStateSecretShop) {
          showCardBagFullPopUp(m_currentState, shop->getType());
        } else {
          showCardBagFullPopUp(m_currentState, 0);
        }
        return;
      case 6001:
        showFriendIsFull();
        return;
      case 8001:
        return;
      default:
        // On the helper screen every code without a case of its own is silent. A reply without a
        // code does not pass through here and still shows its text.
        if (m_currentState == kGameStateHelper) return;
        text = errorText(code, codeMsg);
        break;
    }
  } else {
    text = codeMsg;
  }
  if (text.empty()) return;
  // Codes below 2000 must be confirmed in an alert; higher ones and replies without a code only
  // pass by as a toast. So 1500 gives an alert and 2500 a toast.
  if (hasCode && code < 2000) {
    CommonPopUpView* alert = CommonPopUpView::create();
    if (!alert) return;
    alert->setup(text.c_str(), nullptr, kAlertModeOk, nullptr, nullptr, true);
    alert->showInParent(m_topPopUpLayer, 0);
  } else {
    showMsg(text);
  }
}

// ---------------------------------------------------------------------------
// Reconnect watchdog

// One hold per running reconnect (or purchase), read from the shield itself so
// a shield cleared elsewhere (a kick, the login screen) is not held twice.
void GameScene::setReconnectShield(bool on) {
  // When the hold is already as wanted, the timer is left alone too, so a second call with true
  // does not extend the timeout.
  if (on == (touchProtectionCount(kReconnectTouchProtect) > 0)) return;
  m_reconnectShieldOn = on;
  m_reconnectShieldTime = 0;
  if (on) {
    // The touch block and the busy icon are held separately under the same key, so both have to be
    // taken and released together.
    enableTouchProtection(kReconnectTouchProtect);
    showProcessIcon(kReconnectTouchProtect);
  } else {
    disableTouchProtection(kReconnectTouchProtect);
    hideProcessIcon(kReconnectTouchProtect);
  }
}

// Works like setReconnectShield but under its own key and timer, so a purchase and a reconnect can
// hold the shield at the same time and end independently.
void GameScene::setPurchaseShield(bool on) {
  if (on == (touchProtectionCount(kPurchaseProtect) > 0)) return;
  m_purchaseShieldOn = on;
  m_purchaseShieldTime = 0;
  if (on) {
    enableTouchProtection(kPurchaseProtect);
    showProcessIcon(kPurchaseProtect);
  } else {
    disableTouchProtection(kPurchaseProtect);
    hideProcessIcon(kPurchaseProtect);
  }
}

// Takes the time since the last call and ends holds whose closing event never came. The flags are
// first matched with the real holds, so a shield cleared elsewhere stops its timer and cannot
// report a failure later.
void GameScene::updateShieldTimeouts(float dt) {
  m_reconnectShieldOn = m_reconnectShieldOn && touchProtectionCount(kReconnectTouchProtect) > 0;
  m_purchaseShieldOn = m_purchaseShieldOn && touchProtectionCount(kPurchaseProtect) > 0;
  // The timer advances only while the flag is set, because && skips the addition otherwise. The
  // failure handler releases the shield and with it the flag, so one hold times out once.
  if (m_reconnectShieldOn && (m_reconnectShieldTime += dt) > kReconnectShieldTimeout) {
    // No answer to the reconnect: treat it as failed (the connection is
    // closed) rather than keep the screen frozen.
    onReceiveReconnectFail(nullptr);
  }
  // Running out here only lifts the shield; no dialog is shown and the purchase is not reported as
  // failed.
  if (m_purchaseShieldOn && (m_purchaseShieldTime += dt) > kPurchaseShieldTimeout) setPurchaseShield(false);
}

// The watchdog's check. It acts only when in the game, with the socket down, no reconnect under
// way and at least one failed message waiting, so a lost connection that has failed no request
// goes unmentioned.
void GameScene::updateDisconnect() {
  if (!isInGame()) return;
  NetManager* net = NetManager::getInstance();
  if (!net->isSocketDisconnect() || net->isReconnecting()) return;
  Array* failed = net->getFailedMsgs();
  if (!failed || failed->empty()) return;
  // One stage at a time: a dialog on show or a running reconnect already owns the next step, and
  // going on would stack a second one on it.
  if (m_disconnectShown || m_reconnectPopupShown || m_reconnecting) return;
  // A refusal leads to a dialog: the final one once the count is past kMaxReconnects, otherwise
  // the one offering another try.
  if (!net->checkReconnect()) {
    if (net->reconnectCount > NetManager::kMaxReconnects) {
      showDisconnectPopUp(nullptr);
    } else {
      showReconnectPopUp();
    }
    return;
  }
  // Stays set through the connector and logic server replies, whose handlers use it to tell a
  // re-entry from an ordinary login.
  m_reconnecting = true;
  setReconnectShield(true);
}

// Built on first use and retained, so the same dialog is shown again each time. Returns null when
// it cannot be made, and the next call tries again.
ReconnectPopup* GameScene::getReconnectPopup() {
  if (!m_reconnectPopup) {
    m_reconnectPopup = ReconnectPopup::create();
    if (!m_reconnectPopup) return nullptr;
    m_reconnectPopup->retain();
    m_reconnectPopup->setup(this, popupselector(&GameScene::onReconnectPopupConfirm));
  }
  return m_reconnectPopup;
}

// Cached like the reconnect dialog. The message given here is only a starting value, as
// showDisconnectPopUp sets it anew on each showing.
CommonPopUpView* GameScene::getDisconnectPopUp() {
  if (!m_disconnectPopUp) {
    m_disconnectPopUp = CommonPopUpView::create();
    if (!m_disconnectPopUp) return nullptr;
    m_disconnectPopUp->retain();
    m_disconnectPopUp->setup(loc("DisconnectWithServer"), loc("Common_MsgTitle"), kAlertModeOk, this,
                             popupselector(&GameScene::onDisconnectConfirm), true);
  }
  return m_disconnectPopUp;
}

void GameScene::showReconnectPopUp() {
  // The shield has to go before the dialog comes, or it would block the button the player must
  // press.
  m_reconnecting = false;
  setReconnectShield(false);
  NetManager* net = NetManager::getInstance();
  net->disconnect();
  // The same limit as in updateDisconnect, written the other way round: a count equal to
  // kMaxReconnects still offers a retry, one more does not.
  if (net->reconnectCount < NetManager::kMaxReconnects + 1) {
    ReconnectPopup* popup = getReconnectPopup();
    if (!popup) return;
    popup->showInParent(m_topPopUpLayer, 0);
    m_reconnectPopupShown = true;
  } else {
    showDisconnectPopUp(nullptr);
  }
}

void GameScene::onReconnectPopupConfirm(Node* button, CommonPopUpView*) {
  // Must be cleared first, since updateDisconnect returns at once while it is set.
  m_reconnectPopupShown = false;
  // Any other button, or none, counts as giving up and leads to the final dialog.
  if (button && button->getTag() == kButtonTagOk) {
    updateDisconnect();
  } else {
    showDisconnectPopUp(nullptr);
  }
}

// Ends the session: stops the reconnect, shows the final dialog and resets the network. A null
// text means the standard message. It is set on every call because the dialog is reused and would
// otherwise still show, say, the text of an earlier kick.
void GameScene::showDisconnectPopUp(const char* text) {
  m_reconnecting = false;
  setReconnectShield(false);
  CommonPopUpView* popup = getDisconnectPopUp();
  if (popup) {
    popup->setupMsg(text ? text : loc("DisconnectWithServer"));
    popup->showInParent(m_topPopUpLayer, 0);
  }
  // Set even when the dialog could not be made; it keeps updateDisconnect quiet until
  // resetDisconnect clears it.
  m_disconnectShown = true;
  NetManager::getInstance()->reset();
}

void GameScene::onDisconnectConfirm(Node*, CommonPopUpView*) { setNextState(kGameStateLogin, 0); }

// Takes both dialogs off the screen but keeps them retained for the next time. The shields are not
// touched here.
void GameScene::resetDisconnect() {
  m_disconnectShown = false;
  m_reconnecting = false;
  m_reconnectPopupShown = false;
  if (m_disconnectPopUp) m_disconnectPopUp->removeFromParentAndCleanup(true);
  if (m_reconnectPopup) m_reconnectPopup->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------
// Re-entry after a reconnect

void GameScene::onReceiveReconnectSuccess(Dictionary*) {
  // The connection is back but the player is not: this asks the connector for entry,
  // onReceiveEnterConnector then asks the logic server, and onReceiveEnterLogicSever resends what
  // failed. Platforms 1 and 2 enter with the SDK's tokens, 1000 with the account's token, and any
  // other value ends in the disconnect dialog.
  NetManager* net = NetManager::getInstance();
  AccountUtil* account = AccountUtil::getInstance();
  int platform = account->getRealPlatform();
  if (platform == 1 || platform == 2) {
    PYLKManager* sdk = PYLKManager::getInstance();
    net->requestEntryLumoConnector(sdk->getOpenId(), sdk->getAccessToken(), sdk->getPayToken(), sdk->getPf(),
                                   sdk->getPfKey(), platform);
  } else if (platform == 1000) {
    net->requestEnterConnector(account->getToken());
  } else {
    showDisconnectPopUp(nullptr);
  }
  // Only the shield ends here; m_reconnecting stays set for the entry replies, unless the
  // disconnect dialog has already cleared it.
  setReconnectShield(false);
}

// The argument is not used, which lets updateShieldTimeouts call this with null.
void GameScene::onReceiveReconnectFail(Dictionary*) {
  m_reconnecting = false;
  setReconnectShield(false);
  showReconnectPopUp();
}

void GameScene::onReceiveEnterConnector(Dictionary* reply) {
  // Outside a reconnect the entry reply is none of this handler's business.
  if (!m_reconnecting) return;
  NetManager* net = NetManager::getInstance();
  // The logic server is asked only after a successful reply, and -1 means that request did not go
  // out. On success m_reconnecting is left set for onReceiveEnterLogicSever.
  if (net->isMsgSuccess(reply) && net->requestEnterLogicServer() != -1) return;
  showReconnectPopUp();
  m_reconnecting = false;
}

void GameScene::onReceiveEnterLogicSever(Dictionary* reply) {
  NetManager* net = NetManager::getInstance();
  // A success without the player's records is a failed entry: resending on
  // it would run the waiting requests for nobody.
  bool ok = net->isLogicServerEntry(reply);
  BattleDrawCardData* draw = GetGameData()->getBattleDrawCard();
  // Runs before the m_reconnecting check, so a drawable battle reward opens the settlement after
  // any successful entry while in the game. Both the current and the next state are tested so that
  // a switch already heading there is not started again.
  if (ok && isInGame() && m_currentState != kGameStateSettlement && m_nextState != kGameStateSettlement && draw &&
      draw->canDraw()) {
    setNextState(kGameStateSettlement, 0);
  }
  if (!m_reconnecting) return;
  m_reconnecting = false;
  if (!ok) {
    showReconnectPopUp();
    return;
  }
  // A copy: sending again may put a message back on the list.
  Array* pending = Array::createWithArray(net->getFailedMsgs());
  // Emptied before the loop, because clearing afterwards would also drop a message that failed
  // again while being resent.
  net->getFailedMsgs()->removeAllObjects();
  for (Ref* item : *pending) {
    auto* msg = dynamic_cast<ZRNetMsg*>(item);
    if (msg) net->request(msg->getRoute().c_str(), msg->getData());
  }
}

// ---------------------------------------------------------------------------
// Kick and SDK notices

void GameScene::onReceiveKick(Dictionary* push) {
  auto* response = push ? dynamic_cast<Dictionary*>(push->objectForKey(std::string("response"))) : nullptr;
  // Only the reason "LOGIN" has its own text; a missing reply or any other reason gives null and
  // so the standard message.
  showDisconnectPopUp(textOf(response, "reason") == "LOGIN" ? loc("ANOTHERLOGIN") : nullptr);
  // Its busy reason too: clearing the busy requests keeps the named ones.
  setPurchaseShield(false);
  // Has to follow setPurchaseShield, which goes by the touch hold: were that already gone, it
  // would return early and leave its busy icon showing.
  clearTouchDelegates();
  clearProcessDelegates();
}

void GameScene::onReceivePYLKLoginFinish(Dictionary*) {
  // A login that finishes without an open id while in the game is treated as a lost session.
  if (isInGame() && PYLKManager::getInstance()->getOpenId().empty()) showDisconnectPopUp(nullptr);
}

void GameScene::onPYLKSwitchUser(Ref*) {
  // The running session cannot go on under another user, so the player is sent to the login screen
  // through the disconnect dialog.
  if (isInGame()) showDisconnectPopUp(nullptr);
}

void GameScene::onPYLKShareSuccess(Ref*) {
  NetManager* net = NetManager::getInstance();
  PYLKManager* sdk = PYLKManager::getInstance();
  int type = sdk->getLastShareType();
  // Invites report action 1 and photos action 0, with a further share request for photos of scene
  // type 1. Other types report nothing and only get the toast they share with invites.
  if (type == kShareTypeInvite) net->requestClientAction(1);
  if (type == kShareTypePhoto) {
    net->requestClientAction(0);
    if (sdk->getLastShareBigPicSceneType() == 1) net->requestSNSShare();
  }
  showMsg(loc(type == kShareTypePhoto ? "SNS_SHARE_SUCCESS" : "SNS_TELL_SUCCESS"));
}

void GameScene::onPYLKShareFail(Ref*) {
  // Only a failed photo share is mentioned; the other types fail silently.
  if (PYLKManager::getInstance()->getLastShareType() == kShareTypePhoto) showMsg(loc("SNS_SHARE_FAIL"));
}

// Released by the finish notice, a kick or the timeout. The success and fail handlers below leave
// the shield alone.
void GameScene::onPYLKPurchaseStart(Ref*) { setPurchaseShield(true); }

void GameScene::onPYLKPurchaseFinish(Ref*) { setPurchaseShield(false); }

void GameScene::onPYLKPurchuseSuccess(Dictionary*) {
  // The balance, the purchase list and the month card days are refreshed only in the game, but the
  // success dialog below appears either way.
  if (isInGame()) {
    NetManager* net = NetManager::getInstance();
    PYLKManager* sdk = PYLKManager::getInstance();
    net->requestSNSBalance(sdk->getOpenId(), sdk->getAccessToken(), sdk->getPayToken(), sdk->getPf(), sdk->getPfKey(),
                           sdk->getPlatform());
    net->requestIapList();
    net->requestMonthCardRemainDays();
  }
  std::string text = DialogText::format("PurchuseSuccess_Data", UIDataSharer::getInstance()->getLastIapGetGemCount());
  showCommonPopUp(text.c_str(), nullptr, kAlertModeOk, nullptr, nullptr, true);
}

void GameScene::onPYLKPurchuseFail(Dictionary*) {
  showCommonPopUp(loc("PurchuseFail"), nullptr, kAlertModeOk, nullptr, nullptr, true);
}

void GameScene::onPYLKPurchuseNeedLogin(Dictionary*) {
  if (!isInGame()) return;
  // Set by hand because this path shows its own dialog instead of calling showDisconnectPopUp;
  // without it the watchdog could put a second dialog on top.
  m_disconnectShown = true;
  NetManager::getInstance()->reset();
  CommonPopUpView* popup = CommonPopUpView::create();
  if (!popup) return;
  popup->setup(loc("PurchuseNeedLoginPopup"), loc("Common_MsgTitle"), kAlertModeOk, this,
               popupselector(&GameScene::onPYLKPurchuseNeedLoginConfirm), true);
  popup->showInParent(m_topPopUpLayer, 0);
}

void GameScene::onPYLKPurchuseNeedLoginConfirm(Node* button, CommonPopUpView*) {
  // Unlike onDisconnectConfirm, this goes to the login screen only for the OK button.
  if (button && button->getTag() == kButtonTagOk) setNextState(kGameStateLogin, 0);
}

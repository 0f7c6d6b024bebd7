/*
 * Passes the game's requests for native dialogs, messages, emoji handling, local notifications and
 * friend and chat data to the platform's JNI functions, while URLs go through PYLKManager. Its own
 * logic is the chat path: a line posted as kChatSendNotification is sent through NetManager, and a
 * refusal comes back to the player as a native message. The constructor makes that subscription,
 * so chat lines are handled only after the first getInstance call.
 */
#include "platform/NativeUIManager.h"

#include "app/util/LocalizationUtil.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "network/NetManager.h"
#include "platform/AppUtilJni.h"
#include "platform/PYLKManager.h"

namespace {
NativeUIManager* g_instance = nullptr;
}  // namespace

NativeUIManager* NativeUIManager::getInstance() {
  if (!g_instance) g_instance = new NativeUIManager();
  return g_instance;
}

void NativeUIManager::destroyInstance() { engine::safeRelease(g_instance); }

NativeUIManager::NativeUIManager() {
  engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&NativeUIManager::onChatSend),
                                                         kChatSendNotification);
}

// Without this the notification center would still hold a callback into the destroyed object.
NativeUIManager::~NativeUIManager() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void NativeUIManager::showNativeUI(NativeUIType type, void*) {
  // Other types are ignored, and so is the second argument.
  if (type == kNativeUIChatView) showChatViewJNI();
}

void NativeUIManager::goToUrl(const std::string& url, bool) { PYLKManager::getInstance()->openUrl(url); }
void NativeUIManager::showStartNotice(const std::string& url) { showStartNoticeJNI(url); }
void NativeUIManager::showExitDialog() { showExitDialogJNI(); }
bool NativeUIManager::containEmoji(const std::string& text) { return containEmojiJNI(text); }
std::string NativeUIManager::filterEmoji(const std::string& text) { return filterEmojiJNI(text); }
void NativeUIManager::showNativeMsg(const std::string& text) { showNativeMsgJNI(text); }

// The target entry picks the route. With message "hi", no target sends global chat, target "Ann"
// sends private chat to Ann, and an empty target sends nothing and shows a message.
void NativeUIManager::onChatSend(engine::Ref* object) {
  auto* line = dynamic_cast<engine::Dictionary*>(object);
  if (!line) return;
  auto* message = dynamic_cast<engine::String*>(line->objectForKey(std::string("message")));
  auto* target = dynamic_cast<engine::String*>(line->objectForKey(std::string("target")));
  // Tested before the target, so an empty message is dropped silently even when the target is
  // empty too.
  if (!message || message->length() == 0) return;
  LocalizationUtil* texts = LocalizationUtil::getInstance();
  int sent = 0;
  if (!target) {
    sent = NetManager::getInstance()->requestGlobalChat(message->getString());
  } else if (target->length() == 0) {
    showNativeMsg(texts->getDataByKey("MSGCODE6015"));
    return;
  } else {
    sent = NetManager::getInstance()->requestPrivateChat(message->getString(), target->getString());
  }
  // Only -1 counts as failure; other results pass without notice.
  if (sent == -1) showNativeMsg(texts->getDataByKey("SNS_TELL_FAIL"));
}

// The leading :: selects the free function; without it the method would call itself endlessly.
int NativeUIManager::toJavaSeconds(double seconds) { return ::toJavaSeconds(seconds); }

void NativeUIManager::activateLocalNotification(int id, const std::string& text, double seconds) {
  activateLocalNotificationJNI(id, text, seconds);
}

void NativeUIManager::deactivateLocalNotification(int id) {
  // An id of -1 stands for no notification, so Java is not called.
  if (id == -1) return;
  deactivateLocalNotificationJNI(id);
}

void NativeUIManager::resetFriendData() { resetFriendDataJNI(); }

void NativeUIManager::syncFriendList(int userId, const std::string& nickName) { syncFriendListJNI(userId, nickName); }

void NativeUIManager::synchChatList(bool sentByMe, int chatType, int chatId, const std::string& from,
                                    const std::string& to, const std::string& message, const std::string& timeText) {
  synchChatListJNI(sentByMe, chatType, chatId, from, to, message, timeText);
}

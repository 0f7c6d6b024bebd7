#include "platform/NativeUIManager.h"

#include "platform/AppUtilJni.h"

namespace {
NativeUIManager* g_instance = nullptr;
}  // namespace

NativeUIManager* NativeUIManager::getInstance() {
  if (!g_instance) g_instance = new NativeUIManager();
  return g_instance;
}

void NativeUIManager::destroyInstance() { engine::safeRelease(g_instance); }

int NativeUIManager::toJavaSeconds(double seconds) { return ::toJavaSeconds(seconds); }

void NativeUIManager::activateLocalNotification(int id, const std::string& text, double seconds) {
  activateLocalNotificationJNI(id, text, seconds);
}

void NativeUIManager::deactivateLocalNotification(int id) {
  if (id == -1) return;
  deactivateLocalNotificationJNI(id);
}

void NativeUIManager::resetFriendData() { resetFriendDataJNI(); }

void NativeUIManager::syncFriendList(int userId, const std::string& nickName) { syncFriendListJNI(userId, nickName); }

void NativeUIManager::synchChatList(bool sentByMe, int chatType, int chatId, const std::string& from,
                                    const std::string& to, const std::string& message, const std::string& timeText) {
  synchChatListJNI(sentByMe, chatType, chatId, from, to, message, timeText);
}

void NativeUIManager::showNativeMsg(const std::string& text) { showNativeMsgJNI(text); }

void NativeUIManager::showStartNotice(const char* url) {
  if (url) showStartNoticeJNI(url);
}

void NativeUIManager::goToUrl(const std::string& url, bool) { goToUrlJNI(url); }

bool NativeUIManager::containEmoji(const std::string& text) { return containEmojiJNI(text); }

std::string NativeUIManager::filterEmoji(const std::string& text) { return filterEmojiJNI(text); }

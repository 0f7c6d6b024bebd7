// NativeUIManager: the native side's door to the Android application's own
// user interface: the chat window and its friend list, the exit dialog, the
// start notice, toasts, local notifications, the emoji check and filter, and
// web pages in the SDK's web view. Each call goes to the game's Java utility
// class; without that class (or the method) a call does nothing. It also
// receives, on the main thread, the lines the chat window sends.
#pragma once
#include <string>

#include "engine/Ref.h"

enum NativeUIType { kNativeUIChatView = 0 };

class NativeUIManager : public engine::Ref {
 public:
  // The chat window's lines cross from its UI thread under this name.
  static constexpr const char* kChatSendNotification = "native_chat_send";

  // The first call must come from the main thread.
  static NativeUIManager* getInstance();
  static void destroyInstance();

  // kNativeUIChatView opens the chat window; other types do nothing.
  void showNativeUI(NativeUIType type, void* data);
  // Opens the URL in the SDK's web view; the flag is not used.
  void goToUrl(const std::string& url, bool flag);
  void showStartNotice(const std::string& url);
  void showExitDialog();
  bool containEmoji(const std::string& text);
  std::string filterEmoji(const std::string& text);
  void showNativeMsg(const std::string& text);
  void receiveGlobalChat(engine::Ref*) {}
  void receivePrivateChat(engine::Ref*) {}
  void startReachabilityCheck() {}
  void showProgress() {}
  void hideProgress() {}
  void hideStartNotice() {}

  // Main thread: one line from the chat window ("target" empty or absent for
  // the world chat) goes to the network manager; a failed send shows the
  // "SNS_TELL_FAIL" toast, a private line without target "MSGCODE6015".
  void onChatSend(engine::Ref* line);

  // Schedules local notification `id` with the text after `seconds` (whole
  // seconds reach Java, truncated toward zero and held to the int range).
  void activateLocalNotification(int id, const std::string& text, double seconds);
  // Id -1 means none and calls nothing.
  void deactivateLocalNotification(int id);

  // The native chat window's friend list: emptied, then one real friend at a time.
  void resetFriendData();
  void syncFriendList(int userId, const std::string& nickName);
  // One chat line (type 0 world, 1 private), its text decoded and its time formatted.
  void synchChatList(bool sentByMe, int chatType, int chatId, const std::string& from, const std::string& to,
                     const std::string& message, const std::string& timeText);

  // The int that reaches Java for a delay in seconds.
  static int toJavaSeconds(double seconds);

 private:
  NativeUIManager();
  ~NativeUIManager() override;
};

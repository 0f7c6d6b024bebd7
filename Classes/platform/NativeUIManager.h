// NativeUIManager: the native side's door to the Android application's own
// user interface. Each call goes to the game's Java utility class; without
// that class (or the method) a call does nothing.
#pragma once
#include <string>

#include "engine/Ref.h"

class NativeUIManager : public engine::Ref {
 public:
  static NativeUIManager* getInstance();
  static void destroyInstance();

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

  void showNativeMsg(const std::string& text);
  void showStartNotice(const char* url);
  // The flag has no effect; the address opens in the device's browser.
  void goToUrl(const std::string& url, bool flag);
  // False and an empty text without the Java side.
  bool containEmoji(const std::string& text);
  std::string filterEmoji(const std::string& text);

  // The int that reaches Java for a delay in seconds.
  static int toJavaSeconds(double seconds);

 private:
  NativeUIManager() = default;
};

// ModelServices: the few answers the player data model needs from the layers
// above it: the publisher SDK client (login platform, messenger nicknames),
// the assist cache (strangers still cooling down) and the resource helper
// (card class names, countdown texts). The launch code points each at its service; until then
// each answers as that service would while it holds nothing.
#pragma once
#include <functional>
#include <string>

class ModelServices {
 public:
  // 1 Pemba, 2 Lumo, 0 when no messenger login is held.
  static int loginPlatform();
  // The messenger nickname known for an open id; empty when none.
  static std::string snsNick(const std::string& openId);
  static bool isStrangerAssistInCD(int userId);
  static std::string cardClassName(int cardClass);
  // A countdown as shown: "hh:mm:ss" under a day, else the localised
  // "TimeStr" with days and hours.
  static std::string timeString(int seconds);

  static void setLoginPlatformSource(std::function<int()> source);
  static void setSnsNickSource(std::function<std::string(const std::string&)> source);
  static void setStrangerAssistCDSource(std::function<bool(int)> source);
  static void setCardClassNameSource(std::function<std::string(int)> source);
  static void setTimeStringSource(std::function<std::string(int)> source);
  // Every answer back to its default.
  static void resetSources();
};

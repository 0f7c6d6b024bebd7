/*
 * Answers each question by calling a replaceable function held in one shared Sources object, and
 * falls back to a fixed value or a local helper while that function is empty. Setters replace one
 * function at a time and take effect from the next call. Nothing is cached, so answers follow
 * whatever the attached service says at that moment.
 */
#include "data/model/ModelServices.h"

#include <utility>

#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"

namespace {
struct Sources {
  std::function<int()> platform;
  std::function<std::string(const std::string&)> snsNick;
  std::function<bool(int)> strangerCD;
  std::function<std::string(int)> className;
  std::function<std::string(int)> timeString;
};

Sources& sources() {
  // Built on first use, so a setter may run during static initialisation of another source file.
  static Sources s;
  return s;
}

// The resource helper's class names, for as long as no helper is attached.
std::string defaultClassName(int cardClass) {
  static const char* const kKeys[] = {"Battle_FilterAllClass", "Cards_Class_Tank", "Cards_Class_Warrior",
                                      "Cards_Class_Archer", "Cards_Class_Magician", "Cards_Class_Priest"};
  // The bounds must match the six keys above; 0 is the all-classes filter text, not a class.
  if (cardClass < 0 || cardClass > 5) return "Other";
  return LocalizationUtil::getInstance()->getDataByKey(kKeys[cardClass]);
}

// The resource helper's countdown text, likewise.
std::string defaultTimeString(int seconds) {
  // For example, 3661 seconds give 0 days and "01:01:01", while 90000 give 1 day and 1 hour for
  // "TimeStr"; minutes and seconds are dropped from a day upwards.
  const int days = seconds / 86400;
  const int hours = seconds % 86400 / 3600;
  if (days == 0) {
    return StringUtil::stringWithFormat("%02d:%02d:%02d", hours, seconds % 3600 / 60, seconds % 60);
  }
  return LocalizationUtil::getInstance()->getFormattedDataByKey("TimeStr", days, hours);
}
}  // namespace

int ModelServices::loginPlatform() { return sources().platform ? sources().platform() : 0; }

std::string ModelServices::snsNick(const std::string& openId) {
  return sources().snsNick ? sources().snsNick(openId) : std::string();
}

bool ModelServices::isStrangerAssistInCD(int userId) {
  return sources().strangerCD ? sources().strangerCD(userId) : false;
}

std::string ModelServices::cardClassName(int cardClass) {
  return sources().className ? sources().className(cardClass) : defaultClassName(cardClass);
}

std::string ModelServices::timeString(int seconds) {
  return sources().timeString ? sources().timeString(seconds) : defaultTimeString(seconds);
}

void ModelServices::setTimeStringSource(std::function<std::string(int)> source) {
  sources().timeString = std::move(source);
}

void ModelServices::setLoginPlatformSource(std::function<int()> source) { sources().platform = std::move(source); }

void ModelServices::setSnsNickSource(std::function<std::string(const std::string&)> source) {
  sources().snsNick = std::move(source);
}

void ModelServices::setStrangerAssistCDSource(std::function<bool(int)> source) {
  sources().strangerCD = std::move(source);
}

void ModelServices::setCardClassNameSource(std::function<std::string(int)> source) {
  sources().className = std::move(source);
}

// A fresh Sources holds only empty functions, which test false, so every answer takes its fallback
// again.
void ModelServices::resetSources() { sources() = Sources(); }

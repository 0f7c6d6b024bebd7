// The JNI bridge to the game's payment class: the purchase of gems goes out
// through it and its three results come back as exported natives.
#pragma once
#include <string>

extern const char* const kIapUtilClass;

// Nothing happens when the class or method is missing.
void buyGameMoneyJNI(const std::string& openId, const std::string& payToken, const std::string& sessionId,
                     const std::string& sessionType, const std::string& zoneId, const std::string& pf,
                     const std::string& pfKey, const std::string& amount);

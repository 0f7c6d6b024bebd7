/*
 * Looks up each passport setting in UserDefault and passes the compiled-in value as the fallback,
 * which the build can override by defining the macro. The https test is a separate call and not
 * part of the getters.
 */
#include "network/PassportSettings.h"

#include "engine/UserDefault.h"

#ifndef ZR_PEMBA_PASSPORT_URL
#define ZR_PEMBA_PASSPORT_URL "https://127.0.0.1:8443"
#endif
#ifndef ZR_LUMO_PASSPORT_URL
#define ZR_LUMO_PASSPORT_URL "https://127.0.0.1:8443"
#endif
#ifndef ZR_PASSPORT_CA_FILE
#define ZR_PASSPORT_CA_FILE ""
#endif

namespace {
std::string stored(const char* key, const char* fallback) {
  return engine::UserDefault::getInstance()->getStringForKey(key, fallback);
}
}  // namespace

std::string PassportSettings::getPembaPassportUrl() { return stored(kPembaUrlKey, ZR_PEMBA_PASSPORT_URL); }
std::string PassportSettings::getLumoPassportUrl() { return stored(kLumoUrlKey, ZR_LUMO_PASSPORT_URL); }
std::string PassportSettings::getPassportUrl(int platform) {
  return platform == 1 ? getPembaPassportUrl() : getLumoPassportUrl();
}
std::string PassportSettings::getCAFile() { return stored(kCAFileKey, ZR_PASSPORT_CA_FILE); }

bool PassportSettings::isAcceptableUrl(const std::string& url, std::string* why) {
  static const std::string kScheme = "https://";
  bool ok = url.size() > kScheme.size() && url.compare(0, kScheme.size(), kScheme) == 0;
  if (!ok && why) *why = "the passport base URL is not https; passwords and tokens would travel in the clear";
  return ok;
}

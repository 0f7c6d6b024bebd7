/*
 * Reads and writes the last login's account through the engine's stored settings, except for the
 * token, which goes to ProtectedStore. Getters read the settings on each call, so nothing is held
 * here but a token the protected store refused; that one sits in m_unprotectedToken and wins over
 * both stores until a later write succeeds. saveAccountInfo(), saveToken() and reset() share
 * storeToken() and then flush once, after their last change. A token found among the plain
 * settings is moved over when getToken() meets it.
 */
#include "network/AccountUtil.h"

#include "engine/Log.h"
#include "engine/PlistWriter.h"
#include "engine/UserDefault.h"
#include "platform/ProtectedStore.h"

namespace {
engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }
}  // namespace

AccountUtil* AccountUtil::getInstance() {
  static AccountUtil* instance = new AccountUtil;
  return instance;
}

std::string AccountUtil::getOpenId() { return settings()->getStringForKey(kOpenIdKey, ""); }
std::string AccountUtil::getServerIp() { return settings()->getStringForKey(kServerAddrKey, ""); }
std::string AccountUtil::getServerName() { return settings()->getStringForKey(kServerNameKey, ""); }
int AccountUtil::getServerId() { return settings()->getIntegerForKey(kServerIdKey, 0); }
int AccountUtil::getServerPort() { return settings()->getIntegerForKey(kServerPortKey, 0); }
int AccountUtil::getPlatform() { return settings()->getIntegerForKey(kPlatformKey, 0); }
int AccountUtil::getRealPlatform() { return settings()->getIntegerForKey(kRealPlatformKey, 0); }
// No server address stored counts as a new user, which is also the state reset() leaves behind.
bool AccountUtil::isNewUser() { return getServerIp().empty(); }

void AccountUtil::migratePlainToken() {
  if (!settings()->hasKey(kTokenKey)) return;
  std::string plain = settings()->getStringForKey(kTokenKey, "");
  // Only once the protected copy is safe does the plain one go; until then
  // the old login keeps working from the plain settings.
  if (!plain.empty() && !ProtectedStore::put(kTokenKey, plain)) {
    engine::log("AccountUtil: protected store unavailable; the stored token stays where it is");
    return;
  }
  // Reached also when the plain value is empty: there is nothing to protect, and the leftover key
  // is dropped.
  settings()->deleteValueForKey(kTokenKey);
  settings()->flush();
}

std::string AccountUtil::getToken() {
  // The store refused the last write: what it holds is older than this.
  if (m_hasUnprotectedToken) return m_unprotectedToken;
  if (settings()->hasKey(kTokenKey)) {
    // Read before migratePlainToken(), which deletes the key when the move succeeds; the copy is
    // returned whether or not it did.
    std::string plain = settings()->getStringForKey(kTokenKey, "");
    migratePlainToken();
    if (!plain.empty()) return plain;
  }
  std::string value;
  bool found = false;
  if (ProtectedStore::get(kTokenKey, value, found) && found) return value;
  return std::string();
}

void AccountUtil::storeToken(const std::string& token) {
  // An empty token means removal. If that fails, the empty text is held in memory, so getToken()
  // returns it until a later write succeeds, and not the old token still in the store.
  bool stored = token.empty() ? ProtectedStore::remove(kTokenKey) : ProtectedStore::put(kTokenKey, token);
  if (stored) {
    m_unprotectedToken.clear();
    m_hasUnprotectedToken = false;
  } else {
    engine::log("AccountUtil: protected store unavailable; the token is kept for this session only");
    m_unprotectedToken = token;
    m_hasUnprotectedToken = true;
  }
  // A newer token replaces any plain one an earlier build left behind.
  if (settings()->hasKey(kTokenKey)) settings()->deleteValueForKey(kTokenKey);
}

bool AccountUtil::saveAccountInfo(const std::string& openId, const std::string& token, int serverId,
                                  const std::string& serverName, const std::string& serverAddr, int serverPort,
                                  int platform, int realPlatform) {
  // Checked before anything is written, so a refused text never leaves half
  // an account (a new token beside the old server).
  for (const std::string* text : {&openId, &serverName, &serverAddr}) {
    // The token is not checked, as it does not go to the settings.
    if (!engine::PlistWriter::isWritableText(*text)) {
      engine::log("AccountUtil: an account text the settings cannot carry; nothing stored");
      return false;
    }
  }
  settings()->setStringForKey(kOpenIdKey, openId);
  storeToken(token);
  settings()->setStringForKey(kServerNameKey, serverName);
  settings()->setStringForKey(kServerAddrKey, serverAddr);
  settings()->setIntegerForKey(kServerIdKey, serverId);
  settings()->setIntegerForKey(kServerPortKey, serverPort);
  settings()->setIntegerForKey(kPlatformKey, platform);
  settings()->setIntegerForKey(kRealPlatformKey, realPlatform);
  settings()->flush();
  return true;
}

void AccountUtil::saveToken(const std::string& token) {
  storeToken(token);
  // The token itself is not in the settings; the flush is for the plain key storeToken() may have
  // deleted.
  settings()->flush();
}

void AccountUtil::reset() {
  settings()->setStringForKey(kOpenIdKey, "");
  storeToken("");
  settings()->setStringForKey(kServerNameKey, "");
  settings()->setStringForKey(kServerAddrKey, "");
  settings()->setIntegerForKey(kServerIdKey, 0);
  settings()->setIntegerForKey(kServerPortKey, 0);
  settings()->setIntegerForKey(kPlatformKey, 0);
  settings()->setIntegerForKey(kRealPlatformKey, 0);
  settings()->flush();
}

// AccountUtil: the stored account, the record of the last passport login on
// this device (account, game server, login platform). The game token is a
// credential and lives in the protected store; the rest lives in the stored
// settings.
#pragma once
#include <string>

class AccountUtil {
 public:
  static constexpr const char* kOpenIdKey = "ZR_DOVEK_VARNEL_OPENID";
  static constexpr const char* kTokenKey = "ZR_DOVEK_VARNEL_ZRTOKEN";
  static constexpr const char* kServerNameKey = "ZR_DOVEK_VARNEL_SERVER_NAME";
  static constexpr const char* kServerAddrKey = "ZR_DOVEK_VARNEL_SERVER_ADDR";
  static constexpr const char* kServerIdKey = "ZR_DOVEK_VARNEL_SERVER_ID";
  static constexpr const char* kServerPortKey = "ZR_DOVEK_VARNEL_SERVER_PORT";
  static constexpr const char* kPlatformKey = "ZR_DOVEK_VARNEL_PLATFORM";
  static constexpr const char* kRealPlatformKey = "ZR_DOVEK_VARNEL_REAL_PLATFORM";

  static AccountUtil* getInstance();

  std::string getOpenId();
  std::string getToken();
  std::string getServerIp();
  std::string getServerName();
  int getServerId();
  int getServerPort();
  int getPlatform();
  int getRealPlatform();

  // false, with nothing stored, when a text is one the stored settings
  // cannot carry (a control character, invalid UTF-8).
  bool saveAccountInfo(const std::string& openId, const std::string& token, int serverId,
                       const std::string& serverName, const std::string& serverAddr, int serverPort, int platform,
                       int realPlatform);
  void saveToken(const std::string& token);
  void reset();
  bool isNewUser();

 private:
  AccountUtil() = default;
  // Moves a token left among the plain settings by an earlier build into the
  // protected store.
  void migratePlainToken();
  void storeToken(const std::string& token);

  // Only used while the protected store cannot be reached: the token then
  // lasts for this process and is never written in the clear.
  std::string m_unprotectedToken;
  bool m_hasUnprotectedToken = false;
};

// PassportSettings: where the passport service lives and which certificate
// authorities vouch for it. The base URLs are settings of the build, one per
// login platform; a stored setting may replace each of them (the stand-in
// world runs the service on a port chosen at start).
#pragma once
#include <string>

class PassportSettings {
 public:
  static constexpr const char* kPembaUrlKey = "zr-passport-url-pemba";
  static constexpr const char* kLumoUrlKey = "zr-passport-url-lumo";
  static constexpr const char* kCAFileKey = "zr-passport-ca-file";

  // Login platform 1.
  static std::string getPembaPassportUrl();
  // Login platform 2, and the studio's own accounts.
  static std::string getLumoPassportUrl();
  // The URL for a login platform (1 Pemba, anything else Lumo).
  static std::string getPassportUrl(int platform);
  // PEM file of the trusted authorities; empty: the system's.
  static std::string getCAFile();

  // Only https carries passwords and messenger tokens; false (with the
  // reason in *why) for anything else.
  static bool isAcceptableUrl(const std::string& url, std::string* why);

  PassportSettings() = delete;
};

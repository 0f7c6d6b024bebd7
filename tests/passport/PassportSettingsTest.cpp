// Where the passport lives: only https base URLs, one per login platform.
// Cases: PassportSettings.OnlyHttpsIsAcceptable (table), PassportSettings.StoredUrlsReplaceTheBuilt.
#include <gtest/gtest.h>

#include "engine/UserDefault.h"
#include "network/PassportSettings.h"

namespace {

struct UrlCase {
  const char* url;
  bool ok;
};

class PassportUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(PassportUrls, OnlyHttpsIsAcceptable) {
  std::string why;
  EXPECT_EQ(PassportSettings::isAcceptableUrl(GetParam().url, &why), GetParam().ok) << GetParam().url;
  // The reason must be filled in exactly when the URL is refused: an accepted URL leaves it empty,
  // and a refusal without a reason fails.
  EXPECT_EQ(why.empty(), GetParam().ok);
}

// Besides other schemes, the refused cases cover an https URL with no host and one with a leading
// space, which must not be trimmed away.
INSTANTIATE_TEST_SUITE_P(Urls, PassportUrls,
                         ::testing::Values(UrlCase{"https://127.0.0.1:8443", true},
                                           UrlCase{"https://passport.example/prefix", true},
                                           UrlCase{"http://127.0.0.1:8443", false}, UrlCase{"https://", false},
                                           UrlCase{"ftp://host", false}, UrlCase{"", false},
                                           UrlCase{" https://host", false}));

TEST(PassportSettings, StoredUrlsReplaceTheBuilt) {
  engine::UserDefault* settings = engine::UserDefault::getInstance();
  // Read before anything is stored, so that the last line can check that deleting the keys brings
  // this value back.
  std::string builtLumo = PassportSettings::getLumoPassportUrl();
  EXPECT_TRUE(PassportSettings::isAcceptableUrl(builtLumo, nullptr)) << "the build's own setting is https";
  settings->setStringForKey(PassportSettings::kPembaUrlKey, "https://pemba.test");
  settings->setStringForKey(PassportSettings::kLumoUrlKey, "https://lumo.test");
  EXPECT_EQ(PassportSettings::getPassportUrl(1), "https://pemba.test");
  EXPECT_EQ(PassportSettings::getPassportUrl(2), "https://lumo.test");
  // Platform 0 gets the same URL as platform 2, not that of platform 1.
  EXPECT_EQ(PassportSettings::getPassportUrl(0), "https://lumo.test");
  // The settings object is shared, so keys left behind would change what later tests read.
  settings->deleteValueForKey(PassportSettings::kPembaUrlKey);
  settings->deleteValueForKey(PassportSettings::kLumoUrlKey);
  EXPECT_EQ(PassportSettings::getLumoPassportUrl(), builtLumo);
}

}  // namespace

// Purchases through the payment stand-in and the self-update reports.
// Cases: SdkPurchase.OutcomeReachesTheGame (success, fail, needLogin),
// SdkPurchase.NoLoginNoCall, SdkUpdate.FiveReportsFiveNotifications, SdkShare.ShareOutcome,
// SdkShare.PembaPhotoShareSendsTheFileBytes.
#include "SdkFixture.h"
#include "network/NetRecorder.h"
#include "engine/FileUtils.h"
#include "platform/PYLKSaveUpdateObserver.h"
#include "support/TestDirs.h"

using zr::test::NetRecorder;

namespace zr::test {
namespace {

struct PurchaseCase {
  const char* outcome;
  const char* notification;
};

class SdkPurchase : public SdkTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(SdkPurchase, OutcomeReachesTheGame) {
  callJava<void>(kIapClass, "setOutcome", "(Ljava/lang/String;)V", jstr(GetParam().outcome));
  // The open id and pay token set here have to turn up in the Java call. The access token is
  // different, so using it by mistake would show.
  sdk()->setLoginResult(true, "buyer", "acc", "pay-tok", "", 2);
  NetRecorder rec({PYLKManager::kPurchaseSuccess, PYLKManager::kPurchaseFail, PYLKManager::kPurchaseNeedLogin,
                   PYLKManager::kPurchaseFinish});
  ASSERT_TRUE(sdk()->purchaseIap("gem_60", 60, 3));
  ASSERT_TRUE(pumpUntil([&] { return rec.count(PYLKManager::kPurchaseFinish) == 1; }));
  // The full list is compared: the specific outcome comes first, the general finish second, and
  // neither of the other two outcomes may appear.
  EXPECT_EQ(rec.names(), (std::vector<std::string>{GetParam().notification, PYLKManager::kPurchaseFinish}));
  // The product id is appended to the pf text, so "desktop-pf" and "gem_60" become
  // "desktop-pf-gem_60". The third argument, 3, travels before it and the amount, 60, comes last.
  EXPECT_EQ(journal(kIapClass),
            std::vector<std::string>{"buyGameMoney|buyer|pay-tok|openid|kp_actoken|3|desktop-pf-gem_60|desktop-pf-key|60"});
  // The outcome is kept on the Java side and SetUp doesn't set it, so it's put back for the tests
  // that follow.
  callJava<void>(kIapClass, "setOutcome", "(Ljava/lang/String;)V", jstr("success"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SdkPurchase,
                         ::testing::Values(PurchaseCase{"success", PYLKManager::kPurchaseSuccess},
                                           PurchaseCase{"fail", PYLKManager::kPurchaseFail},
                                           PurchaseCase{"needLogin", PYLKManager::kPurchaseNeedLogin}),
                         [](const auto& info) { return std::string(info.param.outcome); });

using SdkPurchaseNoLogin = SdkTest;

// SetUp left the manager logged out. The purchase has to be refused before anything reaches Java,
// which the empty journal confirms.
TEST_F(SdkPurchaseNoLogin, NoLoginNoCall) {
  EXPECT_FALSE(sdk()->purchaseIap("gem_60", 60, 3));
  EXPECT_TRUE(journal(kIapClass).empty());
}

using SdkUpdate = SdkTest;

TEST_F(SdkUpdate, FiveReportsFiveNotifications) {
  NetRecorder rec({PYLKSaveUpdateObserver::kCheckUpdate, PYLKSaveUpdateObserver::kAppProgress,
                   PYLKSaveUpdateObserver::kAppState, PYLKSaveUpdateObserver::kZebProgress,
                   PYLKSaveUpdateObserver::kZebState});
  // Three requests produce five reports between them, and the notifications have to keep the order
  // in which the requests were made.
  sdk()->checkAndroidAppUpdateInfo();
  sdk()->startAndroidNormalUpdate();
  sdk()->startAndroidSaveUpdate();
  ASSERT_TRUE(pumpUntil([&] { return rec.names().size() == 5; }));
  EXPECT_EQ(rec.names(), (std::vector<std::string>{PYLKSaveUpdateObserver::kCheckUpdate,
                                                   PYLKSaveUpdateObserver::kAppProgress,
                                                   PYLKSaveUpdateObserver::kAppState,
                                                   PYLKSaveUpdateObserver::kZebProgress,
                                                   PYLKSaveUpdateObserver::kZebState}));
  // The notifications are only counted by name here. The details are read from the observer, which
  // keeps the latest report of each kind.
  PYLKSaveUpdateObserver* o = sdk()->getSaveUpdateObserver();
  ASSERT_NE(o, nullptr);
  SaveUpdateInfo info = o->getSaveUpdateInfo();
  EXPECT_EQ(info.newApkSize, 5000000L);
  EXPECT_EQ(info.patchSize, 1200000L);
  EXPECT_EQ(info.status, 1);
  EXPECT_EQ(info.updateMethod, 2);
  EXPECT_EQ(info.newFeature, "新版本");
  EXPECT_EQ(o->getDownloadAppProgress().received, 2500000L);
  EXPECT_EQ(o->getDownloadAppState().errorMsg, "");
  EXPECT_EQ(o->getDownloadZEBProgress().url, "https://127.0.0.1/store.apk");
  DownloadState zeb = o->getDownloadZEBState();
  // State, code and message differ from one another, so fields read in the wrong order would be
  // noticed.
  EXPECT_EQ(zeb.state, 1);
  EXPECT_EQ(zeb.errorCode, 7);
  EXPECT_EQ(zeb.errorMsg, "磁盘已满");
  EXPECT_TRUE(sdk()->isZEBInstalled());
}

using SdkShare = SdkTest;

TEST_F(SdkShare, ShareOutcome) {
  sdk()->setLoginResult(true, "sharer", "a", "p", "", 2);
  NetRecorder rec({PYLKManager::kShareSuccess, PYLKManager::kShareFail});
  sdk()->sendMsg(true, "title", "desc");
  // Makes the second share fail with a nonzero flag. It goes back to 0 right after, because SetUp
  // doesn't reset it.
  callJava<void>(kSdkClass, "setShareFlag", "(I)V", 5);
  sdk()->sendMsg(false, "title", "desc");
  callJava<void>(kSdkClass, "setShareFlag", "(I)V", 0);
  ASSERT_TRUE(pumpUntil([&] { return rec.names().size() == 2; }));
  EXPECT_EQ(rec.names(), (std::vector<std::string>{PYLKManager::kShareSuccess, PYLKManager::kShareFail}));
  std::vector<std::string> calls = journal(kSdkClass);
  // The first parameter of sendMsg picks the target number: true is sent as 1 and false as 2.
  EXPECT_TRUE(contains(calls, std::string("KXSendToLumo|1|title|desc|") + PYLKManager::kForumUrl + "||0"));
  EXPECT_TRUE(contains(calls, std::string("KXSendToLumo|2|title|desc|") + PYLKManager::kForumUrl + "||0"));
  // The last share was the one sent with false and failed, and it is still recorded as an
  // invitation.
  EXPECT_EQ(sdk()->getLastShareType(), PYLKManager::kShareKindInvite);
  // SetUp marks the messenger as installed again for the next test.
  callJava<void>(kSdkClass, "setInstalled", "(Z)V", JNI_FALSE);
  // Index 4 has no tag, so Java receives null for it. This call goes out even without the
  // messenger, while the invitation after it is held back and a message is shown.
  sdk()->sendToFriend("f", "t", "s", "u", 4);
  sdk()->sendMsg(true, "t", "d");
  calls = journal(kSdkClass);
  EXPECT_TRUE(contains(calls, "KXSendToLumoGameFriend|0|f|t|s|u||<null>|<null>|<null>")) << "no tag past index 3";
  EXPECT_FALSE(contains(calls, std::string("KXSendToLumo|1|t|d|") + PYLKManager::kForumUrl + "||0"))
      << "no invitation without the messenger";
  EXPECT_TRUE(contains(journal(kAppUtilClass), "showNativeMsg 请安装最新的手机Lumo客户端"));
}

TEST_F(SdkShare, PembaPhotoShareSendsTheFileBytes) {
  sdk()->setLoginResult(true, "sharer", "a", "a", "", 1);
  std::string path = workDir() + "/shot.png";
  // Seven bytes are written, and the expected line shows 7 twice: once for the array that arrived
  // and once for the length passed along.
  engine::FileUtils::getInstance()->writeFileAtomically(path, "PNGDATA", 7);
  sdk()->sendWithPhoto(1, path);
  // The installed check still runs for the missing file, but no photo call follows it.
  sdk()->sendWithPhoto(0, workDir() + "/missing.png");
  EXPECT_EQ(journal(kSdkClass), (std::vector<std::string>{
                                    "KXIsPlatformInstalled|1",
                                    "KXSendToPembaWithPhoto|1|MSG_SHARE_MOMENT|7|7|<null>|PEMBA_SNS_JUMP_APP",
                                    "KXIsPlatformInstalled|1"}));
  EXPECT_EQ(sdk()->getLastShareType(), PYLKManager::kShareKindPhoto);
  // The first share used scene 1 and the second scene 0. The value left is 0, so the scene is
  // recorded even when the file can't be read and nothing is sent.
  EXPECT_EQ(sdk()->getLastShareBigPicSceneType(), 0);
}

}  // namespace
}  // namespace zr::test

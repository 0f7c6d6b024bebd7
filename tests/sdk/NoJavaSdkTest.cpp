// Without the SDK's, the payment's and the chat window's Java classes every
// bridge takes its fallback (run by sdk_nojava_tests, whose VM lacks the jar).
// Cases: NoJavaSdk.EveryOperationFallsBack, NoJavaSdk.ManagerStillWorks.
#include <gtest/gtest.h>

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "platform/KXPlatform.h"
#include "platform/NativeUIManager.h"
#include "platform/PYLKManager.h"
#include "support/JvmEnv.h"

namespace {

// Calls the native bridges in a VM that lacks their Java classes and checks that they return plain
// fallback values and leave no Java exception pending. The cast helper is there because the
// platform calls take unsigned char strings.
const unsigned char* u(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

class NoJavaSdk : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the class is found, the fallbacks would not be taken, so the test is skipped; a skip in
    // SetUp also keeps the test body from running.
    if (KXPlatform::GetInstance()->apiClass()) GTEST_SKIP() << "the Java side is present; see sdk_nojava_tests";
  }
};

TEST_F(NoJavaSdk, EveryOperationFallsBack) {
  KXPlatform* kx = KXPlatform::GetInstance();
  // The VM itself must be there, or the fallbacks below would only show that JNI never started.
  ASSERT_NE(kx->getVm(), nullptr) << "the load hook ran";
  EXPECT_EQ(kx->apiClass(), nullptr);
  kx->KXLogin(ePlatform_Lumo);
  EXPECT_FALSE(kx->KXLogout());
  EXPECT_FALSE(kx->KXIsPlatformInstalled(ePlatform_Pemba));
  EXPECT_EQ(kx->KXGetPf(u("x")), "");
  EXPECT_EQ(kx->KXCheckZEBInstalled(), 0);
  loginRet_ record;
  EXPECT_EQ(kx->KXGetLoginRecord(record), 0);
  EXPECT_TRUE(kx->KXGetNoticeData(eMSG_NOTICETYPE_ALERT, u("94")).empty());
  kx->KXTestSpeed({"a"});
  kx->KXReportEvent(u("e"), {{"k", "v"}}, false);
  EXPECT_FALSE(kx->KXSendMessageToPembaGameCenter(u("f"), u("t"), u("c"), nullptr, nullptr, u("")));
  // A failed class lookup leaves an exception pending, and most JNI calls are not allowed until it
  // is cleared.
  EXPECT_FALSE(zr::test::jniEnv()->ExceptionCheck());
}

TEST_F(NoJavaSdk, ManagerStillWorks) {
  PYLKManager* sdk = PYLKManager::getInstance();
  EXPECT_FALSE(sdk->login(1)) << "no messenger to log in with";
  EXPECT_FALSE(sdk->loginWithLocalInfo());
  // No login can succeed here, so the result is set by hand before the calls that follow.
  sdk->setLoginResult(true, "me", "a", "p", "", 2);
  EXPECT_TRUE(sdk->purchaseIap("gem", 6, 1)) << "sent; the missing payment class reports nothing";
  sdk->sendMsg(true, "t", "d");
  sdk->requestFriendsInfo();
  EXPECT_EQ(PYLKManager::getVLogInfo()->count(), 16u);
  NativeUIManager::getInstance()->showNativeUI(kNativeUIChatView, nullptr);
  EXPECT_FALSE(NativeUIManager::getInstance()->containEmoji("x"));
  // Runs one frame so that anything the calls left for the main thread happens before the
  // exception check.
  engine::Director::getInstance()->mainLoop(0);
  sdk->reset();
  EXPECT_FALSE(zr::test::jniEnv()->ExceptionCheck());
}

}  // namespace

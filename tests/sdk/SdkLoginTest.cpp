// SDK logins through the Java stand-in, the observers and the manager.
// Cases: SdkLogin.MessengerLoginGivesTokensByType (Pemba, Lumo),
// SdkLogin.FailedLoginResetsAndStillFinishes, SdkLogin.Flag2005CountsAndSameOpenIdSwitchesOnce,
// SdkLogin.WakeupAndLoginPendingBothDelivered, SdkLogin.NullObserverKeepsThePrevious,
// SdkLogin.WakeupFromJavaReachesObserver, SdkLogin.ProfilesArriveInOrderWithTheirFields,
// SdkLogin.LoginRecordReadFieldByField, SdkLogin.ChooseAccountWakeupOpensDialog,
// SdkLogin.LocalRecordLogsInAgain, SdkLogin.TextsWithNonBmpAndNulCrossBothWays.
#include "SdkFixture.h"
#include "network/NetRecorder.h"
#include "platform/KXPlatform.h"
#include "platform/PYLKObserver.h"

using zr::test::NetRecorder;

namespace zr::test {
namespace {

// Counts what reached it, for the pending-delivery cases.
class RecordingObserver : public KXPlatformObserver {
 public:
  // The record belongs to the caller, so a copy is kept. The lists have no lock: when reports come
  // from the SDK thread, a test has to call drainSdk before reading them.
  void OnLoginNotify(loginRet_& r) override { logins.push_back(r); }
  void OnShareNotify(ShareRet&) override {}
  void OnWakeupNotify(WakeupRet& r) override { wakeups.push_back(r); }
  void OnRelationNotify(RelationRet& r) override { relations.push_back(r); }
  // Nearby people arrive in the same record type as friends. A separate list shows which of the
  // two callbacks was used.
  void OnLocationNotify(RelationRet& r) override { locations.push_back(r); }
  void OnFeedbackNotify(int, std::string) override {}
  std::string OnCrashExtMessageNotify() override { return "extra"; }
  std::vector<loginRet_> logins;
  std::vector<WakeupRet> wakeups;
  std::vector<RelationRet> relations;
  std::vector<RelationRet> locations;
};

using SdkLogin = SdkTest;

// One row per platform: the tokens the manager should hold after the login, and the profile query
// it should have sent to Java.
struct TokenCase {
  int platform;
  const char* access;
  const char* pay;
  const char* refresh;
  const char* myInfoCall;
};

class SdkLoginTokens : public SdkTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(SdkLoginTokens, MessengerLoginGivesTokensByType) {
  const TokenCase& c = GetParam();
  // Created before the login so that no notification can be missed.
  NetRecorder rec({PYLKManager::kLoginFinish, PYLKManager::kSwitchUser});
  // True means only that the request was accepted. The result comes from the SDK thread and takes
  // effect in a later frame, hence the pumping below.
  ASSERT_TRUE(sdk()->login(c.platform));
  ASSERT_TRUE(pumpUntil([&] { return rec.count(PYLKManager::kLoginFinish) == 1; }));
  EXPECT_TRUE(sdk()->isLogin());
  EXPECT_EQ(sdk()->getOpenId(), "open-A");
  EXPECT_EQ(sdk()->getPlatform(), c.platform);
  EXPECT_EQ(sdk()->getAccessToken(), c.access);
  EXPECT_EQ(sdk()->getPayToken(), c.pay);
  EXPECT_EQ(sdk()->getRefreshToken(), c.refresh);
  // The profiles are requested as a result of the login, so they need another round: the SDK
  // thread delivers them and one frame hands on what was queued.
  settle();
  EXPECT_EQ(rec.count(PYLKManager::kSwitchUser), 1u);
  // The profiles asked for after the login arrive on the SDK thread.
  EXPECT_TRUE(contains(journal(kSdkClass), c.myInfoCall));
  EXPECT_EQ(sdk()->getNick("friend-open-id-1"), "晨星");
  // The moon sign lies outside the 16-bit range and takes four bytes in UTF-8, so this nickname
  // also tests the text conversion.
  EXPECT_EQ(sdk()->getNick("friend-open-id-2"), "Dusk \xF0\x9F\x8C\x99");
  EXPECT_EQ(sdk()->getNick("open-A"), "我自己") << "the own profile is kept under the player's open id";
  EXPECT_EQ(sdk()->getPersonInfo("open-A").openId, "open-A");
}

// The platforms differ in their tokens: on 1 the access token also serves as pay token and there
// is a refresh token, while on 2 the pay token is separate and the refresh token is empty.
INSTANTIATE_TEST_SUITE_P(Platforms, SdkLoginTokens,
                         ::testing::Values(TokenCase{1, "pemba-access-open-A", "pemba-access-open-A",
                                                     "pemba-refresh-open-A", "KXQueryRVMyInfo"},
                                           TokenCase{2, "lumo-access-open-A", "lumo-pay-open-A", "",
                                                     "KXQueryLumoMyInfo"}),
                         [](const auto& info) { return info.param.platform == 1 ? "Pemba" : "Lumo"; });

TEST_F(SdkLogin, FailedLoginResetsAndStillFinishes) {
  // Starts from a logged-in player, so the failure has a platform and tokens to wipe.
  sdk()->setLoginResult(true, "before", "a", "p", "r", 2);
  // The last argument is the flag of the next login. SetUp puts it back to 0 for later tests.
  callJava<void>(kSdkClass, "configureLogin", "(Ljava/lang/String;I)V", jstr("open-A"), 1);
  NetRecorder rec({PYLKManager::kLoginFinish, PYLKManager::kSwitchUser});
  ASSERT_TRUE(sdk()->login(2));
  // Waiting code depends on the finish notice, so it has to come after a failure too. Only the
  // switch of user is left out.
  ASSERT_TRUE(pumpUntil([&] { return rec.count(PYLKManager::kLoginFinish) == 1; }));
  EXPECT_FALSE(sdk()->isLogin());
  EXPECT_EQ(sdk()->getPlatform(), 0);
  EXPECT_EQ(sdk()->getAccessToken(), "");
  EXPECT_EQ(rec.count(PYLKManager::kSwitchUser), 0u);
}

// Flag 2005 has to be treated as a successful login, like 0. The first report changes the open id
// from none to "open-B" and announces a switch; the second brings the same id and announces only
// its finish.
TEST_F(SdkLogin, Flag2005CountsAndSameOpenIdSwitchesOnce) {
  NetRecorder rec({PYLKManager::kLoginFinish, PYLKManager::kSwitchUser});
  for (int i = 0; i < 2; ++i) {
    callJava<void>(kSdkClass, "simulateLogin", "(ILjava/lang/String;I)V", 2, jstr("open-B"), 2005);
  }
  ASSERT_TRUE(pumpUntil([&] { return rec.count(PYLKManager::kLoginFinish) == 2; }));
  // Another round after the second finish gives a surplus switch notice time to arrive before it
  // is counted.
  settle();
  EXPECT_TRUE(sdk()->isLogin());
  EXPECT_EQ(sdk()->getOpenId(), "open-B");
  EXPECT_EQ(rec.count(PYLKManager::kSwitchUser), 1u);
}

TEST_F(SdkLogin, WakeupAndLoginPendingBothDelivered) {
  KXPlatform* platform = KXPlatform::GetInstance();
  WakeupRet wakeup;
  wakeup.flag = 7;
  loginRet_ login;
  login.flag = 0;
  login.open_id = "pending";
  // Both records are stored before the new observer is set. They have separate places, so the
  // later login must not push out the wakeup.
  platform->setWakeup(wakeup);
  platform->setLoginRet(login);
  RecordingObserver observer;
  // Pending records are handed over inside this call, so the checks follow at once without a
  // frame.
  platform->KXSetObserver(&observer);
  ASSERT_EQ(observer.wakeups.size(), 1u);
  ASSERT_EQ(observer.logins.size(), 1u);
  EXPECT_EQ(observer.wakeups[0].flag, 7);
  EXPECT_EQ(observer.logins[0].open_id, "pending");
  // Delivered once: setting an observer again brings nothing more.
  RecordingObserver second;
  platform->KXSetObserver(&second);
  EXPECT_TRUE(second.wakeups.empty());
  EXPECT_TRUE(second.logins.empty());
  // The observers live on this test's stack, so the platform has to point to the lasting one again
  // before they go.
  platform->KXSetObserver(&gObserver);
}

TEST_F(SdkLogin, NullObserverKeepsThePrevious) {
  // A null is ignored and doesn't clear the observer, so a report arriving later still has a
  // receiver.
  KXPlatform::GetInstance()->KXSetObserver(nullptr);
  EXPECT_EQ(KXPlatform::GetInstance()->GetObserver(), &gObserver);
  KXPlatform::GetInstance()->KXSetSaveUpdateObserver(nullptr);
  EXPECT_NE(KXPlatform::GetInstance()->GetSaveUpdateObserver(), nullptr);
}

TEST_F(SdkLogin, WakeupFromJavaReachesObserver) {
  RecordingObserver observer;
  KXPlatform::GetInstance()->KXSetObserver(&observer);
  callJava<void>(kSdkClass, "simulateWakeup", "(IILjava/lang/String;)V", 12, 2, jstr("waker"));
  // Draining is enough here: the recording observer is called straight from the SDK thread, and no
  // frame is involved.
  drainSdk();
  // Put back before the first fatal check, so a failure can't leave the platform with a pointer to
  // a dead local.
  KXPlatform::GetInstance()->KXSetObserver(&gObserver);
  ASSERT_EQ(observer.wakeups.size(), 1u);
  const WakeupRet& w = observer.wakeups[0];
  EXPECT_EQ(w.flag, 12);
  EXPECT_EQ(w.platform, 2);
  EXPECT_EQ(w.open_id, "waker");
  EXPECT_EQ(w.desc, "") << "a Java null reads as empty";
  EXPECT_EQ(w.media_tag_name, "MSG_INVITE");
  ASSERT_EQ(w.extInfo.size(), 1u);
  EXPECT_EQ(w.extInfo[0].key, "from");
  EXPECT_EQ(w.extInfo[0].value, "standin");
}

TEST_F(SdkLogin, ProfilesArriveInOrderWithTheirFields) {
  RecordingObserver observer;
  KXPlatform::GetInstance()->KXSetObserver(&observer);
  // Two queries go out in a row, and each answer has to come through its own callback: friends as
  // relations, nearby people as locations.
  EXPECT_TRUE(KXPlatform::GetInstance()->KXQueryLumoGameFriendsInfo());
  KXPlatform::GetInstance()->KXGetNearbyPersonInfo();
  drainSdk();
  KXPlatform::GetInstance()->KXSetObserver(&gObserver);
  ASSERT_EQ(observer.relations.size(), 1u);
  const std::vector<PersonInfo>& persons = observer.relations[0].persons;
  ASSERT_EQ(persons.size(), 3u);
  EXPECT_EQ(persons[0].openId, "friend-open-id-1");
  EXPECT_EQ(persons[1].openId, "friend-open-id-2");
  EXPECT_EQ(persons[2].openId, "friend-open-id-3");
  EXPECT_TRUE(persons[0].isFriend);
  EXPECT_FLOAT_EQ(persons[0].distance, 1.5f);
  EXPECT_EQ(persons[0].lang, "zh");
  EXPECT_EQ(persons[0].city, "") << "a Java null reads as empty";
  EXPECT_EQ(persons[0].pictureLarge, "https://127.0.0.1/pic/icon.gif");
  ASSERT_EQ(observer.locations.size(), 1u);
  ASSERT_EQ(observer.locations[0].persons.size(), 1u);
  EXPECT_EQ(observer.locations[0].persons[0].lang, "") << "nearby people carry no language";
}

TEST_F(SdkLogin, LoginRecordReadFieldByField) {
  RecordingObserver observer;
  KXPlatform::GetInstance()->KXSetObserver(&observer);
  // The refused login comes first and carries neither description nor tokens, which tests reading
  // a record with absent parts. The complete one after it must not inherit anything from it.
  callJava<void>(kSdkClass, "simulateLogin", "(ILjava/lang/String;I)V", 2, jstr("refused"), 1001);
  callJava<void>(kSdkClass, "simulateLogin", "(ILjava/lang/String;I)V", 1, jstr("ok-id"), 0);
  drainSdk();
  KXPlatform::GetInstance()->KXSetObserver(&gObserver);
  ASSERT_EQ(observer.logins.size(), 2u);
  const loginRet_& refused = observer.logins[0];
  EXPECT_EQ(refused.flag, 1001);
  EXPECT_EQ(refused.desc, "") << "a null desc reads as empty";
  EXPECT_TRUE(refused.token.empty());
  const loginRet_& ok = observer.logins[1];
  EXPECT_EQ(ok.platform, 1);
  EXPECT_EQ(ok.user_id, "u-ok-id");
  EXPECT_EQ(ok.pf, "desktop-1");
  EXPECT_EQ(ok.pf_key, "pfkey-1");
  // The size is checked fatally because both entries are indexed below.
  ASSERT_EQ(ok.token.size(), 2u);
  EXPECT_EQ(ok.token[0].type, 3);
  EXPECT_EQ(ok.token[0].value, "pemba-access-ok-id");
  EXPECT_EQ(ok.token[1].type, 5);
}

TEST_F(SdkLogin, ChooseAccountWakeupOpensDialog) {
  // Flag 3003 asks the player to choose an account and flag 1 doesn't. Both are sent, so a count
  // of exactly one shows that the flag decides.
  callJava<void>(kSdkClass, "simulateWakeup", "(IILjava/lang/String;)V", 3003, 1, jstr("other"));
  callJava<void>(kSdkClass, "simulateWakeup", "(IILjava/lang/String;)V", 1, 1, jstr("other"));
  drainSdk();
  std::vector<std::string> ui = journal(kAppUtilClass);
  EXPECT_EQ(std::count(ui.begin(), ui.end(), "showPYLKSelectAccountDialog"), 1) << ::testing::PrintToString(ui);
}

TEST_F(SdkLogin, LocalRecordLogsInAgain) {
  callJava<void>(kSdkClass, "clearRecord", "()V");
  EXPECT_FALSE(sdk()->loginWithLocalInfo()) << "no stored record";
  loginRet_ empty;
  // The return value is the platform of the stored record, with 0 for none. The same call returns
  // 2 after the login below.
  EXPECT_EQ(KXPlatform::GetInstance()->KXGetLoginRecord(empty), 0);
  EXPECT_TRUE(empty.token.empty());
  NetRecorder rec({PYLKManager::kLoginFinish});
  ASSERT_TRUE(sdk()->login(2));
  ASSERT_TRUE(pumpUntil([&] { return rec.count(PYLKManager::kLoginFinish) == 1; }));
  loginRet_ record;
  EXPECT_EQ(KXPlatform::GetInstance()->KXGetLoginRecord(record), 2);
  EXPECT_EQ(record.open_id, "open-A");
  ASSERT_EQ(record.token.size(), 2u);
  EXPECT_EQ(record.token[1].type, 2);
  EXPECT_GT(record.token[1].expiration, 1700000000LL);
  // Clears the manager but not the record on the Java side, so the open id found at the end can
  // only come from that record.
  sdk()->reset();
  ASSERT_TRUE(sdk()->loginWithLocalInfo());
  // The recorder is still the first one, so the second login brings the count to 2.
  ASSERT_TRUE(pumpUntil([&] { return rec.count(PYLKManager::kLoginFinish) == 2; }));
  EXPECT_EQ(sdk()->getOpenId(), "open-A");
}

TEST_F(SdkLogin, TextsWithNonBmpAndNulCrossBothWays) {
  // "a", U+1F600, "b", U+0000, "c" as Java holds it.
  const jchar units[] = {'a', 0xD83D, 0xDE00, 'b', 0, 'c'};
  // The length is passed explicitly, so the zero unit in the middle is part of the string and
  // doesn't end it.
  jstring id = jniEnv()->NewString(units, 6);
  callJava<void>(kSdkClass, "configureLogin", "(Ljava/lang/String;I)V", id, 0);
  NetRecorder rec({PYLKManager::kLoginFinish});
  ASSERT_TRUE(sdk()->login(2));
  ASSERT_TRUE(pumpUntil([&] { return rec.count(PYLKManager::kLoginFinish) == 1; }));
  // The six Java units become 8 bytes: 1 for "a", 4 for the surrogate pair, then 1 each for "b",
  // the zero and "c". The length is given because the zero would otherwise cut the text, and the
  // literal is split because "b" would be read as part of the hex escape.
  EXPECT_EQ(sdk()->getOpenId(), std::string("a\xF0\x9F\x98\x80" "b\0c", 8));
  journal(kSdkClass);
  // The way back: four UTF-8 bytes have to become a surrogate pair in Java. The journal was
  // emptied just before, so only this call is in it.
  sdk()->openUrl("x\xF0\x9F\x98\x80y");
  EXPECT_EQ(journal(kSdkClass), std::vector<std::string>{"KXOpenUrl|x\xF0\x9F\x98\x80y"});
}

}  // namespace
}  // namespace zr::test

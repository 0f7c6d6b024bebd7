// KXPlatform's forwarding and the icon cache of the SDK manager.
// Cases: SdkBridge.ArgumentsReachJavaInItsOrder, SdkBridge.GameCenterMessageBuildsJavaObjects,
// SdkBridge.NoticesWithPictures, SdkBridge.JavaExceptionLeavesNonePending,
// SdkBridge.ForeignThreadIsDetachedAgain, SdkBridge.SdkClassesFirstUsedOnAForeignThread,
// SdkBridge.CrashTextComesFromTheObserver,
// SdkIcons.StaleIconsAreFetchedAgain, SdkIcons.OpenIdThatCannotNameAFileIsSkipped,
// SdkIcons.DownloadNoticeWritesTheStamp, SdkIcons.VLogRecordHoldsSixteenTexts.
#include <jni.h>

#include <iterator>
#include <vector>

#include "SdkFixture.h"
#include "engine/Clock.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"
#include "engine/String.h"
#include "platform/KXPlatform.h"
#include "platform/PYLKCache.h"
#include "platform/ButtonRankView.h"
#include "platform/TypeInfoImage.h"
#include "platform/TypeInfoText.h"
#include "support/TestDirs.h"

namespace zr::test {
namespace {

// The KX calls take their text as unsigned bytes. The cast changes only the pointer type, so the
// bytes go through as written. A missing text is passed as a plain nullptr, not through this
// helper.
const unsigned char* u(const char* s) { return reinterpret_cast<const unsigned char*>(s); }
KXPlatform* kx() { return KXPlatform::GetInstance(); }

using SdkBridge = SdkTest;

// Every call goes through the bridge first and the journal is then read once, so the comparison
// covers the order of the calls, the order of their arguments and the absence of extra calls.
// SetUp emptied the journal beforehand.
TEST_F(SdkBridge, ArgumentsReachJavaInItsOrder) {
  // Seven different letters make a swap visible: the fourth text, "d", reaches Java in sixth
  // place, giving a|b|c|e|f|d|g.
  EXPECT_TRUE(kx()->KXSendToRVGameFriend(u("a"), u("b"), u("c"), u("d"), u("e"), u("f"), u("g")));
  EXPECT_EQ(kx()->KXGetPf(nullptr), "desktop-pf");
  kx()->KXTestSpeed({"h1", "h2"});
  // The keys are given as k2, k1 and journaled as k1, k2, so the expected line doesn't depend on
  // the order written here.
  kx()->KXReportEvent(u("ev"), {{"k2", "v2"}, {"k1", "v1"}}, true);
  // The three bytes of "xyz" are journaled as a length beside the length argument, hence 3|3. The
  // final nullptr stays a Java null and doesn't turn into an empty text.
  kx()->KXSendToPemba(u("t"), u("d"), u("MSG_INVITE"), u("xyz"), 3, nullptr);
  // The call leaves out its last parameter, which reaches Java as an empty text. That is why the
  // expected line ends with a bar after "tag".
  EXPECT_TRUE(kx()->KXSendToLumoGameFriend(1, u("f"), u("t"), u("s"), u("url"), u("img"), u("p"), u("tag")));
  EXPECT_EQ(journal(kSdkClass),
            (std::vector<std::string>{"KXSendToRVGameFriend|a|b|c|e|f|d|g", "KXGetPf|<null>", "KXTestSpeed|h1,h2",
                                      "KXReportEvent|ev|{k1=v1, k2=v2}|true",
                                      "KXSendToPemba|t|d|MSG_INVITE|3|3|<null>",
                                      "KXSendToLumoGameFriend|1|f|t|s|url|img|p|tag|"}));
}

TEST_F(SdkBridge, GameCenterMessageBuildsJavaObjects) {
  // The two sizes differ so that a swap would show: 40 has to arrive as mHeight and 30 as mWidth.
  TypeInfoImage image("pic", 40, 30);
  ButtonRankView button("rank", "title", "view", "ext");
  EXPECT_TRUE(kx()->KXSendMessageToPembaGameCenter(u("f"), u("t"), u("c"), &image, &button, u("x")));
  TypeInfoText text;
  // The second message has another body type and no button. Its class has to follow the object
  // passed, and the absent button has to arrive as null.
  EXPECT_TRUE(kx()->KXSendMessageToPembaGameCenter(u("f"), u("t"), u("c"), &text, nullptr, u("x")));
  EXPECT_EQ(journal(kSdkClass),
            (std::vector<std::string>{
                "KXSendMessageToPembaGameCenter|f|t|c|MsgImage;mPicUrl=pic;mHeight=40;mWidth=30|"
                "BtnRank;mName=rank;mTitle=title;mRankViewButtonName=view;mMessageExt=ext|x",
                "KXSendMessageToPembaGameCenter|f|t|c|MsgText|<null>|x"}));
}

TEST_F(SdkBridge, NoticesWithPictures) {
  std::vector<NoticeInfo> notices = kx()->KXGetNoticeData(eMSG_NOTICETYPE_ALERT, u("94"));
  // A fatal check, because the reference below would index an empty vector. The one on the
  // pictures guards pics[1] in the same way.
  ASSERT_EQ(notices.size(), 1u);
  const NoticeInfo& n = notices[0];
  EXPECT_EQ(n.noticeId, "n-1");
  EXPECT_EQ(n.openId, "");
  EXPECT_EQ(n.noticeType, 0);
  EXPECT_EQ(n.contentType, 1);
  EXPECT_EQ(n.noticeTitle, "开服公告");
  ASSERT_EQ(n.pics.size(), 2u);
  EXPECT_EQ(n.pics[0].screenDir, 1);
  EXPECT_EQ(n.pics[1].screenDir, 2);
  EXPECT_EQ(n.pics[1].picUrl, "https://127.0.0.1/pic/icon.gif");
  EXPECT_TRUE(kx()->KXGetNoticeData(eMSG_NOTICETYPE_ALERT, u("1")).empty());
  EXPECT_TRUE(sdk()->hasAvailableNotice());
}

TEST_F(SdkBridge, JavaExceptionLeavesNonePending) {
  // The text "throw" makes the Java side throw. The bridge has to turn that into a plain false and
  // clear the exception, since most JNI calls are not allowed while one is pending.
  EXPECT_FALSE(kx()->KXOpenUlvoCenter(u("throw")));
  EXPECT_FALSE(jniEnv()->ExceptionCheck());
  // A normal call afterwards shows that the bridge still works on this thread.
  EXPECT_TRUE(kx()->KXOpenUlvoCenter(u("fine")));
}

TEST_F(SdkBridge, ForeignThreadIsDetachedAgain) {
  std::string version;
  // Starts as JNI_OK, so the final check passes only if GetEnv on the worker really reported a
  // detached thread.
  jint after = JNI_OK;
  std::thread worker([&] {
    // The worker is unknown to the VM, so the bridge has to attach it for this call and detach it
    // again before returning.
    version = kx()->KXGetVersion();
    JNIEnv* env = nullptr;
    // GetEnv only reports whether the thread is attached. It doesn't attach it, so asking leaves
    // the state unchanged.
    after = javaVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  });
  // Both results are written by the worker through references. They may be read only after the
  // join.
  worker.join();
  EXPECT_EQ(version, "2.0.0-standin");
  EXPECT_EQ(after, JNI_EDETACHED);
  // The main thread, attached before, stays attached.
  JNIEnv* env = nullptr;
  EXPECT_EQ(javaVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_OK);
}

// The SDK's enum classes are looked up at their first use, which may come on
// a thread the VM did not start; each is the class the library's loader has.
TEST_F(SdkBridge, SdkClassesFirstUsedOnAForeignThread) {
  kx()->init(javaVM());  // nothing looked up yet
  const char* const names[] = {KXPlatform::kPlatformEnum, KXPlatform::kPembaSceneEnum, KXPlatform::kLumoSceneEnum,
                               KXPlatform::kNoticeTypeEnum, KXPlatform::kApiNameEnum};
  // These handles are collected on one thread and used on another. JNI local references are valid
  // only in the thread that made them, so enumClass has to return references that outlive the
  // worker.
  std::vector<jclass> found;
  jclass unknown = nullptr;
  std::thread worker([&] {
    for (const char* name : names) found.push_back(kx()->enumClass(name));
    unknown = kx()->enumClass("com/varnel/pylk/consts/NoSuchEnum");
  });
  worker.join();
  EXPECT_EQ(unknown, nullptr);
  ASSERT_EQ(found.size(), std::size(names));
  JNIEnv* env = jniEnv();
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_NE(found[i], nullptr);
    jclass expected = env->FindClass(names[i]);
    ASSERT_NE(expected, nullptr);
    // Two JNI references to one class can have different handle values, so identity is asked of
    // the VM. The check after it compares handles directly, because the bridge should return the
    // very one it kept.
    EXPECT_TRUE(env->IsSameObject(found[i], expected));
    env->DeleteLocalRef(expected);
    EXPECT_EQ(kx()->enumClass(names[i]), found[i]);  // held from then on
  }
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(SdkBridge, CrashTextComesFromTheObserver) {
  auto text = static_cast<jstring>(
      callJava<jobject>("com/varnel/pylk/api/KXPlatformObserverForSO", "OnCrashExtMessageNotify", "()Ljava/lang/String;"));
  // Null is ruled out first, because the conversion reads a Java null as empty too and the next
  // check couldn't tell the two apart.
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(engine::JniHelper::jstring2string(text), "");
}

// Gives the icon tests a private writable folder, a clock they set themselves and a downloader
// that only notes its requests, so nothing is fetched and ages are exact.
class SdkIcons : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    engine::FileUtils::getInstance()->setWritablePath(workDir() + "/writable/");
    engine::FileUtils::getInstance()->createDirectory(PYLKCache::getPath());
    // The field counts seconds while the clock delivers milliseconds. The lambda holds this
    // fixture, so TearDown has to remove it before the object goes.
    engine::Clock::setSource([this] { return now * 1000; });
    // Also holds this fixture; SdkTest::TearDown clears it. Each request becomes one line:
    // address, raw file, final file.
    sdk()->setIconDownloader([this](const std::string& url, const std::string& raw, const std::string& final) {
      downloads.push_back(url + " " + raw + " " + final);
    });
    sdk()->setLoginResult(true, "me", "a", "p", "r", 2);
  }
  void TearDown() override {
    engine::Clock::setSource(nullptr);
    SdkTest::TearDown();
  }
  // The middle picture is the same for everybody and the large one carries the id, so the address
  // in a request shows which size was chosen.
  PersonInfo friendWithPicture(const std::string& id) {
    PersonInfo p;
    p.openId = id;
    p.pictureMiddle = "https://pics/m";
    p.pictureLarge = "https://pics/" + id;
    return p;
  }
  // Builds a complete cache entry: raw file, finished icon and a stamp whose "last" holds the
  // download time in seconds, as text.
  void writeCache(const std::string& id, long long downloadedAt) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->writeFileAtomically(PYLKCache::rawIconPath(id), "raw", 3);
    files->writeFileAtomically(PYLKCache::iconPath(id), "img", 3);
    engine::Dictionary* stamp = engine::Dictionary::create();
    stamp->setObject(engine::String::create(std::to_string(downloadedAt)), "last");
    engine::PlistWriter::writeToFile(stamp, PYLKCache::stampPath(id));
  }

  long long now = 1800000000;
  std::vector<std::string> downloads;
};

TEST_F(SdkIcons, StaleIconsAreFetchedAgain) {
  // One hour old counts as fresh, while 90000 seconds, which is 25 hours, counts as stale. The
  // limit lies somewhere between.
  writeCache("fresh", now - 3600);
  writeCache("stale", now - 90000);
  sdk()->addPersonInfos({friendWithPicture("fresh"), friendWithPicture("stale"), friendWithPicture("new")});
  // Four updates are enough to work off three queued people. The queue has to be empty afterwards,
  // with the fresh icon dropped without a request.
  for (int i = 0; i < 4; ++i) sdk()->update(0);
  EXPECT_EQ(sdk()->getIconQueueSize(), 0u);
  std::string dir = PYLKCache::getPath();
  // "new" comes before "stale" although it was added after it: the person added last is served
  // first.
  EXPECT_EQ(downloads, (std::vector<std::string>{
                           "https://pics/new " + dir + "new.pylkrawimg " + dir + "new.pylkimg",
                           "https://pics/stale " + dir + "stale.pylkrawimg " + dir + "stale.pylkimg"}));
  EXPECT_EQ(sdk()->getIconPath("fresh"), dir + "fresh.pylkimg");
  // The recording downloader writes no file, so an icon that was requested but never arrived still
  // shows the default picture.
  EXPECT_EQ(sdk()->getIconPath("new"), PYLKManager::kDefaultIcon);
}

TEST_F(SdkIcons, OpenIdThatCannotNameAFileIsSkipped) {
  // Each id would break a file name built from it: one climbs out of the folder, one adds a
  // subfolder and one is the parent folder itself.
  sdk()->addPersonInfos({friendWithPicture("../escape"), friendWithPicture("a/b"), friendWithPicture("..")});
  for (int i = 0; i < 4; ++i) sdk()->update(0);
  EXPECT_TRUE(downloads.empty());
  EXPECT_EQ(sdk()->getIconPath("../escape"), PYLKManager::kDefaultIcon);
  // No download runs for such an id, so its completion notice is posted by hand to reach the stamp
  // code as well.
  engine::NotificationCenter::getInstance()->postNotification(PYLKManager::kWebPicDownloaded,
                                                             engine::String::create("../escape"));
  EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(workDir() + "/writable/escape"));
}

TEST_F(SdkIcons, DownloadNoticeWritesTheStamp) {
  // The notice alone is enough: no person was added and no icon requested before it.
  engine::NotificationCenter::getInstance()->postNotification(PYLKManager::kWebPicDownloaded,
                                                             engine::String::create("friend-1"));
  engine::Dictionary* stamp = engine::PlistReader::dictionaryFromFile(PYLKCache::stampPath("friend-1"));
  ASSERT_NE(stamp, nullptr);
  // The clock gives 1800000000000 milliseconds and the stamp has to hold "1800000000", the same
  // seconds that writeCache stores.
  EXPECT_EQ(stamp->valueForKey("last")->getString(), std::to_string(now));
}

TEST_F(SdkIcons, VLogRecordHoldsSixteenTexts) {
  engine::Dictionary* vlog = PYLKManager::getVLogInfo();
  EXPECT_EQ(vlog->count(), 16u);
  // The cast yields null for a value of another type, and the failure message then names its key.
  for (const auto& e : vlog->elements()) EXPECT_NE(dynamic_cast<engine::String*>(e.object), nullptr) << e.strKey;
  EXPECT_EQ(vlog->valueForKey("PlatID")->getString(), "1");
  EXPECT_EQ(vlog->valueForKey("LoginChannel")->getString(), "2");
  EXPECT_EQ(vlog->valueForKey("RegChannel")->getString(), "2");
  EXPECT_NE(vlog->valueForKey("ScreenHight"), nullptr);
  std::string density = vlog->valueForKey("Density")->getString();
  // The point and two decimals make three characters: for "1.50" the size is 4 and the point is at
  // 1, so 4 - 1 = 3.
  EXPECT_EQ(density.size() - density.find('.'), 3u) << density;
}

}  // namespace
}  // namespace zr::test

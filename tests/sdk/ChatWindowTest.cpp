// The chat window's sends: from the Java UI thread to the network manager on
// the main thread, and the native UI calls.
// Cases: ChatWindow.WorldLineReachesNetworkOnMainThread, ChatWindow.PrivateLineNeedsTarget,
// ChatWindow.EmptyLineDoesNothing, ChatWindow.NativeUiCallsReachJava.
#include "SdkFixture.h"
#include "engine/NotificationCenter.h"
#include "platform/NativeUIManager.h"

namespace zr::test {
namespace {

// Types lines into the Java chat dialog and checks what the native side does with them. A line has
// no effect until the main loop is pumped; then the chat notification is posted, and the fixture's
// observer records the thread it came on. There is no connection here, so a complete line ends in
// a failure toast, and the Java journal shows how far each line got. The last test goes the other
// way, from native calls to Java.
constexpr const char* kChatClass = "com/varnel/gbrn/dovek/ChatDialog";

class ChatWindow : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    NativeUIManager::getInstance();
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](engine::Ref*) {
          threads.push_back(std::this_thread::get_id());
        },
        NativeUIManager::kChatSendNotification);
  }
  void TearDown() override {
    // The observer's lambda captures this, so it must be removed before the fixture object is
    // destroyed.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    SdkTest::TearDown();
  }
  std::vector<std::thread::id> threads;
};

TEST_F(ChatWindow, WorldLineReachesNetworkOnMainThread) {
  // The last character takes four bytes in UTF-8 and a surrogate pair in Java, so the line crosses
  // JNI with text that plain ASCII would not cover.
  callJava<void>(kChatClass, "typeWorldLine", "(Ljava/lang/String;)V", jstr("大家好 \xF0\x9F\x98\x80"));
  EXPECT_TRUE(threads.empty()) << "nothing runs on the chat window's thread";
  EXPECT_TRUE(journal(kAppUtilClass).empty());
  ASSERT_TRUE(pumpUntil([&] { return !threads.empty(); }));
  // Comparing with a one-element list checks two things: the notification came exactly once, and
  // on the thread that pumps the loop.
  EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
  // Not connected: the network manager refuses, and the toast says so.
  EXPECT_EQ(journal(kAppUtilClass), std::vector<std::string>{"showNativeMsg SNS_TELL_FAIL"});
}

TEST_F(ChatWindow, PrivateLineNeedsTarget) {
  // The first string is the target. With it empty the notification is still posted, but the line
  // gets a different toast from the one for a failed send.
  callJava<void>(kChatClass, "typePrivateLine", "(Ljava/lang/String;Ljava/lang/String;)V", jstr(""), jstr("hi"));
  ASSERT_TRUE(pumpUntil([&] { return !threads.empty(); }));
  EXPECT_EQ(journal(kAppUtilClass), std::vector<std::string>{"showNativeMsg MSGCODE6015"});
  callJava<void>(kChatClass, "typePrivateLine", "(Ljava/lang/String;Ljava/lang/String;)V", jstr("friend"),
                 jstr("hi"));
  // threads is not cleared between the two lines, so the second one is awaited as a count of 2.
  ASSERT_TRUE(pumpUntil([&] { return threads.size() == 2; }));
  // Holds only the new toast, as reading the journal above also emptied it.
  EXPECT_EQ(journal(kAppUtilClass), std::vector<std::string>{"showNativeMsg SNS_TELL_FAIL"});
}

TEST_F(ChatWindow, EmptyLineDoesNothing) {
  callJava<void>(kChatClass, "typeWorldLine", "(Ljava/lang/String;)V", jstr(""));
  callJava<void>(kChatClass, "typePrivateLine", "(Ljava/lang/String;Ljava/lang/String;)V", jstr(""), jstr(""));
  // There is no event to wait for, so a few frames are run to give a wrongly queued line the
  // chance to show up.
  for (int i = 0; i < 3; ++i) engine::Director::getInstance()->mainLoop(0);
  EXPECT_TRUE(threads.empty());
  EXPECT_TRUE(journal(kAppUtilClass).empty());
}

TEST_F(ChatWindow, NativeUiCallsReachJava) {
  NativeUIManager* ui = NativeUIManager::getInstance();
  ui->showNativeUI(kNativeUIChatView, nullptr);
  ui->showNativeUI(static_cast<NativeUIType>(3), nullptr);
  ui->showExitDialog();
  ui->showStartNotice("https://notice");
  ui->showNativeMsg("toast");
  ui->deactivateLocalNotification(-1);
  // Six calls leave four entries: UI type 3 and the notification id -1 must not show up in this
  // journal.
  EXPECT_EQ(journal(kAppUtilClass), (std::vector<std::string>{"showChatView", "showExitDialog",
                                                              "showStartNoticeMessage https://notice",
                                                              "showNativeMsg toast"}));
  ui->goToUrl("https://web", true);
  // Opening a link goes through the SDK class, so it is logged in that class's journal.
  EXPECT_EQ(journal(kSdkClass), std::vector<std::string>{"KXOpenUrl|https://web"});
}

}  // namespace
}  // namespace zr::test

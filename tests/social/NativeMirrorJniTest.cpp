// Friends and chat lines as the native chat window receives them over JNI.
// Cases: a friend list clears the window's list and adds the real friends
// only; an accepted request is added; chat pushes and history are handed on
// with whether the player sent them, their type, decoded text and shown time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/model/ChatDataMgr.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Base64.h"
#include "engine/Dictionary.h"
#include "engine/JniHelper.h"
#include "engine/String.h"
#include "support/JvmEnv.h"

namespace {

// The window's calls since the last take; other calls of the utility class are dropped.
std::vector<std::string> windowCalls() {
  std::vector<std::string> out;
  engine::JniMethodInfo m;
  // The signature describes a static method without arguments that returns an array of strings. If
  // the lookup fails, the case is marked as failed and gets an empty list, so it ends without a
  // crash.
  if (!engine::JniHelper::getStaticMethodInfo(m, "com/varnel/gbrn/dovek/AppUtil", "takeJournal",
                                              "()[Ljava/lang/String;")) {
    ADD_FAILURE() << "AppUtil.takeJournal is missing";
    return out;
  }
  auto lines = static_cast<jobjectArray>(m.env->CallStaticObjectMethod(m.classID, m.methodID));
  // A pending Java exception has to be cleared before most other JNI calls may be made, so this
  // test comes first and the array is touched only if the call returned one.
  if (!engine::JniHelper::clearException(m.env) && lines) {
    for (jsize i = 0; i < m.env->GetArrayLength(lines); ++i) {
      auto line = static_cast<jstring>(m.env->GetObjectArrayElement(lines, i));
      std::string text = engine::JniHelper::jstring2string(line);
      // rfind with position 0 can match only at the start, so this is a prefix test. "synch"
      // covers both the friend and the chat calls.
      if (text.rfind("synch", 0) == 0 || text.rfind("resetFriendData", 0) == 0) out.push_back(text);
      // Local references are otherwise kept until control returns to Java, so a long journal could
      // fill the table they live in.
      m.env->DeleteLocalRef(line);
    }
    m.env->DeleteLocalRef(lines);
  }
  m.env->DeleteLocalRef(m.classID);
  return out;
}

engine::Dictionary* dict(std::initializer_list<std::pair<const char*, std::string>> entries) {
  engine::Dictionary* d = engine::Dictionary::create();
  for (const auto& e : entries) d->setObject(engine::String::create(e.second), std::string(e.first));
  return d;
}

class NativeMirror : public ::testing::Test {
 protected:
  void SetUp() override {
    GetGameData()->reset();
    // Called for its side effect: it empties the journal after the reset, so calls made by earlier
    // cases or by the reset itself do not show up in the comparison.
    windowCalls();
  }
  void TearDown() override {
    GetGameData()->reset();
    engine::AutoreleasePool::getInstance()->clear();
  }
};

TEST_F(NativeMirror, RealFriendsReachTheWindowList) {
  engine::Array* list = engine::Array::create();
  list->addObject(dict({{"userId", "1"}, {"type", "2"}, {"nick", "Ann"}}));
  list->addObject(dict({{"userId", "2"}, {"type", "7"}, {"nick", "Bob"}}));
  // Without a type the entry is not a real friend, so no line for user 3 is expected, while types
  // 2 and 7 both pass.
  list->addObject(dict({{"userId", "3"}, {"nick", "NoType"}}));
  FriendsData* friends = GetGameData()->getFriendsData();
  friends->parseFriendsData(list);
  engine::Array* pending = engine::Array::create();
  pending->addObject(dict({{"userId", "4"}, {"type", "0"}, {"nick", "Cid"}}));
  // The pending request on its own sends nothing to the window. The line for user 4 comes from
  // acceptFriend, which is why it stands last.
  friends->parseTempFriendsData(pending);
  friends->acceptFriend(4);
  const std::vector<std::string> want = {"resetFriendData", "synchFriendList 1 Ann", "synchFriendList 2 Bob",
                                         "synchFriendList 4 Cid"};
  EXPECT_EQ(windowCalls(), want);
}

TEST_F(NativeMirror, ChatLinesCarrySenderTypeTextAndTime) {
  GetGameData()->getUserData()->setNickName("me");
  ChatDataMgr* chat = GetGameData()->getChatDataMgr();
  // The stamp is in UTC and the window shows it eight hours later without the milliseconds:
  // 12:34:56 becomes 20:34:56 on the same day.
  const std::string time = "2014-05-06T12:34:56.000Z";
  chat->addGlobalChat(dict({{"chatId", "7"}, {"from", "me"}, {"chat", engine::Base64::encode("hello")}, {"time", time}}));
  // The sender "Me" differs from the nickname "me" only in case and so does not count as the
  // player. The line also has no time, for which the window gets "old data".
  chat->addPrivateChat(dict({{"chatId", "8"}, {"from", "Me"}, {"target", "me"}, {"chat", engine::Base64::encode("yo")}}));
  engine::Array* history = engine::Array::create();
  history->addObject(dict({{"chatId", "3"}, {"from", "x"}, {"chat", engine::Base64::encode("old")}, {"time", time}}));
  chat->parse(history, nullptr);
  // Each line holds the own-message flag, the type (0 global, 1 private), the chat id, sender,
  // target, decoded text and time. Two spaces in a row mark an empty target.
  const std::vector<std::string> want = {
      "synchChatMessage true 0 7 me  hello 2014-05-06 20:34:56",
      "synchChatMessage false 1 8 Me me yo old data",
      "synchChatMessage false 0 3 x  old 2014-05-06 20:34:56",
  };
  EXPECT_EQ(windowCalls(), want);
}

}  // namespace

// Chat lines, mail and broadcast notices.
// Cases: the 201st world line leaving the newest 99 and the new one; the 21st
// latest line leaving 10; history ordered by id and kept out of the latest
// lines; a push without its sender or text dropped; the shown time of server times (a day boundary, no time, a
// malformed time); undecodable text; the newest ids; mail reward filters;
// the VIP mail texts; unread mails and the delete countdown's floor; the
// notice queue's limit; notice validity by type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Model2Fixture.h"
#include "data/model/ChatData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/GameData.h"
#include "data/model/MailData.h"
#include "data/model/MailsData.h"
#include "data/model/NoticeData.h"
#include "data/model/NoticeDataMgr.h"
#include "engine/Array.h"
#include "engine/Base64.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/String.h"

namespace {

using ChatMailNotice = Model2Test;

// Builds a full chat push in its wire form: the id is a decimal string and the text is Base64.
// There is no channel key, so whether a line counts as world or private depends on the method it
// is handed to.
engine::Dictionary* line(int id, const std::string& text = "hi") {
  return Model2Test::dict({{"chatId", std::to_string(id)}, {"from", "a"}, {"target", "b"},
                           {"chat", engine::Base64::encode(text)}, {"time", "2014-05-06T12:34:56.000Z"}});
}

// Keeps the list's own order, so comparing the result with a vector checks both which lines are
// held and how they are sorted. The cast is unchecked: the list must hold nothing but ChatData.
std::vector<int> chatIds(const engine::Array* list) {
  std::vector<int> out;
  for (engine::Ref* c : *list) out.push_back(static_cast<ChatData*>(c)->getChatId());
  return out;
}

TEST_F(ChatMailNotice, ChatListsDropTheirOldestWhenFull) {
  ChatDataMgr* chat = GetGameData()->getChatDataMgr();
  // Ids 1 to 200 fill the world list to its limit without any being dropped, so the next line is
  // the one that triggers the cut.
  for (int id = 1; id <= 200; ++id) chat->addGlobalChat(line(id));
  EXPECT_EQ(chat->getGlobalChats()->count(), 200u);
  chat->addGlobalChat(line(201));
  std::vector<int> want;
  // The cut takes 200 lines down to the 99 newest, 102 to 200, and then 201 is appended, which
  // makes 100 in all.
  for (int id = 102; id <= 201; ++id) want.push_back(id);
  EXPECT_EQ(chatIds(chat->getGlobalChats()), want);
  EXPECT_EQ(chat->getLastGlobalChatId(), 201);
  // The last id is tracked per channel, so 201 world lines leave the private one at 0.
  EXPECT_EQ(chat->getLastPrivateChatId(), 0);

  // Both channels feed the latest list, so it must be emptied before its own limit can be counted
  // from zero.
  chat->reset();
  // Odd ids go to the world list and even ids to the private one, ten each, which shows that the
  // limit of 20 applies to both channels together.
  for (int id = 1; id <= 20; ++id) (id % 2 ? chat->addGlobalChat(line(id)) : chat->addPrivateChat(line(id)));
  EXPECT_EQ(chat->getLatestChats()->count(), 20u);
  chat->addPrivateChat(line(21));
  // The nine newest of the 20, 12 to 20, stay and 21 joins them. The order is that of arrival,
  // whichever channel a line came from.
  EXPECT_EQ(chatIds(chat->getLatestChats()), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
  EXPECT_EQ(static_cast<ChatData*>(chat->getLatestChats()->lastObject())->getChatType(), kChatTypePrivate);
}

TEST_F(ChatMailNotice, HistoryIsOrderedAndStaysOutOfLatest) {
  ChatDataMgr* chat = GetGameData()->getChatDataMgr();
  // A live line comes first, so that the private history parsed below has to be sorted in ahead of
  // it.
  chat->addPrivateChat(line(5));
  // The first argument is the world history and the second the private one. The ids arrive as 9,
  // 3, 7 to force a sort, and the string among them is skipped because it is not a dictionary.
  chat->parse(array({line(9), line(3), engine::String::create("x"), line(7)}), nullptr);
  chat->parse(nullptr, array({line(2)}));
  EXPECT_EQ(chatIds(chat->getGlobalChats()), (std::vector<int>{3, 7, 9}));
  EXPECT_EQ(chatIds(chat->getPrivateChats()), (std::vector<int>{2, 5}));
  EXPECT_EQ(chatIds(chat->getLatestChats()), (std::vector<int>{5}));
  EXPECT_EQ(static_cast<ChatData*>(chat->getGlobalChats()->objectAtIndex(0))->getChatType(), kChatTypeGlobal);
}

// A push is a chat line only with its sender and text; one without either is
// dropped from both lists and never reaches the chat window.
TEST_F(ChatMailNotice, PushWithoutSenderOrTextIsNoLine) {
  struct Case {
    std::vector<const char*> dropped;  // keys removed from a full line
    bool kept;
  };
  // The time, target and id may be missing and the line is still kept. Losing the sender or the
  // text is enough to drop it, alone or together.
  const Case cases[] = {
      {{}, true},
      {{"time"}, true},
      {{"target", "chatId"}, true},
      {{"from"}, false},
      {{"chat"}, false},
      {{"from", "chat", "time"}, false},
  };
  ChatDataMgr* chat = GetGameData()->getChatDataMgr();
  for (const Case& c : cases) {
    for (bool global : {true, false}) {
      chat->reset();
      // A new dictionary is needed on every pass, since the removals below change it.
      engine::Dictionary* d = line(4);
      for (const char* key : c.dropped) d->removeObjectForKey(key);
      global ? chat->addGlobalChat(d) : chat->addPrivateChat(d);
      const size_t want = c.kept ? 1 : 0;
      EXPECT_EQ((global ? chat->getGlobalChats() : chat->getPrivateChats())->count(), want) << c.dropped.size();
      EXPECT_EQ(chat->getLatestChats()->count(), want) << c.dropped.size();
    }
  }
}

TEST_F(ChatMailNotice, ChatLineTextAndShownTime) {
  struct Case {
    const char* time;  // null: no "time" key
    const char* shown;
  };
  // Server times are UTC and are shown eight hours ahead: 23:30 on 6 May becomes 07:30 on 7 May.
  // The milliseconds may be left out. A malformed time counts as second 0 of the epoch, hence
  // 08:00 on 1 January 1970, while a missing one gives a fixed text.
  const Case cases[] = {
      {"2014-05-06T12:34:56.000Z", "2014-05-06 20:34:56"},
      {"2014-05-06T23:30:00.000Z", "2014-05-07 07:30:00"},
      {"2014-12-31T16:00:00Z", "2015-01-01 00:00:00"},
      {nullptr, "old data"},
      {"garbage", "1970-01-01 08:00:00"},
  };
  for (const Case& c : cases) {
    engine::Dictionary* d = dict({{"chatId", "1"}, {"chat", engine::Base64::encode("hello")}});
    if (c.time) with(d, "time", engine::String::create(c.time));
    ChatData* chat = ChatData::create();
    chat->parse(d);
    EXPECT_EQ(chat->getTimeStr(), c.shown) << (c.time ? c.time : "none");
    EXPECT_EQ(chat->getMsg(), "hello");
  }
  ChatData* chat = ChatData::create();
  // Text that cannot be decoded becomes empty without stopping the parse: the sender is still
  // read, and the absent target reads as empty.
  chat->parse(dict({{"chat", "@@not base64"}, {"from", "me"}}));
  EXPECT_EQ(chat->getMsg(), "");
  EXPECT_EQ(chat->getFrom(), "me");
  EXPECT_EQ(chat->getTo(), "");
}

TEST_F(ChatMailNotice, MailRewardsKeepOnlyRealEntries) {
  struct Entry {
    const char* itemId;  // null: absent
    const char* count;
  };
  struct Case {
    std::vector<Entry> entries;
    std::vector<std::pair<int, int>> rewards;
  };
  // An entry needs both keys, an item id of 0 or more and a count above 0. Item id 0 is therefore
  // a real reward, while -2 with a count of 5 is not.
  const std::vector<Case> cases = {
      {{{"0", "500"}}, {{0, 500}}},
      {{{"1001", nullptr}}, {}},
      {{{nullptr, "5"}}, {}},
      {{{"-2", "5"}, {"3", "0"}, {"4", "-1"}}, {}},
      {{{"1", "10"}, {"10001", "1"}}, {{1, 10}, {10001, 1}}},
  };
  for (const Case& c : cases) {
    engine::Array* rewards = engine::Array::create();
    for (const Entry& e : c.entries) {
      engine::Dictionary* entry = dict();
      if (e.itemId) with(entry, "itemId", engine::String::create(e.itemId));
      if (e.count) with(entry, "count", engine::String::create(e.count));
      rewards->addObject(entry);
    }
    // Every case also carries an element that is not a dictionary, so a mail whose entries are all
    // rejected must report no reward although its array was not empty.
    rewards->addObject(engine::String::create("stray"));
    MailData* mail = MailData::create();
    mail->parse(with(dict({{"id", "1"}}), "rewards", rewards));
    std::vector<std::pair<int, int>> got;
    // The parsed rewards are keyed by item id with the count as an Integer, and the comparison
    // below also depends on the order of the elements.
    for (const engine::DictElement& e : mail->getRewards()->elements()) {
      got.emplace_back(static_cast<int>(e.intKey), static_cast<int>(static_cast<engine::Integer*>(e.object)->getValue()));
    }
    EXPECT_EQ(got, c.rewards);
    EXPECT_EQ(mail->hasReward(), !c.rewards.empty());
  }
}

TEST_F(ChatMailNotice, MailBoxTextsStateAndCountdown) {
  // The title of mail 1 is a key into this text table and is shown as the text found there; its
  // content is shown as sent.
  setTexts({{"Lumo_VIP_LOGIN_REWARD_MAIL_TITLE", "VIP gift"}});
  MailsData* mails = GetGameData()->getMailsData();
  mails->parse(array({dict({{"id", "1"}, {"state", "0"}, {"deleteCD", "2.5"}, {"title", "Lumo_VIP_LOGIN_REWARD_MAIL_TITLE"},
                            {"content", "plain"}}),
                      dict({{"id", "2"}, {"state", "1"}, {"deleteCD", "100"}}), engine::String::create("x"),
                      dict({{"id", "3"}})}));
  ASSERT_EQ(mails->getMailNum(), 3);
  // Mail 1 has state 0 and mail 3 has no state at all, and both count as unread; the string in the
  // array is not counted as a mail.
  EXPECT_EQ(mails->getUnreadMailNum(), 2);
  auto* first = static_cast<MailData*>(mails->getMails()->objectAtIndex(0));
  EXPECT_EQ(first->getTitle(), "VIP gift");
  EXPECT_EQ(first->getContent(), "plain");
  // Three seconds pass: 2.5 would fall to -0.5 but stops at 0, which marks the mail for deletion,
  // while 100 goes down to 97.
  mails->updateData(3);
  EXPECT_DOUBLE_EQ(first->getDeleteCD(), 0);
  EXPECT_TRUE(first->shouldDelete());
  EXPECT_DOUBLE_EQ(static_cast<MailData*>(mails->getMails()->objectAtIndex(1))->getDeleteCD(), 97);
  // A null list leaves the box as it was, whereas the empty array below replaces its contents with
  // nothing.
  mails->parse(nullptr);
  EXPECT_EQ(mails->getMailNum(), 3);
  mails->parse(array({}));
  EXPECT_EQ(mails->getMailNum(), 0);
}

TEST_F(ChatMailNotice, NoticeQueueHoldsAtMost101) {
  NoticeDataMgr* notices = GetGameData()->getNoticeDataMgr();
  for (int i = 1; i <= 100; ++i) notices->parseNewNotice(dict({{"type", "3"}, {"name", "p" + std::to_string(i)}}));
  notices->parseNewNotice(dict({{"type", "99"}, {"name", "p101"}}));  // queued though not valid
  notices->parseNewNotice(dict({{"type", "3"}, {"name", "p102"}}));
  notices->parseNewNotice(nullptr);
  // The first 101 stay, in arrival order; what comes once the queue is full is dropped.
  std::vector<std::string> kept;
  for (engine::Ref* n : *notices->getNotices()) {
    kept.push_back(static_cast<NoticeData*>(n)->getNoticeData()->valueForKey("name")->getString());
  }
  std::vector<std::string> expected;
  for (int i = 1; i <= 101; ++i) expected.push_back("p" + std::to_string(i));
  EXPECT_EQ(kept, expected);
  // The last place is held by p101 with type 99: queueing does not check validity, so whoever
  // takes a notice out has to ask for it.
  EXPECT_FALSE(static_cast<NoticeData*>(notices->getNotices()->lastObject())->isValidNotice());
}

TEST_F(ChatMailNotice, NoticeValidityByType) {
  struct Case {
    std::vector<std::pair<const char*, std::string>> keys;
    bool valid;
  };
  // Each type asks for its own keys besides the name: type 2 needs both mapId and combatValue,
  // type 4 nothing more. A type of "3x" is not read as 3, and a notice without a type is invalid.
  const std::vector<Case> cases = {
      {{{"type", "0"}, {"name", "p"}, {"cardType", "1"}}, true},
      {{{"type", "0"}, {"name", "p"}}, false},
      {{{"type", "2"}, {"name", "p"}, {"mapId", "1"}}, false},
      {{{"type", "2"}, {"name", "p"}, {"mapId", "1"}, {"combatValue", "9"}}, true},
      {{{"type", "4"}, {"name", "p"}}, true},
      {{{"type", "4"}}, false},
      {{{"type", "5"}, {"name", "p"}, {"vipLevel", "3"}}, true},
      {{{"type", "7"}, {"name", "p"}, {"mapId", "1"}}, false},
      {{{"type", "9"}, {"name", "p"}, {"cardType", "1"}}, true},
      {{{"type", "10"}, {"name", "p"}, {"cardTypes", "1;2"}}, true},
      {{{"type", "11"}, {"name", "p"}}, false},
      {{{"type", "3x"}, {"name", "p"}}, false},
      {{{"name", "p"}}, false},
  };
  for (const Case& c : cases) {
    engine::Dictionary* d = dict();
    for (const auto& k : c.keys) with(d, k.first, engine::String::create(k.second));
    NoticeData* notice = NoticeData::create();
    notice->setNoticeData(d);
    EXPECT_EQ(notice->isValidNotice(), c.valid) << (c.keys.empty() ? "" : c.keys[0].second);
  }
  // A notice that was never given any data must answer false rather than fail.
  EXPECT_FALSE(NoticeData::create()->isValidNotice());
}

}  // namespace

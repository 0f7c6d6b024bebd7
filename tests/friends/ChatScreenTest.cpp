// The chat screen against the stand-in game server. Cases: the history on
// show newest at the bottom; a world line sent (emptied box, one request)
// coming back as the player's own line; lines of other players pushed by
// the server in 4-byte UTF-8 and in ill-formed UTF-8, shown as they came;
// the private channel sending nothing without a receiver, a receiver chosen
// from the friend panel, the player's own line reading "To:", another
// player's "From:", and a world push leaving the private table alone; only
// the newest 100 of 150 lines; the time shown without the fraction; a push
// keeping a scrolled view in place and following the newest line when it
// was in view; a long Chinese line wrapping with its punctuation kept off the
// start (closing marks) and the end (opening marks) of its lines.
#include "FriendsRoad.h"
#include "NetRecorder.h"
#include "app/util/StringUtil.h"
#include "data/model/ChatData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "engine/Array.h"
#include "engine/Base64.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/LabelTTF.h"
#include "engine/LineBreaks.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "engine/TableView.h"
#include "engine/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "network/NetManager.h"
#include "screens/social/ChatCell.h"
#include "screens/social/ChatLayer.h"

using namespace engine;
using zr::test::FriendsRoad;
using zr::test::NetRecorder;

namespace {

constexpr const char* kGlobal = "gamelogic.chatHandler.globalChat";
constexpr const char* kPrivate = "gamelogic.chatHandler.privateChat";
ChatDataMgr* chats() { return GetGameData()->getChatDataMgr(); }

// The bytes the server's samples carry.
const std::string kAstral = "\xF0\x9F\x90\x89 dragon \xF0\xA0\x80\x80!";
const std::string kIllFormed = "hi \xC3\x28 \x80 \xFF \xF0\x9F\x98";
// The player's own line, with emoji the game's font lacks (a grinning face,
// a thumb with a skin tone, a family joined by zero-width joiners, a flag).
const std::string kOwnLine =
    "hello 世界 \xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3";

class ChatScreen : public FriendsRoad {
 protected:
  ChatLayer* openChat() {
    NetRecorder rec({"gamelogic.chatHandler.history", "gamelogic.friendHandler.friendList"});
    session.ask("gamelogic.chatHandler.history", [] { return NetManager::getInstance()->requestChatHistory(0, 0); },
                rec);
    session.ask("gamelogic.friendHandler.friendList", [] { return NetManager::getInstance()->requestFriendList(); },
                rec);
    auto* screen = open<ChatLayer>(kGameStateChat);
    EXPECT_NE(screen, nullptr);
    frames(2);
    return screen;
  }
  // The chat row at a table index (0: the newest, at the bottom).
  ChatCell* line(ChatLayer* screen, unsigned int index) {
    frames(1);
    TableViewCell* cell = screen->getChatTable()->cellAtIndex(index);
    return cell ? dynamic_cast<ChatCell*>(cell->getChildByTag(ChatLayer::kChatRowTag)) : nullptr;
  }
  // A line from another sample player, pushed by the server.
  void pushFromServer(const std::string& kind, const std::string& sample, const std::string& from) {
    Dictionary* params = Dictionary::create();
    params->setObject(String::create(kind), std::string("kind"));
    params->setObject(String::create(sample), std::string("sample"));
    params->setObject(String::create(from), std::string("from"));
    const char* push = kind == "private" ? "onPrivateChat" : "onGlobalChat";
    NetRecorder rec({push});
    ASSERT_GT(NetManager::getInstance()->request("gamelogic.testHandler.pushChat", params), 0);
    ASSERT_TRUE(until([&] { return rec.count(push) == 1; }));
    frames(2);
  }
};

TEST_F(ChatScreen, WorldLinesSentAndPushedIncludingUnusualUtf8) {
  ChatLayer* screen = openChat();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->getChatTable()->getCellCount(), 2u);
  EXPECT_EQ(line(screen, 0)->getChat()->getFrom(), "Cato");
  EXPECT_EQ(line(screen, 1)->getChat()->getFrom(), "Bryn");
  EXPECT_EQ(line(screen, 0)->getMsgLabel()->getStringValue(), "有人一起打天梯吗？");

  // The box keeps 50 characters, never part of one.
  const std::string dragon = "\xF0\x9F\x90\x89";
  screen->getWorldBox()->setText(std::string(49, 'a') + dragon + dragon);
  EXPECT_EQ(screen->getWorldBox()->getText(), std::string(49, 'a') + dragon);

  mark();
  screen->getWorldBox()->setText(kOwnLine);
  ASSERT_NO_FATAL_FAILURE(tap(screen, "input_world_btn"));
  EXPECT_EQ(screen->getWorldBox()->getText(), "");
  ASSERT_TRUE(serverGot(kGlobal));
  ASSERT_TRUE(until([&] { return screen->getChatTable()->getCellCount() == 3; }));
  EXPECT_EQ(count(kGlobal), 1u);
  ChatCell* own = line(screen, 0);
  EXPECT_EQ(own->getMsgLabel()->getStringValue(), kOwnLine);
  EXPECT_EQ(own->getNameLabel()->getStringValue(), "Aster");
  EXPECT_EQ(own->getNameLabel()->getLabelRenderer()->getFontFillColor(), Color3B(51, 181, 223));
  // An empty box sends nothing.
  ASSERT_NO_FATAL_FAILURE(tap(screen, "input_world_btn"));
  frames(5);
  EXPECT_EQ(count(kGlobal), 1u);

  ASSERT_NO_FATAL_FAILURE(pushFromServer("global", "astral", "Bryn"));
  ASSERT_EQ(screen->getChatTable()->getCellCount(), 4u);
  EXPECT_EQ(line(screen, 0)->getMsgLabel()->getStringValue(), kAstral);
  EXPECT_EQ(line(screen, 0)->getNameLabel()->getLabelRenderer()->getFontFillColor(), Color3B::WHITE);
  ASSERT_NO_FATAL_FAILURE(pushFromServer("global", "illformed", "Cato"));
  ASSERT_EQ(screen->getChatTable()->getCellCount(), 5u);
  ChatCell* odd = line(screen, 0);
  EXPECT_EQ(odd->getMsgLabel()->getStringValue(), kIllFormed);
  EXPECT_EQ(odd->getNameLabel()->getStringValue(), "Cato");
  shot("chat_world");
}

TEST_F(ChatScreen, PrivateLinesNeedAReceiverChosenFromTheFriends) {
  ChatLayer* screen = openChat();
  ASSERT_NE(screen, nullptr);
  ASSERT_NO_FATAL_FAILURE(tap(screen, "tag_button1"));
  ASSERT_EQ(screen->getCurrentChannel(), kChatChannelPrivate);
  frames(2);
  ASSERT_EQ(screen->getChatTable()->getCellCount(), 1u);
  EXPECT_EQ(line(screen, 0)->getNameLabel()->getStringValue(), "From: Bryn");
  EXPECT_TRUE(screen->getPrivateBox()->isVisible());
  EXPECT_FALSE(screen->getWorldBox()->isVisible());

  mark();
  screen->getPrivateBox()->setText("psst");
  ASSERT_NO_FATAL_FAILURE(tap(screen, "input_private_btn"));
  frames(5);
  EXPECT_EQ(count(kPrivate), 0u);
  EXPECT_EQ(screen->getPrivateBox()->getText(), "psst");

  ASSERT_NO_FATAL_FAILURE(tap(screen, "input_private_friend_btn"));
  ASSERT_TRUE(screen->isFriendPanelOpen());
  frames(12);
  EXPECT_EQ(screen->getFriendPanel()->getPosition(), Vec2(0, 60));
  // Real friends only: the two friends and the close friend.
  ASSERT_EQ(screen->getFriendTable()->getCellCount(), 3u);
  shot("chat_friend_panel");
  TableViewCell* pick = nullptr;
  for (unsigned int i = 0; i < 3; ++i) {
    TableViewCell* c = screen->getFriendTable()->cellAtIndex(i);
    if (c && c->getTag() == 3002) pick = c;
  }
  ASSERT_NE(pick, nullptr);
  tapAt(pick->convertToWorldSpace(Vec2(90, 15)));
  EXPECT_EQ(screen->getReceiver(), "Cato");
  EXPECT_FALSE(screen->isFriendPanelOpen());
  EXPECT_EQ(screen->getFriendPanel()->getPosition(), Vec2(0, -210));
  EXPECT_EQ(dynamic_cast<ui::Button*>(find(screen, "input_private_friend_btn"))->getTitleText(), "Cato");

  ASSERT_NO_FATAL_FAILURE(tap(screen, "input_private_btn"));
  ASSERT_TRUE(serverGot(kPrivate));
  ASSERT_EQ(bodies(kPrivate).size(), 1u);
  EXPECT_NE(bodies(kPrivate)[0].find("\"target\":\"Cato\""), std::string::npos);
  ASSERT_TRUE(until([&] { return screen->getChatTable()->getCellCount() == 2; }));
  EXPECT_EQ(line(screen, 0)->getNameLabel()->getStringValue(), "To: Cato");

  ASSERT_NO_FATAL_FAILURE(pushFromServer("private", "astral", "Bryn"));
  ASSERT_EQ(screen->getChatTable()->getCellCount(), 3u);
  EXPECT_EQ(line(screen, 0)->getNameLabel()->getStringValue(), "From: Bryn");
  EXPECT_EQ(line(screen, 0)->getMsgLabel()->getStringValue(), kAstral);
  // A world line while the private channel shows leaves its table alone.
  ASSERT_NO_FATAL_FAILURE(pushFromServer("global", "illformed", "Cato"));
  EXPECT_EQ(screen->getChatTable()->getCellCount(), 3u);
  shot("chat_private");
}

TEST_F(ChatScreen, OnlyTheNewest100LinesAndTheirTimes) {
  ChatLayer* screen = openChat();
  ASSERT_NE(screen, nullptr);
  chats()->reset();
  for (int i = 1; i <= 150; ++i) {
    Dictionary* d = Dictionary::create();
    d->setObject(Integer::create(i), std::string("chatId"));
    d->setObject(String::create("Bryn"), std::string("from"));
    d->setObject(String::create(Base64::encode("line " + std::to_string(i))), std::string("chat"));
    chats()->addGlobalChat(d);
  }
  ASSERT_EQ(chats()->getGlobalChats()->count(), 150u);
  screen->refreshTable(true);
  EXPECT_EQ(screen->getChatTable()->getCellCount(), 100u);
  EXPECT_EQ(screen->chatIndexOf(0), 149);
  EXPECT_EQ(screen->chatIndexOf(99), 50);  // line 51, the oldest shown
  EXPECT_EQ(screen->chatIndexOf(100), -1);
  EXPECT_EQ(line(screen, 0)->getMsgLabel()->getStringValue(), "line 150");

  struct Case {
    const char* text;
    const char* shown;
  };
  for (const Case& c : {Case{"2014-05-01T12:30:15.123", "2014-05-01 12:30:15"},
                        Case{"2014-05-01T12:30:15", "2014-05-01 12:30:15"},
                        Case{"2014-05-01 12:30:15", "2014-05-01 12:30:15"}, Case{"", ""}}) {
    EXPECT_EQ(ChatCell::shownTime(c.text), c.shown) << c.text;
  }
}

TEST_F(ChatScreen, APushKeepsAScrolledViewAndFollowsTheNewest) {
  ChatLayer* screen = openChat();
  ASSERT_NE(screen, nullptr);
  chats()->reset();
  int next = 1;
  auto add = [&] {
    Dictionary* d = Dictionary::create();
    d->setObject(Integer::create(next), std::string("chatId"));
    d->setObject(String::create("Bryn"), std::string("from"));
    d->setObject(String::create(Base64::encode("line " + std::to_string(next++))), std::string("chat"));
    chats()->addGlobalChat(d);
    NotificationCenter::getInstance()->postNotification("onGlobalChat", d);
  };
  for (int i = 0; i < 20; ++i) add();
  screen->refreshTable(true);
  TableView* table = screen->getChatTable();
  ASSERT_EQ(table->getContentOffset(), table->maxContainerOffset()) << "opens on the newest line";

  // Scrolled up to the oldest lines: a push leaves the view where it was.
  table->setContentOffset(table->minContainerOffset());
  const float fromTop = table->getContentOffset().y - table->minContainerOffset().y;
  add();
  EXPECT_EQ(table->getCellCount(), 21u);
  EXPECT_FLOAT_EQ(table->getContentOffset().y - table->minContainerOffset().y, fromTop);
  EXPECT_NE(table->getContentOffset(), table->maxContainerOffset());

  // Back at the newest line: a push keeps the newest in view.
  table->setContentOffset(table->maxContainerOffset());
  add();
  EXPECT_EQ(table->getContentOffset(), table->maxContainerOffset());
  EXPECT_EQ(line(screen, 0)->getMsgLabel()->getStringValue(), "line 22");
}

TEST_F(ChatScreen, LongChineseLinesKeepTheirPunctuationOffTheLineEdges) {
  ChatLayer* screen = openChat();
  ASSERT_NE(screen, nullptr);
  chats()->reset();
  // As many ideographs as one line of the message holds, then a comma; and
  // as many as fit before an opening quote, then the quote: without the
  // rules the comma would start the second line and the quote end the first.
  constexpr float kArea = 680;  // the message's text area
  auto width = [](const std::vector<uint32_t>& text) {
    return LabelTTF::create(Utf8::encode(text), "Arial Black.ttf", 20)->getContentSize().width;
  };
  const std::vector<uint32_t> phrase = Utf8::decode("今晚八点一起去打天梯吧大家快来组队");
  auto most = [&](const std::vector<uint32_t>& after) {
    std::vector<uint32_t> run;
    for (size_t i = 0;; ++i) {
      std::vector<uint32_t> next = run;
      next.push_back(phrase[i % phrase.size()]);
      std::vector<uint32_t> whole = next;
      whole.insert(whole.end(), after.begin(), after.end());
      if (width(whole) > kArea) return run;
      run = next;
    }
  };
  const std::vector<uint32_t> commaRun = most({});
  const std::vector<uint32_t> quoteRun = most(Utf8::decode("“"));
  const std::string comma = Utf8::encode(commaRun) + "，谁来？";
  const std::string quote = Utf8::encode(quoteRun) + "“冲鸭”";
  ASSERT_GT(width(Utf8::decode(Utf8::encode(commaRun) + "，")), kArea);
  ASSERT_GT(width(Utf8::decode(Utf8::encode(quoteRun) + "“冲")), kArea);
  // The character before the mark moves down with it.
  const size_t firstLine[] = {commaRun.size() - 1, quoteRun.size()};
  int id = 1;
  for (const std::string& text : {comma, quote}) {
    Dictionary* d = Dictionary::create();
    d->setObject(Integer::create(id++), std::string("chatId"));
    d->setObject(String::create("Bryn"), std::string("from"));
    d->setObject(String::create(Base64::encode(text)), std::string("chat"));
    chats()->addGlobalChat(d);
  }
  screen->refreshTable(true);
  for (unsigned int row = 0; row < 2; ++row) {
    // Row 0 is the newest: the quote.
    LabelTTF* label = line(screen, row)->getMsgLabel()->getLabelRenderer();
    ASSERT_EQ(label->getLineCount(), 2u) << label->getString();
    const std::vector<uint32_t> first = Utf8::decode(label->getLines()[0]);
    const std::vector<uint32_t> second = Utf8::decode(label->getLines()[1]);
    EXPECT_TRUE(LineBreaks::mayEndLine(first.back())) << label->getLines()[0];
    EXPECT_TRUE(LineBreaks::mayStartLine(second.front())) << label->getLines()[1];
    EXPECT_EQ(first.size(), firstLine[1 - row]) << label->getLines()[0];
  }
  shot("chat_wrap");
}

}  // namespace

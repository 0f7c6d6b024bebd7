/*
 * Keeps the world and private chat histories and a short list of the latest pushed lines, and
 * hands each accepted line to the native UI as well. Histories arrive through parse, which merges
 * them into the lists and sorts by chat id. Single pushes go through addPushed, which appends them
 * in arrival order and also feeds the latest list. Trimming happens on insertion, from the front.
 */
#include "data/model/ChatDataMgr.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/model/ChatData.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "platform/NativeUIManager.h"

namespace {
engine::Array* retainedArray(size_t capacity) {
  engine::Array* a = engine::Array::createWithCapacity(capacity);
  a->retain();
  return a;
}

// A full list loses several lines at once, so the next few insertions need no removal: with a
// limit of 5 and a drop of 2, five lines become three and the new one makes four.
void dropOldest(engine::Array* list, size_t limit, size_t drop) {
  if (list->count() < limit) return;
  for (size_t i = 0; i < drop && !list->empty(); ++i) list->removeObjectAtIndex(0);
}

// After parseHistory has sorted the list its tail holds the highest id; an empty list gives 0.
int lastChatId(const engine::Array* list) {
  auto* last = static_cast<ChatData*>(list->lastObject());
  return last ? last->getChatId() : 0;
}
}  // namespace

ChatDataMgr::ChatDataMgr() : m_globalChats(retainedArray(200)), m_privateChats(retainedArray(200)), m_latestChats(retainedArray(20)) {}

ChatDataMgr::~ChatDataMgr() {
  engine::safeRelease(m_globalChats);
  engine::safeRelease(m_privateChats);
  engine::safeRelease(m_latestChats);
}

// Only the contents go; the arrays themselves are kept until the destructor.
void ChatDataMgr::reset() {
  m_globalChats->removeAllObjects();
  m_privateChats->removeAllObjects();
  m_latestChats->removeAllObjects();
}

void ChatDataMgr::addChat(ChatData* chat, engine::Array* list) {
  if (!chat || !list) return;
  dropOldest(list, kListLimit, kListDrop);
  list->addObject(chat);
}

void ChatDataMgr::addLatestChat(ChatData* chat) {
  if (!chat) return;
  dropOldest(m_latestChats, kLatestLimit, kLatestDrop);
  m_latestChats->addObject(chat);
}

void ChatDataMgr::mirror(const ChatData* chat) {
  // A chat line carries no sender uid, so the player's own lines are told by comparing nicknames.
  const bool sentByMe = chat->getFrom() == GetGameData()->getUserData()->getNickName();
  NativeUIManager::getInstance()->synchChatList(sentByMe, chat->getChatType(), chat->getChatId(), chat->getFrom(),
                                                chat->getTo(), chat->getMsg(), chat->getTimeStr());
}

void ChatDataMgr::parseHistory(const engine::Array* source, int chatType, engine::Array* target) {
  if (!source) return;
  for (engine::Ref* item : *source) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    if (!entry) continue;
    ChatData* chat = ChatData::create();
    chat->parse(entry);
    chat->setChatType(chatType);
    addChat(chat, target);
    mirror(chat);
  }
  // The copy holds the lines while the list is rebuilt in order.
  engine::Array* held = engine::Array::createWithArray(target);
  std::vector<ChatData*> sorted;
  sorted.reserve(held->count());
  for (engine::Ref* chat : *held) sorted.push_back(static_cast<ChatData*>(chat));
  // Lines already in the list are sorted together with the new ones, and the stable sort keeps
  // lines with equal ids in the order they were added.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ChatData* a, const ChatData* b) { return a->getChatId() < b->getChatId(); });
  target->removeAllObjects();
  for (ChatData* chat : sorted) target->addObject(chat);
}

void ChatDataMgr::parse(const engine::Array* globalList, const engine::Array* privateList) {
  parseHistory(globalList, kChatTypeGlobal, m_globalChats);
  parseHistory(privateList, kChatTypePrivate, m_privateChats);
}

// A push without its sender or text is no chat line: kept, it would show as an
// empty line timed "old data".
ChatData* ChatDataMgr::addPushed(const engine::Dictionary* data, int chatType, engine::Array* target) {
  if (!data) return nullptr;
  std::string from, text;
  if (!WireValue::readString(data, "from", from) || !WireValue::readString(data, "chat", text)) {
    engine::log("ChatDataMgr: chat push without \"from\" or \"chat\" dropped");
    return nullptr;
  }
  ChatData* chat = ChatData::create();
  chat->parse(data);
  // ChatData::parse leaves the type alone, so it has to be set before mirror passes it on.
  chat->setChatType(chatType);
  addChat(chat, target);
  addLatestChat(chat);
  mirror(chat);
  return chat;
}

void ChatDataMgr::addGlobalChat(const engine::Dictionary* data) { addPushed(data, kChatTypeGlobal, m_globalChats); }

void ChatDataMgr::addPrivateChat(const engine::Dictionary* data) { addPushed(data, kChatTypePrivate, m_privateChats); }

int ChatDataMgr::getLastGlobalChatId() const { return lastChatId(m_globalChats); }

int ChatDataMgr::getLastPrivateChatId() const { return lastChatId(m_privateChats); }

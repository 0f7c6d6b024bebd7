// ChatDataMgr: the world and private chat lines (each list kept to at most
// 200 lines) and a short list of the latest of both (at most 20); every line
// is mirrored to the native chat window.
#pragma once
#include <cstddef>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class ChatData;

class ChatDataMgr : public engine::Ref {
 public:
  ChatDataMgr();
  ~ChatDataMgr() override;

  virtual void reset();
  engine::Array* getGlobalChats() const { return m_globalChats; }
  engine::Array* getPrivateChats() const { return m_privateChats; }
  engine::Array* getLatestChats() const { return m_latestChats; }

  // The chat history: each list appended to and ordered by chat id. History
  // does not enter the latest lines. A null list is skipped.
  void parse(const engine::Array* globalList, const engine::Array* privateList);
  // The chat pushes. Null, or a push without "from" or "chat", changes
  // nothing (the latter is logged).
  void addGlobalChat(const engine::Dictionary* data);
  void addPrivateChat(const engine::Dictionary* data);
  // The id of the newest line, 0 for an empty list.
  int getLastGlobalChatId() const;
  int getLastPrivateChatId() const;

  // A full list drops its oldest lines before the next one is appended.
  static void addChat(ChatData* chat, engine::Array* list);
  void addLatestChat(ChatData* chat);

  static constexpr size_t kListLimit = 200;
  static constexpr size_t kListDrop = 101;
  static constexpr size_t kLatestLimit = 20;
  static constexpr size_t kLatestDrop = 11;

 private:
  void parseHistory(const engine::Array* source, int chatType, engine::Array* target);
  ChatData* addPushed(const engine::Dictionary* data, int chatType, engine::Array* target);
  static void mirror(const ChatData* chat);

  engine::Array* m_globalChats;
  engine::Array* m_privateChats;
  engine::Array* m_latestChats;
};

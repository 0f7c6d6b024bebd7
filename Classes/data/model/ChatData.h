// ChatData: one chat line: id, sender and receiver nicknames, the decoded
// text, whether it is a world (0) or private (1) line, and the time as shown.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

enum ChatType {
  kChatTypeGlobal = 0,
  kChatTypePrivate = 1,
};

class ChatData : public engine::Ref {
 public:
  static ChatData* create();

  virtual int getChatId() const { return m_chatId; }
  virtual void setChatId(int v) { m_chatId = v; }
  virtual std::string getFrom() const { return m_from; }
  virtual void setFrom(std::string v) { m_from = std::move(v); }
  virtual std::string getTo() const { return m_to; }
  virtual void setTo(std::string v) { m_to = std::move(v); }
  virtual std::string getMsg() const { return m_msg; }
  virtual void setMsg(std::string v) { m_msg = std::move(v); }
  virtual int getChatType() const { return m_chatType; }
  virtual void setChatType(int v) { m_chatType = v; }
  virtual std::string getTimeStr() const { return m_timeStr; }
  virtual void setTimeStr(std::string v) { m_timeStr = std::move(v); }

  // The text arrives in Base64 (an undecodable one reads as empty) and the
  // time as the server's UTC text, shown eight hours later as
  // "YYYY-MM-DD hh:mm:ss". Null changes nothing.
  void parse(const engine::Dictionary* data);

  // The server's time text as the chat shows it.
  static std::string displayTime(const std::string& serverTime);

 private:
  int m_chatId = 0;
  std::string m_from;
  std::string m_to;
  std::string m_msg;
  int m_chatType = kChatTypeGlobal;
  std::string m_timeStr;
};

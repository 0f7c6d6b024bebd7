// AssistantData: a player offered to assist in the next battle with one card:
// a friend (kind 0), a close friend (1) or a stranger (2). The pools of
// assistants and their parsing come with the assistant replies.
#pragma once
#include <string>

#include "engine/Ref.h"

class CardData;

enum AssistantKind {
  kAssistantKindFriend = 0,
  kAssistantKindCloseFriend = 1,
  kAssistantKindStranger = 2,
};

class AssistantData : public engine::Ref {
 public:
  static AssistantData* create();
  ~AssistantData() override;

  virtual std::string getOpenId() const { return m_openId; }
  virtual void setOpenId(std::string v) { m_openId = std::move(v); }
  virtual CardData* getCard() const { return m_card; }
  virtual void setCard(CardData* card);

  void reset();
  int getKind() const { return m_kind; }
  void setKind(int v) { m_kind = v; }
  int getUserId() const { return m_userId; }
  void setUserId(int v) { m_userId = v; }
  int getLevel() const { return m_level; }
  void setLevel(int v) { m_level = v; }
  std::string getNickName() const { return m_nickName; }
  void setNickName(std::string v) { m_nickName = std::move(v); }
  int getFreeSuper() const { return m_freeSuper; }
  void setFreeSuper(int v) { m_freeSuper = v; }

 private:
  int m_kind = kAssistantKindStranger;
  int m_userId = 0;
  std::string m_openId;
  std::string m_snsNick;
  std::string m_nickName;
  int m_level = 0;
  int m_freeSuper = 0;
  CardData* m_card = nullptr;
};

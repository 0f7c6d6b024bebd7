// AssistantData: a player offered to assist in the next battle with one card:
// a friend (kind 0), a close friend (1) or a stranger (2), with whether the
// free super skill comes along.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class CardData;
class FriendData;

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
  // A friend's offer: kind 1 for a close friend, else 0.
  void initWithFriendData(const FriendData* friendData);
  // A stranger from the assistant reply: kind 2, no messenger identity, no
  // free super skill. Null changes nothing.
  void parseAssistantData(const engine::Dictionary* data);

  bool canUseFreeSuperSkill() const;
  // Friendship points for taking this assistant now.
  int getRealtimeGetFriendPoint() const;
  // A friend's current game nickname when the friend is still listed.
  std::string getNickName() const;
  std::string getSNSNick() const;

  int getKind() const { return m_kind; }
  void setKind(int v) { m_kind = v; }
  int getUserId() const { return m_userId; }
  void setUserId(int v) { m_userId = v; }
  int getLevel() const { return m_level; }
  void setLevel(int v) { m_level = v; }
  void setNickName(std::string v) { m_nickName = std::move(v); }
  void setSNSNick(std::string v) { m_snsNick = std::move(v); }
  int getFreeSuper() const { return m_freeSuper; }
  void setFreeSuper(int v) { m_freeSuper = v; }

  static constexpr int kCloseFriendPoints = 20;
  static constexpr int kFriendPoints = 10;
  static constexpr int kStrangerPoints = 5;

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

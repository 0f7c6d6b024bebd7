// FriendsData: the player's friends and pending requests by user id, the
// player's own friend card, and the assistant chosen for the next battle.
// Here: the per-frame counters, the chosen assistant and the reset; the list
// parsers, the assistant pools and the friend actions come with the friend
// replies.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class AssistantData;
class FriendData;
class FriendMineData;

class FriendsData : public engine::Ref {
 public:
  FriendsData();
  ~FriendsData() override;

  virtual void reset();
  virtual void updateData(float dt);

  // user id (integer key) to FriendData.
  engine::Dictionary* getFriends() const { return m_friends; }
  engine::Dictionary* getTempFriends() const { return m_tempFriends; }
  FriendData* getFriendById(int userId) const;
  FriendMineData* getFriendMineData() const { return m_mine; }
  AssistantData* getCurrAssistData() const { return m_currAssist; }
  // Null clears the choice.
  void setCurrAssistData(AssistantData* assistant);

 private:
  engine::Dictionary* m_friends;
  engine::Dictionary* m_tempFriends;
  FriendMineData* m_mine;
  AssistantData* m_currAssist = nullptr;
};

// FriendsData: the player's social graph as the server reports it: friends
// and close friends by user id, the pending requests, the last search result,
// the player's own friend card, the three pools of assistants offered before
// a battle (each topped up from a hidden cache), the assistant and the close
// friend chosen, and the outcome of the last close-friend challenge.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class AssistantData;
class FriendBattleData;
class FriendData;
class FriendMineData;

// Standard Base64 of a text; empty when it yields nothing (or does not decode).
std::string friend_base64_decode_str(const std::string& text);
std::string friend_base64_encode_str(const std::string& text);

class FriendsData : public engine::Ref {
 public:
  // Reorders the user ids of a cache before the first few are shown.
  using Shuffler = std::function<void(std::vector<int>& userIds)>;

  FriendsData();
  ~FriendsData() override;

  virtual FriendData* getLastSearchUser() const { return m_lastSearchUser; }
  // user id (integer key) to FriendData.
  virtual engine::Dictionary* getFriends() const { return m_friends; }
  virtual engine::Dictionary* getTempFriends() const { return m_tempFriends; }
  // user id (integer key) to AssistantData.
  virtual engine::Dictionary* getCloseFriendAssistants() const { return m_closeFriendAssistants; }
  virtual engine::Dictionary* getCloseFriendAssistantsCache() const { return m_closeFriendAssistantsCache; }
  virtual engine::Dictionary* getFriendAssistants() const { return m_friendAssistants; }
  virtual engine::Dictionary* getStrangerAssistants() const { return m_strangerAssistants; }
  virtual engine::Dictionary* getFriendAssistantsCache() const { return m_friendAssistantsCache; }
  virtual engine::Dictionary* getStrangerAssistantsCache() const { return m_strangerAssistantsCache; }
  virtual AssistantData* getCurrAssistData() const { return m_currAssist; }
  // Null clears the choice.
  virtual void setCurrAssistData(AssistantData* assistant);
  virtual FriendData* getCurrChallengeFriendData() const { return m_currChallengeFriend; }
  virtual void setCurrChallengeFriendData(FriendData* friendData);
  virtual FriendBattleData* getFriendBattleData() const { return m_friendBattleData; }
  virtual FriendMineData* getFriendMineData() const { return m_mine; }

  virtual void reset();
  virtual void updateData(float dt);

  // Replies. Null changes nothing; elements that are not dictionaries are skipped.
  void parseFriendsData(const engine::Array* list);
  void parseTempFriendsData(const engine::Array* list);
  void parseFriendMineData(const engine::Dictionary* data);
  void parseAssistantData(const engine::Dictionary* data);
  void parseBattle(const engine::Dictionary* data);

  // Bookkeeping after successful requests; unknown user ids change nothing.
  void sendAllFriendStrengthSuccess();
  void sendFriendStrengthSuccess(int userId);
  void recvFriendStrengthSuccess(int userId);
  void deleteFriend(int userId);
  void acceptFriend(int userId);
  void gainMyProduceMoney();

  FriendData* getFriendById(int userId) const;
  int getFriendRequestNum() const;
  // Friends and pending entries whose type bit (1 << type; 31 for types of 31
  // and above) is in the mask, highest level first.
  engine::Array* getSortedDataByMask(int mask) const;
  engine::Array* getRealFriends() const { return getSortedDataByMask(kRealFriendMask); }
  int getFriendsNum() const;
  int getCloseFriendNum(int minLevel) const;
  // Friends (not pending) of the mask, best combat value first, with their
  // close-friend ranks and the player's own rank among them set.
  engine::Array* getSortedCombatDataByMask(int mask);
  int getTotalRecvStrengthCount() const;
  int getTotalChallengeCount() const;
  engine::Array* getFriendsNotCompleteMap(int groupId) const;
  void perfectCompleteMap(int groupId);

  // Assistant pools.
  void loadAssistFromFriendList();
  // Each shown pool topped up to 5 from its cache; friends, close friends,
  // then strangers, leaving out cards of the excluded classes.
  engine::Array* assistantList(const std::vector<int>& excludedClasses);
  bool isNeedToRequestAssist() const;
  bool isNeedToRecheckFriendCache() const;
  void removeAssistantByUserId(int userId);
  void useAssist(int userId);
  void useFreeSuper(int userId);
  void useFriendToGetFp(int userId);
  // Null restores the platform's uniform shuffle.
  void setShuffler(Shuffler shuffler);

  // The friends cache folder under the writable path.
  static std::string getPath();

  static constexpr int kRealFriendMask = 0x84;
  static constexpr int kFriendMask = 0x04;
  static constexpr int kPoolSize = 5;

 private:
  void refill(engine::Dictionary* target, const engine::Array* list, bool mirror);
  void topUp(engine::Dictionary* pool, engine::Dictionary* cache);

  FriendData* m_lastSearchUser;
  engine::Dictionary* m_friends;
  engine::Dictionary* m_tempFriends;
  engine::Dictionary* m_closeFriendAssistants;
  engine::Dictionary* m_closeFriendAssistantsCache;
  engine::Dictionary* m_friendAssistants;
  engine::Dictionary* m_strangerAssistants;
  engine::Dictionary* m_friendAssistantsCache;
  engine::Dictionary* m_strangerAssistantsCache;
  AssistantData* m_currAssist = nullptr;
  FriendData* m_currChallengeFriend = nullptr;
  FriendBattleData* m_friendBattleData;
  FriendMineData* m_mine;
  Shuffler m_shuffler;
};

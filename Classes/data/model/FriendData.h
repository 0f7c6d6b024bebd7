// FriendData: one entry of the friend list (or of the pending requests): the
// friend's card and standing, the gift and challenge flags, and six counters
// of seconds since the last gift sent and collected, assist, login, free
// super skill and challenge, which count up every frame.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class CardData;

enum FriendType {
  kFriendTypeRequest = 0,
  kFriendTypeFriend = 2,
  kFriendTypeCloseFriend = 7,
};

class FriendData : public engine::Ref {
 public:
  static FriendData* create();
  FriendData();
  ~FriendData() override;

  virtual std::string getOpenId() const { return m_openId; }
  virtual void setOpenId(std::string v) { m_openId = std::move(v); }
  virtual int getCloseFriendRank() const { return m_closeFriendRank; }
  virtual void setCloseFriendRank(int v) { m_closeFriendRank = v; }
  virtual std::string getNickName() const { return m_nickName; }
  virtual void setNickName(std::string v) { m_nickName = std::move(v); }
  virtual CardData* getCard() const { return m_card; }
  virtual void setCard(CardData* card);
  virtual bool getHasSentStrength() const { return m_hasSentStrength; }
  virtual void setHasSentStrength(bool v) { m_hasSentStrength = v; }
  virtual bool getHasRecvStrength() const { return m_hasRecvStrength; }
  virtual void setHasRecvStrength(bool v) { m_hasRecvStrength = v; }
  virtual bool getHasLoginedToday() const { return m_hasLoginedToday; }
  virtual void setHasLoginedToday(bool v) { m_hasLoginedToday = v; }
  virtual bool getCanGetFP() const { return m_canGetFP; }
  virtual void setCanGetFP(bool v) { m_canGetFP = v; }
  virtual int getSendStrength() const { return m_sendStrength; }
  virtual void setSendStrength(int v) { m_sendStrength = v; }
  virtual int getRecvStrength() const { return m_recvStrength; }
  virtual void setRecvStrength(int v) { m_recvStrength = v; }
  virtual double getSendTime() const { return m_sendTime; }
  virtual void setSendTime(double v) { m_sendTime = v; }
  virtual double getRecvTime() const { return m_recvTime; }
  virtual void setRecvTime(double v) { m_recvTime = v; }
  virtual double getAssistCD() const { return m_assistCD; }
  virtual void setAssistCD(double v) { m_assistCD = v; }
  virtual double getLastLoginCD() const { return m_lastLoginCD; }
  virtual void setLastLoginCD(double v) { m_lastLoginCD = v; }
  virtual double getFreeSuperCD() const { return m_freeSuperCD; }
  virtual void setFreeSuperCD(double v) { m_freeSuperCD = v; }
  virtual double getChallengeCD() const { return m_challengeCD; }
  virtual void setChallengeCD(double v) { m_challengeCD = v; }
  virtual int getChallengeCount() const { return m_challengeCount; }
  virtual void setChallengeCount(int v) { m_challengeCount = v; }
  virtual int getProduceMoney() const { return m_produceMoney; }
  virtual void setProduceMoney(int v) { m_produceMoney = v; }
  virtual int getHighestCombatValue() const { return m_highestCombatValue; }
  virtual void setHighestCombatValue(int v) { m_highestCombatValue = v; }
  // Engine integers: the map groups the friend has completed.
  virtual engine::Array* getCompleteMapGroupIds() const { return m_completeMapGroupIds; }
  virtual void setCompleteMapGroupIds(engine::Array* ids);
  // The counters count up; entries without a user id stand still.
  virtual void update(double dt);

  int getType() const { return m_type; }
  void setType(int v) { m_type = v; }
  int getUserId() const { return m_userId; }
  void setUserId(int v) { m_userId = v; }
  int getLevel() const { return m_level; }
  void setLevel(int v) { m_level = v; }
  std::string getNick() const { return m_nickName; }
  // The messenger's own nickname when the SDK knows the open id, else the one sent.
  std::string getSNSNick() const;
  void setSNSNick(std::string v) { m_snsNick = std::move(v); }

  // Every field from one friend dictionary; absent keys read as 0, false or
  // empty, an absent type as 1. Null changes nothing.
  void parseFriendData(const engine::Dictionary* data);
  void reset();

  bool canSendStrength() const;
  bool canRecvStrength() const { return m_recvStrength >= 1 && !m_hasRecvStrength; }
  bool canAssist() const { return m_assistCD > kAssistCooldown; }
  bool isCloseFriend() const { return m_type == kFriendTypeCloseFriend; }
  bool isRealFriend() const { return m_type == kFriendTypeFriend || m_type == kFriendTypeCloseFriend; }
  bool canUseFreeSuper() const;
  bool hasCompleteMap(int groupId) const;
  // 0 allowed; 1 player versus player locked, 2 friend below level 12, 3
  // challenged within six hours, 4 friend not logged in today.
  int getChallengeCheckError() const;
  bool canChallenge() const { return getChallengeCheckError() == 0; }
  int getChallengeRewardMoney() const { return m_produceMoney; }
  // Mirrors a real friend into the native chat window's friend list.
  void syncToUI() const;

  static constexpr double kAssistCooldown = 3600;
  static constexpr double kFreeSuperLoginWindow = 259200;
  static constexpr double kFreeSuperCooldown = 86400;
  static constexpr double kChallengeCooldown = 21600;
  static constexpr int kChallengeMinLevel = 12;
  static constexpr int kUnranked = 9999;

 private:
  int m_type = kFriendTypeFriend;
  int m_userId = 0;
  std::string m_openId;
  int m_level = 0;
  int m_closeFriendRank = kUnranked;
  std::string m_snsNick;
  std::string m_nickName;
  CardData* m_card = nullptr;
  bool m_hasSentStrength = false;
  bool m_hasRecvStrength = false;
  bool m_hasLoginedToday = false;
  bool m_canGetFP = false;
  int m_sendStrength = 0;
  int m_recvStrength = 0;
  double m_sendTime = 0;
  double m_recvTime = 0;
  double m_assistCD = 0;
  double m_lastLoginCD = 0;
  double m_freeSuperCD = 0;
  double m_challengeCD = 0;
  int m_challengeCount = 0;
  int m_produceMoney = 0;
  int m_highestCombatValue = 0;
  engine::Array* m_completeMapGroupIds;
};

// FriendMineData: the player's own friend card as friends see it: leader
// card, best combat value, the coins it has produced, the map groups it has
// completed, and the seconds since the player last collected the production.
// It is valid (shown and counted) once it has an open id and a level.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class CardData;

class FriendMineData : public engine::Ref {
 public:
  static FriendMineData* create();
  FriendMineData();
  ~FriendMineData() override;

  virtual CardData* getLeadCard() const { return m_leadCard; }
  virtual void setLeadCard(CardData* card);
  virtual int getProduceMoney() const { return m_produceMoney; }
  virtual void setProduceMoney(int v) { m_produceMoney = v; }
  virtual int getHighestCombatValue() const { return m_highestCombatValue; }
  virtual void setHighestCombatValue(int v) { m_highestCombatValue = v; }
  virtual int getLevel() const { return m_level; }
  virtual void setLevel(int v) { m_level = v; }
  virtual std::string getOpenId() const { return m_openId; }
  virtual void setOpenId(std::string v) { m_openId = std::move(v); }
  virtual std::string getNick() const { return m_nick; }
  virtual void setNick(std::string v) { m_nick = std::move(v); }
  virtual std::string getSNSNick() const { return m_snsNick; }
  virtual void setSNSNick(std::string v) { m_snsNick = std::move(v); }
  virtual double getGainProduceMoneyCD() const { return m_gainProduceMoneyCD; }
  virtual void setGainProduceMoneyCD(double v) { m_gainProduceMoneyCD = v; }
  virtual engine::Array* getCompleteMapGroupIds() const { return m_completeMapGroupIds; }
  virtual int getCloseFriendRank() const { return m_closeFriendRank; }
  virtual void setCloseFriendRank(int v) { m_closeFriendRank = v; }

  // The own-card reply. The best combat value is never lowered and is handed
  // on to the account. Null changes nothing.
  void parse(const engine::Dictionary* data);
  void reset();
  bool isValid() const { return !m_openId.empty() && m_level > 0; }
  // 0 allowed; 1 player versus player locked, 3 collected within six hours.
  int getGainProduceMoneyCheckError() const;
  bool canGainProduceMoney() const { return getGainProduceMoneyCheckError() == 0; }
  bool hasCompleteMap(int groupId) const;
  // Adds a completed map group once.
  void addCompleteMap(int groupId);

 private:
  CardData* m_leadCard = nullptr;
  int m_produceMoney = 0;
  int m_highestCombatValue = 0;
  int m_level = 0;
  std::string m_openId;
  std::string m_nick;
  std::string m_snsNick;
  double m_gainProduceMoneyCD = 0;
  engine::Array* m_completeMapGroupIds;
  int m_closeFriendRank = 9999;
};

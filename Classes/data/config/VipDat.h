// VipDat: one VIP level and its privileges; one row of its table.
#pragma once
#include <memory_resource>
#include <vector>

#include "data/config/DataBase.h"

// A plain record filled column by column in VipConfig::parse() and found through the level index.
// Its one list can live in a memory resource supplied by the table, which is why the getter and
// setter for it convert.
class VipDat final : public DataBase {
 public:
  // A row made this way takes the memory for its cost list from the default resource.
  VipDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit VipDat(std::pmr::memory_resource* memory) : m_BuyStrengthCost(memory) {}
  // Virtual through DataBase, so a row deleted by its base pointer still frees its cost list.
  ~VipDat() override;

  virtual int getVipLv() const { return m_VipLv; }
  // The level is the key in VipConfig's index, which is built once per load; changing it
  // afterwards does not move the row there.
  virtual void setVipLv(int value) { m_VipLv = value; }
  virtual int getGem() const { return m_Gem; }
  virtual void setGem(int value) { m_Gem = value; }
  virtual int getCardBagMax() const { return m_CardBagMax; }
  virtual void setCardBagMax(int value) { m_CardBagMax = value; }
  virtual int getFriendMax() const { return m_FriendMax; }
  virtual void setFriendMax(int value) { m_FriendMax = value; }
  virtual int getLeadership() const { return m_Leadership; }
  virtual void setLeadership(int value) { m_Leadership = value; }
  virtual double getMapCoinFactor() const { return m_MapCoinFactor; }
  virtual void setMapCoinFactor(double value) { m_MapCoinFactor = value; }
  virtual double getMapExpFactor() const { return m_MapExpFactor; }
  virtual void setMapExpFactor(double value) { m_MapExpFactor = value; }
  virtual double getMapItemFactor() const { return m_MapItemFactor; }
  virtual void setMapItemFactor(double value) { m_MapItemFactor = value; }
  virtual double getCardExpFactor() const { return m_CardExpFactor; }
  virtual void setCardExpFactor(double value) { m_CardExpFactor = value; }
  virtual int getBuyStrengthTimes() const { return m_BuyStrengthTimes; }
  virtual void setBuyStrengthTimes(int value) { m_BuyStrengthTimes = value; }
  // Builds a new vector on each call, because a pmr vector has a different allocator type and
  // cannot be returned as a std::vector<int>.
  virtual std::vector<int> getBuyStrengthCost() const { return std::vector<int>(m_BuyStrengthCost.begin(), m_BuyStrengthCost.end()); }
  // Copies the numbers and keeps the row's own memory resource, so the argument may be temporary.
  virtual void setBuyStrengthCost(const std::vector<int>& value) { m_BuyStrengthCost.assign(value.begin(), value.end()); }
  virtual int getBuyLevelTimes() const { return m_BuyLevelTimes; }
  virtual void setBuyLevelTimes(int value) { m_BuyLevelTimes = value; }
  virtual int getBuyActTimes() const { return m_BuyActTimes; }
  virtual void setBuyActTimes(int value) { m_BuyActTimes = value; }
  virtual int getUseGemEvo() const { return m_UseGemEvo; }
  virtual void setUseGemEvo(int value) { m_UseGemEvo = value; }
  virtual int getAcc() const { return m_Acc; }
  virtual void setAcc(int value) { m_Acc = value; }
  virtual int getPerDayRewardType() const { return m_PerDayRewardType; }
  virtual void setPerDayRewardType(int value) { m_PerDayRewardType = value; }
  virtual int getPerDayRewardNum() const { return m_PerDayRewardNum; }
  virtual void setPerDayRewardNum(int value) { m_PerDayRewardNum = value; }
  virtual int getLevelRushCount() const { return m_LevelRushCount; }
  virtual void setLevelRushCount(int value) { m_LevelRushCount = value; }

  // Bonus percentages for display: 1.25 shows 25.
  int getDisplayMapItemFactor() const;
  // Uses the card factor, not m_MapExpFactor: 1.2 gives (0.2 + 0.0001) * 100 = 20.01, cut to 20. A
  // factor of 1.0 or less gives 0.
  int getDisplayExpFactor() const;

 private:
  int m_VipLv = 0;
  int m_Gem = 0;
  int m_CardBagMax = 0;
  int m_FriendMax = 0;
  int m_Leadership = 0;
  double m_MapCoinFactor = 0.0;
  double m_MapExpFactor = 0.0;
  // A multiplier in which 1.0 means no bonus; the default 0.0 therefore also displays as 0.
  double m_MapItemFactor = 0.0;
  double m_CardExpFactor = 0.0;
  int m_BuyStrengthTimes = 0;
  // Returns its memory to the resource on destruction, so that resource must outlive the row.
  std::pmr::vector<int> m_BuyStrengthCost;
  int m_BuyLevelTimes = 0;
  int m_BuyActTimes = 0;
  int m_UseGemEvo = 0;
  int m_Acc = 0;
  // Type and amount are set together from one column, and both stay 0 when it does not hold
  // exactly two numbers.
  int m_PerDayRewardType = 0;
  int m_PerDayRewardNum = 0;
  int m_LevelRushCount = 0;
};

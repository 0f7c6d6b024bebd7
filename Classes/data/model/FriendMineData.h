// FriendMineData: the player's own friend card as friends see it, with the
// seconds since the player last collected the friends' production. Parsing
// comes with the friend replies.
#pragma once
#include <string>

#include "engine/Ref.h"

class FriendMineData : public engine::Ref {
 public:
  static FriendMineData* create();

  void reset();
  bool isValid() const { return !m_openId.empty() && m_level > 0; }
  std::string getOpenId() const { return m_openId; }
  void setOpenId(std::string v) { m_openId = std::move(v); }
  int getLevel() const { return m_level; }
  void setLevel(int v) { m_level = v; }
  double getGainProduceMoneyCD() const { return m_gainProduceMoneyCD; }
  void setGainProduceMoneyCD(double v) { m_gainProduceMoneyCD = v; }

 private:
  std::string m_openId;
  int m_level = 0;
  double m_gainProduceMoneyCD = 0;
};

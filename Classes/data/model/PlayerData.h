// PlayerData: the player's own numbers: level, experience, currencies, strength
// and its regeneration, limits and the free-draw countdowns.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

// A plain store: the setters do no range checks, and the yes-or-no tests are worked out from the
// fields on each call, so they follow a parse or a setLevel at once.
class PlayerData : public engine::Ref {
 public:
  PlayerData();

  virtual int getUserId() const { return m_userId; }
  virtual void setUserId(int v) { m_userId = v; }
  virtual double getStrengthRecoverSeconds() const { return m_strengthRecoverSeconds; }
  virtual void setStrengthRecoverSeconds(double v) { m_strengthRecoverSeconds = v; }
  virtual double getFreeDrawCD() const { return m_freeDrawCD; }
  virtual void setFreeDrawCD(double v) { m_freeDrawCD = v; }
  virtual double getCoinFreeDrawCD() const { return m_coinFreeDrawCD; }
  virtual void setCoinFreeDrawCD(double v) { m_coinFreeDrawCD = v; }
  // Draws left, not draws used: parse stores 5 minus the used count the server sends.
  virtual int getCoinFreeDrawCount() const { return m_coinFreeDrawCount; }
  virtual void setCoinFreeDrawCount(int v) { m_coinFreeDrawCount = v; }

  // Every key is optional; an absent key leaves its field as it was.
  void parse(const engine::Dictionary* data);
  // The constructor calls this too, and at that point an override in a subclass is not reached.
  virtual void reset();
  // Strength regeneration and the free-draw countdowns.
  virtual void updateData(double dt);

  // Balance by currency id: 0 coin, 1 gem, 2 friend point, 5 honor, 6 courage medal, 7 triumph
  // medal, 8 m_uniFrag. Any other id, 3 and 4 included, gives 0, which looks the same as an empty
  // balance.
  int getMoney(int objId) const;
  // Looks at the countdown alone; after a reset it is 0, so the draw counts as ready.
  bool canFreeDrawCard() const { return m_freeDrawCD <= 0; }
  bool canCoinFreeDrawCard() const { return m_coinFreeDrawCD <= 0; }
  // Strength above the maximum also counts as full, and updateData does not cut it back.
  bool isStrengthFull() const { return m_strength >= m_strengthMax; }
  bool canGetMoreCard() const;
  // Integer division after adding 1: 14 to 18 give 3 and 19 gives 4. The 1LL keeps the sum from
  // overflowing int.
  int getBattleColumnLimit() const { return static_cast<int>((m_cardPosMax + 1LL) / 5); }
  // Without a VIP row for the level: the fallback price 100, and no purchase.
  int getBuyStrengthCost() const;
  // Needs the purchases made to be below the VIP row's limit; it looks neither at the price nor at
  // the gems held.
  bool canBuyStrength() const;

  // This and the unlock tests below depend on level alone and include the bound: level 3 passes
  // here, level 2 does not.
  bool canUseAniSpeedAcc() const { return m_level >= 3; }
  bool canUseAutoBattle() const { return m_level >= 5; }
  bool canUseAutoEmbattle() const { return m_level >= 5; }
  // Runs the other way from its neighbours: true up to level 9, false from 10.
  bool onlyGetRangeAssist() const { return m_level < 10; }
  bool isPVPUnlock() const { return m_level >= 12; }
  bool isInfiUnlock() const { return m_level >= 15; }
  bool isRandomTaskUnlock() const { return m_level >= 18; }
  bool isRandomQuestOpen() const { return m_level >= 18; }
  bool isActUnlock() const { return m_level >= 20; }
  bool isSecretUnlock() const { return m_level >= 21; }

  int getExp() const { return m_exp; }
  void setExp(int v) { m_exp = v; }
  int getLevel() const { return m_level; }
  void setLevel(int v) { m_level = v; }
  int getCoin() const { return m_coin; }
  void setCoin(int v) { m_coin = v; }
  int getGem() const { return m_gem; }
  void setGem(int v) { m_gem = v; }
  int getHonor() const { return m_honor; }
  void setHonor(int v) { m_honor = v; }
  int getCourageMedal() const { return m_courageMedal; }
  void setCourageMedal(int v) { m_courageMedal = v; }
  int getTriumphMedal() const { return m_triumphMedal; }
  void setTriumphMedal(int v) { m_triumphMedal = v; }
  int getLeadership() const { return m_leadership; }
  void setLeadership(int v) { m_leadership = v; }
  int getFriendMax() const { return m_friendMax; }
  void setFriendMax(int v) { m_friendMax = v; }
  int getCardMax() const { return m_cardMax; }
  void setCardMax(int v) { m_cardMax = v; }
  int getStrength() const { return m_strength; }
  void setStrength(int v) { m_strength = v; }
  int getStrengthMax() const { return m_strengthMax; }
  void setStrengthMax(int v) { m_strengthMax = v; }
  int getCardPosMax() const { return m_cardPosMax; }
  void setCardPosMax(int v) { m_cardPosMax = v; }
  int getFriendPoint() const { return m_friendPoint; }
  void setFriendPoint(int v) { m_friendPoint = v; }
  int getBuyStrengthCount() const { return m_buyStrengthCount; }
  void setBuyStrengthCount(int v) { m_buyStrengthCount = v; }
  int getCardGroupMax() const { return m_cardGroupMax; }
  void setCardGroupMax(int v) { m_cardGroupMax = v; }
  int getLevelRushNum() const { return m_levelRushCount; }
  void setLevelRushNum(int v) { m_levelRushCount = v; }
  int getUniFrag() const { return m_uniFrag; }
  void setUniFrag(int v) { m_uniFrag = v; }

  // One strength point comes back every this many seconds.
  static constexpr int kStrengthRecoverInterval = 300;

 private:
  int m_userId = 0;
  int m_exp = 0;
  int m_level = 0;
  int m_coin = 0;
  int m_gem = 0;
  int m_honor = 0;
  int m_courageMedal = 0;
  int m_triumphMedal = 0;
  int m_leadership = 0;
  int m_friendMax = 0;
  // Compared with the number of cards in the bag; at 0, as after a reset, no further card fits.
  int m_cardMax = 0;
  int m_strength = 0;
  int m_strengthMax = 0;
  double m_strengthRecoverSeconds = 0;
  int m_cardPosMax = 0;
  int m_friendPoint = 0;
  // Serves both as the index into the VIP price list and as the number held against the purchase
  // limit.
  int m_buyStrengthCount = 0;
  double m_freeDrawCD = 0;
  double m_coinFreeDrawCD = 0;
  int m_coinFreeDrawCount = 0;
  int m_cardGroupMax = 1;
  int m_levelRushCount = 0;
  int m_uniFrag = 0;
};

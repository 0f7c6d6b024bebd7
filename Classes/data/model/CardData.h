// CardData: one character card as the game holds it: the eight numbers the
// server sends (plus the player's lock), and everything derived from the card
// table row of its type (pictures, class, skills, attack and HP at its level).
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
}

class CardData : public engine::Ref {
 public:
  static CardData* create();
  CardData();
  ~CardData() override;

  virtual int getUid() const { return m_uid; }
  virtual void setUid(int v) { m_uid = v; }
  virtual int getOwnerId() const { return m_ownerId; }
  virtual void setOwnerId(int v) { m_ownerId = v; }
  virtual int getCardClass() const { return m_cardClass; }
  virtual void setCardClass(int v) { m_cardClass = v; }
  virtual std::string getNormalPicture() const { return m_normalPicture; }
  virtual void setNormalPicture(std::string v) { m_normalPicture = std::move(v); }
  virtual std::string getFightPicture() const { return m_fightPicture; }
  virtual void setFightPicture(std::string v) { m_fightPicture = std::move(v); }
  virtual std::string getDetailPicture() const { return m_detailPicture; }
  virtual void setDetailPicture(std::string v) { m_detailPicture = std::move(v); }
  virtual std::string getHeadPicture() const { return m_headPicture; }
  virtual void setHeadPicture(std::string v) { m_headPicture = std::move(v); }
  virtual int getBigType() const { return m_bigType; }
  virtual void setBigType(int v) { m_bigType = v; }
  virtual int getBaseMoveSpeed() const { return m_baseMoveSpeed; }
  virtual void setBaseMoveSpeed(int v) { m_baseMoveSpeed = v; }
  virtual int getBaseMoveSpeedGcd() const { return m_baseMoveSpeedGcd; }
  virtual void setBaseMoveSpeedGcd(int v) { m_baseMoveSpeedGcd = v; }
  virtual int getBaseDamageReduce() const { return m_baseDamageReduce; }
  virtual void setBaseDamageReduce(int v) { m_baseDamageReduce = v; }
  virtual int getBaseDamageImmune() const { return m_baseDamageImmune; }
  virtual void setBaseDamageImmune(int v) { m_baseDamageImmune = v; }
  virtual int getBaseHit() const { return m_baseHit; }
  virtual void setBaseHit(int v) { m_baseHit = v; }
  virtual int getBaseDodge() const { return m_baseDodge; }
  virtual void setBaseDodge(int v) { m_baseDodge = v; }
  virtual int getBaseCrit() const { return m_baseCrit; }
  virtual void setBaseCrit(int v) { m_baseCrit = v; }
  virtual int getBaseTenacity() const { return m_baseTenacity; }
  virtual void setBaseTenacity(int v) { m_baseTenacity = v; }
  virtual int getScaleFactor() const { return m_scaleFactor; }
  virtual void setScaleFactor(int v) { m_scaleFactor = v; }

  // The wire card: eight numbers and an optional lock. Null does nothing.
  void parse(const engine::Array* data);
  // A card that is not the player's own (friend, enemy, reward, tutorial).
  void loadWithData(int uid, int ownerId, int type, int level, int specialSkillLv, int passiveSkillLv,
                    int scaleFactor);
  // Re-derives every table value; a type without a card row keeps the card's
  // own numbers and zeroes what the row would give.
  void refresh();
  void calculateActualAttackAndHp();

  // Eight engine integers and a false lock (the lock is never sent back).
  engine::Array* toServerDataArray() const;
  // "uid;type;exp;level;sLv;sExp;pLv;pExp" for local caches.
  std::string toString() const;
  // Exactly eight numbers are taken; anything else changes nothing.
  bool parseString(const std::string& text);

  int getCombatValue() const;
  bool isLock() const { return m_lock == 1; }
  void setLock(int lock) { m_lock = lock; }
  bool canAutoSell() const;
  bool canLvLabelFlash() const;
  int getLegendAniStatus() const;
  std::string getPhaseString() const;

  // Evolution and experience queries (they read the collection, the bag and
  // the evolution, item and level tables).
  int getEvoCondition() const;
  int getEvoGemReplaceCost() const;
  int getUpgradeToMaxNeedExp() const;
  int getSSkillUpgradeToMaxNeedExp() const;
  int getPSkillUpgradeToMaxNeedExp() const;
  bool isAllExpMax() const;

  int getType() const { return m_type; }
  void setType(int v) { m_type = v; }
  int getLevel() const { return m_level; }
  void setLevel(int v) { m_level = v; }
  int getExp() const { return m_exp; }
  void setExp(int v) { m_exp = v; }
  int getSpecialSkillLv() const { return m_specialSkillLv; }
  void setSpecialSkillLv(int v) { m_specialSkillLv = v; }
  int getPassiveSkillLv() const { return m_passiveSkillLv; }
  void setPassiveSkillLv(int v) { m_passiveSkillLv = v; }
  int getSpecialSkillExp() const { return m_specialSkillExp; }
  void setSpecialSkillExp(int v) { m_specialSkillExp = v; }
  int getPassiveSkillExp() const { return m_passiveSkillExp; }
  void setPassiveSkillExp(int v) { m_passiveSkillExp = v; }
  int getStars() const { return m_stars; }
  int getQuality() const { return m_quality; }
  int getPhase() const { return m_phase; }
  int getLead() const { return m_lead; }
  int getBaseAttack() const { return m_baseAttack; }
  int getBaseHP() const { return m_baseHP; }
  int getActualAttack() const { return m_actualAttack; }
  int getActualHp() const { return m_actualHp; }
  int getCommonSkillId() const { return m_commonSkillId; }
  int getSpecialSkillId() const { return m_specialSkillId; }
  int getPassiveSkillId() const { return m_passiveSkillId; }
  int getCaptainSkillId() const { return m_captainSkillId; }
  int getSuperSkillId() const { return m_superSkillId; }

 private:
  // trunc(value x scaleFactor / 100000), held to the int range.
  int scaled(int value) const;

  int m_uid = 0;
  int m_ownerId = 0;
  int m_cardClass = 0;
  std::string m_normalPicture;
  std::string m_fightPicture;
  std::string m_detailPicture;
  std::string m_headPicture;
  int m_bigType = 1;
  int m_baseMoveSpeed = 0;
  int m_baseMoveSpeedGcd = 0;
  int m_baseDamageReduce = 0;
  int m_baseDamageImmune = 0;
  int m_baseHit = 0;
  int m_baseDodge = 0;
  int m_baseCrit = 0;
  int m_baseTenacity = 0;
  int m_scaleFactor = 100000;
  int m_type = 0;
  int m_level = 0;
  int m_exp = 0;
  int m_specialSkillLv = 0;
  int m_passiveSkillLv = 0;
  int m_specialSkillExp = 0;
  int m_passiveSkillExp = 0;
  int m_stars = 1;
  int m_quality = 1;
  int m_phase = 0;
  int m_lead = 0;
  int m_baseAttack = 0;
  int m_baseHP = 0;
  int m_actualAttack = 0;
  int m_actualHp = 0;
  int m_lock = 0;
  int m_commonSkillId = 0;
  int m_specialSkillId = 0;
  int m_passiveSkillId = 0;
  int m_captainSkillId = 0;
  int m_superSkillId = 0;
};

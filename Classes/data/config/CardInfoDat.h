// CardInfoDat: a card type of the catalogue; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// One row of card.dat. CardInfoConfig::parse fills it through setters that check nothing, and the
// methods after the accessors compute their results from the fields on each call, so they follow
// later changes. Text getters return copies.
class CardInfoDat final : public DataBase {
 public:
  // Numbers start at 0, so an unfilled card has no book entry and its phase string is +0.
  CardInfoDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit CardInfoDat(std::pmr::memory_resource* memory) : m_CardName(memory), m_CardDetail(memory), m_Picture(memory) {}
  ~CardInfoDat() override;

  virtual int getCardType() const { return m_CardType; }
  virtual void setCardType(int value) { m_CardType = value; }
  virtual std::string getCardName() const { return std::string(m_CardName); }
  virtual void setCardName(std::string_view value) { m_CardName = value; }
  // Chosen by argument type while parsing; a string_view goes to the virtual overload.
  void setCardName(TableText::Parsed value) { m_CardName = value; }
  virtual std::string getCardDetail() const { return std::string(m_CardDetail); }
  virtual void setCardDetail(std::string_view value) { m_CardDetail = value; }
  void setCardDetail(TableText::Parsed value) { m_CardDetail = value; }
  // The bare picture name; use getBigImgName() or getHeadImgName() for a path.
  virtual std::string getPicture() const { return std::string(m_Picture); }
  virtual void setPicture(std::string_view value) { m_Picture = value; }
  void setPicture(TableText::Parsed value) { m_Picture = value; }
  virtual int getDirId() const { return m_DirId; }
  virtual void setDirId(int value) { m_DirId = value; }
  virtual int getLead() const { return m_Lead; }
  virtual void setLead(int value) { m_Lead = value; }
  virtual int getQuality() const { return m_Quality; }
  virtual void setQuality(int value) { m_Quality = value; }
  virtual int getPhase() const { return m_Phase; }
  virtual void setPhase(int value) { m_Phase = value; }
  virtual int getStars() const { return m_Stars; }
  virtual void setStars(int value) { m_Stars = value; }
  virtual int getEvoId() const { return m_EvoId; }
  virtual void setEvoId(int value) { m_EvoId = value; }
  virtual int getLevelLimit() const { return m_LevelLimit; }
  virtual void setLevelLimit(int value) { m_LevelLimit = value; }
  virtual int getNextCardID() const { return m_NextCardID; }
  virtual void setNextCardID(int value) { m_NextCardID = value; }
  virtual int getNextItemId() const { return m_NextItemId; }
  virtual void setNextItemId(int value) { m_NextItemId = value; }
  virtual int getBigType() const { return m_BigType; }
  virtual void setBigType(int value) { m_BigType = value; }
  virtual int getCardClass() const { return m_CardClass; }
  virtual void setCardClass(int value) { m_CardClass = value; }
  virtual int getBaseAttack() const { return m_BaseAttack; }
  virtual void setBaseAttack(int value) { m_BaseAttack = value; }
  // Read with nextDouble(), so the table may hold fractions, unlike the whole-number base value.
  virtual double getAddAttack() const { return m_AddAttack; }
  virtual void setAddAttack(double value) { m_AddAttack = value; }
  virtual int getBaseHP() const { return m_BaseHP; }
  virtual void setBaseHP(int value) { m_BaseHP = value; }
  virtual double getAddHP() const { return m_AddHP; }
  virtual void setAddHP(double value) { m_AddHP = value; }
  virtual int getMoveSpeed() const { return m_MoveSpeed; }
  virtual void setMoveSpeed(int value) { m_MoveSpeed = value; }
  virtual int getMoveSpeedGcd() const { return m_MoveSpeedGcd; }
  virtual void setMoveSpeedGcd(int value) { m_MoveSpeedGcd = value; }
  virtual int getCommonSkillId() const { return m_CommonSkillId; }
  virtual void setCommonSkillId(int value) { m_CommonSkillId = value; }
  virtual int getSpecialSkillId() const { return m_SpecialSkillId; }
  virtual void setSpecialSkillId(int value) { m_SpecialSkillId = value; }
  virtual int getPassiveSkillId() const { return m_PassiveSkillId; }
  virtual void setPassiveSkillId(int value) { m_PassiveSkillId = value; }
  virtual int getCaptainSkillId() const { return m_CaptainSkillId; }
  virtual void setCaptainSkillId(int value) { m_CaptainSkillId = value; }
  virtual int getSuperSkillId() const { return m_SuperSkillId; }
  virtual void setSuperSkillId(int value) { m_SuperSkillId = value; }
  virtual int getSpecialSkillLvLimit() const { return m_SpecialSkillLvLimit; }
  virtual void setSpecialSkillLvLimit(int value) { m_SpecialSkillLvLimit = value; }
  virtual int getPassiveSkillLvLimit() const { return m_PassiveSkillLvLimit; }
  virtual void setPassiveSkillLvLimit(int value) { m_PassiveSkillLvLimit = value; }
  virtual int getExp() const { return m_Exp; }
  virtual void setExp(int value) { m_Exp = value; }
  virtual int getSpecialSkillExp() const { return m_SpecialSkillExp; }
  virtual void setSpecialSkillExp(int value) { m_SpecialSkillExp = value; }
  virtual int getPassiveSkillExp() const { return m_PassiveSkillExp; }
  virtual void setPassiveSkillExp(int value) { m_PassiveSkillExp = value; }
  virtual int getPrice() const { return m_Price; }
  virtual void setPrice(int value) { m_Price = value; }

  // "MAX" for the last evolution step, else "+<phase>".
  std::string getPhaseString() const;
  // Puts card/big/ before the picture name: 101 gives card/big/101.
  std::string getBigImgName() const;
  // Uses another folder and a head_ prefix, so both images share one picture name.
  std::string getHeadImgName() const;
  // Material cards and the six experience cards may be picked automatically.
  bool canAutoSelectForUpgrade() const;
  // True from 4 stars up; 3 stars is not enough.
  bool needShowInPopUpWhenGain() const;
  // True when card experience is the only one of the three experience values given; a card with 50
  // card and 10 special skill experience fails all three tests.
  bool onlyAddCardExp() const;
  // The same test for special skill experience.
  bool onlyAddSSkillExp() const;
  // The same test for passive skill experience.
  bool onlyAddPSkillExp() const;

 private:
  // Key of the row in CardInfoConfig's index; it also picks out the six experience cards in
  // canAutoSelectForUpgrade().
  int m_CardType = 0;
  TableText m_CardName;
  TableText m_CardDetail;
  TableText m_Picture;
  // Book entry number. Cards sharing one are reduced to a single book card; 0 means not in the
  // book.
  int m_DirId = 0;
  int m_Lead = 0;
  int m_Quality = 0;
  // 3 is shown as MAX. Within a book entry, the lowest phase is listed.
  int m_Phase = 0;
  int m_Stars = 0;
  // Shared by cards of one evolution group; together with quality and phase it is the search key
  // of getDatByEvoResource().
  int m_EvoId = 0;
  int m_LevelLimit = 0;
  // Card type this card evolves into; getDatByEvoCardType() searches it to find the previous card.
  int m_NextCardID = 0;
  int m_NextItemId = 0;
  // 2 and 3 allow automatic selection for upgrades.
  int m_BigType = 0;
  int m_CardClass = 0;
  int m_BaseAttack = 0;
  double m_AddAttack = 0.0;
  int m_BaseHP = 0;
  double m_AddHP = 0.0;
  int m_MoveSpeed = 0;
  int m_MoveSpeedGcd = 0;
  int m_CommonSkillId = 0;
  int m_SpecialSkillId = 0;
  int m_PassiveSkillId = 0;
  int m_CaptainSkillId = 0;
  int m_SuperSkillId = 0;
  int m_SpecialSkillLvLimit = 0;
  int m_PassiveSkillLvLimit = 0;
  int m_Exp = 0;
  int m_SpecialSkillExp = 0;
  int m_PassiveSkillExp = 0;
  int m_Price = 0;
};

// SkillInfoDat: a skill: how it is cast, whom it reaches and which effects it applies; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// Stores one skill row: its numbers, four texts and two lists of effect ids. The table parser
// fills a new row through the setters, and localization later overwrites the name and the detail
// the same way. Numbers start at 0 and are kept without a range check, so readers have to cope
// with whatever the table holds. Texts and lists can take their memory from a resource given to
// the constructor; the row does not own it, and it must outlive the row.
class SkillInfoDat final : public DataBase {
 public:
  // Without a memory resource the two lists use the default one of std::pmr, so such a row is
  // independent of a table's arena.
  SkillInfoDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit SkillInfoDat(std::pmr::memory_resource* memory) : m_SkillName(memory), m_SkillDetail(memory), m_SkillDescribe(memory), m_EffectList(memory), m_RandomEffectList(memory), m_SkillImgName(memory) {}
  ~SkillInfoDat() override;

  virtual int getSkillId() const { return m_SkillId; }
  // Changing the id of a loaded row does not move it in the config's index, and localization
  // builds its text keys from the index and not from this field.
  virtual void setSkillId(int value) { m_SkillId = value; }
  // Each call builds a new string, so a caller that needs the name repeatedly does better to keep
  // the result. The copy does not follow a later change of language.
  virtual std::string getSkillName() const { return std::string(m_SkillName); }
  virtual void setSkillName(std::string_view value) { m_SkillName = value; }
  // Chosen when the argument is a TableText::Parsed value, which then goes to TableText's own
  // assignment for that type. The detail, description and image name have the same pair of
  // setters.
  void setSkillName(TableText::Parsed value) { m_SkillName = value; }
  virtual std::string getSkillDetail() const { return std::string(m_SkillDetail); }
  virtual void setSkillDetail(std::string_view value) { m_SkillDetail = value; }
  void setSkillDetail(TableText::Parsed value) { m_SkillDetail = value; }
  // Keeps the table's own text after localization, which replaces just the name and the detail.
  virtual std::string getSkillDescribe() const { return std::string(m_SkillDescribe); }
  virtual void setSkillDescribe(std::string_view value) { m_SkillDescribe = value; }
  void setSkillDescribe(TableText::Parsed value) { m_SkillDescribe = value; }
  virtual int getSkillShowCard() const { return m_SkillShowCard; }
  virtual void setSkillShowCard(int value) { m_SkillShowCard = value; }
  virtual int getSkillShowEffect() const { return m_SkillShowEffect; }
  virtual void setSkillShowEffect(int value) { m_SkillShowEffect = value; }
  virtual int getSkillShowDirEffect() const { return m_SkillShowDirEffect; }
  virtual void setSkillShowDirEffect(int value) { m_SkillShowDirEffect = value; }
  virtual int getSkillShowGridEffect() const { return m_SkillShowGridEffect; }
  virtual void setSkillShowGridEffect(int value) { m_SkillShowGridEffect = value; }
  virtual int getSkillType() const { return m_SkillType; }
  virtual void setSkillType(int value) { m_SkillType = value; }
  virtual int getSkillGcd() const { return m_SkillGcd; }
  virtual void setSkillGcd(int value) { m_SkillGcd = value; }
  virtual int getSkillCd() const { return m_SkillCd; }
  virtual void setSkillCd(int value) { m_SkillCd = value; }
  virtual int getSkillCondition() const { return m_SkillCondition; }
  virtual void setSkillCondition(int value) { m_SkillCondition = value; }
  virtual int getConditionPm() const { return m_ConditionPm; }
  virtual void setConditionPm(int value) { m_ConditionPm = value; }
  virtual int getRangeType() const { return m_RangeType; }
  virtual void setRangeType(int value) { m_RangeType = value; }
  virtual int getRangePm() const { return m_RangePm; }
  virtual void setRangePm(int value) { m_RangePm = value; }
  virtual int getTargeType() const { return m_TargeType; }
  virtual void setTargeType(int value) { m_TargeType = value; }
  virtual int getTargeLock() const { return m_TargeLock; }
  virtual void setTargeLock(int value) { m_TargeLock = value; }
  virtual int getAffectRangeType() const { return m_AffectRangeType; }
  virtual void setAffectRangeType(int value) { m_AffectRangeType = value; }
  virtual int getAffectRangePm() const { return m_AffectRangePm; }
  virtual void setAffectRangePm(int value) { m_AffectRangePm = value; }
  virtual int getAffectTargetType() const { return m_AffectTargetType; }
  virtual void setAffectTargetType(int value) { m_AffectTargetType = value; }
  virtual int getAffectTargetCondition() const { return m_AffectTargetCondition; }
  virtual void setAffectTargetCondition(int value) { m_AffectTargetCondition = value; }
  virtual int getAffectTargetConditionPm() const { return m_AffectTargetConditionPm; }
  virtual void setAffectTargetConditionPm(int value) { m_AffectTargetConditionPm = value; }
  // Copies into a std::vector because the stored list has a different type, with a std::pmr
  // allocator. Two calls give two separate vectors, so begin and end have to come from one saved
  // result.
  virtual std::vector<int> getEffectList() const { return std::vector<int>(m_EffectList.begin(), m_EffectList.end()); }
  // Copies the elements and drops the old ones, while the stored list keeps its memory resource.
  // The caller's vector may change or go away afterwards.
  virtual void setEffectList(const std::vector<int>& value) { m_EffectList.assign(value.begin(), value.end()); }
  virtual std::vector<int> getRandomEffectList() const { return std::vector<int>(m_RandomEffectList.begin(), m_RandomEffectList.end()); }
  virtual void setRandomEffectList(const std::vector<int>& value) { m_RandomEffectList.assign(value.begin(), value.end()); }
  // The same lists as the row holds them, without a copy.
  const std::pmr::vector<int>& effectIds() const { return m_EffectList; }
  // The reference lasts as long as the row, but setRandomEffectList and clearRandomEffectList
  // change what it shows and can invalidate iterators taken from it.
  const std::pmr::vector<int>& randomEffectIds() const { return m_RandomEffectList; }
  virtual int getCostHp() const { return m_CostHp; }
  virtual void setCostHp(int value) { m_CostHp = value; }
  virtual int getCostEnergy() const { return m_CostEnergy; }
  virtual void setCostEnergy(int value) { m_CostEnergy = value; }
  virtual int getRepeatNum() const { return m_RepeatNum; }
  virtual void setRepeatNum(int value) { m_RepeatNum = value; }
  virtual int getAniInterval() const { return m_AniInterval; }
  virtual void setAniInterval(int value) { m_AniInterval = value; }
  virtual int getAniStopDura() const { return m_AniStopDura; }
  virtual void setAniStopDura(int value) { m_AniStopDura = value; }
  virtual int getPrepareRounds() const { return m_PrepareRounds; }
  virtual void setPrepareRounds(int value) { m_PrepareRounds = value; }
  // Gives the bare name as stored; getFullPathOfImg adds the folder and the extension.
  virtual std::string getSkillImgName() const { return std::string(m_SkillImgName); }
  virtual void setSkillImgName(std::string_view value) { m_SkillImgName = value; }
  void setSkillImgName(TableText::Parsed value) { m_SkillImgName = value; }
  virtual int getSkillRarity() const { return m_SkillRarity; }
  virtual void setSkillRarity(int value) { m_SkillRarity = value; }

  std::string getFullPathOfImg() const;
  // Used by the parser after storing a list that holds a single 0, so that a skill without such
  // effects ends up with an empty list and loops over it do nothing.
  void clearEffectList();
  void clearRandomEffectList();

 private:
  int m_SkillId = 0;
  // Each text member is also named in the constructor that takes a memory resource. A new one has
  // to be added there too, or it would be default-constructed without that resource.
  TableText m_SkillName;
  TableText m_SkillDetail;
  TableText m_SkillDescribe;
  int m_SkillShowCard = 0;
  int m_SkillShowEffect = 0;
  int m_SkillShowDirEffect = 0;
  int m_SkillShowGridEffect = 0;
  int m_SkillType = 0;
  int m_SkillGcd = 0;
  int m_SkillCd = 0;
  int m_SkillCondition = 0;
  int m_ConditionPm = 0;
  int m_RangeType = 0;
  int m_RangePm = 0;
  int m_TargeType = 0;
  int m_TargeLock = 0;
  int m_AffectRangeType = 0;
  int m_AffectRangePm = 0;
  int m_AffectTargetType = 0;
  int m_AffectTargetCondition = 0;
  int m_AffectTargetConditionPm = 0;
  // These two lists are also named in the memory resource constructor; a std::pmr vector cannot be
  // given another resource later, so it has to happen there.
  std::pmr::vector<int> m_EffectList;
  std::pmr::vector<int> m_RandomEffectList;
  int m_CostHp = 0;
  int m_CostEnergy = 0;
  int m_RepeatNum = 0;
  int m_AniInterval = 0;
  int m_AniStopDura = 0;
  int m_PrepareRounds = 0;
  TableText m_SkillImgName;
  int m_SkillRarity = 0;
};

// SkillEffectDat: one effect a skill applies (damage, heal, buff, ...); one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// Stores one effect row and derives a few answers from it. Most of it is plain integers that start
// at 0 and are kept without a range check. The effect type alone decides isBuff and canMultiShow,
// so changing it changes both answers at once. The description and the parameter list can use a
// memory resource given to the constructor, which has to outlive the row.
class SkillEffectDat final : public DataBase {
 public:
  // Without a memory resource the parameter list uses the default one of std::pmr, so such a row
  // does not depend on a table's arena.
  SkillEffectDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit SkillEffectDat(std::pmr::memory_resource* memory) : m_EffectDescribe(memory), m_EffectFormulaPm(memory) {}
  ~SkillEffectDat() override;

  virtual int getEffectId() const { return m_EffectId; }
  virtual void setEffectId(int value) { m_EffectId = value; }
  // Returns a separate string, so the caller's text is unaffected when localization replaces the
  // description.
  virtual std::string getEffectDescribe() const { return std::string(m_EffectDescribe); }
  virtual void setEffectDescribe(std::string_view value) { m_EffectDescribe = value; }
  // The argument type chooses which TableText assignment runs: Parsed here, string_view in the
  // overload above.
  void setEffectDescribe(TableText::Parsed value) { m_EffectDescribe = value; }
  virtual int getEffectShowCard() const { return m_EffectShowCard; }
  virtual void setEffectShowCard(int value) { m_EffectShowCard = value; }
  virtual int getEffectShowEffect() const { return m_EffectShowEffect; }
  virtual void setEffectShowEffect(int value) { m_EffectShowEffect = value; }
  virtual int getEffectShowDirEffect() const { return m_EffectShowDirEffect; }
  virtual void setEffectShowDirEffect(int value) { m_EffectShowDirEffect = value; }
  virtual int getBuffEffect() const { return m_BuffEffect; }
  virtual void setBuffEffect(int value) { m_BuffEffect = value; }
  virtual int getEffectRate() const { return m_EffectRate; }
  virtual void setEffectRate(int value) { m_EffectRate = value; }
  virtual int getDuration() const { return m_Duration; }
  virtual void setDuration(int value) { m_Duration = value; }
  virtual int getInterval() const { return m_Interval; }
  virtual void setInterval(int value) { m_Interval = value; }
  virtual int getEffectType() const { return m_EffectType; }
  virtual void setEffectType(int value) { m_EffectType = value; }
  virtual int getEffectAddition() const { return m_EffectAddition; }
  virtual void setEffectAddition(int value) { m_EffectAddition = value; }
  virtual int getEffectFormula() const { return m_EffectFormula; }
  virtual void setEffectFormula(int value) { m_EffectFormula = value; }
  virtual int getEffectFormulaPm2() const { return m_EffectFormulaPm2; }
  virtual void setEffectFormulaPm2(int value) { m_EffectFormulaPm2 = value; }
  virtual int getEffectFormulaPm3() const { return m_EffectFormulaPm3; }
  virtual void setEffectFormulaPm3(int value) { m_EffectFormulaPm3 = value; }

  // Lasting effects (buffs and debuffs) as opposed to instant ones.
  bool isBuff() const;
  // True for type 0 alone, which is also the type of a row that has not been filled yet.
  bool canMultiShow() const;
  // The first formula parameter, 0 when there is none.
  int getEffectFormulaPm() const;
  // Refers to the row's own list without copying it; the contents change with the next
  // setEffectFormulaPm and the reference ends with the row.
  const std::pmr::vector<int>& getEffectFormulaPmArray() const { return m_EffectFormulaPm; }
  // Takes the whole list, while the getter of the same name returns its first value: after {7, 3}
  // the getter gives 7, and 3 is reached through getEffectFormulaPmArray. The elements are copied,
  // so the argument may go away afterwards.
  void setEffectFormulaPm(const std::vector<int>& values) { m_EffectFormulaPm.assign(values.begin(), values.end()); }

 private:
  int m_EffectId = 0;
  TableText m_EffectDescribe;
  int m_EffectShowCard = 0;
  int m_EffectShowEffect = 0;
  int m_EffectShowDirEffect = 0;
  int m_BuffEffect = 0;
  int m_EffectRate = 0;
  int m_Duration = 0;
  int m_Interval = 0;
  int m_EffectType = 0;
  int m_EffectAddition = 0;
  int m_EffectFormula = 0;
  // Keeps the memory resource it was constructed with; assigning new values does not change it.
  std::pmr::vector<int> m_EffectFormulaPm;
  int m_EffectFormulaPm2 = 0;
  int m_EffectFormulaPm3 = 0;
};

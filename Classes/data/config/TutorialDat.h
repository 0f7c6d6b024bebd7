// TutorialDat: one setting or conversation row of the scripted tutorial; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

class TutorialDat final : public DataBase {
 public:
  TutorialDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit TutorialDat(std::pmr::memory_resource* memory) : m_Value(memory) {}
  ~TutorialDat() override;

  virtual int getTutorialId() const { return m_TutorialId; }
  virtual void setTutorialId(int value) { m_TutorialId = value; }
  virtual int getTutorialGroupId() const { return m_TutorialGroupId; }
  virtual void setTutorialGroupId(int value) { m_TutorialGroupId = value; }
  virtual std::string getValue() const { return std::string(m_Value); }
  virtual void setValue(std::string_view value) { m_Value = value; }
  void setValue(TableText::Parsed value) { m_Value = value; }
  // The value without a copy, valid while the row is.
  std::string_view valueText() const { return m_Value; }

 private:
  int m_TutorialId = 0;
  int m_TutorialGroupId = 0;
  TableText m_Value;
};

// TutorialDat: one setting or conversation row of the scripted tutorial; one row of its table.
#pragma once
#include <string>

#include "data/config/DataBase.h"

class TutorialDat : public DataBase {
 public:
  ~TutorialDat() override;

  virtual int getTutorialId() const { return m_TutorialId; }
  virtual void setTutorialId(int value) { m_TutorialId = value; }
  virtual int getTutorialGroupId() const { return m_TutorialGroupId; }
  virtual void setTutorialGroupId(int value) { m_TutorialGroupId = value; }
  virtual std::string getValue() const { return m_Value; }
  virtual void setValue(const std::string& value) { m_Value = value; }

 private:
  int m_TutorialId = 0;
  int m_TutorialGroupId = 0;
  std::string m_Value;
};

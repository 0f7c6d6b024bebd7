// BattleAniDat: the timing of a skill appearance animation; one row of its table.
#pragma once
#include <string>

#include "data/config/DataBase.h"

class BattleAniDat : public DataBase {
 public:
  ~BattleAniDat() override;

  virtual int getAniId() const { return m_AniId; }
  virtual void setAniId(int value) { m_AniId = value; }
  virtual float getAniDelay() const { return m_AniDelay; }
  virtual void setAniDelay(float value) { m_AniDelay = value; }
  virtual std::string getAniName() const { return m_AniName; }
  virtual void setAniName(const std::string& value) { m_AniName = value; }
  virtual float getSfxDelay() const { return m_SfxDelay; }
  virtual void setSfxDelay(float value) { m_SfxDelay = value; }
  virtual std::string getSfxName() const { return m_SfxName; }
  virtual void setSfxName(const std::string& value) { m_SfxName = value; }

 private:
  int m_AniId = 0;
  float m_AniDelay = 0.0f;
  std::string m_AniName;
  float m_SfxDelay = 0.0f;
  std::string m_SfxName;
};

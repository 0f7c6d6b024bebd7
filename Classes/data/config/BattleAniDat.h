// BattleAniDat: the timing of a skill appearance animation; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// Holds the converted values that BattleAniConfig::parse produces: delays in seconds and a full
// sound path, not the raw columns.
class BattleAniDat final : public DataBase {
 public:
  BattleAniDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit BattleAniDat(std::pmr::memory_resource* memory) : m_AniName(memory), m_SfxName(memory) {}
  ~BattleAniDat() override;

  virtual int getAniId() const { return m_AniId; }
  virtual void setAniId(int value) { m_AniId = value; }
  virtual float getAniDelay() const { return m_AniDelay; }
  virtual void setAniDelay(float value) { m_AniDelay = value; }
  virtual std::string getAniName() const { return std::string(m_AniName); }
  virtual void setAniName(std::string_view value) { m_AniName = value; }
  void setAniName(TableText::Parsed value) { m_AniName = value; }
  virtual float getSfxDelay() const { return m_SfxDelay; }
  virtual void setSfxDelay(float value) { m_SfxDelay = value; }
  virtual std::string getSfxName() const { return std::string(m_SfxName); }
  virtual void setSfxName(std::string_view value) { m_SfxName = value; }
  // Takes the path in pieces. They may be temporaries, as in BattleAniConfig::parse, so the
  // argument must not be kept past the call.
  void setSfxName(const TableText::Joined& parts) { m_SfxName = parts; }

 private:
  int m_AniId = 0;
  // Seconds; 1500 in the table is 1.5 here.
  float m_AniDelay = 0.0f;
  TableText m_AniName;
  float m_SfxDelay = 0.0f;
  // Empty when the table has no sound for the row, so test it before using it as a path.
  TableText m_SfxName;
};

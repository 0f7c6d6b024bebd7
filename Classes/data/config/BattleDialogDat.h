// BattleDialogDat: one line of a scripted battle dialogue; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// One row of mapdialogue.dat: setters store values without checks and text getters return copies.
// BattleDialogConfig picks a group from the turn and map id at load time, so later changes to
// either do not move the row.
class BattleDialogDat final : public DataBase {
 public:
  BattleDialogDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit BattleDialogDat(std::pmr::memory_resource* memory) : m_Pic(memory), m_NameLocKey(memory), m_LocKey(memory) {}
  ~BattleDialogDat() override;

  virtual int getId() const { return m_Id; }
  virtual void setId(int value) { m_Id = value; }
  virtual int getMapId() const { return m_MapId; }
  virtual void setMapId(int value) { m_MapId = value; }
  virtual std::string getPic() const { return std::string(m_Pic); }
  virtual void setPic(std::string_view value) { m_Pic = value; }
  // The parser's overload, picked by argument type; a string_view goes to the virtual one.
  void setPic(TableText::Parsed value) { m_Pic = value; }
  virtual std::string getNameLocKey() const { return std::string(m_NameLocKey); }
  virtual void setNameLocKey(std::string_view value) { m_NameLocKey = value; }
  void setNameLocKey(TableText::Parsed value) { m_NameLocKey = value; }
  virtual std::string getLocKey() const { return std::string(m_LocKey); }
  virtual void setLocKey(std::string_view value) { m_LocKey = value; }
  void setLocKey(TableText::Parsed value) { m_LocKey = value; }
  virtual int getSide() const { return m_Side; }
  virtual void setSide(int value) { m_Side = value; }
  virtual int getTurn() const { return m_Turn; }
  virtual void setTurn(int value) { m_Turn = value; }
  virtual int getDura() const { return m_Dura; }
  virtual void setDura(int value) { m_Dura = value; }
  virtual int getFlipX() const { return m_FlipX; }
  virtual void setFlipX(int value) { m_FlipX = value; }

 private:
  int m_Id = 0;
  // Group key in BattleDialogConfig; several rows may share one map.
  int m_MapId = 0;
  TableText m_Pic;
  TableText m_NameLocKey;
  TableText m_LocKey;
  int m_Side = 0;
  // Also selects the group: up to 1999, 2000 to 2999, 3000 to 3999, or 4000 and above.
  int m_Turn = 0;
  int m_Dura = 0;
  // An int as read from the table, not reduced to 0 or 1.
  int m_FlipX = 0;
};

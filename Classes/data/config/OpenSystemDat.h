// OpenSystemDat: a feature that opens with progress; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

// Most fields come from the table, but the two flags at the end are running state that parsing
// leaves at its defaults.
class OpenSystemDat final : public DataBase {
 public:
  // Rows a table parses keep their texts and lists in its arena.
  explicit OpenSystemDat(std::pmr::memory_resource* memory) : m_Des(memory), m_ImgName(memory) {}
  ~OpenSystemDat() override;

  virtual int getId() const { return m_Id; }
  virtual void setId(int value) { m_Id = value; }
  // Builds a new string on every call, so a caller's copy does not change with a later setDes.
  virtual std::string getDes() const { return std::string(m_Des); }
  virtual void setDes(std::string_view value) { m_Des = value; }
  virtual std::string getImgName() const { return std::string(m_ImgName); }
  virtual void setImgName(std::string_view value) { m_ImgName = value; }
  // A separate overload, so a TableText::Parsed value is assigned as that type and not first
  // turned into a string_view.
  void setImgName(TableText::Parsed value) { m_ImgName = value; }
  virtual int getOpenType() const { return m_OpenType; }
  virtual void setOpenType(int value) { m_OpenType = value; }
  virtual int getParam() const { return m_Param; }
  virtual void setParam(int value) { m_Param = value; }
  virtual int getNewActMapID() const { return m_NewActMapID; }
  virtual void setNewActMapID(int value) { m_NewActMapID = value; }
  virtual bool getHasRuned() const { return m_HasRuned; }
  virtual void setHasRuned(bool value) { m_HasRuned = value; }
  virtual bool getHasShow() const { return m_HasShow; }
  virtual void setHasShow(bool value) { m_HasShow = value; }

  OpenSystemDat();

 private:
  int m_Id = 0;
  TableText m_Des;
  TableText m_ImgName;
  int m_OpenType = 0;
  int m_Param = 0;
  // 0 means no map opens the feature; getInfoByMapID skips such rows.
  int m_NewActMapID = 0;
  // Starts true, unlike m_HasShow, so a newly built row reads as already run until
  // setHasRuned(false).
  bool m_HasRuned = true;
  bool m_HasShow = false;
};

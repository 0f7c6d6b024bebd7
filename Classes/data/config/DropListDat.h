// DropListDat: one entry of a drop list; one row of its table.
#pragma once
#include "data/config/DataBase.h"

// Plain holder for one drop: six integers filled from the table, plus a custom probability that
// the parser does not set. Setters store their value unchecked. DropListConfig files rows by drop
// id and orders them by priority once, while loading, so changing either later does not move the
// row.
class DropListDat final : public DataBase {
 public:
  ~DropListDat() override;

  virtual int getDropId() const { return m_DropId; }
  virtual void setDropId(int value) { m_DropId = value; }
  virtual int getDropObjGroupId() const { return m_DropObjGroupId; }
  virtual void setDropObjGroupId(int value) { m_DropObjGroupId = value; }
  virtual int getDropObjId() const { return m_DropObjId; }
  virtual void setDropObjId(int value) { m_DropObjId = value; }
  virtual int getDropObjNum() const { return m_DropObjNum; }
  virtual void setDropObjNum(int value) { m_DropObjNum = value; }
  virtual int getDropProp() const { return m_DropProp; }
  virtual void setDropProp(int value) { m_DropProp = value; }
  virtual int getDropPriority() const { return m_DropPriority; }
  virtual void setDropPriority(int value) { m_DropPriority = value; }
  // 0 means either never set or set to 0; no flag tells the two apart.
  virtual int getCustomDropProp() const { return m_CustomDropProp; }
  virtual void setCustomDropProp(int value) { m_CustomDropProp = value; }

  // A copy without the custom probability; the caller owns it.
  DropListDat* clone() const;

 private:
  int m_DropId = 0;
  int m_DropObjGroupId = 0;
  int m_DropObjId = 0;
  int m_DropObjNum = 0;
  int m_DropProp = 0;
  int m_DropPriority = 0;
  int m_CustomDropProp = 0;
};

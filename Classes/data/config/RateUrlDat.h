// RateUrlDat: a store where the game can be rated; one row of its table.
#pragma once
#include <string>

#include "data/config/DataBase.h"

class RateUrlDat : public DataBase {
 public:
  ~RateUrlDat() override;

  virtual int getId() const { return m_Id; }
  virtual void setId(int value) { m_Id = value; }
  virtual std::string getStorePackageName() const { return m_StorePackageName; }
  virtual void setStorePackageName(const std::string& value) { m_StorePackageName = value; }
  virtual std::string getStoreName() const { return m_StoreName; }
  virtual void setStoreName(const std::string& value) { m_StoreName = value; }

 private:
  int m_Id = 0;
  std::string m_StorePackageName;
  std::string m_StoreName;
};

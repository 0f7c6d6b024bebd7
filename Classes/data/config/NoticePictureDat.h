// NoticePictureDat: a notice picture; one row of its table.
#pragma once
#include <string>

#include "data/config/DataBase.h"

class NoticePictureDat : public DataBase {
 public:
  ~NoticePictureDat() override;

  virtual int getId() const { return m_Id; }
  virtual void setId(int value) { m_Id = value; }
  virtual std::string getImageName() const { return m_ImageName; }
  virtual void setImageName(const std::string& value) { m_ImageName = value; }

 private:
  int m_Id = 0;
  std::string m_ImageName;
};

// NoticePictureDat: a notice picture; one row of its table.
#pragma once
#include <memory_resource>
#include <string>
#include <string_view>

#include "data/config/DataBase.h"
#include "data/config/TableText.h"

class NoticePictureDat final : public DataBase {
 public:
  NoticePictureDat() = default;
  // Rows a table parses keep their texts and lists in its arena.
  explicit NoticePictureDat(std::pmr::memory_resource* memory) : m_ImageName(memory) {}
  ~NoticePictureDat() override;

  virtual int getId() const { return m_Id; }
  virtual void setId(int value) { m_Id = value; }
  virtual std::string getImageName() const { return std::string(m_ImageName); }
  virtual void setImageName(std::string_view value) { m_ImageName = value; }
  void setImageName(TableText::Parsed value) { m_ImageName = value; }

 private:
  int m_Id = 0;
  TableText m_ImageName;
};

// DataBase: the base of every configuration row; rows are plain records owned by their table.
#pragma once

class DataBase {
 public:
  virtual ~DataBase();
};

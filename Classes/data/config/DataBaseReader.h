// DataBaseReader: the base of every configuration table. Holds the parsed rows in
// file order and runs the load pipeline: read "dat/<name>", decipher, parse, index.
#pragma once
#include <string>
#include <vector>

#include "data/config/DataBase.h"

class DataBaseReader {
 public:
  DataBaseReader();
  virtual ~DataBaseReader();

  // Destroys every row; subclasses also empty their indexes.
  virtual void reset();
  virtual void initWithString(const std::string& text);
  virtual void loadDBFromLocal();
  virtual void addRow(DataBase* row);
  // Only the row list changes: an index built by loadDBFromLocal would keep the destroyed
  // row, so call it before indexing (or reset and reload instead). Out-of-range indexes do nothing.
  virtual void deleteRow(int index);
  virtual int numOfRow();
  // No range test: callers keep 0 <= index < numOfRow().
  virtual DataBase* rowAtIndex(int index);
  virtual void updateLocalizedStrings();

  // False when the file is missing, unreadable or yields no text; the table stays empty then.
  bool loadWithFileFullName(const std::string& name);

  // Routes table files through the message cipher (AES256Cryptor) as the game does at launch.
  static void installDecipherHook();

 protected:
  void destroyRows();
  // The localised text of the key made from pattern and id (the key itself when it has none).
  static std::string localizedText(const char* pattern, int id);

  std::vector<DataBase*> m_rows;

 private:
  DataBaseReader(const DataBaseReader&) = delete;
  DataBaseReader& operator=(const DataBaseReader&) = delete;
};

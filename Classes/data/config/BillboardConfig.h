// BillboardConfig: the town billboard texts by id (no rows are kept).
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"

class BillboardConfig : public DataBaseReader {
 public:
  BillboardConfig();
  ~BillboardConfig() override;

  void reset() override;
  void loadDBFromLocal() override;
  void updateLocalizedStrings() override;

  const RowIndex<std::string>& getTexts() const { return m_texts; }
  // A text drawn at random, or a greeting when the table is empty.
  std::string randomString();

 private:
  void parse(std::string_view text) override;

  RowIndex<std::string> m_texts;
};

BillboardConfig* GetBillBoardConfig();

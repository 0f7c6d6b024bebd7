// CardLevelConfig: the card experience curve, keyed by level.
#pragma once
#include <map>
#include <string>

#include "data/config/CardLevelDat.h"
#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"

class CardLevelConfig : public DataBaseReader {
 public:
  CardLevelConfig();
  ~CardLevelConfig() override;

  void reset() override;
  // Runs after parse; rows added later are not in the index until it runs again.
  void loadDBFromLocal() override;

  CardLevelDat* getDatByLevel(int level);

 private:
  void parse(std::string_view text) override;

  // Borrows the rows that m_rows owns, so its pointers end with a reset.
  RowIndex<CardLevelDat*> m_index;
};

CardLevelConfig* GetCardLevelConfig();

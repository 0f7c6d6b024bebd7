// BattleAniConfig: the timing of skill appearance animations, keyed by id.
#pragma once
#include <map>
#include <string>

#include "data/config/BattleAniDat.h"
#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"

class BattleAniConfig : public DataBaseReader {
 public:
  BattleAniConfig();
  ~BattleAniConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  // Null for an unknown id.
  BattleAniDat* getDatById(int aniId);

 private:
  void parse(std::string_view text) override;

  // Points at rows in m_rows without owning them, and is filled by loadDBFromLocal(), not by
  // parse().
  RowIndex<BattleAniDat*> m_index;
};

BattleAniConfig* GetBattleAniConfig();

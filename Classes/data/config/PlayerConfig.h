// PlayerConfig: the player levels, keyed by level.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/PlayerDat.h"

class PlayerConfig : public DataBaseReader {
 public:
  PlayerConfig();
  ~PlayerConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  // Null when the table has no such level, so levels past the last row need a check by the caller.
  PlayerDat* getDatByLevel(int level);

 private:
  void parse(std::string_view text) override;

  // Pointers into the base class's rows; dropped in reset together with them.
  RowIndex<PlayerDat*> m_index;
};

PlayerConfig* GetPlayerConfig();

// EnemyInfoConfig: the campaign monsters, keyed by monster id.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/EnemyInfoDat.h"

// Keeps an id index over the monster rows held by its base; getDatByID() lends out a row, or null
// for an unknown id.
class EnemyInfoConfig : public DataBaseReader {
 public:
  EnemyInfoConfig();
  ~EnemyInfoConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  EnemyInfoDat* getDatByID(int monsterId);

 private:
  void parse(std::string_view text) override;

  RowIndex<EnemyInfoDat*> m_index;
};

EnemyInfoConfig* GetEnemyInfoConfig();

// LevelStarConfig: the star targets of levels, keyed by level * 10 + step.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/LevelStarDat.h"

class LevelStarConfig : public DataBaseReader {
 public:
  LevelStarConfig();
  ~LevelStarConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  // index: the step among the level's rows, from 0.
  LevelStarDat* getInfoByID(int level, int index);

 private:
  void parse(std::string_view text) override;

  RowIndex<LevelStarDat*> m_index;
};

LevelStarConfig* GetLevelStarConfig();

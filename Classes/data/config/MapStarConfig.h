// MapStarConfig: the coins per star count.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/MapStarDat.h"

class MapStarConfig : public DataBaseReader {
 public:
  MapStarConfig();
  ~MapStarConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  MapStarDat* getDatByStarNum(int stars);
  // 0 when the star count has no row.
  int getCoinByStarNum(int stars);

 private:
  void parse(std::string_view text) override;

  RowIndex<MapStarDat*> m_index;
};

MapStarConfig* GetMapStarConfig();

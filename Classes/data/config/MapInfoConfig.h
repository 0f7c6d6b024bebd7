// MapInfoConfig: the maps of the campaign and the activities, keyed by map id.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/MapInfoDat.h"

class MapInfoConfig : public DataBaseReader {
 public:
  MapInfoConfig();
  ~MapInfoConfig() override;

  void reset() override;
  void loadDBFromLocal() override;
  void updateLocalizedStrings() override;

  MapInfoDat* getDatByID(int mapId);
  const RowIndex<MapInfoDat*>& getMapInfoDat() const { return m_index; }
  // Campaign maps whose PreMapId is mapId, in map-id order.
  std::vector<MapInfoDat*> getDatByPrevId(int mapId);

 private:
  void parse(std::string_view text) override;

  RowIndex<MapInfoDat*> m_index;
};

MapInfoConfig* GetMapInfoConfig();

// MapEmbattleInfoConfig: the monster formations: every placed monster in file order; a formation is all rows of one EmbattleId.
#pragma once
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/MapEmbattleInfoDat.h"

class MapEmbattleInfoConfig : public DataBaseReader {
 public:
  MapEmbattleInfoConfig();
  ~MapEmbattleInfoConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  const std::vector<MapEmbattleInfoDat*>& getList() const { return m_list; }
  // The rows of one formation in file order (empty when it has none).
  std::vector<MapEmbattleInfoDat*> getFormation(int embattleId) const;

  // Public as the battle screens scan it directly.
  std::vector<MapEmbattleInfoDat*> m_list;

 private:
  void parse(std::string_view text) override;
};

MapEmbattleInfoConfig* GetMapEmbattleInfoConfig();

// InfinityLevelConfig: the endless tower's floors, keyed by floor.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/InfinityLevelDat.h"

// Indexes the floor rows of its base by layer id; getDatById() returns null for a floor that is
// not in the table, and getDats() lets callers walk the loaded floors.
class InfinityLevelConfig : public DataBaseReader {
 public:
  InfinityLevelConfig();
  ~InfinityLevelConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  InfinityLevelDat* getDatById(int layerId);
  const RowIndex<InfinityLevelDat*>& getDats() const { return m_index; }

 private:
  void parse(std::string_view text) override;

  RowIndex<InfinityLevelDat*> m_index;
};

InfinityLevelConfig* GetInfLevelConfig();

// EvoConfig: the evolution recipes, keyed by recipe id.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/EvoDat.h"

// Indexes the recipe rows of its base by id; getDatById() lends out a row, or null when the id is
// unknown.
class EvoConfig : public DataBaseReader {
 public:
  EvoConfig();
  ~EvoConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  EvoDat* getDatById(int evoId);

 private:
  void parse(std::string_view text) override;

  RowIndex<EvoDat*> m_index;
};

EvoConfig* GetEvoConfig();

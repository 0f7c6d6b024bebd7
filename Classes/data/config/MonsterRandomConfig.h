// MonsterRandomConfig: the random monster pools, grouped by pool id in file order.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/MonsterRandomDat.h"

class MonsterRandomConfig : public DataBaseReader {
 public:
  MonsterRandomConfig();
  ~MonsterRandomConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  // Null when the pool is absent or index is outside it.
  MonsterRandomDat* getDatById(int id, int index);

 private:
  void parse(std::string_view text) override;

  RowIndex<std::vector<MonsterRandomDat*>> m_index;
};

MonsterRandomConfig* GetMonsterRandomConfig();

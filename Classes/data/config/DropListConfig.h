// DropListConfig: the drop lists, grouped by drop id, highest priority first.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/DropListDat.h"

class DropListConfig : public DataBaseReader {
 public:
  DropListConfig();
  ~DropListConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  // Null when the drop is unknown.
  const std::vector<DropListDat*>* getDatById(int dropId);

 private:
  void parse(std::string_view text) override;

  RowIndex<std::vector<DropListDat*>> m_index;
};

DropListConfig* GetDropListConfig();

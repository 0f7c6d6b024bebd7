// OpenServerActConfig: the opening-server activities, keyed by id.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/OpenServerActDat.h"

class OpenServerActConfig : public DataBaseReader {
 public:
  OpenServerActConfig();
  ~OpenServerActConfig() override;

  void reset() override;
  void loadDBFromLocal() override;
  void updateLocalizedStrings() override;

  OpenServerActDat* getInfo(int actId);
  const RowIndex<OpenServerActDat*>& getActDats() const { return m_index; }
  // Every activity in id order: the type does not filter.
  std::vector<OpenServerActDat*> getInfoByType(int type);

 private:
  void parse(std::string_view text) override;

  RowIndex<OpenServerActDat*> m_index;
};

OpenServerActConfig* GetOpenServerActConfig();

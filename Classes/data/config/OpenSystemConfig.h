// OpenSystemConfig: the features that open with progress, keyed by id.
#pragma once
#include <map>
#include <string>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/OpenSystemDat.h"
#include "engine/Array.h"

class OpenSystemConfig : public DataBaseReader {
 public:
  OpenSystemConfig();
  ~OpenSystemConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  OpenSystemDat* getInfo(int id);
  const RowIndex<OpenSystemDat*>& getDats() const { return m_index; }
  // A new autoreleased array of engine::Integer: the ids whose Param is param1 or param2.
  engine::Array* getInfoBy(int param1, int param2);
  // The first feature, in id order, opened by clearing mapId.
  OpenSystemDat* getInfoByMapID(int mapId);

 private:
  void parse(std::string_view text) override;

  RowIndex<OpenSystemDat*> m_index;
};

OpenSystemConfig* GetOpenSystemConfig();

// ActivityConfig: the activities, keyed by activity id.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/ActivityDat.h"
#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"

class ActivityConfig : public DataBaseReader {
 public:
  ActivityConfig();
  ~ActivityConfig() override;

  void reset() override;
  void loadDBFromLocal() override;
  void updateLocalizedStrings() override;

  ActivityDat* getDatById(int activityId);
  const RowIndex<ActivityDat*>& getDats() const { return m_index; }
  // The first activity, in id order, listing the map.
  ActivityDat* getDatByMapId(int mapId);
  // Falls back to 8 for the maps of mode 6, else 0.
  int getActIdByMapId(int mapId);
  // The activities a level-up from oldLevel to newLevel opens, in id order.
  std::vector<int> getUnlockAct(int oldLevel, int newLevel);

 private:
  void parse(std::string_view text) override;

  RowIndex<ActivityDat*> m_index;
};

ActivityConfig* GetActivityConfig();

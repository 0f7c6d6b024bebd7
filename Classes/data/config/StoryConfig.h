// StoryConfig: the scripted enemy appearances of story battles, grouped by map.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/RowIndex.h"
#include "data/config/StoryDat.h"

class StoryConfig : public DataBaseReader {
 public:
  StoryConfig();
  ~StoryConfig() override;

  void reset() override;
  void loadDBFromLocal() override;

  // An empty list when the map has no rows.
  const std::vector<StoryDat*>& getStory(int mapId);

 private:
  void parse(std::string_view text) override;

  RowIndex<std::vector<StoryDat*>> m_index;
};

StoryConfig* GetStoryConfig();

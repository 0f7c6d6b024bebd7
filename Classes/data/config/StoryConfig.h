// StoryConfig: the scripted enemy appearances of story battles, grouped by map.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/config/DataBaseReader.h"
#include "data/config/StoryDat.h"

class StoryConfig : public DataBaseReader {
 public:
  StoryConfig();
  ~StoryConfig() override;

  void reset() override;
  void initWithString(const std::string& text) override;
  void loadDBFromLocal() override;

  // Creates the map's empty entry when it has no rows.
  const std::vector<StoryDat*>& getStory(int mapId);

 private:
  std::map<int, std::vector<StoryDat*>> m_index;
};

StoryConfig* GetStoryConfig();

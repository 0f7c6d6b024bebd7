#include "data/config/StoryConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

StoryConfig::StoryConfig() = default;

StoryConfig::~StoryConfig() { StoryConfig::reset(); }

void StoryConfig::reset() {
  m_index.recycle();
  DataBaseReader::reset();
}

void StoryConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 7, "storyrole.dat", [this](const TableRow& r) {
    auto* dat = newRow<StoryDat>();
    dat->setStoryMapId(r.intAt(0));
    dat->setRow(r.intAt(1));
    dat->setColumn(r.intAt(2));
    dat->setMonsterId(r.intAt(3));
    dat->setAppearTurn(r.intAt(4));
    dat->setCanUseSuperSkill(r.intAt(5));
    dat->setUseSuperSkillTurn(r.intAt(6));
    addRow(dat);
  });
}

void StoryConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<StoryDat*>(base);
    m_index[dat->getStoryMapId()].push_back(dat);
  }
}

const std::vector<StoryDat*>& StoryConfig::getStory(int mapId) {
  static const std::vector<StoryDat*> kNone;
  const std::vector<StoryDat*>* story = m_index.lookup(mapId);
  return story ? *story : kNone;
}

StoryConfig* GetStoryConfig() { return static_cast<StoryConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeStory)); }

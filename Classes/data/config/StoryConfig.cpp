/*
 * Turns seven-column lines into StoryDat rows and groups them by map id, so that getStory returns
 * a map's whole list at once. loadDBFromLocal indexes what m_rows holds at that moment, so it has
 * to run after parse.
 */
#include "data/config/StoryConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

StoryConfig::StoryConfig() = default;

StoryConfig::~StoryConfig() { StoryConfig::reset(); }

void StoryConfig::reset() {
  // The index goes first because its lists point at rows that last only until the table is reset.
  m_index.recycle();
  DataBaseReader::reset();
}

void StoryConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 7, "storyrole.dat", [this](TableCursor& c) {
    auto* dat = newRow<StoryDat>();
    // The cursor only moves forward, so the order of these calls is the file's column order.
    dat->setStoryMapId(c.nextInt());
    dat->setRow(c.nextInt());
    dat->setColumn(c.nextInt());
    dat->setMonsterId(c.nextInt());
    dat->setAppearTurn(c.nextInt());
    dat->setCanUseSuperSkill(c.nextInt());
    dat->setUseSuperSkillTurn(c.nextInt());
    keepRow(dat, c);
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

/*
 * Loads the opening-server activities from openserveractivity.dat and serves them by id. parse
 * fills type, parameters and three reward pairs, loadDBFromLocal indexes the rows, and
 * updateLocalizedStrings adds names and descriptions afterwards. That last step walks the index,
 * so it does nothing before the index is filled.
 */
#include "data/config/OpenServerActConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

OpenServerActConfig::OpenServerActConfig() = default;

OpenServerActConfig::~OpenServerActConfig() { OpenServerActConfig::reset(); }

void OpenServerActConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void OpenServerActConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 12, "openserveractivity.dat", [this](TableCursor& c) {
    auto* dat = newRow<OpenServerActDat>();
    dat->setActId(c.nextInt());
    // These two columns are not stored; passing over them puts the next read on the type column.
    c.skip(2);
    dat->setActType(c.nextInt());
    dat->setParam1(c.nextInt());
    dat->setParam2(c.nextInt());
    dat->setRewardId1(c.nextInt());
    dat->setRewardNum1(c.nextInt());
    dat->setRewardId2(c.nextInt());
    dat->setRewardNum2(c.nextInt());
    dat->setRewardId3(c.nextInt());
    dat->setRewardNum3(c.nextInt());
    keepRow(dat, c);
  });
}

void OpenServerActConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<OpenServerActDat*>(base);
    // When an id occurs twice, the later row is the one found.
    m_index[dat->getActId()] = dat;
  }
}

void OpenServerActConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    // Activity 7 uses the keys OSAname_7 and OSAintro_7.
    entry.second->setActName(localizedText("OSAname_%d", entry.first));
    entry.second->setActDesc(localizedText("OSAintro_%d", entry.first));
  }
}

OpenServerActDat* OpenServerActConfig::getInfo(int actId) {
  auto it = m_index.find(actId);
  return it == m_index.end() ? nullptr : it->second;
}

std::vector<OpenServerActDat*> OpenServerActConfig::getInfoByType(int) {
  std::vector<OpenServerActDat*> rows;
  for (auto& entry : m_index) rows.push_back(entry.second);
  return rows;
}

OpenServerActConfig* GetOpenServerActConfig() { return static_cast<OpenServerActConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeOpenServerAct)); }

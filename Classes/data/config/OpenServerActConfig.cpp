#include "data/config/OpenServerActConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

OpenServerActConfig::OpenServerActConfig() = default;

OpenServerActConfig::~OpenServerActConfig() { OpenServerActConfig::reset(); }

void OpenServerActConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void OpenServerActConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 12, "openserveractivity.dat", [this](const TableRow& r) {
    auto* dat = newRow<OpenServerActDat>();
    dat->setActId(r.intAt(0));
    dat->setActType(r.intAt(3));
    dat->setParam1(r.intAt(4));
    dat->setParam2(r.intAt(5));
    dat->setRewardId1(r.intAt(6));
    dat->setRewardNum1(r.intAt(7));
    dat->setRewardId2(r.intAt(8));
    dat->setRewardNum2(r.intAt(9));
    dat->setRewardId3(r.intAt(10));
    dat->setRewardNum3(r.intAt(11));
    addRow(dat);
  });
}

void OpenServerActConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<OpenServerActDat*>(base);
    m_index[dat->getActId()] = dat;
  }
}

void OpenServerActConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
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

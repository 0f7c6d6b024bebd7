/*
 * Turns the rows of opensystem.dat into OpenSystemDat objects and finds them by id, by parameter
 * or by map. parse only fills the base class's row list, and loadDBFromLocal must run after it to
 * build the index that every lookup here reads. The index holds plain pointers to those rows.
 */
#include "data/config/OpenSystemConfig.h"

#include "data/config/ConfigManager.h"
#include "engine/Integer.h"
#include "data/config/TableParser.h"

OpenSystemConfig::OpenSystemConfig() = default;

OpenSystemConfig::~OpenSystemConfig() { OpenSystemConfig::reset(); }

void OpenSystemConfig::reset() {
  // The index points at the base class's rows, so it is emptied before they are reset.
  m_index.clear();
  DataBaseReader::reset();
}

void OpenSystemConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 6, "opensystem.dat", [this](TableCursor& c) {
    auto* dat = newRow<OpenSystemDat>();
    dat->setId(c.nextInt());
    // The text column is replaced by its localisation at once.
    c.skip();
    dat->setDes(localizedText("opensystem_%d", dat->getId()));
    dat->setImgName(parsed(c.nextText()));
    dat->setOpenType(c.nextInt());
    dat->setParam(c.nextInt());
    dat->setNewActMapID(c.nextInt());
    keepRow(dat, c);
  });
}

void OpenSystemConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<OpenSystemDat*>(base);
    // Assignment makes a later row replace an earlier one with the same id.
    m_index[dat->getId()] = dat;
  }
}

OpenSystemDat* OpenSystemConfig::getInfo(int id) {
  auto it = m_index.find(id);
  return it == m_index.end() ? nullptr : it->second;
}

engine::Array* OpenSystemConfig::getInfoBy(int param1, int param2) {
  engine::Array* ids = engine::Array::create();
  for (auto& entry : m_index) {
    const int param = entry.second->getParam();
    // One test for both values, so a row is listed once even when param1 equals param2.
    if (param == param1 || param == param2) ids->addObject(engine::Integer::create(entry.first));
  }
  return ids;
}

OpenSystemDat* OpenSystemConfig::getInfoByMapID(int mapId) {
  for (auto& entry : m_index) {
    const int opener = entry.second->getNewActMapID();
    // A row with 0 here is tied to no map, so mapId 0 finds nothing.
    if (opener != 0 && opener == mapId) return entry.second;
  }
  return nullptr;
}

OpenSystemConfig* GetOpenSystemConfig() { return static_cast<OpenSystemConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeOpenSystem)); }

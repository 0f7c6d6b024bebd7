/*
 * Parses package entries into a temporary vector, sorts them and only then fills the retained
 * list, because getData relies on ascending order to stop at its first match.
 */
#include "data/model/ResUpdateDataMgr.h"

#include <algorithm>
#include <vector>

#include "data/model/ResUpdateData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

ResUpdateDataMgr::ResUpdateDataMgr() : m_lists(engine::Array::create()) {
  m_lists->retain();
  ResUpdateDataMgr::reset();
}

ResUpdateDataMgr::~ResUpdateDataMgr() { engine::safeRelease(m_lists); }

void ResUpdateDataMgr::reset() {
  m_lists->removeAllObjects();
  m_latestClientVersion = "0.0.0.0";
}

void ResUpdateDataMgr::parse(const engine::Array* list, const std::string* latestVersion) {
  m_lists->removeAllObjects();
  std::vector<engine::Ref*> parsed;
  if (list) {
    for (engine::Ref* item : *list) {
      ResUpdateData* data = ResUpdateData::create();
      // An item that is not a dictionary still adds a record, with version 0 and empty strings.
      data->parse(dynamic_cast<engine::Dictionary*>(item));
      parsed.push_back(data);
    }
  }
  // Stable, so packages of equal version keep the order of the reply.
  std::stable_sort(parsed.begin(), parsed.end(), sorter_resupdatedata);
  for (engine::Ref* data : parsed) m_lists->addObject(data);
  if (latestVersion) m_latestClientVersion = *latestVersion;
}

ResUpdateData* ResUpdateDataMgr::getData(int version) const {
  for (engine::Ref* item : *m_lists) {
    auto* data = static_cast<ResUpdateData*>(item);
    // With versions 3, 5 and 8, asking for 5 returns 8, and asking for 8 returns null.
    if (data->getVersion() > version) return data;
  }
  return nullptr;
}

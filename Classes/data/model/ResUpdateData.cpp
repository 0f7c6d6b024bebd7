/*
 * Reads one package entry from the wire and supplies the version ordering that the package list is
 * sorted by.
 */
#include "data/model/ResUpdateData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

ResUpdateData* ResUpdateData::create() {
  auto* data = new ResUpdateData();
  data->autorelease();
  return data;
}

void ResUpdateData::parse(const engine::Dictionary* dict) {
  if (!dict) return;
  WireValue::readInt(dict, "version", m_version);
  WireValue::readString(dict, "md5", m_md5);
  WireValue::readString(dict, "filename", m_filename);
  WireValue::readString(dict, "url", m_url);
}

// Both arguments must be ResUpdateData, as the casts are unchecked. Strict less-than is what
// standard sorting requires.
bool sorter_resupdatedata(const engine::Ref* a, const engine::Ref* b) {
  return static_cast<const ResUpdateData*>(a)->getVersion() < static_cast<const ResUpdateData*>(b)->getVersion();
}

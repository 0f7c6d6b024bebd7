/*
 * Turns one server entry into an activity record: id and state come from the entry, the type from
 * the config table, and the type then picks which key holds the progress.
 */
#include "data/model/OSAActData.h"

#include "data/config/OpenServerActConfig.h"
#include "data/config/OpenServerActDat.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

OSAActData* OSAActData::create() {
  auto* act = new OSAActData();
  act->autorelease();
  return act;
}

OSAActData::~OSAActData() { engine::safeRelease(m_param); }

void OSAActData::setParam(engine::Dictionary* param) { engine::safeAssign(m_param, param); }

void OSAActData::parse(const engine::Dictionary* data) {
  if (!data) return;
  // Cleared first, so a key missing from the entry leaves 0 and not the previous value.
  m_actId = m_state = 0;
  WireValue::readInt(data, "actId", m_actId);
  WireValue::readInt(data, "state", m_state);
  setParam(WireValue::dictForKey(data, "params"));
  const OpenServerActDat* row = GetOpenServerActConfig()->getInfo(m_actId);
  m_actType = row ? row->getActType() : 0;
  switch (m_actType) {
    case 4:
      m_currentVal = 0;
      WireValue::readInt(data, "star", m_currentVal);
      break;
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
      m_currentVal = 0;
      WireValue::readInt(data, "count", m_currentVal);
      break;
    // Other types, 0 included, keep the progress they had.
    default:
      break;
  }
}

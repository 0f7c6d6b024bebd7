#include "data/model/OSAActData.h"

#include "engine/Dictionary.h"

OSAActData* OSAActData::create() {
  auto* act = new OSAActData();
  act->autorelease();
  return act;
}

OSAActData::~OSAActData() { engine::safeRelease(m_param); }

void OSAActData::setParam(engine::Dictionary* param) { engine::safeAssign(m_param, param); }

#include "data/model/OSAActDatas.h"

#include "data/config/OpenServerActConfig.h"
#include "data/model/OSAActData.h"
#include "engine/Dictionary.h"

OSAActDatas::OSAActDatas() : m_datas(engine::Dictionary::create()) {
  m_datas->retain();
  OSAActDatas::reset();
}

OSAActDatas::~OSAActDatas() { engine::safeRelease(m_datas); }

void OSAActDatas::reset() {
  m_datas->removeAllObjects();
  for (const auto& entry : GetOpenServerActConfig()->getActDats()) {
    OSAActData* act = OSAActData::create();
    act->setActId(entry.second->getActId());
    act->setActType(entry.second->getActType());
    act->setState(0);
    act->setCurrentVal(0);
    m_datas->setObject(act, static_cast<intptr_t>(act->getActId()));
  }
  m_isJustInit = true;
  m_cd = 0;
}

void OSAActDatas::updateData(float dt) {
  m_cd -= dt;
  if (m_cd <= 0) m_cd = 0;
}

#include "data/model/ResUpdateDataMgr.h"

#include "engine/Array.h"

ResUpdateDataMgr::ResUpdateDataMgr() : m_lists(engine::Array::create()) {
  m_lists->retain();
  ResUpdateDataMgr::reset();
}

ResUpdateDataMgr::~ResUpdateDataMgr() { engine::safeRelease(m_lists); }

void ResUpdateDataMgr::reset() {
  m_lists->removeAllObjects();
  m_latestClientVersion = "0.0.0.0";
}

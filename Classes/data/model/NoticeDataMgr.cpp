#include "data/model/NoticeDataMgr.h"

#include "engine/Array.h"

NoticeDataMgr::NoticeDataMgr() : m_list(engine::Array::createWithCapacity(100)) { m_list->retain(); }

NoticeDataMgr::~NoticeDataMgr() { engine::safeRelease(m_list); }

void NoticeDataMgr::reset() { m_list->removeAllObjects(); }

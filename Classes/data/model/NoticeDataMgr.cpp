/*
 * Queues pushed notices in one array that the screens drain; once the queue is over its limit, new
 * notices are dropped.
 */
#include "data/model/NoticeDataMgr.h"

#include "data/model/NoticeData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

// The retain keeps the array for the manager's lifetime and is matched by the release in the
// destructor.
NoticeDataMgr::NoticeDataMgr() : m_list(engine::Array::createWithCapacity(100)) { m_list->retain(); }

NoticeDataMgr::~NoticeDataMgr() { engine::safeRelease(m_list); }

void NoticeDataMgr::reset() { m_list->removeAllObjects(); }

void NoticeDataMgr::parseNewNotice(engine::Dictionary* data) {
  if (!data || m_list->count() > kQueueLimit) return;
  NoticeData* notice = NoticeData::create();
  notice->setNoticeData(data);
  m_list->addObject(notice);
}

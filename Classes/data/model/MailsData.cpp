#include "data/model/MailsData.h"

#include "engine/Array.h"

MailsData::MailsData() : m_list(engine::Array::createWithCapacity(100)) { m_list->retain(); }

MailsData::~MailsData() { engine::safeRelease(m_list); }

void MailsData::reset() { m_list->removeAllObjects(); }

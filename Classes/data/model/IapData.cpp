#include "data/model/IapData.h"

#include "engine/Array.h"

IapData::IapData() : m_list(engine::Array::createWithCapacity(8)) { m_list->retain(); }

IapData::~IapData() { engine::safeRelease(m_list); }

void IapData::reset() { m_list->removeAllObjects(); }

bool IapData::isEmpty() const { return m_list->empty(); }

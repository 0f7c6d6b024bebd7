#include "data/model/GiftsData.h"

#include "data/model/GiftData.h"
#include "engine/Array.h"

GiftsData::GiftsData() : m_gifts(engine::Array::createWithCapacity(8)) { m_gifts->retain(); }

GiftsData::~GiftsData() { engine::safeRelease(m_gifts); }

void GiftsData::reset() { m_gifts->removeAllObjects(); }

void GiftsData::updateData(double dt) {
  for (engine::Ref* gift : *m_gifts) static_cast<GiftData*>(gift)->updateData(dt);
}

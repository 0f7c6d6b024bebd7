/*
 * Builds the offer list from the server's dictionary and sorts it before it replaces the old one.
 * The month card counters are set apart from it, and parse does not touch them.
 */
#include "data/model/IapData.h"

#include <algorithm>
#include <vector>

#include "data/model/IapItem.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

IapData::IapData() : m_list(engine::Array::createWithCapacity(8)) { m_list->retain(); }

IapData::~IapData() { engine::safeRelease(m_list); }

// The month card belongs to the account: a new login must not show the last one's.
void IapData::reset() {
  m_list->removeAllObjects();
  m_monthCardRemainDays = 0;
  m_monthCardRemainTimes = 0;
}

void IapData::parse(const engine::Dictionary* data) {
  if (!data) return;
  // Plain pointers are enough here: the autorelease pool keeps the offers alive until the list
  // takes them.
  std::vector<IapItem*> offers;
  for (const engine::DictElement& e : data->elements()) {
    IapItem* offer = IapItem::create();
    if (offer->parse(dynamic_cast<engine::Dictionary*>(e.object))) offers.push_back(offer);
  }
  // Ids 3, 7, 5 come out as 7, 5, 3; offers with equal ids keep their order.
  std::stable_sort(offers.begin(), offers.end(),
                   [](const IapItem* a, const IapItem* b) { return a->getIapId() > b->getIapId(); });
  m_list->removeAllObjects();
  for (IapItem* offer : offers) m_list->addObject(offer);
}

bool IapData::isEmpty() const { return m_list->empty(); }

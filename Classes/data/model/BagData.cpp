/*
 * Keeps item and fragment counts in three dictionaries, keyed by item id, and judges which
 * fragments can be combined. Full lists from the server replace one dictionary through fill, while
 * single changes go through dictionaryFor, which picks the dictionary from the item's config row.
 * Counts are written through store, which keeps them in int range. The combine checks compare the
 * owned count with the row's synthesis number, and one of them also draws on the player's
 * universal fragments.
 */
#include "data/model/BagData.h"

#include <vector>

#include "data/config/ItemInfoConfig.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

namespace {
engine::Dictionary* retainedDictionary() {
  engine::Dictionary* d = engine::Dictionary::create();
  d->retain();
  return d;
}
// An id without an entry counts as 0. The cast selects the integer-key lookup; the dictionary also
// takes string keys.
int countIn(const engine::Dictionary* dict, int itemId) {
  engine::Ref* v = dict->objectForKey(static_cast<intptr_t>(itemId));
  return v ? WireValue::toInt(v) : 0;
}
// Takes a long long so that a sum can be formed without overflow and then limited: 2147483647 plus
// 5 is stored as 2147483647.
void store(engine::Dictionary* dict, int itemId, long long count) {
  if (count > 2147483647) count = 2147483647;
  if (count < -2147483647 - 1) count = -2147483647 - 1;
  dict->setObject(engine::Integer::create(count), static_cast<intptr_t>(itemId));
}
}  // namespace

BagData::BagData() : m_items(retainedDictionary()), m_itemFrags(retainedDictionary()), m_cardFrags(retainedDictionary()) {}

BagData::~BagData() {
  engine::safeRelease(m_items);
  engine::safeRelease(m_itemFrags);
  engine::safeRelease(m_cardFrags);
}

void BagData::reset() {
  m_items->removeAllObjects();
  m_itemFrags->removeAllObjects();
  m_cardFrags->removeAllObjects();
}

// A null list leaves the target as it was, while an empty one clears it. If an id occurs twice,
// the later element wins.
void BagData::fill(engine::Dictionary* target, const engine::Array* items) {
  if (!items) return;
  target->removeAllObjects();
  for (engine::Ref* element : *items) {
    auto* item = dynamic_cast<engine::Dictionary*>(element);
    int itemId = 0, count = 0;
    if (!item || !WireValue::readInt(item, "itemId", itemId)) continue;
    WireValue::readInt(item, "count", count);
    store(target, itemId, count);
  }
}

void BagData::parse(const engine::Array* items) { fill(m_items, items); }
void BagData::parseItemFrags(const engine::Array* items) { fill(m_itemFrags, items); }
void BagData::parseCardFrags(const engine::Array* items) { fill(m_cardFrags, items); }

// Null means the id has no config row; callers then drop the change.
engine::Dictionary* BagData::dictionaryFor(int itemId) const {
  const ItemInfoDat* row = GetItemInfoConfig()->getDatByID(itemId);
  if (!row) return nullptr;
  if (row->isCardFrag()) return m_cardFrags;
  if (row->isItemFrag()) return m_itemFrags;
  return m_items;
}

void BagData::parseItem(const engine::Dictionary* item) {
  int itemId = 0, count = 0;
  if (!WireValue::readInt(item, "itemId", itemId) || !WireValue::readInt(item, "count", count)) return;
  engine::Dictionary* target = dictionaryFor(itemId);
  if (!target) return;
  struct Before {
    int id;
    int count;
  };
  // The card fragment counts are copied before the change is stored, so that the loop below can
  // tell which entry grew. A change to a plain item or an item fragment leaves these counts alone
  // and raises no offer.
  std::vector<Before> before;
  for (const engine::DictElement& e : m_cardFrags->elements()) {
    before.push_back({static_cast<int>(e.intKey), WireValue::toInt(e.object)});
  }
  store(target, itemId, count);
  for (const engine::DictElement& e : m_cardFrags->elements()) {
    const int id = static_cast<int>(e.intKey);
    const int now = WireValue::toInt(e.object);
    // An id missing from the copy is new and counts as grown. Otherwise the count must rise by at
    // least 1: 10 to 12 passes, 12 to 12 or 12 to 10 does not, so spending fragments never raises
    // the offer.
    bool grew = true;
    for (const Before& b : before) {
      if (b.id == id) {
        grew = static_cast<long long>(now) - b.count >= 1;
        break;
      }
    }
    if (!grew) continue;
    if (isFragmentFullWithoutUf(id)) {
      GetGameData()->setHasFlagCombinable(id);
      break;
    }
  }
}

void BagData::addItem(int itemId, int amount) {
  if (amount == 0) return;
  engine::Dictionary* target = dictionaryFor(itemId);
  if (!target) return;
  // A negative amount subtracts. The entry stays even when the count reaches 0.
  store(target, itemId, static_cast<long long>(countIn(target, itemId)) + amount);
}

// Writes to m_items whatever kind the id is, unlike addItem, which consults the config row.
void BagData::updateItem(int itemId, int count) { store(m_items, itemId, count); }

void BagData::removeItem(int itemId) { m_items->removeObjectForKey(static_cast<intptr_t>(itemId)); }

int BagData::getItemNumById(int itemId) const { return countIn(m_items, itemId); }

int BagData::getFragNumById(int itemId, int itemType) const {
  if (itemType == 11) return countIn(m_cardFrags, itemId);
  if (itemType == 12) return countIn(m_itemFrags, itemId);
  return 0;
}

// Ids without a row and ids that are not card fragments count as full; only card fragments are
// measured against the synthesis number.
bool BagData::isFragmentFullWithoutUf(int itemId) const {
  const ItemInfoDat* row = GetItemInfoConfig()->getDatByID(itemId);
  if (!row || !row->isCardFrag()) return true;
  if (row->getSynthesisNum() <= 0) return false;  // makes nothing, offers nothing
  return countIn(m_cardFrags, itemId) >= row->getSynthesisNum();
}

int BagData::getFragExchangeStatus(int itemId) const {
  const ItemInfoDat* row = GetItemInfoConfig()->getDatByID(itemId);
  if (!row) return kFragExchangeNotEnough;
  const long long need = row->getSynthesisNum();
  // A row that needs no fragments makes nothing: never "enough".
  if (need <= 0) return kFragExchangeNotEnough;
  const long long own = getFragNumById(itemId, row->getItemType());
  const long long uni = GetGameData()->getPlayerData()->getUniFrag();
  if (own >= need) return kFragExchangeOwn;
  // Universal fragments help only from half the need upwards, with the half rounded down. For a
  // need of 50, owning 25 with 25 universal is enough, but owning 24 fails however many universal
  // ones there are. For a need of 5, owning 2 passes this line.
  if (own < need / 2) return kFragExchangeNotEnough;
  if (own + uni >= need) return kFragExchangeWithUni;
  return kFragExchangeNotEnough;
}

int BagData::completeIn(const engine::Dictionary* frags) const {
  int n = 0;
  for (const engine::DictElement& e : frags->elements()) {
    if (getFragExchangeStatus(static_cast<int>(e.intKey)) == kFragExchangeOwn) ++n;
  }
  return n;
}

int BagData::getCardCompleteFragNum() const { return completeIn(m_cardFrags); }
int BagData::getItemCompleteFragNum() const { return completeIn(m_itemFrags); }

/*
 * Routes replies, purchases and clock ticks to the shop of the given type, held in one retained
 * dictionary.
 */
#include "data/model/Shops.h"

#include "data/model/ShopData.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

Shops::Shops() : m_shops(engine::Dictionary::create()) { m_shops->retain(); }

Shops::~Shops() { engine::safeRelease(m_shops); }

ShopData* Shops::getShopByType(int type) const {
  return static_cast<ShopData*>(m_shops->objectForKey(static_cast<intptr_t>(type)));
}

void Shops::reset() { m_shops->removeAllObjects(); }

void Shops::updateData(float dt) {
  // A refresh observer may touch the shops; walk a copy that holds them.
  engine::Dictionary* shops = engine::Dictionary::createWithDictionary(m_shops);
  for (const engine::DictElement& e : shops->elements()) static_cast<ShopData*>(e.object)->updateData(dt);
}

void Shops::parseShopData(const engine::Dictionary* data) {
  int type = 0;
  // The type is read first because it decides whether a shop is updated or made; without it
  // nothing happens.
  if (!WireValue::readInt(data, "type", type)) return;
  if (ShopData* shop = getShopByType(type)) {
    // Updated in place, so screens holding the shop keep a valid pointer; a refused reply leaves
    // it unchanged.
    shop->parse(data);
    return;
  }
  ShopData* shop = ShopData::create();
  // Stored only after a successful parse, so getShopByType never returns a half-filled shop.
  if (shop->parse(data)) m_shops->setObject(shop, static_cast<intptr_t>(type));
}

void Shops::buy(int type, int slot) {
  if (ShopData* shop = getShopByType(type)) shop->buy(slot);
}

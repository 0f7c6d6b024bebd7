/*
 * Holds one shop's goods and runs its refresh countdown. A parse loads the costs, goods and time
 * left, updateData counts down and posts the refresh notice, and m_refreshPosted keeps a repeated
 * zero countdown from posting again.
 */
#include "data/model/ShopData.h"

#include <cmath>
#include <string>

#include "data/model/ShopItem.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "engine/NotificationCenter.h"

ShopData* ShopData::create() {
  auto* shop = new ShopData();
  shop->autorelease();
  return shop;
}

ShopData::ShopData() : m_shopItems(engine::Dictionary::create()) { m_shopItems->retain(); }

ShopData::~ShopData() { engine::safeRelease(m_shopItems); }

void ShopData::setCD(double v) {
  // NaN or infinity would never count down properly, so it becomes 0, which does not re-arm the
  // notice.
  m_cd = std::isfinite(v) ? v : 0;
  if (m_cd > 0) m_refreshPosted = false;
}

bool ShopData::parse(const engine::Dictionary* data) {
  if (!data) return false;
  // All keys are checked before the first write, so a refused reply leaves no half-updated shop.
  for (const char* key : {"type", "refreshCost", "refreshMoneyType", "cd", "refreshFreeCount"}) {
    if (!data->objectForKey(std::string(key))) return false;
  }
  WireValue::readInt(data, "type", m_type);
  WireValue::readInt(data, "refreshCost", m_refreshCost);
  WireValue::readInt(data, "refreshMoneyType", m_refreshMoneyType);
  double cd = 0;
  WireValue::readDouble(data, "cd", cd);
  setCD(cd);
  WireValue::readInt(data, "refreshFreeCount", m_refreshFreeCount);
  if (const engine::Array* items = WireValue::arrayForKey(data, "items")) {
    m_shopItems->removeAllObjects();
    for (engine::Ref* entry : *items) {
      ShopItem* item = ShopItem::create();
      if (item->parse(dynamic_cast<engine::Dictionary*>(entry))) {
        m_shopItems->setObject(item, static_cast<intptr_t>(item->getSlot()));
      }
    }
  }
  return true;
}

void ShopData::buy(int slot) {
  if (auto* item = static_cast<ShopItem*>(m_shopItems->objectForKey(static_cast<intptr_t>(slot)))) item->buy(m_type);
}

void ShopData::updateData(float dt) {
  if (!std::isfinite(dt)) return;
  const double before = m_cd;
  m_cd -= dt;
  // From 0.5, a step of 1 gives -0.5 and posts; the next step starts below 0 and stays silent.
  if (!m_refreshPosted && before >= 0 && m_cd <= 0) {
    // Set before posting, so an observer that calls back in already finds the notice marked as
    // sent.
    m_refreshPosted = true;
    engine::NotificationCenter::getInstance()->postNotification("notify_secretshoprefresh",
                                                                engine::Integer::create(m_type));
  }
}

#include "data/model/ShopData.h"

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

void ShopData::updateData(float dt) {
  const double before = m_cd;
  m_cd -= dt;
  if (!m_refreshPosted && before >= 0 && m_cd <= 0) {
    m_refreshPosted = true;
    engine::NotificationCenter::getInstance()->postNotification("notify_secretshoprefresh",
                                                                engine::Integer::create(m_type));
  }
}

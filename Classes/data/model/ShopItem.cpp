/*
 * Loads one slot's goods and applies purchases locally, raising the count and, in the gem mart,
 * the price from the random-shop table. Sums are clamped to the int range.
 */
#include "data/model/ShopItem.h"

#include <climits>
#include <string>

#include "data/config/ShopRandomConfig.h"
#include "data/config/ShopRandomDat.h"
#include "data/model/ShopData.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

namespace {
// The gem mart's price steps are the random-shop rows after this offset.
constexpr int kGemMartRandomOffset = 200;

// Adds in long long, so the sum cannot overflow before clamping: INT_MAX plus 1 stays INT_MAX.
int saturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
}  // namespace

ShopItem* ShopItem::create() {
  auto* item = new ShopItem();
  item->autorelease();
  return item;
}

bool ShopItem::parse(const engine::Dictionary* data) {
  if (!data) return false;
  for (const char* key : {"slot", "buyCount", "buyLimit", "itemId", "count", "moneyType", "price"}) {
    if (!data->objectForKey(std::string(key))) return false;
  }
  WireValue::readInt(data, "slot", m_slot);
  WireValue::readInt(data, "buyCount", m_buyCount);
  WireValue::readInt(data, "buyLimit", m_buyLimit);
  WireValue::readInt(data, "itemId", m_itemId);
  WireValue::readInt(data, "count", m_count);
  WireValue::readInt(data, "moneyType", m_buyMoneyType);
  WireValue::readInt(data, "price", m_buyMoneyPrice);
  return true;
}

void ShopItem::buy(int shopType) {
  // The limit is not tested here; callers ask canBuyMore first if it matters.
  m_buyCount = saturatingAdd(m_buyCount, 1);
  if (shopType != kShopTypeGemMart) return;
  // Slot 3 reads row 203. Without a row the price stays as it is, while the purchase still counts.
  if (const ShopRandomDat* row = GetShopRandomConfig()->getInfo(saturatingAdd(m_slot, kGemMartRandomOffset))) {
    m_buyMoneyPrice = saturatingAdd(m_buyMoneyPrice, row->getPriceDelta());
  }
}

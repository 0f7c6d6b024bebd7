/*
 * Takes the player's numbers from server data and keeps them moving between updates. parse
 * overwrites just the keys it finds, and updateData then advances strength and the two free-draw
 * countdowns by the elapsed seconds. The strength purchase methods combine the purchase count with
 * the table row for the current VIP level, looked up on each call.
 */
#include "data/model/PlayerData.h"

#include <cmath>

#include "data/model/CardBagData.h"
#include "data/model/GameData.h"
#include "data/model/VipData.h"
#include "data/model/WireValue.h"
#include "data/config/VipConfig.h"
#include "engine/Dictionary.h"

PlayerData::PlayerData() { reset(); }

void PlayerData::reset() {
  m_userId = m_exp = m_level = m_coin = m_gem = 0;
  m_honor = m_courageMedal = m_triumphMedal = 0;
  m_leadership = m_friendMax = m_cardMax = 0;
  m_strength = m_strengthMax = 0;
  m_strengthRecoverSeconds = 0;
  m_cardPosMax = m_friendPoint = m_buyStrengthCount = 0;
  m_freeDrawCD = m_coinFreeDrawCD = 0;
  m_coinFreeDrawCount = 0;
  m_cardGroupMax = 1;
  m_levelRushCount = m_uniFrag = 0;
}

void PlayerData::parse(const engine::Dictionary* data) {
  if (!data) return;
  int userId = m_userId;
  if (WireValue::readInt(data, "userid", userId)) setUserId(userId);
  WireValue::readInt(data, "exp", m_exp);
  WireValue::readInt(data, "level", m_level);
  // The wire names are crossed: money fills m_coin, while coin fills m_gem.
  WireValue::readInt(data, "money", m_coin);
  WireValue::readInt(data, "coin", m_gem);
  WireValue::readInt(data, "leadership", m_leadership);
  WireValue::readInt(data, "friendMax", m_friendMax);
  WireValue::readInt(data, "cardMax", m_cardMax);
  WireValue::readInt(data, "strength", m_strength);
  WireValue::readInt(data, "strengthMax", m_strengthMax);
  double seconds = 0;
  // The local seconds is shared by three reads, so it is stored only after a read that succeeded.
  if (WireValue::readDouble(data, "strengthRecoverSeconds", seconds)) setStrengthRecoverSeconds(seconds);
  WireValue::readInt(data, "cardPosMax", m_cardPosMax);
  WireValue::readInt(data, "friendPoint", m_friendPoint);
  WireValue::readInt(data, "buyStrengthCount", m_buyStrengthCount);
  if (WireValue::readDouble(data, "freeDrawCD", seconds)) setFreeDrawCD(seconds);
  WireValue::readInt(data, "cardGroupMax", m_cardGroupMax);
  WireValue::readInt(data, "levelRushCount", m_levelRushCount);
  WireValue::readInt(data, "uniFrag", m_uniFrag);
  WireValue::readInt(data, "honor", m_honor);
  WireValue::readInt(data, "courageMedal", m_courageMedal);
  WireValue::readInt(data, "triumphMedal", m_triumphMedal);
  int used = 0;
  // The server sends draws used and the field holds draws left out of 5, so 2 used leaves 3. The
  // long long subtraction and the clamp keep an extreme value from overflowing.
  if (WireValue::readInt(data, "freeFPDrawCount", used)) setCoinFreeDrawCount(WireValue::clampToInt(5LL - used));
  if (WireValue::readDouble(data, "freeFPDrawCD", seconds)) setCoinFreeDrawCD(seconds);
}

void PlayerData::updateData(double dt) {
  // A NaN or infinity would stick in the countdowns and has no defined conversion to an integer.
  if (!std::isfinite(dt)) return;
  if (m_strength < m_strengthMax) {
    const int interval = kStrengthRecoverInterval;
    // Whole seconds bring whole points; the remainder runs the countdown.
    double whole = std::trunc(dt);
    long long n = whole >= 0 ? static_cast<long long>(whole) : 0;
    long long s = static_cast<long long>(m_strength) + n / interval;
    if (s >= m_strengthMax) {
      m_strength = m_strengthMax;
      m_strengthRecoverSeconds = interval;
    } else {
      // With 100 s left and dt 650.5, two points come from 600 s and 50.5 s go off the countdown,
      // leaving 49.5. With 40 s left it falls to -10.5, becomes 289.5 and brings a third point.
      m_strengthRecoverSeconds -= (dt - static_cast<double>(n)) + static_cast<double>(n % interval);
      if (m_strengthRecoverSeconds <= 0) {
        m_strengthRecoverSeconds += interval;
        s += 1;
      }
      // The cast fits, as s was below the maximum before the carry added at most 1.
      m_strength = static_cast<int>(s);
    }
  }
  if (m_freeDrawCD > 0) {
    m_freeDrawCD -= dt;
    if (m_freeDrawCD < 0) m_freeDrawCD = 0;
  }
  if (m_coinFreeDrawCD > 0) {
    m_coinFreeDrawCD -= dt;
    if (m_coinFreeDrawCD < 0) m_coinFreeDrawCD = 0;
  }
}

int PlayerData::getMoney(int objId) const {
  switch (objId) {
    case 0: return m_coin;
    case 1: return m_gem;
    case 2: return m_friendPoint;
    case 5: return m_honor;
    case 6: return m_courageMedal;
    case 7: return m_triumphMedal;
    case 8: return m_uniFrag;
    default: return 0;
  }
}

bool PlayerData::canGetMoreCard() const {
  CardBagData* bag = GetGameData()->getCardBagData();
  size_t owned = bag ? bag->getCardCount() : 0;
  // Compared as long long, since against a size_t a negative limit would turn into a huge one.
  return static_cast<long long>(owned) < m_cardMax;
}

int PlayerData::getBuyStrengthCost() const {
  const VipDat* row = GetVipConfig()->getDatByVipLv(GetGameData()->getVipData()->getVipLv());
  if (!row) return 100;
  const std::vector<int>& prices = row->getBuyStrengthCost();
  // Purchases made index the price list: with prices 20 and 40, a count of 1 costs 40 and a count
  // of 2 falls back to 100.
  if (m_buyStrengthCount < 0 || static_cast<size_t>(m_buyStrengthCount) >= prices.size()) return 100;
  return prices[static_cast<size_t>(m_buyStrengthCount)];
}

bool PlayerData::canBuyStrength() const {
  const VipDat* row = GetVipConfig()->getDatByVipLv(GetGameData()->getVipData()->getVipLv());
  return row && m_buyStrengthCount < row->getBuyStrengthTimes();
}

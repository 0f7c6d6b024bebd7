/*
 * Stores VIP level and experience from a reply and looks up the level's gem rule in the VIP table.
 */
#include "data/model/VipData.h"

#include "data/config/VipConfig.h"
#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

bool VipData::parse(const engine::Dictionary* data) {
  int level = 0, exp = 0;
  if (!WireValue::readInt(data, "level", level) || !WireValue::readInt(data, "exp", exp)) return false;
  m_vipLv = level;
  m_vipExp = exp;
  return true;
}

bool VipData::canUseGemReplaceEvoItem() const {
  const VipDat* row = GetVipConfig()->getDatByVipLv(m_vipLv);
  // A level without a row means no.
  return row && row->getUseGemEvo() != 0;
}

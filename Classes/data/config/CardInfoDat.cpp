/*
 * Derives display texts, image paths and upgrade-related flags from a card's stored columns,
 * without changing the row.
 */
#include "data/config/CardInfoDat.h"

#include <cstdio>

CardInfoDat::~CardInfoDat() = default;

std::string CardInfoDat::getPhaseString() const {
  if (m_Phase == 3) return "MAX";
  // The longest int gives +-2147483648, 12 characters plus the terminator, so 16 is enough.
  char text[16];
  std::snprintf(text, sizeof(text), "+%d", m_Phase);
  return text;
}

std::string CardInfoDat::getBigImgName() const { return std::string("card/big/").append(m_Picture); }

// Picture 101 gives card/head/head_101; no file extension is added.
std::string CardInfoDat::getHeadImgName() const { return std::string("card/head/head_").append(m_Picture); }

bool CardInfoDat::canAutoSelectForUpgrade() const {
  if (m_BigType == 2 || m_BigType == 3) return true;
  // The experience cards of every class, whatever their category says.
  static const int kExpCards[] = {40101, 40102, 40201, 40202, 40301, 40302};
  for (int type : kExpCards) {
    if (m_CardType == type) return true;
  }
  return false;
}

bool CardInfoDat::needShowInPopUpWhenGain() const { return m_Stars > 3; }

// This and the next two need exactly one positive value and two zeros, so at most one returns
// true.
bool CardInfoDat::onlyAddCardExp() const { return m_Exp > 0 && m_SpecialSkillExp == 0 && m_PassiveSkillExp == 0; }

bool CardInfoDat::onlyAddSSkillExp() const { return m_SpecialSkillExp > 0 && m_Exp == 0 && m_PassiveSkillExp == 0; }

bool CardInfoDat::onlyAddPSkillExp() const { return m_PassiveSkillExp > 0 && m_Exp == 0 && m_SpecialSkillExp == 0; }
